#!/usr/bin/env bash
# Prints the PNG writer's figures against libpng with zlib at their defaults, in
# the same run, on three 1920x1080 pictures: a desktop of real programs on a
# private Xvfb (Wine's Notepad with this README, its file manager on this folder,
# its registry editor and task manager), ImageMagick's plasma (photograph-like)
# and one flat colour. Natively, then for each Windows build this machine can run
# under Wine. Goals: encode time <= 0.5x, size <= 1.15x, the picture and the
# writer's memory together <= 1.3x the raw pixels. Below each picture, the other
# candidates against the same yardstick: libpng with zlib set for speed.
#   bench-png.sh [ROUNDS]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/setup.sh" >/dev/null
source "$root/scripts/builds.sh"
source "$root/scripts/machine.sh"
rounds=${1:-15}
builds=$(qv_runnable_windows_builds)
qv_build native -DQV_BENCH=ON >/dev/null
qv_build win64 -DCMAKE_TOOLCHAIN_FILE="$(qv_toolchain win64)" -DQV_BENCH=ON >/dev/null
for tree in $builds; do
  qv_build "$tree" -DCMAKE_TOOLCHAIN_FILE="$(qv_toolchain "$tree")" -DQV_BENCH=ON >/dev/null
done
scratch=$(mktemp -d)
desktop_env="$root/build/win64/bench-desktop-env"
cleanup() {
  "$root/tests/wine/wine-env.sh" down "$desktop_env" >/dev/null 2>&1 || true
  qv_wine_envs_down $builds
  rm -rf "$scratch"
}
trap cleanup EXIT

# The desktop: the programs in one Wine desktop of the display's size, laid out
# side by side, photographed from the X display.
(
  eval "$("$root/tests/wine/wine-env.sh" ensure win64 "$desktop_env")"
  wine=(setarch "$(uname -m)" -R "$WINELOADER")
  desk="explorer /desktop=bench,1920x1080"
  winpath() { printf 'Z:%s' "$1" | tr / '\\'; }
  "${wine[@]}" $desk notepad "$(winpath "$root/README.md")" </dev/null >/dev/null 2>&1 &
  "${wine[@]}" $desk winefile "$(winpath "$root")" </dev/null >/dev/null 2>&1 &
  "${wine[@]}" $desk regedit </dev/null >/dev/null 2>&1 &
  "${wine[@]}" $desk taskmgr </dev/null >/dev/null 2>&1 &
  for _ in $(seq 1 60); do
    [ "$(xwininfo -root -tree -display "$DISPLAY" 2>/dev/null |
      grep -cE 'README.md - Notepad|Wine File Manager|Registry Editor|Task Manager')" -ge 4 ] && break
    sleep 0.5
  done
  "${wine[@]}" $desk "$(winpath "$root/build/win64/bench/arrange_windows.exe")" </dev/null >/dev/null 2>&1
  sleep 2  # the windows repaint in their new places
  import -display "$DISPLAY" -window root -depth 8 "$scratch/desktop.ppm"
  "${wine[@]}" wineboot -e </dev/null >/dev/null 2>&1 || true
)
convert -size 1920x1080 -seed 7 plasma: -depth 8 "$scratch/plasma.ppm"
convert -size 1920x1080 xc:'#3a6ea5' -depth 8 "$scratch/flat.ppm"
cp "$scratch/desktop.ppm" "$root/build/bench-png-desktop.ppm"
echo "(the desktop picture is kept in build/bench-png-desktop.ppm)"
pictures=("$scratch/desktop.ppm" "$scratch/plasma.ppm" "$scratch/flat.ppm")

echo "== native (Linux, x86-64)"
"$root/build/native/bench/png_bench" "$scratch" "$rounds" "${pictures[@]}"
for tree in $builds; do
  echo "== Windows build $tree (${tree#win}-bit) under Wine"
  QV_WINE_RUN_LIMIT=3600 "$root/tests/wine/wine-run.sh" "$tree" "$root/build/$tree/wine-env" \
    "$root/build/$tree/bench/png_bench.exe" "Z:$scratch" "$rounds" \
    "${pictures[@]/#/Z:}" | tr -d '\r'
done
qv_runs_x86_32 || echo "== win32 not measured: this machine cannot run 32-bit x86 programs"
