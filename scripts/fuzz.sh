#!/usr/bin/env bash
# Builds the fuzz targets (clang, natively, with AddressSanitizer and UBSan) and
# runs each for SECONDS (default 12: about a minute for all of them), starting
# from a scratch copy of its seed corpus in fuzz/corpus/. scripts/test.sh runs
# it so; a longer run is, say: scripts/fuzz.sh 600
# Fails when a target finds an input that breaks a property or the sanitizers.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-12}
source "$root/scripts/builds.sh"
qv_build fuzz -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DQV_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
found="$root/build/fuzz/found"
rm -rf "$found"
mkdir -p "$found"
failed=0
for corpus in "$root"/fuzz/corpus/*/; do
  name=$(basename "$corpus")
  echo "== fuzz: $name for ${seconds}s"
  mkdir -p "$scratch/$name"
  cp "$corpus"* "$scratch/$name/"
  # Run from the findings folder: whatever a target writes lands under build/.
  if ! (cd "$found" && "$root/build/fuzz/fuzz/${name}_fuzz" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=1024 \
    -print_final_stats=1 -artifact_prefix="$found/$name-" "$scratch/$name" >"$scratch/$name.log" 2>&1); then
    grep -E 'property broken|input bytes|ERROR|SUMMARY|Test unit written' "$scratch/$name.log" | cut -c1-2000
    echo "== fuzz: $name failed on an input kept in $found/ (the lines above say which): replay it with"
    echo "   build/fuzz/fuzz/${name}_fuzz FILE, fix the fault and add the input as a row of its table test"
    failed=1
  else
    grep -E '^stat::(number_of_executed_units|new_units_added)' "$scratch/$name.log" | sed 's/^stat::/   /' || true
  fi
done
exit $failed
