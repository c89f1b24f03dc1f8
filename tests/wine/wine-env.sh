#!/usr/bin/env bash
# The private Windows world of one build tree: an Xvfb display of 1920x1080, a
# 32-bit Wine prefix whose desktop is a scratch folder, and two tiny mounts for
# write failures (a full one and a read-only one). Made once, then reused.
#   wine-env.sh ensure ENV_DIR   make it ready (cheap when it already is)
#   wine-env.sh down ENV_DIR     stop the display and Wine, unmount
#   wine-env.sh shell ENV_DIR    print the exports for a shell (eval)
# With QV_DISPLAY set (":0"), that display is used instead of a private Xvfb.
# Sourcing it with "ensure" leaves the environment exported for the caller.
set -uo pipefail

qv_cmd=$1
qv_env=$2
mkdir -p "$qv_env"
qv_env=$(cd "$qv_env" && pwd)

export WINEPREFIX="$qv_env/prefix" WINEARCH=win32 WINEDEBUG=-all
# The prefix links the Windows desktop to $HOME: keep it inside the build tree.
export HOME="$qv_env/home"
# No Mono or Gecko installers popping up during wineboot.
export WINEDLLOVERRIDES="mscoree,mshtml="
export QV_FULL_DIR="$qv_env/full" QV_READONLY_DIR="$qv_env/readonly"

qv_display_alive() {
  [ -f "$qv_env/xvfb.pid" ] && kill -0 "$(cat "$qv_env/xvfb.pid")" 2>/dev/null && [ -s "$qv_env/display" ]
}

qv_server_running() {  # wineserver keeps a socket named after the prefix's device and inode
  local name
  name=$(printf 'server-%x-%x' "$(stat -c %d "$WINEPREFIX")" "$(stat -c %i "$WINEPREFIX")")
  compgen -G "/tmp/.wine-$(id -u)/$name/socket" >/dev/null || compgen -G "/tmp/wine-*/$name/socket" >/dev/null
}

qv_mount() {  # dir options; succeeds only when it mounted just now
  mkdir -p "$1"
  [ "$(id -u)" = 0 ] && ! mountpoint -q "$1" && mount -t tmpfs -o "$2" quarvelin-test "$1" 2>/dev/null
}

qv_ensure() {
  exec 9>"$qv_env/lock"
  flock 9
  if [ -n "${QV_DISPLAY:-}" ]; then
    echo "${QV_DISPLAY#:}" >"$qv_env/display"  # a display of the caller's, used as it is
  elif ! qv_display_alive; then
    rm -f "$qv_env/display"
    setsid Xvfb -displayfd 8 -screen 0 1920x1080x24 -noreset -nolisten tcp \
      8>"$qv_env/display" >/dev/null 2>"$qv_env/xvfb.log" </dev/null &
    echo $! >"$qv_env/xvfb.pid"
    for _ in $(seq 200); do [ -s "$qv_env/display" ] && break; sleep 0.05; done
  fi
  export DISPLAY=":$(head -n 1 "$qv_env/display")"
  if [ ! -f "$WINEPREFIX/.ready-3" ]; then
    rm -rf "$WINEPREFIX"
    mkdir -p "$HOME"
    wineboot -i >"$qv_env/wineboot.log" 2>&1
    # No window manager runs on Xvfb: Wine draws captions and frames itself.
    wine reg add 'HKCU\Software\Wine\X11 Driver' /v Decorated /d N /f >>"$qv_env/wineboot.log" 2>&1
    wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >>"$qv_env/wineboot.log" 2>&1
    # A crashing program ends at once instead of waiting in winedbg.
    wine reg delete 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\AeDebug' /v Debugger /f \
      >>"$qv_env/wineboot.log" 2>&1
    wineserver -w
    touch "$WINEPREFIX/.ready-3"
  fi
  # A server that stays a minute after its last client saves ~4 s per program
  # start. Its helper processes (services, explorer) are started here with their
  # own descriptors: inheriting a test's output pipe, they would hold ctest until
  # the server exits.
  if ! qv_server_running; then
    wineserver -p60 </dev/null >/dev/null 2>&1 9>&- || true
    wine cmd.exe /c exit </dev/null >/dev/null 2>&1 9>&- || true
  fi
  qv_mount "$QV_FULL_DIR" size=16k,mode=777 || true
  # The read-only one holds a settings file, to show a write that fails.
  if qv_mount "$QV_READONLY_DIR" size=16k; then
    printf '[Quarvelin]\r\nCaptureScreen=0\r\nSaveBMPFormat=0\r\nPrefix=Kept\r\n' >"$QV_READONLY_DIR/Quarvelin.ini"
    mount -o remount,ro "$QV_READONLY_DIR"
  fi
  flock -u 9
  exec 9>&-
}

qv_down() {
  wineserver -k >/dev/null 2>&1 || true
  if [ -f "$qv_env/xvfb.pid" ]; then kill "$(cat "$qv_env/xvfb.pid")" 2>/dev/null || true; fi
  rm -f "$qv_env/xvfb.pid" "$qv_env/display"
  for m in "$QV_FULL_DIR" "$QV_READONLY_DIR"; do
    mountpoint -q "$m" 2>/dev/null && umount "$m"
  done
  return 0
}

case "$qv_cmd" in
  ensure) qv_ensure ;;
  down) qv_down ;;
  shell)
    qv_ensure
    for v in WINEPREFIX WINEARCH WINEDEBUG HOME WINEDLLOVERRIDES DISPLAY QV_FULL_DIR QV_READONLY_DIR; do
      printf 'export %s=%q\n' "$v" "${!v}"
    done ;;
  *) echo "usage: wine-env.sh ensure|down|shell ENV_DIR" >&2; exit 2 ;;
esac
