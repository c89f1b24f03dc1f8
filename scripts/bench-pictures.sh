# Sourced by the benchmarks over pictures (bench-png.sh, bench-webp.sh): makes
# the seven pictures they hold the writers to, as binary PPM files. Desktops of
# real programs on a private Xvfb (Wine's Notepad, WordPad, file manager,
# registry editor and task manager) at 1920x1080, at 3840x2160 and across three
# 1920x1080 displays (5760x1080), a near-empty screen (Minesweeper alone on the
# desktop's flat colour), ImageMagick's plasma (photograph-like) at 1920x1080
# and 3840x2160, and one flat colour. Needs bench-start.sh sourced (winpath) and the win64
# benchmarks built (its arrange_windows lays out the desktops).

# A display wide and tall enough for every desktop, each photographed from its corner.
qv_bench_desktop_env() {
  echo "$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/build/win64/bench-desktops-env"
}

# Ends the desktops' display and Wine world (a trap on EXIT calls it).
qv_bench_desktops_down() {
  "$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/tests/wine/wine-env.sh" down "$(qv_bench_desktop_env)" \
    >/dev/null 2>&1 || true
}

# qv_bench_pictures DIR: the pictures into DIR, named desktop, plasma, flat,
# desktop-4k, plasma-4k, near-empty and desktop-3x (.ppm), in that order; also
# kept in build/bench-pictures/.
qv_bench_pictures() {
  local scratch=$1 root desktop_env
  root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
  desktop_env=$(qv_bench_desktop_env)
  # Each desktop: the programs in one Wine desktop of its size, laid out in
  # columns (none: left where they open), photographed from the X display.
  # desktop NAME SIZE COLUMNS PROGRAM...
  desktop() (
    local name=$1 size=$2 columns=$3
    shift 3
    eval "$(QV_SCREEN=5760x2160x24 "$root/tests/wine/wine-env.sh" ensure win64 "$desktop_env")"
    wine=(setarch "$(uname -m)" -R "$WINELOADER")
    desk="explorer /desktop=$name,$size"
    for program in "$@"; do
      # shellcheck disable=SC2086 # a program and its argument
      "${wine[@]}" $desk $program </dev/null >/dev/null 2>&1 &
    done
    for _ in $(seq 1 60); do
      [ "$(xwininfo -root -tree -display "$DISPLAY" 2>/dev/null |
        grep -ciE '\.md - Notepad|\.txt - Notepad|Wine File Manager|Registry Editor|Task Manager|Wordpad|WineMine|Minesweeper')" -ge $# ] && break
      sleep 0.5
    done
    if [ "$columns" != 0 ]; then
      "${wine[@]}" $desk "$(winpath "$root/build/win64/bench/arrange_windows.exe")" "$columns" </dev/null >/dev/null 2>&1
    fi
    sleep 2  # the windows repaint in their new places
    import -display "$DISPLAY" -window root -crop "$size+0+0" +repage -depth 8 "$scratch/$name.ppm"
    "${wine[@]}" wineboot -e </dev/null >/dev/null 2>&1 || true
    timeout 60 "$WINESERVER" -w || true  # the next desktop starts in a new session
  )
  # A desktop whose programs did not come up in time, or that Wine left partly
  # unpainted, is a picture of nearly nothing: taken again (three tries). Its
  # right-hand column, the last display's, must show more than one colour too.
  shown() {
    local picture=$1 colours edge
    colours=$(convert "$picture" -format %k info: 2>/dev/null || echo 0)
    edge=$(convert "$picture" -gravity east -crop 64x+0+0 +repage -format %k info: 2>/dev/null || echo 0)
    [ "$colours" -ge 64 ] && [ "$edge" -ge 2 ]
  }
  desktop_shown() {
    local name=$1
    local try
    for try in 1 2 3; do
      desktop "$@"
      shown "$scratch/$name.ppm" && return 0
      echo "(the $name desktop came out nearly empty, try $try of 3: taken again)"
    done
    echo "the $name desktop came out nearly empty three times: its figures are of that picture" >&2
  }
  local programs=("notepad $(winpath "$root/README.md")" "winefile $(winpath "$root")" regedit taskmgr)
  local more=("wordpad $(winpath "$root/README.md")" "notepad $(winpath "$root/docs/windows-readme.txt")")
  desktop_shown desktop 1920x1080 2 "${programs[@]}"
  desktop_shown desktop-4k 3840x2160 3 "${programs[@]}" "${more[@]}"
  desktop_shown desktop-3x 5760x1080 3 "${programs[@]}" "${more[@]}"
  desktop near-empty 1920x1080 0 winemine
  qv_bench_desktops_down
  convert -size 1920x1080 -seed 7 plasma: -depth 8 "$scratch/plasma.ppm"
  convert -size 3840x2160 -seed 7 plasma: -depth 8 "$scratch/plasma-4k.ppm"
  convert -size 1920x1080 xc:'#3a6ea5' -depth 8 "$scratch/flat.ppm"
  mkdir -p "$root/build/bench-pictures"
  cp "$scratch"/*.ppm "$root/build/bench-pictures/"
  echo "(the pictures are kept in build/bench-pictures/)"
}
