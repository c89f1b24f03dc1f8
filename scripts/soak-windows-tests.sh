#!/usr/bin/env bash
# Runs one Windows build's whole test suite again and again, each round cold as a
# fresh CI clone meets it (new Wine prefixes and private displays, no lists of the
# tests, no record of earlier test times), and says which tests failed in which
# round. A rare failure shows up here, not in one run.
#   scripts/soak-windows-tests.sh [ROUNDS] [win64|win32]     (default: 10 win64)
# Each round's ctest output is kept in build/soak/<tree>-<round>.log.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
rounds=${1:-10}
tree=${2:-win64}
source "$root/scripts/builds.sh"
source "$root/scripts/machine.sh"
bash "$root/scripts/setup.sh" | grep '^setup:'
qv_build "$tree" -DCMAKE_TOOLCHAIN_FILE="$(qv_toolchain "$tree")" -DQV_BENCH=ON >/dev/null

logs="$root/build/soak"
mkdir -p "$logs"
trap 'qv_wine_envs_down "$tree"' EXIT
failed_rounds=0
for round in $(seq "$rounds"); do
  qv_wine_envs_down "$tree"
  rm -rf "$root/build/$tree/wine-env" "$root/build/$tree/wine-env-displays"
  # A fresh clone has no record of earlier test times, so ctest runs the tests
  # in their own order, not the longest first; and no lists of the tests, so
  # ctest first runs every test program to list them.
  rm -f "$root/build/$tree/Testing/Temporary/CTestCostData.txt"
  find "$root/build/$tree/tests" -name '*_tests.cmake' -path '*\[*' -delete
  log="$logs/$tree-$round.log"
  start=$SECONDS
  status=0
  (cd "$root/build/$tree" && ctest -j2 --output-on-failure --timeout 300) >"$log" 2>&1 || status=$?
  failures=$(sed -n 's/^[[:space:]]*[0-9]* - \([^ ]*\) (\(.*\))$/\1 (\2)/p' "$log" | paste -sd ' ' -)
  summary=$(grep -E '^[0-9]+% tests passed' "$log" || echo "ctest ended with status $status")
  echo "soak: round $round of $rounds: $summary in $((SECONDS - start)) s${failures:+; failed: $failures}"
  [ $status = 0 ] || failed_rounds=$((failed_rounds + 1))
done
echo "soak: $failed_rounds of $rounds cold rounds of the $tree suite failed (logs: build/soak/)"
[ $failed_rounds = 0 ]
