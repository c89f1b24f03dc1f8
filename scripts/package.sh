#!/usr/bin/env bash
# Makes the release a Windows user takes: dist/quarvelin-<version>-windows.zip
# with the 64-bit and the 32-bit program (stripped), a short text for Windows
# users, the licence and SHA-256 sums. Each program is built twice, from two
# copies of the sources in different folders, and must come out byte-identical.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/machine.sh"
bash "$root/scripts/setup.sh" | grep '^setup:'

fail() {
  echo "package: $*" >&2
  exit 1
}

version=$(sed -n 's/^project(Quarvelin VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")
[ -n "$version" ] || fail "no version in CMakeLists.txt's project()"
name="quarvelin-$version-windows"
work="$root/build/package"
rm -rf "$work"
mkdir -p "$work/stage/$name"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# A second copy of the tracked sources, in a folder of another name and length.
mkdir -p "$scratch/other-checkout"
(cd "$root" && git ls-files -z | xargs -0 tar -cf - | tar -xf - -C "$scratch/other-checkout")

build_program() {  # source-dir build-dir toolchain
  cmake -S "$1" -B "$2" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$3" -DCMAKE_BUILD_TYPE=Release \
    -DQV_TESTS=OFF -DQV_BENCH=OFF >"$2.log" 2>&1 &&
    cmake --build "$2" --target quarvelin >>"$2.log" 2>&1 ||
    { tail -n 20 "$2.log" >&2; fail "the build in $2 failed (log: $2.log)"; }
}

for tree in win64 win32; do
  toolchain=$(qv_toolchain "$tree")
  triple=$(sed -n 's/^set(QV_MINGW_TRIPLE \(.*\))/\1/p' "$toolchain")
  echo "package: building the ${tree#win}-bit program twice"
  build_program "$root" "$work/$tree" "$toolchain"
  build_program "$scratch/other-checkout" "$scratch/other-build-$tree" "$scratch/other-checkout/cmake/${toolchain##*/}"
  "$triple-strip" -o "$work/$tree.exe" "$work/$tree/app/quarvelin.exe"
  "$triple-strip" -o "$scratch/$tree.exe" "$scratch/other-build-$tree/app/quarvelin.exe"
  cmp -s "$work/$tree.exe" "$scratch/$tree.exe" ||
    fail "the $tree program differs between two builds of the same sources (cmp $work/$tree.exe $scratch/$tree.exe)"
  mkdir -p "$work/stage/$name/${tree#win}-bit"
  cp "$work/$tree.exe" "$work/stage/$name/${tree#win}-bit/quarvelin.exe"
done
echo "package: both programs are reproducible (two builds in different folders, identical bytes)"

# Windows users read text files with CRLF line ends.
sed 's/$/\r/' "$root/docs/windows-readme.txt" >"$work/stage/$name/README.txt"
sed 's/$/\r/' "$root/LICENSE" >"$work/stage/$name/LICENSE.txt"
(cd "$work/stage/$name" && sha256sum 64-bit/quarvelin.exe 32-bit/quarvelin.exe README.txt LICENSE.txt |
  sed 's/$/\r/' >SHA256SUMS.txt)

mkdir -p "$root/dist"
rm -f "$root/dist/$name.zip"
(cd "$work/stage" && find "$name" -type f | LC_ALL=C sort >"$work/files.txt" &&
  cmake -E tar cf "$root/dist/$name.zip" --format=zip "--mtime=2026-01-01 00:00:00 UTC" --files-from="$work/files.txt")
(cd "$root/dist" && sha256sum "$name.zip" >"$name.zip.sha256")
echo "package: dist/$name.zip"
(cd "$work/stage/$name" && tr -d '\r' <SHA256SUMS.txt | sed 's/^/package:   /')
