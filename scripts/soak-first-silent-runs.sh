#!/usr/bin/env bash
# The first silent run on a new display, again and again: each round starts a
# new Xvfb (1025x769 at 16 bits unless told otherwise), runs the 64-bit
# quarvelin.exe /s once with settings asking for the screen as BMP, and checks
# that it ended with a whole picture of the display's size, or with an error
# box, never with neither. With "fresh" the Wine server is started anew on each
# display first (as tests/wine/wine-env.sh starts it); with "keep" the server of
# the previous display serves the next one.
#   scripts/soak-first-silent-runs.sh [RUNS] [fresh|keep] [SECONDS] [WxHxD]
#                                     (default: 200 fresh 1320 1025x769x16)
# Stops after SECONDS at the latest. Each run's line is kept in
# build/soak/first-silent-runs-<mode>.log.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
runs=${1:-200}
mode=${2:-fresh}
limit=${3:-1320}
screen=${4:-1025x769x16}
case "$mode" in fresh | keep) ;; *) echo "soak: the mode is fresh or keep" >&2 && exit 2 ;; esac
source "$root/scripts/builds.sh"
bash "$root/scripts/setup.sh" | grep '^setup:'
qv_build win64 -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-x86_64.cmake" -DQV_BENCH=ON >/dev/null

# The prefix of a private world of its own, without its display: each round brings one.
env_dir="$root/build/win64/soak-env"
eval "$("$root/tests/wine/wine-env.sh" ensure win64 "$env_dir")"
"$root/tests/wine/wine-env.sh" down "$env_dir"
work="$env_dir/first-runs"
rm -rf "$work"
mkdir -p "$work/home" "$root/build/soak"
cp "$root/build/win64/app/quarvelin.exe" "$work/home/"
log="$root/build/soak/first-silent-runs-$mode.log"
: >"$log"
wine() { setarch "$(uname -m)" -R "$WINELOADER" "$@" </dev/null 9>&-; }

display_pid=
cleanup() {
  [ -z "$display_pid" ] || kill "$display_pid" 2>/dev/null || true
  "$WINESERVER" -k >/dev/null 2>&1 || true
}
trap cleanup EXIT
expected=$(echo "$screen" | cut -dx -f1,2)
lost=0
done_runs=0
for run in $(seq "$runs"); do
  [ "$SECONDS" -lt "$limit" ] || break
  out="$work/out$run"
  mkdir -p "$out"
  # The new display, ready for connections, then the previous one gone.
  rm -f "$work/display"
  setsid Xvfb -displayfd 8 -screen 0 "$screen" -noreset -nolisten tcp </dev/null 8>"$work/display" \
    >/dev/null 2>&1 9>&- &
  new_pid=$!
  for _ in $(seq 200); do [ -s "$work/display" ] && break || sleep 0.05; done
  [ -z "$display_pid" ] || { kill "$display_pid" 2>/dev/null || true; }
  display_pid=$new_pid
  export DISPLAY=":$(head -n 1 "$work/display")"
  if [ "$mode" = fresh ]; then
    "$WINESERVER" -k >/dev/null 2>&1 || true
    "$WINESERVER" -w
    setarch "$(uname -m)" -R "$WINESERVER" -p60 </dev/null >/dev/null 2>&1 9>&-
    wine cmd.exe /c exit >/dev/null 2>&1 || true
  fi
  printf '[Quarvelin]\r\nCaptureScreen=1\r\nSaveBMPFormat=1\r\nPrefix=Soak\r\nPath=%s\\\r\n' \
    "$(wine winepath -w "$out" 2>/dev/null)" >"$work/home/quarvelin.ini"
  start=$(date +%s%N)
  wine "$work/home/quarvelin.exe" /s >"$work/run$run.log" 2>&1 &
  pid=$!
  status=running
  for _ in $(seq 600); do
    kill -0 "$pid" 2>/dev/null || { status=0 && wait "$pid" || status=$?; break; }
    sleep 0.05
  done
  ms=$((($(date +%s%N) - start) / 1000000))
  box=no
  if [ "$status" = running ]; then
    xwininfo -root -tree 2>/dev/null | grep -q '"Quarvelin v3"' && box=yes
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  fi
  pictures=""
  for picture in "$out"/*; do
    [ -e "$picture" ] || continue
    size=$(od -An -t d4 -j 18 -N 8 "$picture" | xargs | tr ' ' x)
    pictures+="$(basename "$picture") $(stat -c %s "$picture") bytes ${size:-?} "
  done
  echo "run $run on $DISPLAY: exit $status after $ms ms, box $box, pictures: ${pictures:-none}" >>"$log"
  case "$pictures" in
    *" $expected ") ;;
    *) [ "$box" = yes ] || { lost=$((lost + 1)) && echo "soak: run $run lost its capture: $(tail -n 1 "$log")"; } ;;
  esac
  done_runs=$run
done
echo "soak: $done_runs first silent runs ($mode Wine server) on new $screen displays in $SECONDS s;" \
  "$lost ended with neither a $expected picture nor a box (log: build/soak/first-silent-runs-$mode.log)"
[ "$lost" = 0 ]
