#!/usr/bin/env bash
# Builds quarvelin.exe and runs it under Wine, passing the arguments through:
#   scripts/run.sh        the configuration window
#   scripts/run.sh /s     one silent capture; says where the picture went
# Runs the 32-bit program where this machine runs 32-bit x86 code, else the
# 64-bit one (QV_RUN_BUILD=win32|win64 chooses). Sets up and builds only what that
# program needs, in a tree of its own (build/run-win32 or build/run-win64): no
# tests, benchmarks or fuzz targets. Uses the current X display when there is
# one; otherwise a private Xvfb, where the configuration window is shown for a
# few seconds, photographed into build/run-screenshot.png (the window alone into
# build/run-window.png) and closed, so the command never waits for a person. An
# empty private display has no window to capture: there a silent run first puts
# a Notepad with a few lines in front.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/builds.sh"
source "$root/scripts/machine.sh"

fail() {
  echo "run: $*" >&2
  exit 1
}

if [ -n "${QV_RUN_BUILD:-}" ]; then
  tree=$QV_RUN_BUILD
  why="chosen by QV_RUN_BUILD"
elif qv_runs_x86_32; then
  tree=win32
  why="this machine runs 32-bit x86 code"
else
  tree=win64
  why="this machine runs no 32-bit x86 code"
fi
toolchain=$(qv_toolchain "$tree") || fail "QV_RUN_BUILD must be win32 or win64"
bash "$root/scripts/setup.sh" run "$tree" | grep '^setup:' ||
  fail "setting up the machine failed (see above); run scripts/setup.sh run $tree as root"
echo "run: the ${tree#win}-bit program ($why)"
qv_build "run-$tree" -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DQV_TESTS=OFF -DQV_BENCH=OFF \
  >"$root/build/run-$tree.build.log" 2>&1 ||
  { tail -n 20 "$root/build/run-$tree.build.log" >&2; fail "the build failed; the whole log is build/run-$tree.build.log"; }

exe="$root/build/run-$tree/app/quarvelin.exe"
env_dir="$root/build/run-$tree/run-env"
private=1
if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
  export QV_DISPLAY=$DISPLAY
  private=0
fi
silent=0
[ "$(printf %s "${1:-}" | tr A-Z a-z)" = "/s" ] && silent=1

if [ $private = 1 ]; then
  # One run at a time on the private display, which goes when the run ends.
  mkdir -p "$env_dir"
  exec 8>"$env_dir/run.lock"
  flock -w 300 8 || fail "another scripts/run.sh has used $env_dir for 5 minutes; end it and try again"
fi
# Runs a command without the lock's descriptor: what it leaves running (Wine's
# server, the X server, Notepad) would otherwise hold the lock after this run.
unlocked() {
  "$@" 8>&-
}
marker=$(mktemp)
cleanup() {
  rm -f "$marker"
  if [ $private = 1 ]; then unlocked "$root/tests/wine/wine-env.sh" down "$env_dir"; fi
}
trap cleanup EXIT
exports=$(unlocked "$root/tests/wine/wine-env.sh" ensure "$tree" "$env_dir") || fail "Wine could not be made ready (see above)"
eval "$exports"
# Wine without address randomisation, as tests/wine/wine-env.sh explains.
wine=(setarch "$(uname -m)" -R "$WINELOADER")

# Where pictures go: Path from the settings file beside the program, else its folder.
out_dir=$(dirname "$exe")
ini="${exe%.exe}.ini"
if [ -f "$ini" ]; then
  stored=$(tr -d '\r' <"$ini" | sed -n 's/^Path=//p' | tail -n 1)
  if [ -n "$stored" ]; then
    unix=$(unlocked "${wine[@]}" winepath -u "$stored" 2>/dev/null | tr -d '\r' || true)
    [ -n "$unix" ] && [ -d "$unix" ] && out_dir=$unix
  fi
fi

# On the private display, a window in front for the (default) window capture.
front_pid=
if [ $private = 1 ] && [ $silent = 1 ]; then
  front_text="$HOME/In front.txt"
  mkdir -p "$HOME"
  printf 'This Notepad stands in front on the private display,\r\nso that a window capture has a window to take.\r\n' >"$front_text"
  # In the background the descriptor is closed in place, as unlocked does, so
  # that $! is the program itself, which kill then ends.
  "${wine[@]}" notepad.exe "$(unlocked "${wine[@]}" winepath -w "$front_text" 2>/dev/null | tr -d '\r')" \
    </dev/null >/dev/null 2>&1 8>&- &
  front_pid=$!
  shown=0
  for _ in $(seq 100); do
    xwininfo -root -tree -display "$DISPLAY" 2>/dev/null | grep -q 'In front.txt - Notepad' && { shown=1; break; }
    sleep 0.1
  done
  [ $shown = 1 ] || echo "run: the Notepad meant to stand in front did not appear within 10 s" >&2
fi

status=0
if [ $private = 1 ] && [ $silent = 0 ]; then
  "${wine[@]}" "$exe" "$@" 8>&- &  # as the Notepad above
  pid=$!
  sleep 5
  window=$(xwininfo -root -tree -display "$DISPLAY" 2>/dev/null |
    awk '/"Quarvelin v3 Configuration"/ {print $1; exit}')
  if import -display "$DISPLAY" -window root "$root/build/run-screenshot.png" 2>/dev/null; then
    [ -n "$window" ] && import -display "$DISPLAY" -window "$window" "$root/build/run-window.png" 2>/dev/null
    echo "run: no display here; the window was shown on a private Xvfb: build/run-screenshot.png"
  else
    echo "run: no display here, and the private one could not be photographed" >&2
    status=1
  fi
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
else
  unlocked timeout 120 "${wine[@]}" "$exe" "$@" || status=$?
  [ $status = 124 ] && fail "the program did not end within 2 minutes and was stopped"
  [ $status = 0 ] || echo "run: the program ended with status $status" >&2
fi

if [ -n "$front_pid" ]; then
  kill "$front_pid" 2>/dev/null || true
  wait "$front_pid" 2>/dev/null || true
fi

if [ $silent = 1 ]; then
  new=$(find "$out_dir" -maxdepth 1 -newer "$marker" -type f \( -iname '*.jpg' -o -iname '*.bmp' -o -iname '*.png' -o -iname '*.webp' \) | sort)
  if [ -n "$new" ]; then
    while IFS= read -r picture; do
      size=$(identify -format '%w x %h pixels' "$picture" 2>/dev/null || echo "no picture ImageMagick can read")
      echo "run: picture written: $picture ($size)"
    done <<<"$new"
  else
    echo "run: no picture written (window capture with no window in the foreground, or an error was shown)"
  fi
fi
exit $status
