#!/usr/bin/env bash
# Prints the silent-run figures: "quarvelin.exe /s" under Wine on the private
# 1920x1080 Xvfb as a ratio to a bare capture program (JPEG and BMP), the stages
# inside it, naming with 999 files present, the memory a JPEG run adds, and
# scrot on the same display as the native Linux reference.
#   bench-silent-run.sh [ROUNDS]      (QV_BENCH_BUILD names the tree under build/, default win32)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/setup.sh" >/dev/null
source "$root/scripts/builds.sh"
tree=${QV_BENCH_BUILD:-win32}
qv_build "$tree" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-i686.cmake" -DQV_BENCH=ON >/dev/null
rounds=${1:-15}
build="$root/build/$tree"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
winpath() { printf 'Z:%s' "$1" | tr / '\\'; }

"$root/tests/wine/wine-run.sh" "$build/wine-env" "$build/bench/silent_run_bench.exe" \
  "$(winpath "$build/app/quarvelin.exe")" "$(winpath "$build/bench/bare_capture.exe")" "$(winpath "$scratch")" \
  "$rounds" | tr -d '\r'

# The same display the Windows programs captured.
eval "$("$root/tests/wine/wine-env.sh" shell "$build/wine-env")"
times=()
for i in $(seq 0 "$rounds"); do
  start=$(date +%s%N)
  scrot -o -q 100 "$scratch/scrot.jpg"
  end=$(date +%s%N)
  [ "$i" = 0 ] || times+=($(((end - start) / 1000)))
done
printf '%s\n' "${times[@]}" | sort -n | awk '{ v[NR] = $1 } END {
  printf "native reference: scrot -o -q 100 (1920x1080 JPEG, whole process) %.1f ms\n", v[int(NR / 2) + 1] / 1000 }'
