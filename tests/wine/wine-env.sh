#!/usr/bin/env bash
# The private Windows world of one build tree: an Xvfb display, a Wine prefix of
# the tree's bitness whose desktop is a scratch folder, and two tiny mounts for
# write failures (a full one and a read-only one). Made once, then reused; a
# display or server left by an earlier run is reused when alive, replaced when not.
#   wine-env.sh ensure win32|win64 ENV_DIR   make it ready; print its exports (for eval)
#   wine-env.sh ensure-displays win32|win64 ENV_DIR
#                                            the same world on three displays of
#                                            different sizes, one left of the primary
#   wine-env.sh down ENV_DIR                 stop the display and Wine, unmount
# With QV_DISPLAY set (":0"), that display is used instead of a private Xvfb
# (never for the world of three displays, which must have its own layout).
# Every failure ends the script with a message on stderr saying what to do.
set -euo pipefail

# The private display's screen; tests read its size from the system. QV_SCREEN
# makes a larger one for a new ENV_DIR (the benchmarks' 4K and wider desktops).
readonly screen=${QV_SCREEN:-1920x1080x24}
# The three displays in Windows' coordinates, WxH@X,Y, the primary first at 0,0:
# one of another shape (5:4, less tall) to its right, and a smaller one
# to its left, lower down, at negative coordinates. Tests read it as QV_DISPLAYS. Xvfb
# shows one display to Wine, so this world runs Xorg with its dummy video driver,
# whose outputs Wine lists as displays (each output laid out by xrandr).
readonly displays="1920x1080@0,0 1280x1024@1920,0 1024x768@-1024,200"

die() {
  echo "wine-env: $*" >&2
  exit 1
}

readonly usage="usage: wine-env.sh ensure|ensure-displays win32|win64 ENV_DIR | down ENV_DIR"
[ $# = 3 ] || [ $# = 2 ] || die "$usage"
cmd=$1
if [ "$cmd" = ensure ] || [ "$cmd" = ensure-displays ]; then
  arch=$2
  env_dir=$3
else
  arch=
  env_dir=$2
fi
mkdir -p "$env_dir"
env_dir=$(cd "$env_dir" && pwd)

export WINEPREFIX="$env_dir/prefix" WINEDEBUG=-all
# The prefix links the Windows desktop to $HOME: keep it inside the build tree.
export HOME="$env_dir/home"
# No Mono or Gecko installers popping up during wineboot.
export WINEDLLOVERRIDES="mscoree,mshtml="
export QV_FULL_DIR="$env_dir/full" QV_READONLY_DIR="$env_dir/readonly"
if [ "$cmd" = ensure-displays ]; then export QV_DISPLAYS="$displays"; else export QV_DISPLAYS=; fi
# The server of either bitness serves both kinds of prefix; Debian's /usr/bin
# scripts would pick 32-bit binaries whenever wine32 is installed.
if [ -x /usr/lib/wine/wineserver64 ]; then
  export WINESERVER=/usr/lib/wine/wineserver64
else
  export WINESERVER=/usr/lib/wine/wineserver32
fi
case "$arch" in
  win32) export WINEARCH=win32 WINELOADER=/usr/lib/wine/wine ;;
  win64) export WINEARCH=win64 WINELOADER=/usr/lib/wine/wine64 ;;
  "") ;;
  *) die "no Wine for '$arch' (win32 or win64)" ;;
esac

# Children must not inherit the lock's descriptor: a display or Wine server that
# holds it would block every later run for as long as it lives. Wine runs
# without address randomisation: Debian's Wine has no preloader to reserve the
# fixed Windows addresses before anything else is mapped, and its loader sits at
# 0x7d000000 with the heap placed up to 1 GB above it, so now and then the heap
# covers 0x7ffe0000 and the program dies before main ("failed to map the shared
# user data: c0000018"). Without randomisation the heap starts right after the
# loader, 48 MB below. Every Wine start of the scripts goes through setarch so.
detached() { setarch "$(uname -m)" -R "$@" </dev/null 9>&-; }

# The display's server: Xvfb, or Xorg for the world of three displays.
if [ "$cmd" = ensure-displays ]; then server_pid="$env_dir/xorg.pid"; else server_pid="$env_dir/xvfb.pid"; fi

display_alive() {
  [ -f "$server_pid" ] && kill -0 "$(cat "$server_pid")" 2>/dev/null && [ -s "$env_dir/display" ]
}

