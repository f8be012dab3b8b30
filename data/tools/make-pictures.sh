#!/usr/bin/env bash
# Draws the calm pictures of the training scripts into data/Image/ with ImageMagick: soft sky
# gradients, a low sun, a sea and layered hills, all blurred a little so that nothing in them
# pulls the eye. Run it again after changing a picture here; the JPEG files are committed.
set -euo pipefail
out="$(cd "$(dirname "$0")/.." && pwd)/Image"
mkdir -p "$out"
W=1920
H=1200
jpeg=(-strip -sampling-factor 4:2:0 -quality 88)

# Black.JPG: the default picture, a resting screen.
convert -size ${W}x${H} xc:black -type TrueColor "${jpeg[@]}" "$out/Black.JPG"

# Dawn: warm sky over two ranges of hills.
convert -size ${W}x${H} gradient:'#f6c89a'-'#9fc3dc' -rotate 180 \
  -fill '#fff1c9' -draw "circle 1310,610 1310,530" \
  -fill '#6f8f73' -draw "path 'M 0,760 C 420,640 760,700 1040,770 C 1320,840 1600,700 1920,720 L 1920,1200 L 0,1200 Z'" \
  -fill '#4c6b55' -draw "path 'M 0,900 C 360,820 720,860 1100,930 C 1400,990 1700,900 1920,880 L 1920,1200 L 0,1200 Z'" \
  -blur 0x6 "${jpeg[@]}" "$out/Dawn.jpg"

# Sea: pale sky, a calm sea with a faint glint of light on it.
convert -size ${W}x${H} \
  \( -size ${W}x640 gradient:'#dfeef6'-'#a9cde3' \) \
  \( -size ${W}x560 gradient:'#6c9fbd'-'#2f5f7d' \) -append \
  -fill '#f3ead080' -draw "ellipse 640,720 300,8 0,360" -fill '#f3ead060' -draw "ellipse 640,780 200,6 0,360" \
  -blur 0x5 "${jpeg[@]}" "$out/Sea.jpg"

# Meadow: a green valley under a soft blue sky.
convert -size ${W}x${H} gradient:'#cfe6f2'-'#eef6f0' \
  -fill '#a8c98f' -draw "path 'M 0,700 C 500,600 900,650 1300,720 C 1600,770 1800,700 1920,690 L 1920,1200 L 0,1200 Z'" \
  -fill '#86b06f' -draw "path 'M 0,860 C 400,780 800,820 1200,900 C 1500,960 1750,880 1920,860 L 1920,1200 L 0,1200 Z'" \
  -fill '#6a9a58' -draw "path 'M 0,1030 C 500,960 1000,1000 1400,1060 C 1650,1100 1800,1060 1920,1040 L 1920,1200 L 0,1200 Z'" \
  -blur 0x7 "${jpeg[@]}" "$out/Meadow.jpg"

# Dusk: violet to amber sky behind a dark mountain line.
convert -size ${W}x${H} gradient:'#3e3a6b'-'#e9a86a' \
  -fill '#2a2c46' -draw "path 'M 0,820 L 260,690 L 430,760 L 700,600 L 930,740 L 1180,650 L 1420,780 L 1650,680 L 1920,790 L 1920,1200 L 0,1200 Z'" \
  -blur 0x8 "${jpeg[@]}" "$out/Dusk.jpg"

# Mist: a soft green-grey glow, nothing to look at but the colour.
convert -size ${W}x${H} radial-gradient:'#d9e4d4'-'#7d9286' -blur 0x10 "${jpeg[@]}" "$out/Mist.jpg"
