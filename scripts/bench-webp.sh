#!/usr/bin/env bash
# Prints the WebP writer's figures against libpng with zlib at their defaults,
# in the same run, on the seven pictures of bench-pictures.sh (real desktops, a
# near-empty screen, photograph-like plasma, one flat colour): time and size at
# each of libwebp's lossless levels on one core, and at the writer's own level
# with the encoder's second thread too. Natively, then for each Windows build
# this machine can run under Wine. Goals at the writer's level on the screen
# pictures (the desktops and the near-empty screen): size <= 0.60x libpng's,
# time <= 1.00x on one core. Every file of every level is decoded by dwebp
# (Debian's webp package, a decoder the benchmark does not link) and compared
# with the picture byte for byte: the run fails at the first difference.
#   bench-webp.sh [ROUNDS]
# shellcheck source=scripts/bench-start.sh
source "$(dirname "$0")/bench-start.sh"
source "$root/scripts/bench-pictures.sh"
rounds=${1:-5}
qv_build_benchmarks win64  # win64 arranges the desktop's windows too
scratch=$(mktemp -d)
cleanup() {
  qv_bench_desktops_down
  qv_wine_envs_down $builds
  rm -rf "$scratch"
}
trap cleanup EXIT
qv_bench_pictures "$scratch"
names=(desktop plasma flat desktop-4k plasma-4k near-empty desktop-3x)
pictures=()
for name in "${names[@]}"; do pictures+=("$scratch/$name.ppm"); done

# Each file dwebp decodes must hold the picture's pixels: the PPM's pixel bytes,
# whatever either header says around them.
check_with_dwebp() {
  local name files=0 size
  for name in "${names[@]}"; do
    size=$(identify -format '%w*%h*3' "$scratch/$name.ppm")
    for file in "$scratch/$name"-[0-9].webp "$scratch/$name-threads.webp"; do
      dwebp -quiet "$file" -ppm -o "$scratch/decoded.ppm"
      cmp -s <(tail -c $((size)) "$scratch/decoded.ppm") <(tail -c $((size)) "$scratch/$name.ppm") ||
        { echo "bench-webp: dwebp decodes $file to other pixels than $name.ppm's" >&2; exit 1; }
      rm "$file"
      files=$((files + 1))
    done
  done
  echo "(dwebp $(dwebp -version) decoded all $files files to their pictures' pixels)"
}

echo "== native (Linux, x86-64); load: $(uptime | sed 's/.*load average: //')"
"$root/build/native/bench/webp_bench" "$scratch" "$rounds" "${pictures[@]}"
check_with_dwebp
for tree in $builds; do
  echo "== Windows build $tree (${tree#win}-bit) under Wine; load: $(uptime | sed 's/.*load average: //')"
  QV_WINE_RUN_LIMIT=3600 "$root/tests/wine/wine-run.sh" "$tree" "$root/build/$tree/wine-env" \
    "$root/build/$tree/bench/webp_bench.exe" "Z:$scratch" "$rounds" "${pictures[@]/#/Z:}" | tr -d '\r'
  check_with_dwebp
done
qv_runs_x86_32 || echo "== win32 not measured: this machine cannot run 32-bit x86 programs"
