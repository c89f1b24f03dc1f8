#!/usr/bin/env bash
# Prints the picture-writer figures: natively and for each Windows build this
# machine can run under Wine, each writer as a ratio to bare calls doing the same
# work in the same run, and each Windows encode rate against the native one (SIMD
# code in: within 1.5x).
#   bench-writers.sh [ROUNDS]
# shellcheck source=scripts/bench-start.sh
source "$(dirname "$0")/bench-start.sh"
rounds=${1:-25}
qv_build_benchmarks
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"; qv_wine_envs_down $builds' EXIT
rate() { awk '/megapixels per second/ {print $5}' "$1"; }

echo "== native (Linux, x86-64)"
"$root/build/native/bench/writers_bench" "$scratch" "$rounds" | tee "$scratch/native.txt"
# Wine gives every large block fresh pages from the system and returns them on
# free; glibc soon keeps them. Where a page fault is dear (virtual machines) that
# alone costs milliseconds per picture, so the SIMD comparison takes a native run
# that also gets fresh pages for each large block.
echo "== native, fresh pages for every large block (as under Wine)"
MALLOC_MMAP_THRESHOLD_=131072 "$root/build/native/bench/writers_bench" "$scratch" "$rounds" |
  tee "$scratch/native-fresh.txt"
for tree in $builds; do
  echo "== Windows build $tree (${tree#win}-bit) under Wine"
  QV_WINE_RUN_LIMIT=3600 "$root/tests/wine/wine-run.sh" "$tree" "$root/build/$tree/wine-env" "$root/build/$tree/bench/writers_bench.exe" \
    "Z:$scratch" "$rounds" | tr -d '\r' | tee "$scratch/$tree.txt"
  awk -v n="$(rate "$scratch/native.txt")" -v f="$(rate "$scratch/native-fresh.txt")" -v w="$(rate "$scratch/$tree.txt")" \
    -v t="$tree" 'BEGIN {
      printf "encode rate: native %.1f MP/s (%.1f with fresh pages), %s under Wine %.1f MP/s\n", n, f, t, w
      printf "native/Windows %.2fx, with fresh pages on both sides %.2fx (goal <= 1.5x)\n", n / w, f / w }'
done
qv_runs_x86_32 || echo "== win32 not measured: this machine cannot run 32-bit x86 programs"
