#!/usr/bin/env bash
# Installs what the project needs on a Debian 12 machine, as root.
#   setup.sh              everything the tests and benchmarks need (scripts/test.sh),
#                         the emulated x86-64 machine included: the test command boots it
#   setup.sh run TREE     only what building and running the TREE program needs
#                         (win32 or win64; scripts/run.sh)
#   setup.sh emulated     everything, and 32-bit Wine even where this machine cannot run it,
#                         for the emulated machine to run the 32-bit tests
#                         (scripts/test-win32-emulated.sh)
# Safe to run again: on a ready machine it checks and returns in a second or two.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
source "$here/machine.sh"
deps_dir=${QUARVELIN_DEPS:-/opt/quarvelin-deps}
profile=${1:-test}
run_tree=${2:-}

if [ "$(id -u)" != 0 ]; then
  echo "setup: run as root (it installs Debian packages and builds into $deps_dir)" >&2
  exit 1
fi

# Building one Windows program and showing it under Wine on a private display.
# Wine's own fonts draw the title bar's buttons; the Japanese fonts stand in for
# the dialog's font (see tests/wine/wine-env.sh). xdotool drives the overlay for
# the README's pictures (scripts/make-pictures.sh).
run_packages=(cmake ninja-build nasm dpkg-dev xvfb x11-utils imagemagick fonts-wine fonts-ipafont-gothic xdotool)
win32_build=(g++-mingw-w64-i686 mingw-w64-i686-dev)
win64_build=(g++-mingw-w64-x86-64 mingw-w64-x86-64-dev)
# What 32-bit Wine loads beside wine32 under Xvfb: without these X libraries it
# sees a 1024x768 screen and reports display errors.
wine32_x=(libxrandr2:i386 libxrender1:i386 libxi6:i386 libxcursor1:i386 libxfixes3:i386 libxinerama1:i386
  libxcomposite1:i386 libxxf86vm1:i386)
triples=()
need_i386=0
case "$profile" in
  run)
    case "$run_tree" in
      win64) packages=("${run_packages[@]}" "${win64_build[@]}" wine wine64) triples=(x86_64) ;;
      win32) packages=("${run_packages[@]}" "${win32_build[@]}" wine wine32:i386 "${wine32_x[@]}") triples=(i686) need_i386=1 ;;
      *) echo "setup: usage: setup.sh run win32|win64" >&2; exit 1 ;;
    esac
    ;;
  test | emulated)
    # Both Windows programs are built everywhere; 32-bit Wine only where it can
    # run, or for the emulated machine, which runs it from this machine's files.
    packages=(
      "${run_packages[@]}" "${win32_build[@]}" "${win64_build[@]}" build-essential pkg-config
      googletest libgtest-dev libjpeg62-turbo-dev libdeflate-dev libisal-dev libpng-dev webp clang-format clang libclang-rt-14-dev
      wine wine64 scrot locales zip qemu-system-x86 busybox-static
      # The tests' world of three displays: Xorg with its dummy video driver,
      # laid out by xrandr, its root coloured by xsetroot.
      xserver-xorg-core xserver-xorg-video-dummy x11-xserver-utils
    )
    triples=(i686 x86_64)
    if [ "$profile" = emulated ]; then
      packages+=(wine32:i386 "${wine32_x[@]}")
      need_i386=1
    elif qv_runs_x86_32; then
      packages+=(wine32:i386 "${wine32_x[@]}")
      need_i386=1
    fi
    ;;
  *) echo "setup: usage: setup.sh [test | run win32|win64 | emulated]" >&2; exit 1 ;;
esac
need_apt=0
if [ $need_i386 = 1 ] && ! dpkg --print-foreign-architectures | grep -qx i386; then
  dpkg --add-architecture i386
  need_apt=1
fi

