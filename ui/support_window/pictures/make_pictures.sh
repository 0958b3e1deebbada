#!/usr/bin/env bash
# Draws the support window's two pictures (baseline JPEGs of exactly their control's size) in
# each script, Simplified here and Taiwan's and Hong Kong's Traditional in zh_TW/ and zh_HK/, and
# its icon (16, 24, 32 and 48 pixels in 256 colours and in 32-bit colour, plus a PNG-compressed
# 256-pixel image). Neutral artwork: no code, account or contact of any person. Needs ImageMagick,
# the WenQuanYi Micro Hei font, Noto Sans CJK and Debian's fontTools; the results are committed, so
# building does not run this.
set -euo pipefail
cd "$(dirname "$0")"
faces=$(mktemp -d)
trap 'rm -rf "$faces"' EXIT
# ImageMagick draws with the first face of a font collection, Noto's Japanese cut: the Taiwan and
# Hong Kong cuts (their own 、 centred in its square, their own 您 and 愉) are taken out first.
/usr/bin/python3 "$PWD/region_face.py" TC "$faces/tc.otf"
/usr/bin/python3 "$PWD/region_face.py" HK "$faces/hk.otf"

# pictures FOLDER FONT THANKS THANKS_LINE WISH FOLLOW FEATURES WHILE_TYPING VERSION
pictures() {
  local folder=$1 font=$2
  mkdir -p "$folder"
  convert -size 300x300 gradient:'#fdf3e1-#f6c98f' \
    -fill '#ffffff' -draw 'circle 150,128 150,40' \
    -fill '#e8772e' -draw 'circle 150,128 150,58' \
    -font "$font" -fill '#ffffff' -pointsize 56 -gravity north -annotate +0+92 "$3" \
    -fill '#7a4a1c' -pointsize 22 -gravity south -annotate +0+44 "$4" \
    -pointsize 15 -annotate +0+18 "$5" \
    -strip -interlace none -quality 92 "$folder/image1.jpg"

  convert -size 381x260 gradient:'#e6f0fa-#bcd6ef' \
    -fill '#ffffff' -stroke '#1f6fb2' -strokewidth 3 -draw 'roundrectangle 20,20 361,240 18,18' \
    -stroke none -fill '#1f6fb2' -draw 'polygon 44,150 76,118 124,118 124,182 76,182' \
    -fill '#ffffff' -draw 'circle 74,150 74,158' \
    -font "$font" -fill '#1f6fb2' -pointsize 30 -gravity northwest -annotate +150+52 "$6" \
    -fill '#333333' -pointsize 17 -annotate +150+104 "$7" \
    -annotate +150+134 "$8" \
    -fill '#e23c2f' -pointsize 15 -annotate +150+176 "$9" \
    -strip -interlace none -quality 92 "$folder/image2.jpg"
}

pictures . /usr/share/fonts/truetype/wqy/wqy-microhei.ttc \
  '谢谢' '感谢使用价格计算器' '祝您购物愉快' '关注更新' '折扣、原价、现价、利润' '边输入边计算' '版本 1.3.3'
# Traditional glyph forms: Noto's Taiwan and Hong Kong cuts, with each region's word for
# following updates, as the window's title says it.
pictures zh_TW "$faces/tc.otf" \
  '謝謝' '感謝使用價格計算器' '祝您購物愉快' '追蹤更新' '折扣、原價、現價、利潤' '邊輸入邊計算' '版本 1.3.3'
pictures zh_HK "$faces/hk.otf" \
  '謝謝' '感謝使用價格計算器' '祝您購物愉快' '追蹤更新' '折扣、原價、現價、利潤' '邊輸入邊計算' '版本 1.3.3'

# The icon: a gift box on a warm square.
convert -size 256x256 xc:none \
  -fill '#e8772e' -draw 'roundrectangle 8,8 248,248 48,48' \
  -fill '#ffffff' -draw 'rectangle 56,104 200,208' -draw 'rectangle 44,76 212,108' \
  -fill '#c9302c' -draw 'rectangle 116,76 140,208' \
  -stroke '#c9302c' -strokewidth 14 -fill none -draw 'ellipse 100,66 26,18 0,360' \
  -draw 'ellipse 156,66 26,18 0,360' \
  /tmp/form2-icon-256.png
frames=()
for size in 16 24 32 48; do
  convert /tmp/form2-icon-256.png -resize ${size}x${size} -background '#ffffff' -alpha remove \
    -colors 256 -type Palette "BMP3:/tmp/form2-icon-${size}-8.bmp"
  convert /tmp/form2-icon-256.png -resize ${size}x${size} "PNG32:/tmp/form2-icon-${size}-32.png"
  frames+=("/tmp/form2-icon-${size}-8.bmp" "/tmp/form2-icon-${size}-32.png")
done
convert "${frames[@]}" \( /tmp/form2-icon-256.png -depth 8 \) form2.ico
