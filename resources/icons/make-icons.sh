#!/usr/bin/env bash
# Draws the program icon with ImageMagick: a blue rounded tile with the character 配 and a
# small green price tag, written as peizhi-16/32/48/256.png (32 bits per pixel) beside this
# script. Run it again only to change the icon; the PNGs are kept in the repository.
set -euo pipefail
cd "$(dirname "$0")"

font=$(fc-match -f '%{file}' 'WenQuanYi Micro Hei')
tile=$(mktemp --suffix=.png)
trap 'rm -f "$tile"' EXIT

convert -size 256x256 xc:none \
    -fill '#2F6FB8' -draw 'roundrectangle 8,8 247,247 40,40' \
    -fill '#4A8BD4' -draw 'roundrectangle 8,8 247,128 40,40' \
    -fill '#2F6FB8' -draw 'rectangle 8,100 247,140' \
    -font "$font" -pointsize 168 -fill white -gravity center -annotate +0-6 '配' \
    -gravity northwest \
    -fill '#2E9E48' -stroke white -strokewidth 6 \
    -draw 'polygon 150,176 214,176 238,204 214,232 150,232' \
    -stroke none -fill white -draw 'circle 168,204 176,204' \
    "PNG32:$tile"

# The window's sizes (16, 32, 48) are stored without deflate and unfiltered: the program reads
# them at every start, and a stored PNG reads as a copy.
for size in 16 32 48; do
    convert "$tile" -filter Lanczos -resize "${size}x${size}" -define png:compression-level=0 \
        -define png:compression-filter=0 -define png:exclude-chunks=date,time "PNG32:peizhi-$size.png"
done
convert "$tile" -filter Lanczos -resize 256x256 "PNG32:peizhi-256.png"
