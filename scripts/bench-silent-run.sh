#!/usr/bin/env bash
# Prints the silent-run figures for each Windows build this machine can run:
# "quarvelin.exe /s" under Wine on the private Xvfb as a ratio to a bare capture
# program (JPEG, BMP and PNG), the capture with the picture on the clipboard too,
# with the mouse pointer in it, of the display under the pointer and named by
# date and time, each as a ratio to the same numbered capture of the primary
# screen without it (the clipboard also beside the bare program doing the least
# that puts the same picture there: what the system itself costs), the stages inside it,
# naming with 999 files present, the memory a JPEG run adds and the program's
# own memory with the clipboard; the PNG run against the bare program with
# libpng again on a 3840x2160 screen (goal <= 0.8 at both sizes); the region
# overlay's repaint after a pointer move at 3840x2160 (goal < 8 ms) and the time
# from the start of "/s /region" to its first paint against the bare all-screens
# capture at both sizes (goal <= 1.3; "not available" where the program shows
# no overlay for /region); then scrot on the same display as the native Linux
# reference.
# With "stages", only the whole runs against the bare program and the stages of
# a whole run, from the process's start to its end; with "region", only the
# overlay's figures.
#   bench-silent-run.sh [ROUNDS [stages|region]]   (QV_BENCH_BUILD=win32|win64 measures one build)
# shellcheck source=scripts/bench-start.sh
source "$(dirname "$0")/bench-start.sh"
rounds=${1:-15}
only=${2:-}
builds=${QV_BENCH_BUILD:-$builds}
scratch=$(mktemp -d)
envs_down() {
  qv_wine_envs_down $builds
  for tree in $builds; do "$root/tests/wine/wine-env.sh" down "$root/build/$tree/wine-env-4k" >/dev/null 2>&1 || true; done
}
trap 'rm -rf "$scratch"; envs_down' EXIT

for tree in $builds; do
  qv_build "$tree" -DCMAKE_TOOLCHAIN_FILE="$(qv_toolchain "$tree")" -DQV_BENCH=ON >/dev/null
  build="$root/build/$tree"
  echo "== Windows build $tree (${tree#win}-bit)"
  [ "$only" = region ] || QV_WINE_RUN_LIMIT=3600 "$root/tests/wine/wine-run.sh" "$tree" "$build/wine-env" "$build/bench/silent_run_bench.exe" \
    "$(winpath "$build/app/quarvelin.exe")" "$(winpath "$build/bench/bare_capture.exe")" "$(winpath "$scratch")" \
    "$rounds" $only | tr -d '\r'
  [ -z "$only" ] || [ "$only" = region ] || continue
  # The PNG run on a 4K screen: a display of that size in a world of its own.
  [ "$only" = region ] || QV_SCREEN=3840x2160x24 QV_WINE_RUN_LIMIT=3600 "$root/tests/wine/wine-run.sh" "$tree" "$build/wine-env-4k" \
    "$build/bench/silent_run_bench.exe" "$(winpath "$build/app/quarvelin.exe")" \
    "$(winpath "$build/bench/bare_capture.exe")" "$(winpath "$scratch")" "$rounds" png | tr -d '\r'
  # The region overlay: its repaint after one pointer move with a selection on
  # the 4K screen, then the time from the start of "/s /region" to its first
  # complete paint against the bare all-screens capture, on both screens.
  QV_SCREEN=3840x2160x24 QV_WINE_RUN_LIMIT=3600 "$root/tests/wine/wine-run.sh" "$tree" "$build/wine-env-4k" \
    "$build/bench/region_repaint_bench.exe" 200 | tr -d '\r'
  for env in wine-env wine-env-4k; do
    screen=1920x1080x24
    [ $env = wine-env ] || screen=3840x2160x24
    QV_SCREEN=$screen QV_WINE_RUN_LIMIT=3600 "$root/tests/wine/wine-run.sh" "$tree" "$build/$env" \
      "$build/bench/overlay_start_bench.exe" "$(winpath "$build/app/quarvelin.exe")" \
      "$(winpath "$build/bench/bare_capture.exe")" "$(winpath "$scratch")" "$rounds" | tr -d '\r'
  done
done
[ -z "$only" ] || exit 0
[ -n "${QV_BENCH_BUILD:-}" ] || qv_runs_x86_32 || echo "== win32 not measured: this machine cannot run 32-bit x86 programs"

# The same display the Windows programs captured.
eval "$("$root/tests/wine/wine-env.sh" ensure "$tree" "$build/wine-env")"
times=()
for i in $(seq 0 "$rounds"); do
  start=$(date +%s%N)
  scrot -o -q 100 "$scratch/scrot.jpg"
  end=$(date +%s%N)
  [ "$i" = 0 ] || times+=($(((end - start) / 1000)))
done
size=$(xdpyinfo | awk '/dimensions:/ {print $2}')
printf '%s\n' "${times[@]}" | sort -n | awk -v size="$size" '{ v[NR] = $1 } END {
  printf "native reference: scrot -o -q 100 (%s JPEG, whole process) %.1f ms\n", size, v[int(NR / 2) + 1] / 1000 }'
