#!/usr/bin/env bash
# Sets the machine up when needed, builds everything and runs every test:
# natively, natively under AddressSanitizer and UBSan, and the 32-bit Windows
# build under Wine on a private Xvfb display. Never needs a display of its own.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/setup.sh"

source "$root/scripts/builds.sh"
qv_build native -DQV_BENCH=ON
qv_build asan -DQV_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug -DQV_BENCH=OFF
qv_build win32 -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-i686.cmake" -DQV_BENCH=ON

trap '"$root/tests/wine/wine-env.sh" down "$root/build/win32/wine-env"' EXIT
failed=0
for tree in native asan win32; do
  echo "== tests: $tree"
  (cd "$root/build/$tree" && ctest -j2 --output-on-failure --timeout 300) || failed=1
done
exit $failed
