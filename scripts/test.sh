#!/usr/bin/env bash
# Sets the machine up when needed, builds everything and runs every test:
# natively, natively under AddressSanitizer and UBSan, and the Windows builds
# under Wine on private Xvfb displays: the 64-bit one everywhere, the 32-bit one
# where this machine runs 32-bit x86 code (both are built everywhere). Never
# needs a display of its own. The fuzz targets run for about a minute in all.
# Where this machine runs no 32-bit code, scripts/test-win32-emulated.sh runs the
# 32-bit suite in an emulated machine (too slow for every run: it says so).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/setup.sh"

echo "== format: clang-format over every C++ file"
failed=0
(cd "$root" && git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run --Werror) ||
  { echo "== format: the files above need: clang-format -i FILE"; failed=1; }
echo "== layers: every include points down a layer, and each part links what it includes"
bash "$root/scripts/check-layers.sh" || failed=1

source "$root/scripts/builds.sh"
source "$root/scripts/machine.sh"
runnable=$(qv_runnable_windows_builds)
qv_build native -DQV_BENCH=ON
qv_build asan -DQV_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug -DQV_BENCH=OFF
for tree in win64 win32; do
  qv_build "$tree" -DCMAKE_TOOLCHAIN_FILE="$(qv_toolchain "$tree")" -DQV_BENCH=ON -DQV_TESTS_BY_SUITE=OFF
done

trap 'qv_wine_envs_down win64 win32' EXIT
for tree in native asan $runnable; do
  echo "== tests: $tree"
  (cd "$root/build/$tree" && ctest -j2 --output-on-failure --timeout 300) || failed=1
done
# scripts/test-win32-emulated.sh from a fresh copy of the tree, in a folder under
# /tmp with a blank in its name, as a clone anywhere must work: the emulated
# machine boots, finds the repository at that path and writes into it (about
# 11 s). The suite it runs there is too slow for every run.
emulated_check() {
  local copy status=0
  copy=$(mktemp -d "/tmp/quarvelin fresh.XXXXXX")
  # The tree's files as they stand, committed or not, and nothing built.
  if git -C "$root" rev-parse --git-dir >/dev/null 2>&1; then
    (cd "$root" && git ls-files -z --cached --others --exclude-standard |
      tar --null --ignore-failed-read -T - -cf - 2>/dev/null) | tar -xf - -C "$copy"
  else
    tar -C "$root" --exclude=./build -cf - . | tar -xf - -C "$copy"
  fi
  bash "$copy/scripts/test-win32-emulated.sh" --check || status=1
  rm -rf "$copy"
  return $status
}
echo "== emulated machine: started from a fresh copy of the tree under /tmp (scripts/test-win32-emulated.sh --check)"
emulated_check || failed=1
echo "== fuzz: each parser meets random input (scripts/fuzz.sh)"
bash "$root/scripts/fuzz.sh" || failed=1
# scripts/run.sh as a newcomer runs it: silent with the default settings (no
# settings file: the foreground window, as JPEG), silent with the whole screen,
# silent with all screens as PNG, then the window. Each must end, and each silent
# run must say where its picture went, in which format, and that ImageMagick
# reads it with pixels.
smoke_runs() {  # settings-file
  local ini=$1 out pictures=() settings line ext
  for settings in default screen all-screens-png; do
    ext=.jpg
    [ "$settings" = all-screens-png ] && ext=.png
    bash "$root/scripts/smoke-settings.sh" "$settings" "$ini"
    out=$(QV_RUN_BUILD=win64 DISPLAY= timeout 300 bash "$root/scripts/run.sh" /s 2>&1) || { echo "$out"; return 1; }
    echo "$out" | grep -v '^setup:'
    line=$(echo "$out" | sed -n 's/^run: picture written: //p')
    [ -z "$line" ] || pictures+=("${line% (*}")
    [[ "$line" =~ $ext\ \(([1-9][0-9]*)\ x\ ([1-9][0-9]*)\ pixels\)$ ]] ||
      { echo "the silent run with the $settings settings wrote no $ext picture with pixels"; return 1; }
  done
  rm -f "$ini" "${pictures[@]}"
  out=$(QV_RUN_BUILD=win64 DISPLAY= timeout 300 bash "$root/scripts/run.sh" 2>&1) || { echo "$out"; return 1; }
  echo "$out" | grep -v '^setup:'
  [ "${pictures[0]}" != "${pictures[1]}" ] || { echo "two silent runs wrote the same file"; return 1; }
}
smoke_run() {  # keeps a settings file of the user's aside meanwhile
  local ini="$root/build/run-win64/app/quarvelin.ini" kept="" status=0
  [ -f "$ini" ] && kept=$(mktemp) && mv "$ini" "$kept"
  smoke_runs "$ini" || status=1
  rm -f "$ini"
  [ -z "$kept" ] || mv "$kept" "$ini"
  return $status
}
echo "== scripts/run.sh, silent with the default settings, with the screen and with all screens as PNG, then with its window"
smoke_run || { echo "== scripts/run.sh failed"; failed=1; }
# The run command builds the program and nothing else.
built=$(cd "$root/build/run-win64" && find . \( -path ./run-env -o -name CMakeFiles \) -prune -o -name '*.exe' -print |
  sort | tr '\n' ' ')
[ "$built" = "./app/quarvelin.exe " ] ||
  { echo "== scripts/run.sh built more than the program: $built"; failed=1; }

case " $runnable " in
  *" win32 "*) ;;
  *) echo "== tests: win32 not run here (this machine runs no 32-bit x86 code); run them in an emulated machine (about 25 minutes the first time, 8 after): scripts/test-win32-emulated.sh" ;;
esac
exit $failed
