#!/usr/bin/env bash
# Installs everything the build and the tests need on a Debian 12 machine, as root.
# Safe to run again: on a ready machine it checks and returns in a second or two.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
deps_dir=${QUARVELIN_DEPS:-/opt/quarvelin-deps}
jpeg_prefix="$deps_dir/libjpeg-turbo-i686"

packages=(
  build-essential cmake ninja-build pkg-config
  g++-mingw-w64-i686 mingw-w64-i686-dev nasm dpkg-dev
  googletest libgtest-dev libbenchmark-dev libjpeg62-turbo-dev
  wine wine32:i386 xvfb x11-utils xdotool
  scrot imagemagick fonts-ipafont-gothic locales
)

need_apt=0
if ! dpkg --print-foreign-architectures | grep -qx i386; then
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

# libjpeg-turbo, static for i686-w64-mingw32, from Debian's own source package, SIMD on.
if [ ! -f "$jpeg_prefix/.built" ]; then
  echo "setup: building libjpeg-turbo for i686-w64-mingw32"
  rm -rf "$deps_dir/src" "$jpeg_prefix"
  mkdir -p "$deps_dir/src"
  (cd "$deps_dir/src" && apt-get source -q libjpeg-turbo >/dev/null)
  srcdir=$(find "$deps_dir/src" -maxdepth 1 -mindepth 1 -type d -name 'libjpeg-turbo-*' | head -n 1)
  cmake -S "$srcdir" -B "$deps_dir/src/build-i686" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$here/../cmake/mingw-i686.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DENABLE_SHARED=OFF -DENABLE_STATIC=ON \
    -DWITH_TURBOJPEG=OFF -DWITH_SIMD=ON -DREQUIRE_SIMD=ON \
    -DCMAKE_INSTALL_PREFIX="$jpeg_prefix" >"$deps_dir/src/configure.log"
  grep -q "WITH_SIMD = 1" "$deps_dir/src/configure.log"
  cmake --build "$deps_dir/src/build-i686" --target jpeg-static
  mkdir -p "$jpeg_prefix/lib" "$jpeg_prefix/include"
  cp "$deps_dir/src/build-i686/libjpeg.a" "$jpeg_prefix/lib/"
  cp "$srcdir/jpeglib.h" "$srcdir/jmorecfg.h" "$srcdir/jerror.h" \
     "$deps_dir/src/build-i686/jconfig.h" "$jpeg_prefix/include/"
  touch "$jpeg_prefix/.built"
fi
echo "setup: ready (libjpeg-turbo for Windows in $jpeg_prefix)"
