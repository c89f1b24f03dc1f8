# Sourced first by each benchmark script (bench-*.sh): strict mode, the
# repository's root in $root, the machine set up, the build helpers, and in
# $builds the Windows builds this machine can run. What each script measures
# and builds stays its own.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
bash "$root/scripts/setup.sh" >/dev/null
source "$root/scripts/builds.sh"
source "$root/scripts/machine.sh"
builds=$(qv_runnable_windows_builds)

# A path of this machine as the Windows programs under Wine name it.
winpath() { printf 'Z:%s' "$1" | tr / '\\'; }
