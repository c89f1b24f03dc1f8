#!/usr/bin/env bash
# Runs the win32 test suite inside the emulated machine (tests/emulated/init
# starts it; scripts/test-win32-emulated.sh prepares everything on the host).
# The build tree's private Wine world lives on the guest's tmpfs, several times
# faster than the repository's 9p mount. A prefix made once is kept on the
# second disk (a tar written to the raw device) and unpacked from it next time;
# the world of three displays starts from a copy of it (a prefix takes minutes here).
#   suite.sh restore|save   restore: /dev/vda holds a saved prefix; save: make
#                           the prefix and write it to /dev/vda before testing
set -uo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
tree="$root/build/win32"
env_dir="$tree/wine-env"
displays_dir="$tree/wine-env-displays"
out="$root/build/win32-emulated"
scale=$(cat "$out/time-scale")
mode=${1:-}
for _ in 1 2 3 4 5 6 7 8 9 10; do [ -b /dev/vda ] && break; sleep 1; done
[ -b /dev/vda ] || { echo "suite: the disk for the saved prefix (/dev/vda) is missing"; exit 1; }

for dir in "$env_dir" "$displays_dir"; do
  mkdir -p "$dir"
  mount -t tmpfs -o size=3g quarvelin-wine "$dir" || { echo "suite: no tmpfs for the Wine world"; exit 1; }
  if [ "$mode" = restore ]; then
    tar -C "$dir" -xf /dev/vda || { echo "suite: the saved prefix could not be unpacked"; exit 1; }
  fi
done
start=$(date +%s)
exports=$("$root/tests/wine/wine-env.sh" ensure win32 "$env_dir") || exit 1
echo "suite: the Wine world was ready in $(($(date +%s) - start)) s"
if [ "$mode" = save ]; then
  # A prefix is saved whole only when its server has written everything out.
  eval "$exports"
  "$WINESERVER" -k 2>/dev/null
  "$WINESERVER" -w 2>/dev/null
  tar -C "$env_dir" -cf /dev/vda prefix home && echo "suite: prefix saved" >"$out/prefix-saved"
  tar -C "$env_dir" -cf - prefix home | tar -C "$displays_dir" -xf -
fi

export QV_TIME_SCALE=$scale
cd "$tree" || exit 1
rm -f "$out/junit.xml"
only=()
[ -s "$out/filter" ] && [ -n "$(cat "$out/filter")" ] && only=(-R "$(cat "$out/filter")")
ctest -j2 "${only[@]}" --output-on-failure --timeout $((300 * scale)) --output-junit "$out/junit.xml" \
  --test-output-size-passed 1000000 --test-output-size-failed 1000000
status=$?
"$root/tests/wine/wine-env.sh" down "$env_dir"
"$root/tests/wine/wine-env.sh" down "$displays_dir"
# Each test above is a suite; the cases inside it, counted from their output.
cases() { grep -aoE "\[ +$1 +\] [A-Za-z_0-9/]+\.[A-Za-z_0-9/]+" "$out/junit.xml" | awk '{print $NF}' | sort -u; }
passed=$(cases OK | wc -l)
failed=$(cases FAILED)
echo "suite: $passed test cases passed, $(printf '%s' "$failed" | grep -c .) failed${failed:+: $(echo $failed)}"
exit $status
