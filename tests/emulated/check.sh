#!/usr/bin/env bash
# The emulated machine's quick check (scripts/test-win32-emulated.sh --check,
# which scripts/test.sh runs from a fresh copy of the tree): the repository is
# at the host's path and writable, and the programs the suite starts with run.
# Writes the machine's kernel release into build/win32-emulated/check for the
# host to compare with the kernel it booted.
set -u
root=$(cd "$(dirname "$0")/../.." && pwd)
out="$root/build/win32-emulated"
for program in bash ctest tar flock mount; do
  command -v "$program" >/dev/null || { echo "check: $program is missing in the emulated machine"; exit 1; }
done
[ -x "$root/tests/wine/wine-env.sh" ] || { echo "check: $root/tests/wine/wine-env.sh is missing"; exit 1; }
uname -r >"$out/check" || { echo "check: $out cannot be written"; exit 1; }
echo "check: the repository is at $root, and writable"
