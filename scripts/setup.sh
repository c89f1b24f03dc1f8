#!/usr/bin/env bash
# Installs everything the build and the tests need on a Debian 12 machine, as root.
# Safe to run again: on a ready machine it checks and returns in a second or two.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
source "$here/machine.sh"
deps_dir=${QUARVELIN_DEPS:-/opt/quarvelin-deps}

if [ "$(id -u)" != 0 ]; then
  echo "setup: run as root (it installs Debian packages and builds into $deps_dir)" >&2
  exit 1
fi

# Both Windows programs are built everywhere; 32-bit Wine only where it can run.
packages=(
  build-essential cmake ninja-build pkg-config
  g++-mingw-w64-i686 mingw-w64-i686-dev g++-mingw-w64-x86-64 mingw-w64-x86-64-dev nasm dpkg-dev
  googletest libgtest-dev libjpeg62-turbo-dev libdeflate-dev libpng-dev clang-format clang libclang-rt-14-dev
  wine wine64 xvfb x11-utils
  scrot imagemagick fonts-ipafont-gothic locales zip
)
need_apt=0
if qv_runs_x86_32; then
  packages+=(wine32:i386)
  if ! dpkg --print-foreign-architectures | grep -qx i386; then
    dpkg --add-architecture i386
    need_apt=1
  fi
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
# (its CPU-specific code chosen at run time, as Debian builds it).
build_deflate() {  # triple
  local prefix="$deps_dir/libdeflate-$1" build="$deps_dir/src/build-deflate-$1" srcdir
  [ -f "$prefix/.built" ] && return 0
  echo "setup: building libdeflate for $1"
  srcdir=$(source_of libdeflate libdeflate.h)
  rm -rf "$build" "$prefix"
  cp -r "$srcdir" "$build"
  make -C "$build" -j"$(nproc)" libdeflatestatic.lib CC="$1-w64-mingw32-gcc" AR="$1-w64-mingw32-ar" \
    >"$build.log" 2>&1 || { echo "setup: libdeflate for $1 did not build (see $build.log)" >&2; return 1; }
  mkdir -p "$prefix/lib" "$prefix/include"
  cp "$build/libdeflatestatic.lib" "$prefix/lib/libdeflate.a"
  cp "$build/libdeflate.h" "$prefix/include/"
  cp "$build/COPYING" "$prefix/COPYING"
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

build_jpeg i686 "$(qv_toolchain win32)"
build_jpeg x86_64 "$(qv_toolchain win64)"
build_deflate i686
build_deflate x86_64
build_png_yardstick i686
build_png_yardstick x86_64
echo "setup: ready (libjpeg-turbo, libdeflate, and zlib with libpng for the benchmarks, for Windows in $deps_dir)"
