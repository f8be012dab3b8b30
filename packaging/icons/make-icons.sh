#!/usr/bin/env bash
# Draws the themed icons from mirovale.svg (mirovale-small.svg for 16 and 24 pixels), each size rendered from the drawing itself rather
# than scaled from another picture: hicolor/<N>x<N>/apps/mirovale.png.
# Usage: packaging/icons/make-icons.sh   (needs rsvg-convert, Debian librsvg2-bin)
set -euo pipefail
cd "$(dirname "$0")"
for size in 16 24 32 48 64 128 256; do
  mkdir -p "hicolor/${size}x${size}/apps"
  source=mirovale.svg
  [ "$size" -le 24 ] && source=mirovale-small.svg
  rsvg-convert -w "$size" -h "$size" -o "hicolor/${size}x${size}/apps/mirovale.png" "$source"
done
