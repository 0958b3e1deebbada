#!/usr/bin/env bash
# Draws the application icon (a price tag with a coin hole and a tick line) at 16, 32, 48 and
# 64 pixels. Needs ImageMagick; the PNGs are committed, so building does not run this.
set -euo pipefail
cd "$(dirname "$0")"
convert -size 256x256 xc:none \
  -fill '#1f6fb2' -draw 'roundrectangle 8,8 248,248 48,48' \
  -fill '#ffffff' -draw 'polygon 60,96 124,40 216,40 216,216 124,216 60,160' \
  -fill '#1f6fb2' -draw 'circle 112,128 112,146' \
  -stroke '#e23c2f' -strokewidth 14 -draw 'line 148,88 192,88' -draw 'line 148,128 192,128' \
  -draw 'line 148,168 192,168' \
  /tmp/app-icon-256.png
for size in 16 32 48 64; do
  convert /tmp/app-icon-256.png -resize ${size}x${size} -strip -define png:color-type=2 \
    -background '#f0f0f0' -alpha remove "app-${size}.png"
done
# The same four sizes in one icon file, for the Windows program file.
convert app-16.png app-32.png app-48.png app-64.png -alpha off -type TrueColor app.ico
# Raw RGBA pixels of the same sizes for the window icon, which so needs no image decoder at start.
for size in 16 32 48 64; do
  convert "app-${size}.png" -depth 8 "RGBA:app-${size}.rgba"
done
# The web page's icons: the tab's and the home screen's (the 512-pixel one scaled up from the
# drawing), with the same background, in a 32-colour palette, which keeps them small.
for size in 32 192 512; do
  convert /tmp/app-icon-256.png -filter Lanczos -resize ${size}x${size} -strip \
    -background '#f0f0f0' -alpha remove +dither -colors 32 "PNG8:../../../web/icons/icon-${size}.png"
done
