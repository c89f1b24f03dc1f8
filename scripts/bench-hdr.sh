#!/usr/bin/env bash
# Prints what mapping an HDR desktop's frame to the 8-bit picture costs beside a
# plain copy (memcpy) of the same bytes in the same run: a 3840x2160 frame of half
# floats, the table built anew each round as each capture builds one; min and
# median of ROUNDS rounds, and their ratio. Natively, then for each Windows build
# this machine can run under Wine. Goal: the ratio <= 4 on both Windows builds.
#   bench-hdr.sh [ROUNDS]
# shellcheck source=scripts/bench-start.sh
source "$(dirname "$0")/bench-start.sh"
rounds=${1:-15}
qv_build_benchmarks
trap 'qv_wine_envs_down $builds' EXIT

echo "== native (Linux, x86-64); load: $(uptime | sed 's/.*load average/load average/')"
"$root/build/native/bench/hdr_bench" "$rounds"
for tree in $builds; do
  echo "== Windows build $tree (${tree#win}-bit) under Wine; load: $(uptime | sed 's/.*load average/load average/')"
  QV_WINE_RUN_LIMIT=600 "$root/tests/wine/wine-run.sh" "$tree" "$root/build/$tree/wine-env" \
    "$root/build/$tree/bench/hdr_bench.exe" "$rounds" | tr -d '\r'
done
qv_runs_x86_32 || echo "== win32 not measured: this machine cannot run 32-bit x86 programs"
