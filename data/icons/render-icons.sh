#!/bin/sh
# Renders the PNG sizes of the application icon from its SVG. The PNGs are
# committed, so only whoever changes the SVG needs rsvg-convert
# (Debian: librsvg2-bin); `make icons` runs this.
set -eu
here=$(dirname "$0")/hicolor
svg=$here/scalable/apps/korvane.svg
for size in 16 24 32 48 64 128 256; do
  mkdir -p "$here/${size}x${size}/apps"
  rsvg-convert --width "$size" --height "$size" --format png \
    --output "$here/${size}x${size}/apps/korvane.png" "$svg"
done
