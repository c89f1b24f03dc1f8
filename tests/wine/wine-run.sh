#!/usr/bin/env bash
# Runs a Windows program in a build tree's private Wine world (see wine-env.sh).
# Usage: wine-run.sh win32|win64 ENV_DIR PROGRAM [ARGS...]
set -euo pipefail
exports=$("$(dirname "$0")/wine-env.sh" ensure "$1" "$2")
eval "$exports"
shift 2
exec "$WINELOADER" "$@"
