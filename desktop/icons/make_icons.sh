#!/usr/bin/env bash
# Renders kestrel.svg into the hicolor PNG sizes of the desktop's icon theme.
# Every pixel is one of the program's 16 colours or fully transparent: the
# render's soft edges are mapped to the nearest of those colours and its
# alpha cut at one half. Needs rsvg-convert (librsvg2-bin) and ImageMagick.
# Run it again after a change of kestrel.svg and commit what it writes.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
cd "$here"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

colours=(000000 0000AA 00AA00 00AAAA AA0000 AA00AA AA5500 AAAAAA
         555555 5555FF 55FF55 55FFFF FF5555 FF55FF FFFF55 FFFFFF)
convert $(printf 'xc:#%s ' "${colours[@]}") +append "$work/palette.png"

for size in 16 22 24 32 48 64 128 256; do
  out=hicolor/${size}x${size}/apps/kestrel.png
  mkdir -p "$(dirname "$out")"
  rsvg-convert -w "$size" -h "$size" kestrel.svg -o "$work/render.png"
  convert "$work/render.png" -alpha extract -threshold 50% "$work/alpha.png"
  convert "$work/render.png" -alpha off -dither None -remap "$work/palette.png" \
    "$work/alpha.png" -compose CopyOpacity -composite -strip "PNG32:$out"
done
