#!/usr/bin/env bash
# Prints the picture-writer figures: natively and for the Windows build under
# Wine, each writer as a ratio to bare calls doing the same work in the same run,
# and the Windows encode rate against the native one (SIMD code in: within 1.5x).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/setup.sh" >/dev/null
source "$root/scripts/builds.sh"
qv_build native -DQV_BENCH=ON >/dev/null
qv_build win32 -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-i686.cmake" -DQV_BENCH=ON >/dev/null
rounds=${1:-25}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

echo "== native (Linux, x86-64)"
"$root/build/native/bench/writers_bench" "$scratch" "$rounds" | tee "$scratch/native.txt"
echo "== Windows build (i686) under Wine"
"$root/tests/wine/wine-run.sh" "$root/build/win32/wine-env" "$root/build/win32/bench/writers_bench.exe" \
  "Z:$scratch" "$rounds" | tr -d '\r' | tee "$scratch/win32.txt"
rate() { awk '/megapixels per second/ {print $5}' "$1"; }
awk -v n="$(rate "$scratch/native.txt")" -v w="$(rate "$scratch/win32.txt")" \
  'BEGIN { printf "encode rate: native %.1f MP/s, Windows build under Wine %.1f MP/s, native/Windows %.2fx (goal <= 1.5x)\n", n, w, n / w }'
