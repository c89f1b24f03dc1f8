#!/usr/bin/env bash
# Redraws app/resources/quarvelin.ico, the program's camera, with ImageMagick:
# drawn once at 256x256 (the 32-pixel design times 8), then scaled down to each
# size Windows asks for. Every image has 32-bit colour with alpha; the 256-pixel
# one is stored as PNG, as Windows expects. The build uses the committed file.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
convert -size 256x256 xc:none \
  -fill '#7f7f7f' -draw 'roundrectangle 88,40 168,76 8,8' \
  -fill '#c0c0c0' -stroke '#6f6f6f' -strokewidth 8 -draw 'roundrectangle 20,68 236,220 16,16' -stroke none \
  -fill '#ff0000' -draw 'roundrectangle 176,80 208,104 4,4' \
  -fill '#7f7f7f' -draw 'circle 128,144 128,200' \
  -fill '#ffffff' -draw 'circle 128,144 128,190' \
  -fill '#000000' -draw 'circle 128,144 128,178' \
  -fill '#9fa8b8' -draw 'circle 116,132 116,142' \
  -define png:exclude-chunks=date,time PNG32:"$work/256.png"
sizes=(16 20 24 32 40 48 64)
for size in "${sizes[@]}"; do
  convert "$work/256.png" -filter Lanczos -resize "${size}x${size}" PNG32:"$work/$size.png"
done
# No time stamps in the PNG parts: the same drawing gives the same file.
(cd "$work" && convert "${sizes[@]/%/.png}" 256.png -define png:exclude-chunks=date,time \
  "$root/app/resources/quarvelin.ico")
echo "make-icon: app/resources/quarvelin.ico"
