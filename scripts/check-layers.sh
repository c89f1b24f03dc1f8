#!/usr/bin/env bash
# Every include points down a layer, and a part links each part it includes:
#   base  <  pictures  <  settings, shell, winui, screen_copy, hdr, clipboard  <  region  <  app
# (settings name a picture format; the copy of the screen, the HDR path and the
# clipboard handle pictures; the region overlay shows a copy in a window)
# bench/ may use everything; tests/ and fuzz/ the parts of the folder they mirror
# (and their own helpers); base/ includes neither shlobj.h nor commctrl.h. Prints
# each include that breaks this and fails.
set -euo pipefail
cd "$(dirname "$0")/.."

allowed() {  # folder -> parts its files may include
  case "$1" in
    base) echo "base" ;;
    pictures | shell | winui) echo "base $1" ;;
    settings | screen_copy | hdr | clipboard) echo "base pictures $1" ;;
    region) echo "base pictures winui screen_copy region" ;;
    app) echo "base pictures settings shell winui screen_copy hdr clipboard region app" ;;
    bench) echo "base pictures settings shell winui screen_copy hdr clipboard region app bench tests" ;;
  esac
}

# The library a part's files come from, for the link check.
library() {
  case "$1" in
    settings) echo "qv_settings" ;;
    winui) echo "qv_winui" ;;
    *) echo "qv_$1" ;;
  esac
}

failed=0
while IFS= read -r file; do
  [ -f "$file" ] || continue
  dir=${file%%/*}
  part=$dir
  case "$dir" in tests | fuzz) part=${file#"$dir"/}; part=${part%%/*} ;; esac
  case "$part" in base | pictures | settings | shell | winui | screen_copy | hdr | clipboard | region | app | bench) ;; *) continue ;; esac
  ok=" $(allowed "$part") "
  while IFS= read -r target; do
    used=${target%%/*}
    if [ "$used" = tests ] || [ "$used" = fuzz ]; then
      [ "$dir" = "$used" ] || { [ "$used" = tests ] && [ "$part" = bench ]; } ||
        { echo "$file: product code includes $target"; failed=1; continue; }
      used=${target#"$used"/}
      used=${used%%/*}
      [ "$used" = support ] && continue
    fi
    case "$ok" in
      *" $used "*) ;;
      *) echo "$file: $part may not include $target (the layers: base < pictures < settings, shell, winui, screen_copy, hdr, clipboard < region < app)"; failed=1; continue ;;
    esac
    # A product part that includes another must link it.
    if [ "$dir" != tests ] && [ "$dir" != fuzz ] && [ "$used" != "$part" ] && [ "$part" != bench ] &&
      ! grep -q "$(library "$used")" "$part/CMakeLists.txt"; then
      echo "$file: includes $target, but $part/CMakeLists.txt links no $(library "$used")"
      failed=1
    fi
  done < <(sed -n 's/^#include "\([a-z_]*\/[^"]*\)".*/\1/p' "$file")
done < <(git ls-files '*.cpp' '*.h')
# Every file above base/ includes it: the shell's and the common controls' big
# headers are included beside the code that uses them, not there.
while IFS= read -r file; do
  echo "$file: base/ includes the shell's or the common controls' header (include it where it is used)"
  failed=1
done < <(git ls-files 'base/*.cpp' 'base/*.h' | xargs -r grep -lE '^#include <(shlobj|commctrl)\.h>' || true)
exit $failed
