#!/usr/bin/env bash
# Draws the program's icon, an eye, at 16, 24, 32 and 48 pixels into data/Icon.ico.
# Usage: data/tools/make-icon.sh   (needs ImageMagick)
set -euo pipefail
cd "$(dirname "$0")/.."
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT

# Drawn once at 256 px on a transparent ground, then scaled down per size.
convert -size 256x256 xc:none \
  -fill '#1d3557' -draw "path 'M 12,128 Q 128,8 244,128 Q 128,248 12,128 Z'" \
  -fill '#f8f9fa' -draw "path 'M 30,128 Q 128,30 226,128 Q 128,226 30,128 Z'" \
  -fill '#2a9d8f' -draw "circle 128,128 128,64" \
  -fill '#0b132b' -draw "circle 128,128 128,100" \
  -fill '#ffffff' -draw "circle 148,108 148,96" \
  "$WORK/eye.png"

for size in 16 24 32 48; do
  convert "$WORK/eye.png" -filter Lanczos -resize "${size}x${size}" "PNG32:$WORK/eye-$size.png"
done
convert "$WORK/eye-16.png" "$WORK/eye-24.png" "$WORK/eye-32.png" "$WORK/eye-48.png" Icon.ico
identify Icon.ico
