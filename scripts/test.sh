#!/usr/bin/env bash
# Sets the machine up when needed, builds everything and runs every test:
# natively, natively under AddressSanitizer and UBSan, and the Windows builds
# under Wine on private Xvfb displays: the 64-bit one everywhere, the 32-bit one
# where this machine runs 32-bit x86 code (both are built everywhere). Never
# needs a display of its own.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/setup.sh"

source "$root/scripts/builds.sh"
source "$root/scripts/machine.sh"
runnable=$(qv_runnable_windows_builds)
qv_build native -DQV_BENCH=ON
qv_build asan -DQV_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug -DQV_BENCH=OFF
for tree in win64 win32; do
  qv_build "$tree" -DCMAKE_TOOLCHAIN_FILE="$(qv_toolchain "$tree")" -DQV_BENCH=ON
done

down_all() {
  for tree in win64 win32; do
    "$root/tests/wine/wine-env.sh" down "$root/build/$tree/wine-env" 2>/dev/null || true
  done
}
trap down_all EXIT
failed=0
for tree in native asan $runnable; do
  echo "== tests: $tree"
  (cd "$root/build/$tree" && ctest -j2 --output-on-failure --timeout 300) || failed=1
done
case " $runnable " in
  *" win32 "*) ;;
  *) echo "== tests: win32 not run: this machine cannot run 32-bit x86 programs (built, not tested)" ;;
esac
exit $failed
