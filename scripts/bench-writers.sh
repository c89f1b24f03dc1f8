#!/usr/bin/env bash
# Prints the picture-writer figures: natively and for each Windows build this
# machine can run under Wine, each writer as a ratio to bare calls doing the same
# work in the same run, and each Windows encode rate against the native one (SIMD
# code in: within 1.5x).
#   bench-writers.sh [ROUNDS]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/setup.sh" >/dev/null
source "$root/scripts/builds.sh"
source "$root/scripts/machine.sh"
rounds=${1:-25}
builds=$(qv_runnable_windows_builds)
qv_build native -DQV_BENCH=ON >/dev/null
for tree in $builds; do
  qv_build "$tree" -DCMAKE_TOOLCHAIN_FILE="$(qv_toolchain "$tree")" -DQV_BENCH=ON >/dev/null
done
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
rate() { awk '/megapixels per second/ {print $5}' "$1"; }

echo "== native (Linux, x86-64)"
"$root/build/native/bench/writers_bench" "$scratch" "$rounds" | tee "$scratch/native.txt"
for tree in $builds; do
  echo "== Windows build $tree (${tree#win}-bit) under Wine"
  "$root/tests/wine/wine-run.sh" "$tree" "$root/build/$tree/wine-env" "$root/build/$tree/bench/writers_bench.exe" \
    "Z:$scratch" "$rounds" | tr -d '\r' | tee "$scratch/$tree.txt"
  awk -v n="$(rate "$scratch/native.txt")" -v w="$(rate "$scratch/$tree.txt")" -v t="$tree" \
    'BEGIN { printf "encode rate: native %.1f MP/s, %s under Wine %.1f MP/s, native/Windows %.2fx (goal <= 1.5x)\n", n, t, w, n / w }'
done
qv_runs_x86_32 || echo "== win32 not measured: this machine cannot run 32-bit x86 programs"
