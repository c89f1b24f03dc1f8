#!/usr/bin/env bash
# Builds quarvelin.exe and runs it under Wine, passing the arguments through:
#   scripts/run.sh        the configuration window
#   scripts/run.sh /s     one silent capture
# Uses the current X display when there is one; otherwise a private Xvfb, where
# the configuration window is shown for a few seconds, photographed into
# build/run-screenshot.png and closed, so the command never waits for a person.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/setup.sh" >/dev/null
source "$root/scripts/builds.sh"
qv_build win32 -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-i686.cmake" >/dev/null

exe="$root/build/win32/app/quarvelin.exe"
env_dir="$root/build/run-env"
private=1
if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
  export QV_DISPLAY=$DISPLAY
  private=0
fi
source "$root/tests/wine/wine-env.sh" ensure "$env_dir"

# Where pictures go: Path from the settings file beside the program, else its folder.
out_dir=$(dirname "$exe")
ini="${exe%.exe}.ini"
if [ -f "$ini" ]; then
  stored=$(tr -d '\r' <"$ini" | sed -n 's/^Path=//p' | tail -n 1)
  if [ -n "$stored" ]; then
    unix=$(wine winepath -u "$stored" 2>/dev/null | tr -d '\r' || true)
    [ -n "$unix" ] && [ -d "$unix" ] && out_dir=$unix
  fi
fi
marker=$(mktemp)
trap 'rm -f "$marker"' EXIT

if [ $private = 1 ] && [ "$(printf %s "${1:-}" | tr A-Z a-z)" != "/s" ]; then
  wine "$exe" "$@" &
  pid=$!
  sleep 5
  import -display "$DISPLAY" -window root "$root/build/run-screenshot.png" 2>/dev/null &&
    echo "run: no display here; the window was shown on a private Xvfb: build/run-screenshot.png"
  wineserver -k 2>/dev/null || true
  wait $pid 2>/dev/null || true
else
  timeout 120 wine "$exe" "$@"
fi

new=$(find "$out_dir" -maxdepth 1 -newer "$marker" -type f \( -iname '*.jpg' -o -iname '*.bmp' \) | sort)
if [ -n "$new" ]; then
  echo "run: picture written: $new"
elif [ "$(printf %s "${1:-}" | tr A-Z a-z)" = "/s" ]; then
  echo "run: no picture written (window capture with no window in the foreground, or an error was shown)"
fi
