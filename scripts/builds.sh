# Sourced by the scripts: configures and builds one tree under build/.
# qv_build NAME [CMAKE ARGS...]
# One build at a time per tree, so the tests and scripts/run.sh can share it.
qv_build() {
  local name=$1
  shift
  local root
  root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
  echo "== build: $name"
  mkdir -p "$root/build"
  (
    flock 7
    cmake -S "$root" -B "$root/build/$name" -G Ninja "$@" >"$root/build/$name.configure.log" 2>&1 ||
      { cat "$root/build/$name.configure.log"; exit 1; }
    cmake --build "$root/build/$name" -j"$(nproc)" 7>&-
  ) 7>"$root/build/$name.lock"
}

# Ends the private display and Wine world of each named build tree (scripts that
# start them end them: a trap on EXIT calls this).
# qv_wine_envs_down TREE...
qv_wine_envs_down() {
  local root tree world
  root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
  for tree in "$@"; do
    # The tree's own world, the one of three displays, and the 4K one its killed
    # runs are tested in.
    for env in wine-env wine-env-displays wine-env-4k; do
      [ -d "$root/build/$tree/$env" ] || continue
      "$root/tests/wine/wine-env.sh" down "$root/build/$tree/$env" >/dev/null 2>&1 || true
    done
  done
}

# Builds the benchmarks natively and for each Windows build this machine can
# run (and for those given, which a benchmark needs besides); machine.sh must
# be sourced too.
# qv_build_benchmarks [TREE...]
qv_build_benchmarks() {
  local tree
  qv_build native -DQV_BENCH=ON >/dev/null
  for tree in $(printf '%s\n' "$@" $(qv_runnable_windows_builds) | awk '!seen[$0]++'); do
    qv_build "$tree" -DCMAKE_TOOLCHAIN_FILE="$(qv_toolchain "$tree")" -DQV_BENCH=ON >/dev/null
  done
}