# deb-src entries mirror the machine's own deb entries, so no host name is typed in here.
src_list=/etc/apt/sources.list.d/quarvelin-deb-src.sources
if [ ! -f "$src_list" ]; then
  tmp=$(mktemp)
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    case "$f" in "$src_list") continue ;; esac
    awk 'BEGIN{RS=""; ORS="\n\n"} /(^|\n)Types:[^\n]*deb/ && /debian/ {
           gsub(/Types:[^\n]*/, "Types: deb-src"); print }' "$f" >>"$tmp"
  done
  if [ -f /etc/apt/sources.list ]; then
    grep -E '^deb [^#]*debian' /etc/apt/sources.list | sed 's/^deb /deb-src /' \
      >/etc/apt/sources.list.d/quarvelin-deb-src.list || true
    [ -s /etc/apt/sources.list.d/quarvelin-deb-src.list ] || rm -f /etc/apt/sources.list.d/quarvelin-deb-src.list
  fi
  mv "$tmp" "$src_list"
  chmod 644 "$src_list"
  need_apt=1
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ] || [ $need_apt = 1 ]; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -q
fi
if [ ${#missing[@]} -gt 0 ]; then
  echo "setup: installing ${missing[*]}"
  DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

# libjpeg-turbo, static for each Windows target, from Debian's own source package, SIMD on.
build_jpeg() {  # triple toolchain-file
  local prefix="$deps_dir/libjpeg-turbo-$1" build="$deps_dir/src/build-$1" srcdir
  [ -f "$prefix/.built" ] && return 0
  echo "setup: building libjpeg-turbo for $1"
  if ! compgen -G "$deps_dir/src/libjpeg-turbo-*/jpeglib.h" >/dev/null; then
    rm -rf "$deps_dir/src"
    mkdir -p "$deps_dir/src"
    (cd "$deps_dir/src" && apt-get source -q libjpeg-turbo >/dev/null)
  fi
  srcdir=$(dirname "$(compgen -G "$deps_dir/src/libjpeg-turbo-*/jpeglib.h" | head -n 1)")
  rm -rf "$build" "$prefix"
  cmake -S "$srcdir" -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$2" \
    -DCMAKE_BUILD_TYPE=Release -DENABLE_SHARED=OFF -DENABLE_STATIC=ON \
    -DWITH_TURBOJPEG=OFF -DWITH_SIMD=ON -DREQUIRE_SIMD=ON \
    -DCMAKE_INSTALL_PREFIX="$prefix" -Wno-dev >"$build.configure.log"
  grep -q "WITH_SIMD = 1" "$build.configure.log" ||
    { echo "setup: libjpeg-turbo for $1 has no SIMD code (see $build.configure.log)" >&2; return 1; }
  cmake --build "$build" --target jpeg-static >/dev/null
  mkdir -p "$prefix/lib" "$prefix/include"
  cp "$build/libjpeg.a" "$prefix/lib/"
  cp "$srcdir/jpeglib.h" "$srcdir/jmorecfg.h" "$srcdir/jerror.h" "$build/jconfig.h" "$prefix/include/"
  touch "$prefix/.built"
}
# The source package of a Debian library, fetched once into $deps_dir/src; prints
# its folder. Each version the archive lists is tried, newest first: a mirror may
# lack the newest one's files for a while.
source_of() {  # package file-that-marks-its-folder
  local marker version
  marker=$(compgen -G "$deps_dir/src/$1-*/$2" | head -n 1 || true)
  if [ -z "$marker" ]; then
    mkdir -p "$deps_dir/src"
    for version in $(apt-cache showsrc "$1" | awk '/^Version:/ {print $2}' | sort -rV | uniq); do
      (cd "$deps_dir/src" && apt-get source -q "$1=$version" >/dev/null 2>>"$deps_dir/src/$1.fetch.log") && break
    done
    marker=$(compgen -G "$deps_dir/src/$1-*/$2" | head -n 1 || true)
    [ -n "$marker" ] ||
      { echo "setup: cannot fetch Debian's source of $1 (see $deps_dir/src/$1.fetch.log)" >&2; return 1; }
  fi
  dirname "$marker"
}

# libdeflate, static for each Windows target, from Debian's own source package
# (its CPU-specific code chosen at run time, as Debian builds it). For 32-bit
# x86 its compressor is built a second time, with SSE2 and at -O3, its functions
# renamed libdeflate_sse2_*: the program takes it where the processor has SSE2
# (pictures/deflate_compressor.*). The plain build slides its window a 16-bit
# entry at a time, SSE2 eight: a third of the plain build's time on screens.
# .built holds the recipe: a machine built by an older one builds again.
deflate_sse2_names=(alloc_compressor deflate_compress deflate_compress_bound free_compressor get_compression_level)
build_deflate() {  # triple
  local prefix="$deps_dir/libdeflate-$1" build="$deps_dir/src/build-deflate-$1" srcdir recipe
  recipe="libdeflate recipe 2 for $1"
  [ "$1" = i686 ] && recipe+=", its compressor for SSE2 too (-O3 -msse2)"
  [ "$(cat "$prefix/.built" 2>/dev/null)" = "$recipe" ] && return 0
  echo "setup: building libdeflate for $1"
  srcdir=$(source_of libdeflate libdeflate.h)
  rm -rf "$build" "$build-sse2" "$prefix.new"
  cp -r "$srcdir" "$build"
  make -C "$build" -j"$(nproc)" libdeflatestatic.lib CC="$1-w64-mingw32-gcc" AR="$1-w64-mingw32-ar" \
    >"$build.log" 2>&1 || { echo "setup: libdeflate for $1 did not build (see $build.log)" >&2; return 1; }
  if [ "$1" = i686 ]; then
    local renames=() name
    for name in "${deflate_sse2_names[@]}"; do renames+=("-Dlibdeflate_$name=libdeflate_sse2_$name"); done
    cp -r "$srcdir" "$build-sse2"
    make -C "$build-sse2" lib/deflate_compress.o CC="$1-w64-mingw32-gcc" CFLAGS="-O3 -msse2 ${renames[*]}" \
      >>"$build.log" 2>&1 || { echo "setup: libdeflate's SSE2 compressor did not build (see $build.log)" >&2; return 1; }
    cp "$build-sse2/lib/deflate_compress.o" "$build/deflate_compress_sse2.o"
    # Every name it defines renamed, or it would clash with the plain build's.
    if "$1-w64-mingw32-nm" -g --defined-only "$build/deflate_compress_sse2.o" | grep -v ' _libdeflate_sse2_' |
      grep -q ' [A-Z] '; then
      echo "setup: libdeflate's SSE2 compressor defines names of the plain build's (see nm $build/deflate_compress_sse2.o)" >&2
      return 1
    fi
    "$1-w64-mingw32-ar" rs "$build/libdeflatestatic.lib" "$build/deflate_compress_sse2.o" >>"$build.log" 2>&1
  fi
  # Built aside and moved in at once: other builds on this machine may link it meanwhile.
  mkdir -p "$prefix.new/lib" "$prefix.new/include"
  cp "$build/libdeflatestatic.lib" "$prefix.new/lib/libdeflate.a"
  cp "$build/libdeflate.h" "$prefix.new/include/"
  cp "$build/COPYING" "$prefix.new/COPYING"
  echo "$recipe" >"$prefix.new/.built"
  rm -rf "$prefix"
  mv "$prefix.new" "$prefix"
}

# libwebp, static, from Debian's own source package, for each Windows target and
# natively for the tests and benchmarks: the library alone (no tools), with its
# SSE2 and SSE4.1 code, which it takes at run time where the processor has it.
build_webp() {  # arch (i686, x86_64 or native) [toolchain-file]
  local prefix="$deps_dir/libwebp-$1" build="$deps_dir/src/build-webp-$1" srcdir toolchain=()
  [ -f "$prefix/.built" ] && return 0
  echo "setup: building libwebp for $1"
  srcdir=$(source_of libwebp PATENTS)
  [ -n "${2:-}" ] && toolchain=(-DCMAKE_TOOLCHAIN_FILE="$2")
  rm -rf "$build" "$prefix"
  cmake -S "$srcdir" -B "$build" -G Ninja "${toolchain[@]}" -DCMAKE_BUILD_TYPE=Release \
    -DBUILD_SHARED_LIBS=OFF -DWEBP_ENABLE_SIMD=ON -DWEBP_USE_THREAD=ON -DWEBP_BUILD_ANIM_UTILS=OFF \
    -DWEBP_BUILD_CWEBP=OFF -DWEBP_BUILD_DWEBP=OFF -DWEBP_BUILD_GIF2WEBP=OFF -DWEBP_BUILD_IMG2WEBP=OFF \
    -DWEBP_BUILD_VWEBP=OFF -DWEBP_BUILD_WEBPINFO=OFF -DWEBP_BUILD_LIBWEBPMUX=OFF -DWEBP_BUILD_WEBPMUX=OFF \
    -DWEBP_BUILD_EXTRAS=OFF -DCMAKE_INSTALL_PREFIX="$prefix" -Wno-dev >"$build.configure.log" 2>&1 ||
    { echo "setup: libwebp for $1 did not configure (see $build.configure.log)" >&2; return 1; }
  grep -q "define WEBP_HAVE_SSE2 1" "$build/src/webp/config.h" &&
    grep -q "define WEBP_HAVE_SSE41 1" "$build/src/webp/config.h" ||
    { echo "setup: libwebp for $1 has no SSE2 or SSE4.1 code (see $build/src/webp/config.h)" >&2; return 1; }
  cmake --build "$build" --target webp >"$build.log" 2>&1 ||
    { echo "setup: libwebp for $1 did not build (see $build.log)" >&2; return 1; }
  mkdir -p "$prefix/lib" "$prefix/include/webp"
  cp "$build/libwebp.a" "$prefix/lib/"
  cp "$srcdir/src/webp/encode.h" "$srcdir/src/webp/decode.h" "$srcdir/src/webp/types.h" "$prefix/include/webp/"
  cp "$srcdir/COPYING" "$prefix/COPYING"
  cp "$srcdir/PATENTS" "$prefix/PATENTS"
  touch "$prefix/.built"
}

# zlib and libpng, static for each Windows target, from Debian's source packages:
# the benchmarks' yardstick for the PNG writer (libpng at its defaults), never
# linked into the program.
build_png_yardstick() {  # triple
  local prefix="$deps_dir/libpng-zlib-$1" build="$deps_dir/src/build-png-$1" zsrc psrc
  [ -f "$prefix/.built" ] && return 0
  echo "setup: building zlib and libpng for $1 (benchmarks only)"
  zsrc=$(source_of zlib zlib.h)
  psrc=$(source_of libpng1.6 png.h)
  rm -rf "$build" "$prefix"
  mkdir -p "$build/z" "$build/png" "$prefix/lib" "$prefix/include"
  cp "$psrc/scripts/pnglibconf.h.prebuilt" "$build/png/pnglibconf.h"
  (
    set -e
    cd "$build/z"
    for f in adler32 compress crc32 deflate gzclose gzlib gzread gzwrite infback inffast inflate inftrees trees \
      uncompr zutil; do
      "$1-w64-mingw32-gcc" -O2 -c "$zsrc/$f.c" -o "$f.o"
    done
    "$1-w64-mingw32-ar" rcD "$prefix/lib/libz.a" ./*.o
    cd "$build/png"
    for f in png pngerror pngget pngmem pngpread pngread pngrio pngrtran pngrutil pngset pngtrans pngwio \
      pngwrite pngwtran pngwutil; do
      "$1-w64-mingw32-gcc" -O2 -I. -I"$zsrc" -c "$psrc/$f.c" -o "$f.o"
    done
    "$1-w64-mingw32-ar" rcD "$prefix/lib/libpng.a" ./*.o
  ) >"$build.log" 2>&1 || { echo "setup: zlib or libpng for $1 did not build (see $build.log)" >&2; return 1; }
  cp "$zsrc/zlib.h" "$zsrc/zconf.h" "$psrc/png.h" "$psrc/pngconf.h" "$build/png/pnglibconf.h" "$prefix/include/"
  touch "$prefix/.built"
}

# The kernel the emulated machine boots: Debian's own, unpacked from its package
# (never installed on this machine), with the modules that mount this machine's
# files over virtio-9p.
emulator_modules=(drivers/virtio/virtio_ring drivers/virtio/virtio drivers/virtio/virtio_pci_legacy_dev
  drivers/virtio/virtio_pci_modern_dev drivers/virtio/virtio_pci fs/netfs/netfs fs/fscache/fscache
  net/9p/9pnet net/9p/9pnet_virtio fs/9p/9p drivers/char/hw_random/virtio-rng drivers/block/virtio_blk)
fetch_guest_kernel() {
  local dir="$deps_dir/emulator" package scratch
  package=$(apt-cache depends linux-image-amd64 | awk '/Depends: linux-image-/ {print $2; exit}')
  [ -n "$package" ] || { echo "setup: Debian lists no kernel for linux-image-amd64" >&2; return 1; }
  [ "$(cat "$dir/.built" 2>/dev/null)" = "$package ${emulator_modules[*]}" ] && return 0
  echo "setup: fetching $package for the emulated machine"
  scratch=$(mktemp -d)
  (cd "$scratch" && apt-get download -q "$package" >"$scratch/download.log" 2>&1) ||
    { cat "$scratch/download.log" >&2; rm -rf "$scratch"; return 1; }
  dpkg-deb -x "$scratch"/*.deb "$scratch/root"
  rm -rf "$dir"
  mkdir -p "$dir/modules"
  cp "$scratch"/root/boot/vmlinuz-* "$dir/vmlinuz"
  for m in "${emulator_modules[@]}"; do
    cp "$scratch"/root/lib/modules/*/kernel/"$m".ko "$dir/modules/"
  done
  rm -rf "$scratch"
  echo "$package ${emulator_modules[*]}" >"$dir/.built"
}

for triple in "${triples[@]}"; do
  case $triple in
    i686) toolchain=$(qv_toolchain win32) ;;
    x86_64) toolchain=$(qv_toolchain win64) ;;
  esac
  build_jpeg "$triple" "$toolchain"
  build_deflate "$triple"
  build_webp "$triple" "$toolchain"
done
if [ "$profile" = run ]; then
  echo "setup: ready to build and run the ${run_tree#win}-bit program (libjpeg-turbo, libdeflate and libwebp for it in $deps_dir)"
  exit 0
fi
build_webp native
build_png_yardstick i686
build_png_yardstick x86_64
fetch_guest_kernel
echo "setup: ready (libjpeg-turbo, libdeflate and libwebp for Windows, libwebp natively, and zlib with libpng for the benchmarks, in $deps_dir)"
