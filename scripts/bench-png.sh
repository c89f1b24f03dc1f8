#!/usr/bin/env bash
# Prints the PNG writer's figures against libpng with zlib at their defaults, in
# the same run, on the seven pictures of bench-pictures.sh (real desktops at
# 1920x1080, 3840x2160 and 5760x1080, a near-empty screen, photograph-like plasma
# at 1920x1080 and 3840x2160, one flat colour). Natively, then for each Windows
# build this machine can run under Wine. Goals: encode time <= 0.10x on every
# core as the silent run writes (its threads made while the screen is copied;
# beside it the writer making its own, as every other caller), size <= 1.05x, the picture and the writer's memory together <= 1.3x the
# raw pixels or the picture plus 1.5 MB a thread, whichever is more; the same on
# one thread beside it, so the gain from the cores and from the writer's path
# show apart (on fewer than 8 cores, each added thread's gain too). Last,
# libdeflate's speed in the 32-bit program against the 64-bit one's, on the
# writer's strips.
# The run fails if a file of the writer does not decode to its picture.
#   bench-png.sh [ROUNDS] [--candidates|--phases|--gains]   (--candidates: libpng with zlib set for speed
#   too; --phases: what a thread costs beside a strip; --gains: the time on each number of threads)
# shellcheck source=scripts/bench-start.sh
source "$(dirname "$0")/bench-start.sh"
rounds=${1:-9}
candidates=${2:-}
qv_build_benchmarks win64  # win64 arranges the desktop's windows too
source "$root/scripts/bench-pictures.sh"
scratch=$(mktemp -d)
cleanup() {
  qv_bench_desktops_down
  qv_wine_envs_down $builds
  rm -rf "$scratch"
}
trap cleanup EXIT
qv_bench_pictures "$scratch"
pictures=()
for name in desktop plasma flat desktop-4k plasma-4k near-empty desktop-3x; do pictures+=("$scratch/$name.ppm"); done

echo "== machine: $(nproc) cores,$(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2); other work on it shows in each load"
echo "== native (Linux, x86-64); load: $(uptime | sed 's/.*load average: //')"
"$root/build/native/bench/png_bench" "$scratch" "$rounds" $candidates "${pictures[@]}"
for tree in $builds; do
  echo "== Windows build $tree (${tree#win}-bit) under Wine; load: $(uptime | sed 's/.*load average: //')"
  QV_WINE_RUN_LIMIT=3600 "$root/tests/wine/wine-run.sh" "$tree" "$root/build/$tree/wine-env" \
    "$root/build/$tree/bench/png_bench.exe" "Z:$scratch" "$rounds" $candidates \
    "${pictures[@]/#/Z:}" | tr -d '\r' | tee "$scratch/$tree.out"
done
echo "== load at the end: $(uptime | sed 's/.*load average: //')"
# The two programs' compressors side by side: the 32-bit one's speed as a part
# of the 64-bit one's, on every picture and on all (the plain 32-bit build's too).
if [ -f "$scratch/win32.out" ] && [ -f "$scratch/win64.out" ]; then
  echo "libdeflate level 6 on the writer's strips, one thread, MB/s: 32-bit program (its plain build) against 64-bit:"
  grep -h '^compressor MB/s' "$scratch/win32.out" "$scratch/win64.out" | sed 's/.*thread)://' | awk '
    NR == 1 { for (i = 1; i <= NF; i++) { split($i, f, /[=\/]/); name[i] = f[1]; ours[i] = f[2]; plain[i] = f[3] } n = NF }
    NR == 2 { for (i = 1; i <= NF; i++) { split($i, f, /=/); theirs[f[1]] = f[2] } }
    END { for (i = 1; i <= n; i++) printf "  %-14s %5d (%3d) against %5d: %.2f (%.2f)\n", name[i], ours[i], plain[i],
            theirs[name[i]], ours[i] / theirs[name[i]], plain[i] / theirs[name[i]] }'
fi
qv_runs_x86_32 || echo "== win32 not measured: this machine cannot run 32-bit x86 programs"
