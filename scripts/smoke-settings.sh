#!/usr/bin/env bash
# Writes the settings file of one of the test command's smoke runs of
# scripts/run.sh, as the program writes it (CR LF, the keys in its order):
#   scripts/smoke-settings.sh default|screen|all-screens-png FILE
# "default" is no file at all: the program's defaults (the window, as JPEG).
set -euo pipefail
kind=${1:?kind: default, screen or all-screens-png}
file=${2:?the settings file to write}
four=$'[Quarvelin]\r\nCaptureScreen=1\r\nSaveBMPFormat=0\r\nPrefix=SmokeTest\r\nPath=\r\n'
case $kind in
  default) rm -f "$file" ;;
  screen) printf '%s' "$four" >"$file" ;;
  all-screens-png) printf '%s' "$four" $'CaptureAllScreens=1\r\nSavePNGFormat=1\r\n' >"$file" ;;
  *) echo "smoke-settings: no such kind: $kind (default, screen or all-screens-png)" >&2; exit 2 ;;
esac
