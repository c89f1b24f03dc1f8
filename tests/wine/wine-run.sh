#!/usr/bin/env bash
# Runs a Windows program in a build tree's private Wine world (see wine-env.sh).
# Usage: wine-run.sh [--displays] win32|win64 ENV_DIR PROGRAM [ARGS...]
# With --displays the world is the one of three displays (wine-env.sh ensure-displays).
# Wine's own error channel is on but kept aside: when the program fails, what
# Wine said follows the program's output, with the exit status, so no failure is
# ever silent; when it passes, Wine's lines are dropped and passing runs stay quiet.
set -euo pipefail
world=ensure
if [ "${1:-}" = --displays ]; then
  world=ensure-displays
  shift
fi
exports=$("$(dirname "$0")/wine-env.sh" $world "$1" "$2") ||
  { echo "wine-run: the Wine world in $2 could not be made ready (see above)" >&2; exit 1; }
eval "$exports"
shift 2

errors=$(mktemp)
trap 'rm -f "$errors"' EXIT
# Every Windows program is stopped here after 110 s, with a message saying why
# (ctest's own limit, which the scripts set above this one, stops silently). The
# benchmarks, which run longer, set their own limit; QV_TIME_SCALE multiplies it
# on a slower machine (the emulated one).
readonly limit=$((${QV_WINE_RUN_LIMIT:-110} * ${QV_TIME_SCALE:-1}))
status=0
# Without address randomisation: see wine-env.sh.
WINEDEBUG=fixme-all timeout $limit setarch "$(uname -m)" -R "$WINELOADER" "$@" 2>"$errors" || status=$?
# Wine's channel messages look like "0024:err:module:import_dll ...".
wine_line='^[0-9a-f]{4,8}:(err|fixme|warn|trace):'
if [ $status = 0 ]; then
  grep -Ev "$wine_line" "$errors" >&2 || true
else
  cat "$errors" >&2
  [ -s "$errors" ] || echo "wine-run: nothing on the error output, from the program or from Wine" >&2
  if [ $status = 124 ]; then
    echo "wine-run: ${1##*/} did not end within $limit s and was stopped (under $WINELOADER, prefix $WINEPREFIX)" >&2
  else
    echo "wine-run: ${1##*/} ended with exit status $status (under $WINELOADER, prefix $WINEPREFIX)" >&2
  fi
fi
exit $status
