#!/usr/bin/env bash
# Prints the PNG writer's figures against libpng with zlib at their defaults, in
# the same run, on the seven pictures of bench-pictures.sh (real desktops, a
# near-empty screen, photograph-like plasma, one flat colour). Natively, then
# for each Windows build this machine can run under Wine. Goals: encode time <= 0.10x on every core, size <= 1.05x, the picture and
# the writer's memory together <= 1.3x the raw pixels; the same on one thread
# beside it, so the gain from the cores and from the writer's path show apart.
# The run fails if a file of the writer does not decode to its picture.
#   bench-png.sh [ROUNDS] [--candidates]   (--candidates: libpng with zlib set for speed too)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/setup.sh" >/dev/null
source "$root/scripts/builds.sh"
source "$root/scripts/machine.sh"
rounds=${1:-9}
candidates=${2:-}
builds=$(qv_runnable_windows_builds)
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

echo "== native (Linux, x86-64); load: $(uptime | sed 's/.*load average: //')"
"$root/build/native/bench/png_bench" "$scratch" "$rounds" $candidates "${pictures[@]}"
for tree in $builds; do
  echo "== Windows build $tree (${tree#win}-bit) under Wine; load: $(uptime | sed 's/.*load average: //')"
  QV_WINE_RUN_LIMIT=3600 "$root/tests/wine/wine-run.sh" "$tree" "$root/build/$tree/wine-env" \
    "$root/build/$tree/bench/png_bench.exe" "Z:$scratch" "$rounds" $candidates \
    "${pictures[@]/#/Z:}" | tr -d '\r'
done
qv_runs_x86_32 || echo "== win32 not measured: this machine cannot run 32-bit x86 programs"
