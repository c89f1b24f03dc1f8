#!/usr/bin/env bash
# Makes the README's pictures again, with the 64-bit program under Wine on a
# private Xvfb of its own (never your display, whose windows and size would
# show): the configuration window with the settings a new copy has
# (docs/configuration-dialog.png), then over it the region overlay of
# "/s /region" with a selection being dragged (docs/region-overlay.png), the
# pointer moved and the button held through XTEST (xdotool). The overlay is
# then cancelled with the right button and the window closed: nothing is written but the pictures.
#   scripts/make-pictures.sh
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/builds.sh"
source "$root/scripts/machine.sh"

fail() {
  echo "make-pictures: $*" >&2
  exit 1
}

tree=win64
bash "$root/scripts/setup.sh" run "$tree" | grep '^setup:' ||
  fail "setting up the machine failed (see above); run scripts/setup.sh run $tree as root"
qv_build "run-$tree" -DCMAKE_TOOLCHAIN_FILE="$(qv_toolchain "$tree")" -DQV_TESTS=OFF -DQV_BENCH=OFF \
  >"$root/build/run-$tree.build.log" 2>&1 ||
  { tail -n 20 "$root/build/run-$tree.build.log" >&2; fail "the build failed; the whole log is build/run-$tree.build.log"; }

# Beside the program's tree, which holds the program alone.
env_dir="$root/build/pictures-env"
mkdir -p "$env_dir"
exec 8>"$env_dir/pictures.lock"
flock -w 300 8 || fail "another make-pictures.sh has used $env_dir for 5 minutes; end it and try again"
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  "$root/tests/wine/wine-env.sh" down "$env_dir" >/dev/null 2>&1 8>&- || true
}
trap cleanup EXIT
# A private display always, at the size the overlay's picture is cut from.
exports=$(QV_DISPLAY= QV_SCREEN=1920x1080x24 "$root/tests/wine/wine-env.sh" ensure "$tree" "$env_dir" 8>&-) ||
  fail "Wine could not be made ready (see above)"
eval "$exports"
wine=(setarch "$(uname -m)" -R "$WINELOADER")

# A new copy of the program in a folder of its own, with no settings file yet.
home="$WINEPREFIX/drive_c/Quarvelin"
rm -rf "$home"
mkdir -p "$home"
cp "$root/build/run-$tree/app/quarvelin.exe" "$home/"

# A pixel of the backdrop away from every window.
pixel() {
  import -display "$DISPLAY" -window root -crop 1x1+1800+1000 -depth 8 txt:- 2>/dev/null | awk 'NR == 2 {print $3}'
}

# A warm backdrop, so that the dimming shows.
backdrop=$(mktemp --suffix=.png)
convert -size 1920x1080 gradient:'#c08020-#402810' "$backdrop"
# display says 1 even when it has painted the root: the root's pixel tells.
display -display "$DISPLAY" -window root "$backdrop" 8>&- || true
rm -f "$backdrop"
[ "$(pixel)" != "#000000" ] || fail "ImageMagick could not paint the backdrop"

# Waits up to 20 s for a top-level X window named like the pattern; prints its id.
window_named() {
  local id
  for _ in $(seq 200); do
    id=$(xwininfo -root -tree -display "$DISPLAY" 2>/dev/null | awk -v name="$1" 'index($0, name) {print $1; exit}')
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.1
  done
  return 1
}

"${wine[@]}" "$home/quarvelin.exe" </dev/null >/dev/null 2>&1 8>&- &
pids+=($!)
dialog=$(window_named '"Quarvelin v3 Configuration"') || fail "the configuration window did not appear within 20 s"
sleep 2  # its first paint, the fonts found
import -display "$DISPLAY" -window "$dialog" "$root/docs/configuration-dialog.png" ||
  fail "the configuration window could not be photographed"
echo "make-pictures: docs/configuration-dialog.png ($(identify -format '%w x %h' "$root/docs/configuration-dialog.png"))"

# The overlay: its window covers the whole screen; found by the dimming of a
# pixel of the backdrop that nothing else covers.
bright=$(pixel)
"${wine[@]}" "$home/quarvelin.exe" /s /region </dev/null >/dev/null 2>&1 8>&- &
overlay_pid=$!
pids+=($overlay_pid)
shown=0
for _ in $(seq 200); do
  now=$(pixel)
  [ -n "$now" ] && [ "$now" != "$bright" ] && { shown=1; break; }
  sleep 0.1
done
[ $shown = 1 ] || fail "the overlay did not appear within 20 s"
# Over the options of the configuration window, from its left edge down past
# Delay; the magnifier beside the pointer, the selection's size under it.
xdotool mousemove 12 228 mousedown 1 mousemove 120 280 mousemove 280 318
sleep 1
import -display "$DISPLAY" -window root -crop 560x520+0+0 +repage "$root/docs/region-overlay.png" ||
  fail "the overlay could not be photographed"
echo "make-pictures: docs/region-overlay.png ($(identify -format '%w x %h' "$root/docs/region-overlay.png"))"
# The right button cancels, the left one still held.
xdotool click 3 mouseup 1
for _ in $(seq 100); do
  kill -0 "$overlay_pid" 2>/dev/null || break
  sleep 0.1
done
kill -0 "$overlay_pid" 2>/dev/null && fail "the overlay did not close on the right button"
[ -z "$(find "$home" -name 'Screen*')" ] || fail "a picture was written though the overlay was cancelled"
exit 0