start_display() {
  rm -f "$env_dir/display"
  setsid Xvfb -displayfd 8 -screen 0 "$screen" -noreset -nolisten tcp </dev/null 9>&- \
    8>"$env_dir/display" >/dev/null 2>"$env_dir/xvfb.log" &
  echo $! >"$env_dir/xvfb.pid"
  for _ in $(seq 200); do
    [ -s "$env_dir/display" ] && return 0
    kill -0 "$(cat "$env_dir/xvfb.pid")" 2>/dev/null || break
    sleep 0.05
  done
  die "the private X display did not start ($(tail -n 1 "$env_dir/xvfb.log" 2>/dev/null)); see $env_dir/xvfb.log, or run scripts/setup.sh"
}

# A 60 Hz mode line of that size, blanked as a CRT's (the driver refuses reduced
# blanking unless told the monitor takes it; it needs nothing else of the numbers).
modeline() {  # WxH
  local w=${1%x*} h=${1#*x}
  local htotal=$(((w * 5 / 4 + 15) / 8 * 8)) vtotal=$((h + h / 25 + 8))
  local khz=$((htotal * vtotal * 60 / 1000))
  printf 'Modeline "qv%s" %d.%03d %d %d %d %d %d %d %d %d -hsync +vsync\n' "$1" $((khz / 1000)) $((khz % 1000)) \
    "$w" $((w + 48)) $((w + 160)) $htotal "$h" $((h + 1)) $((h + 4)) $vtotal
}

# A server that is not as the tests need it is no use to the next run either.
give_up_displays() {
  kill "$(cat "$server_pid")" 2>/dev/null || true
  rm -f "$server_pid" "$env_dir/display"
  die "$@"
}

# Xorg with the dummy driver, its config and log here, on a display number it
# finds free itself; then xrandr lays the displays out. X has no negative
# coordinates: the root's origin is the top-left corner of the displays' outline,
# and Wine, which puts the primary at 0,0, reports those left of or above it at
# negative coordinates.
start_displays() {
  local xorg=/usr/lib/xorg/Xorg log="$env_dir/xorg.log" d left=0 top=0 right=0 bottom=0 w h x y
  [ -x "$xorg" ] && [ -f /usr/lib/xorg/modules/drivers/dummy_drv.so ] && command -v xrandr xsetroot >/dev/null ||
    die "Xorg with its dummy video driver, xrandr or xsetroot is missing; run scripts/setup.sh"
  for d in $displays; do
    w=${d%%x*} h=${d#*x} h=${h%@*} x=${d#*@} x=${x%,*} y=${d#*,}
    left=$((x < left ? x : left)) top=$((y < top ? y : top))
    right=$((x + w > right ? x + w : right)) bottom=$((y + h > bottom ? y + h : bottom))
  done
  local width=$((right - left)) height=$((bottom - top)) sizes
  # One mode for each display's size and a few common ones: Wine takes an output
  # with a single mode for a broken driver and stops listing the outputs.
  sizes=$( (for d in $displays; do w=${d%@*} && echo "$w"; done; echo 800x600; echo 640x480) | awk '!seen[$0]++')
  # Video memory (KiB) caps the root: the outline at 4 bytes a pixel.
  cat >"$env_dir/xorg.conf" <<EOF
Section "ServerFlags"
  Option "AutoAddDevices" "false"
EndSection
Section "Device"
  Identifier "dummy"
  Driver "dummy"
  VideoRam $((width * height * 4 / 1024 + 1024))
  DacSpeed 4000
EndSection
Section "Monitor"
  Identifier "monitor"
  HorizSync 1-2000
  VertRefresh 1-500
$(for w in $sizes; do echo "  $(modeline "$w")"; done)
EndSection
Section "Screen"
  Identifier "screen"
  Device "dummy"
  Monitor "monitor"
  DefaultDepth 24
  SubSection "Display"
    Depth 24
    Virtual $width $height
  EndSubSection
EndSection
EOF
  rm -f "$env_dir/display"
  setsid "$xorg" -displayfd 8 -config "$env_dir/xorg.conf" -logfile "$log" -noreset -nolisten tcp \
    -novtswitch -sharevts </dev/null 9>&- 8>"$env_dir/display" >/dev/null 2>"$env_dir/xorg.err" &
  echo $! >"$server_pid"
  for _ in $(seq 200); do
    [ -s "$env_dir/display" ] && break
    kill -0 "$(cat "$server_pid")" 2>/dev/null || break
    sleep 0.05
  done
  if [ ! -s "$env_dir/display" ]; then
    # Its first error that says something: "(EE) no screens found", say.
    local why
    why=$(grep '^(EE) .*[a-z]' "$env_dir/xorg.err" 2>/dev/null | sed 's/(EE) *$//' | head -n 1 || true)
    give_up_displays "the private Xorg server for three displays did not start (${why:-no error from it}); see $log; it runs as root with xserver-xorg-core and xserver-xorg-video-dummy: run scripts/setup.sh as root"
  fi
  local dpy=":$(head -n 1 "$env_dir/display")" layout=(--fb "${width}x$height") n=0 out
  for d in $displays; do
    w=${d%@*} x=${d#*@} x=${x%,*} y=${d#*,}
    out=DUMMY$n
    # Only DUMMY0 starts connected; each other output connects with a mode.
    if [ $n != 0 ]; then
      for size in "$w" 800x600 640x480; do
        timeout 10 xrandr -d "$dpy" --addmode "$out" "qv$size" >>"$env_dir/xrandr.log" 2>&1 ||
          give_up_displays "xrandr could not give $out the mode $size (see $env_dir/xrandr.log)"
      done
    fi
    layout+=(--output "$out" --mode "qv$w" --pos "$((x - left))x$((y - top))")
    [ $n != 0 ] || layout+=(--primary)
    n=$((n + 1))
  done
  timeout 10 xrandr -d "$dpy" "${layout[@]}" >>"$env_dir/xrandr.log" 2>&1 ||
    give_up_displays "xrandr could not lay out the three displays (see $env_dir/xrandr.log)"
  # Wine reads the server's current resources, which show the outputs just given
  # modes only once a client has asked the server to look at them all again: so
  # asks xrandr. Without it Wine sees the first display alone.
  timeout 10 xrandr -d "$dpy" >>"$env_dir/xrandr.log" 2>&1 ||
    give_up_displays "xrandr could not read the displays back (see $env_dir/xrandr.log)"
  # What lies between the displays is there in a copy of the screen, as the
  # root's colour: magenta, so that a picture shows whether the program made it black.
  timeout 10 xsetroot -display "$dpy" -solid '#ff00ff' >>"$env_dir/xrandr.log" 2>&1 ||
    give_up_displays "xsetroot could not colour the root (see $env_dir/xrandr.log); run scripts/setup.sh"
}

server_running() {  # wineserver keeps a socket named after the prefix's device and inode
  local name
  [ -d "$WINEPREFIX" ] || return 1
  name=$(printf 'server-%x-%x' "$(stat -c %d "$WINEPREFIX")" "$(stat -c %i "$WINEPREFIX")")
  compgen -G "/tmp/.wine-$(id -u)/$name/socket" >/dev/null || compgen -G "/tmp/wine-*/$name/socket" >/dev/null
}

make_prefix() {
  [ -x "$WINELOADER" ] || die "$WINELOADER is missing; run scripts/setup.sh"
  local log="$env_dir/wineboot.log"
  rm -rf "$WINEPREFIX"
  mkdir -p "$HOME"
  local status=0
  detached "$WINELOADER" wineboot -i >"$log" 2>&1 || status=$?
  if [ $status != 0 ]; then
    grep -q "Exec format error" "$log" &&
      die "this machine cannot run 32-bit x86 programs, so not the $arch build either; use win64"
    # On a slow (emulated) machine wineboot gives up waiting and returns early
    # while the server goes on making the prefix: wait for it and look.
    detached "$WINESERVER" -w
    [ -f "$WINEPREFIX/system.reg" ] && detached "$WINELOADER" cmd.exe /c exit >>"$log" 2>&1 ||
      die "Wine could not make its prefix (wineboot: status $status, $(tail -n 1 "$log")); see $log"
  fi
  # No window manager runs on Xvfb: Wine draws captions and frames itself.
  detached "$WINELOADER" reg add 'HKCU\Software\Wine\X11 Driver' /v Decorated /d N /f >>"$log" 2>&1
  detached "$WINELOADER" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >>"$log" 2>&1
  # Wine's Marlett draws the title bar's buttons; Wine does not find it where
  # Debian's fonts-wine puts it, so it goes where every Windows has it.
  cp /usr/share/wine/fonts/marlett.ttf "$WINEPREFIX/drive_c/windows/Fonts/" ||
    die "Wine's fonts are missing; run scripts/setup.sh"
  # The dialog's font, a proportional Japanese one, stands in for the one
  # Windows has: IPA's proportional Gothic (fonts-ipafont-gothic).
  printf 'Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CURRENT_USER\\Software\\Wine\\Fonts\\Replacements]\r\n"%s"="IPAPGothic"\r\n' \
    "ＭＳ Ｐゴシック" | iconv -f UTF-8 -t UTF-16 >"$env_dir/fonts.reg"
  detached "$WINELOADER" regedit /s "$(detached "$WINELOADER" winepath -w "$env_dir/fonts.reg" 2>/dev/null)" >>"$log" 2>&1
  # Every program starts DPI-unaware unless it sets its awareness, as on Windows;
  # without this value Wine makes each one per-monitor aware from the start, and
  # a program's own choice of awareness then fails.
  detached "$WINELOADER" reg add 'HKCU\Control Panel\Desktop' /v DpiScalingVer /t REG_DWORD /d 0x1018 /f \
    >>"$log" 2>&1
  # A crashing program ends at once instead of waiting in winedbg.
  detached "$WINELOADER" reg delete 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\AeDebug' \
    /v Debugger /f >>"$log" 2>&1
  detached "$WINESERVER" -w
  echo "$arch" >"$WINEPREFIX/.ready-6"
}

mount_tmpfs() {  # dir options; succeeds only when it mounted just now
  mkdir -p "$1"
  [ "$(id -u)" = 0 ] && ! mountpoint -q "$1" && mount -t tmpfs -o "$2" quarvelin-test "$1" 2>/dev/null
}

ensure() {
  exec 9>"$env_dir/lock"
  flock -w 600 9 || die "another run has held $env_dir/lock for 10 minutes; end it, or run: $0 down $env_dir"
  # The user's display has its own displays: never the world of three.
  if [ -n "${QV_DISPLAY:-}" ] && [ "$cmd" = ensure ]; then
    echo "${QV_DISPLAY#:}" >"$env_dir/display"  # a display of the caller's, used as it is
  elif ! display_alive; then
    if [ "$cmd" = ensure-displays ]; then start_displays; else start_display; fi
  fi
  export DISPLAY=":$(head -n 1 "$env_dir/display")"
  [ "$(cat "$WINEPREFIX/.ready-6" 2>/dev/null)" = "$arch" ] || make_prefix
  # A server that stays a minute after its last client saves ~4 s per program
  # start. Its helper processes (services, explorer) are started here with their
  # own descriptors: inheriting a test's output pipe, they would hold ctest until
  # the server exits.
  if ! server_running; then
    detached "$WINESERVER" -p60 >/dev/null 2>&1 || true
    detached "$WINELOADER" cmd.exe /c exit >/dev/null 2>&1 || true
  fi
  mount_tmpfs "$QV_FULL_DIR" size=16k,mode=777 || true
  # The read-only one holds a settings file, to show a write that fails.
  if mount_tmpfs "$QV_READONLY_DIR" size=16k; then
    printf '[Quarvelin]\r\nCaptureScreen=0\r\nSaveBMPFormat=0\r\nPrefix=Kept\r\n' >"$QV_READONLY_DIR/Quarvelin.ini"
    mount -o remount,ro "$QV_READONLY_DIR"
  fi
  exec 9>&-
  for v in WINEPREFIX WINEARCH WINELOADER WINESERVER WINEDEBUG HOME WINEDLLOVERRIDES DISPLAY \
    QV_FULL_DIR QV_READONLY_DIR QV_DISPLAYS; do
    printf 'export %s=%q\n' "$v" "${!v}"
  done
}

down() {
  if [ -d "$WINEPREFIX" ]; then "$WINESERVER" -k >/dev/null 2>&1 || true; fi
  for pid in "$env_dir/xvfb.pid" "$env_dir/xorg.pid"; do
    if [ -f "$pid" ]; then kill "$(cat "$pid")" 2>/dev/null || true; fi
  done
  rm -f "$env_dir/xvfb.pid" "$env_dir/xorg.pid" "$env_dir/display"
  for m in "$QV_FULL_DIR" "$QV_READONLY_DIR"; do
    if mountpoint -q "$m" 2>/dev/null; then umount "$m" || true; fi
  done
}

case "$cmd" in
  ensure | ensure-displays) ensure ;;
  down) down ;;
  *) die "$usage" ;;
esac
