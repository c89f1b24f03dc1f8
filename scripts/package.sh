#!/usr/bin/env bash
# Makes the release a Windows user takes: dist/quarvelin-<version>-windows.zip
# with the 64-bit and the 32-bit program (stripped), a short text for Windows
# users, the licences (its own and its libraries') and SHA-256 sums. The same sources give the same bytes on any
# day and in any folder: each program is built twice, from two copies of the
# sources in different folders and at different times, and must come out
# byte-identical, with no time in its header and a checksum that matches its
# bytes; the zip holds no time but a fixed one.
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

# Stripped by the linker (-s): strip and objcopy write the current time into the
# program's header.
build_program() {  # source-dir build-dir toolchain
  cmake -S "$1" -B "$2" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$3" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_EXE_LINKER_FLAGS=-s -DQV_TESTS=OFF -DQV_BENCH=OFF >"$2.log" 2>&1 &&
    cmake --build "$2" --target quarvelin >>"$2.log" 2>&1 ||
    { tail -n 20 "$2.log" >&2; fail "the build in $2 failed (log: $2.log)"; }
}

# The PE header's TimeDateStamp, its stored CheckSum and the checksum of the
# file's bytes (16-bit words summed with end-around carry, the stored field left
# out, plus the file's length), as three numbers.
pe_header_fields() {
  od -An -v -tu2 -w2 "$1" | awk -v size="$(stat -c %s "$1")" '
    { w = $1; at = 2 * (NR - 1) }
    at == 60 { pe = w }
    at == 62 { pe += w * 65536; known = 1 }
    known && at == pe + 8 { stamp = w }
    known && at == pe + 10 { stamp += w * 65536 }
    known && at == pe + 88 { stored = w; next }
    known && at == pe + 90 { stored += w * 65536; next }
    { sum += w; sum = sum % 65536 + int(sum / 65536) }
    END { printf "%d %d %d\n", stamp, stored, sum % 65536 + int(sum / 65536) + size }'
}

check_program() {  # file description
  local stamp stored sum
  read -r stamp stored sum < <(pe_header_fields "$1")
  [ "$stamp" = 0 ] || fail "the $2 carries a time in its header (TimeDateStamp $stamp): $1"
  [ "$stored" = "$sum" ] || fail "the $2's header checksum $stored does not match its bytes ($sum): $1"
}

for tree in win64 win32; do
  toolchain=$(qv_toolchain "$tree")
  echo "package: building the ${tree#win}-bit program twice"
  build_program "$root" "$work/$tree" "$toolchain"
  sleep 2  # so that a byte taken from the clock cannot come out the same twice
  build_program "$scratch/other-checkout" "$scratch/other-build-$tree" "$scratch/other-checkout/cmake/${toolchain##*/}"
  cp "$work/$tree/app/quarvelin.exe" "$work/$tree.exe"
  check_program "$work/$tree.exe" "${tree#win}-bit program"
  cmp -s "$work/$tree.exe" "$scratch/other-build-$tree/app/quarvelin.exe" ||
    fail "the $tree program differs between two builds of the same sources (cmp $work/$tree.exe $scratch/other-build-$tree/app/quarvelin.exe)"
  mkdir -p "$work/stage/$name/${tree#win}-bit"
  cp "$work/$tree.exe" "$work/stage/$name/${tree#win}-bit/quarvelin.exe"
done
echo "package: both programs are reproducible (two builds in different folders at different times," \
  "identical bytes, no time in the header, a checksum that matches)"

# Windows users read text files with CRLF line ends. The README quotes the
# program's Japanese messages: its byte-order mark has every Notepad read it as UTF-8.
{
  printf '\357\273\277'
  sed 's/$/\r/' "$root/docs/windows-readme.txt"
} >"$work/stage/$name/README.txt"
sed 's/$/\r/' "$root/LICENSE" >"$work/stage/$name/LICENSE.txt"
# The libraries linked into each program, with their own licences.
deps_dir=${QUARVELIN_DEPS:-/opt/quarvelin-deps}
deflate_licence=$(compgen -G "$deps_dir/src/libdeflate-*/COPYING" | head -n 1) ||
  fail "no libdeflate licence in $deps_dir/src (run scripts/setup.sh)"
jpeg_licence=$(compgen -G "$deps_dir/src/libjpeg-turbo-*/LICENSE.md" | head -n 1) ||
  fail "no libjpeg-turbo licence in $deps_dir/src (run scripts/setup.sh)"
webp_licence=$(compgen -G "$deps_dir/src/libwebp-*/COPYING" | head -n 1) ||
  fail "no libwebp licence in $deps_dir/src (run scripts/setup.sh)"
{
  echo "Each quarvelin.exe includes three libraries, built from Debian's source packages:"
  echo
  echo "- $(basename "$(dirname "$deflate_licence")"), which compresses PNG pictures; MIT licence:"
  echo
  cat "$deflate_licence"
  echo
  echo "- $(basename "$(dirname "$jpeg_licence")"), which writes JPEG pictures; IJG and BSD-style licences."
  echo "  This software is based in part on the work of the Independent JPEG Group."
  echo
  cat "$jpeg_licence"
  echo
  echo "- $(basename "$(dirname "$webp_licence")"), which writes WebP pictures; BSD-style licence, with"
  echo "  Google's additional grant of patent rights:"
  echo
  cat "$webp_licence"
  echo
  cat "$(dirname "$webp_licence")/PATENTS"
} | sed 's/$/\r/' >"$work/stage/$name/THIRD-PARTY-LICENCES.txt"
(cd "$work/stage/$name" && sha256sum 64-bit/quarvelin.exe 32-bit/quarvelin.exe README.txt LICENSE.txt \
  THIRD-PARTY-LICENCES.txt |
  sed 's/$/\r/' >SHA256SUMS.txt)

mkdir -p "$root/dist"
rm -f "$root/dist/$name.zip"
# Nothing of this machine or this day goes into the zip: one fixed time and mode
# for every file, no extra fields (-X: no access or change times, no owners;
# cmake's zip writes the day's access time), no folder entries, a fixed order.
(cd "$work/stage" && find "$name" -type f | LC_ALL=C sort >"$work/files.txt" &&
  xargs -d '\n' touch -d '2026-01-01 00:00:00 UTC' <"$work/files.txt" &&
  xargs -d '\n' chmod 644 <"$work/files.txt" &&
  TZ=UTC zip -X -D -q "$root/dist/$name.zip" -@ <"$work/files.txt") || fail "zip could not make the archive"
(cd "$root/dist" && sha256sum "$name.zip" >"$name.zip.sha256")
echo "package: dist/$name.zip"
(cd "$work/stage/$name" && tr -d '\r' <SHA256SUMS.txt | sed 's/^/package:   /')
