#!/usr/bin/env bash
# Runs a Windows program in the build tree's private Wine world (see wine-env.sh).
# Usage: wine-run.sh ENV_DIR PROGRAM [ARGS...]
qv_env_dir=$1
shift
source "$(dirname "$0")/wine-env.sh" ensure "$qv_env_dir"
exec wine "$@"
