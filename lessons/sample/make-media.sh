#!/usr/bin/env bash
# Makes the sample lesson's pictures, sounds and intro video with free tools (ImageMagick,
# espeak-ng, sox, ffmpeg). The results are committed; run this again after changing a text.
set -euo pipefail
cd "$(dirname "$0")"
font=DejaVu-Sans
bold=DejaVu-Sans-Bold
mkdir -p pictures scripts/buttons audio anim

# --- pictures -------------------------------------------------------------------------------
# Every picture is written with 8 bits a channel ("-depth 8"): ImageMagick's gradients come out
# with 16, which decode twice as slowly and show no better.
# The two window-sized pictures have fewer than 256 colours and are written as palette PNGs
# ("PNG8:"): every pixel stays as it is, and they decode in a quarter of the time of RGB ones.
# The window's picture: a calm gradient with a darker band for the toolbar at the bottom.
convert -size 640x480 gradient:'#dfe9f5'-'#a9c3e0' \
  -fill '#5b7fa8' -draw 'rectangle 0,412 640,480' \
  -fill '#ffffff' -draw 'rectangle 368,12 628,402' -alpha off -depth 8 PNG8:pictures/background.png
# The background panel's first picture: the same, with the lesson's emblem in the corner.
convert pictures/background.png -fill '#2c4a73' -draw 'circle 600,440 616,456' \
  -alpha off -depth 8 PNG8:pictures/init.png

button() {  # button FILE WIDTH HEIGHT COLOUR TEXT [POINTSIZE]: rounded, transparent corners
  convert -size "$2x$3" xc:none -fill "$4" -stroke '#1d3350' -strokewidth 2 \
    -draw "roundrectangle 1,1 $(($2 - 2)),$(($3 - 2)) 8,8" -stroke none -fill white \
    -font "$bold" -pointsize "${6:-14}" -gravity center -annotate +0+0 "$5" -depth 8 "$1"
}
button pictures/set1.png 150 36 '#3f6fa6' 'Set 1: Travel'
button pictures/set2.png 150 36 '#3f6fa6' 'Set 2: Food'
button pictures/set3.png 150 36 '#3f6fa6' 'Set 3: Time'
button pictures/cover.png 150 36 '#9aa7b5' 'not in this lesson' 11
button pictures/next.png 100 34 '#2f8f5b' ''
convert -size 30x30 xc:white -fill none -stroke '#1d3350' -strokewidth 3 \
  -draw 'rectangle 2,2 27,27' -alpha off -depth 8 pictures/check.png
# A small drawn "photograph": sky, sun, hills and a station.
convert -size 184x138 gradient:'#8ec5ff'-'#e8f4ff' \
  -fill '#ffd23f' -draw 'circle 148,28 148,44' \
  -fill '#5aa05a' -draw 'ellipse 55,138 110,46 180,360' -draw 'ellipse 156,138 83,37 180,360' \
  -fill '#b5523b' -draw 'rectangle 64,74 120,115' -fill '#7a2e1f' -draw 'polygon 57,74 92,51 127,74' \
  -fill '#ffffff' -draw 'rectangle 85,92 99,115' -alpha off -depth 8 pictures/photo.png
# The hot cursor: a pointing triangle. A cursor file is an icon file of type 2 with the hot
# spot in its directory entry: here the drawn tip, (2, 2).
convert -size 32x32 xc:none -fill '#d9480f' -stroke black -strokewidth 1 \
  -draw 'polygon 2,2 28,14 16,16 14,28' ico:pictures/hand.cur
printf '\002' | dd of=pictures/hand.cur bs=1 seek=2 conv=notrunc status=none
printf '\002\000\002\000' | dd of=pictures/hand.cur bs=1 seek=10 conv=notrunc status=none

button scripts/buttons/mainmenu.png 110 32 '#7a4fa3' 'Main Menu' 13
button scripts/buttons/help.png 90 32 '#3f6fa6' 'Help' 13
button scripts/buttons/culture.png 110 32 '#3f6fa6' 'Culture Tips' 13
button scripts/buttons/strategies.png 150 32 '#3f6fa6' 'Strategies' 13
button scripts/buttons/glossary.png 90 32 '#3f6fa6' 'Glossary' 13

# --- sounds ---------------------------------------------------------------------------------
say() {  # say FILE TEXT: a small mono WAV of the text, spoken
  espeak-ng -v en-us -s 150 -w "$1.tmp.wav" "$2"
  sox -q "$1.tmp.wav" -r 11025 -b 16 -c 1 "$1" norm -3
  rm -f "$1.tmp.wav"
}
# Every "audio" line of rules.txt names a file; the text spoken is the line before it.
awk '/^(question|answer) /{sub(/^[a-z]+ /,""); text=$0; next}
     /^audio /{print $2 "\t" text}' rules.txt |
  while IFS=$'\t' read -r file text; do say "audio/$file" "$text"; done
say audio/right1.wav "Well done."
say audio/right2.wav "That's right."
say audio/right3.wav "Correct!"
say audio/wrong1.wav "Not quite."
say audio/wrong2.wav "Try again."
say audio/wrong3.wav "No, that's not it."
say audio/notunderstood.wav "Sorry, I did not understand."

# --- the intro video: two seconds of a title over a moving pattern ---------------------------
ffmpeg -loglevel error -y -f lavfi -i "testsrc=size=320x240:rate=12:duration=2" \
  -vf "drawtext=fontfile=/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf:text='Drillbook':fontsize=40:fontcolor=white:box=1:boxcolor=black@0.6:x=(w-tw)/2:y=(h-th)/2" \
  -c:v libvpx -b:v 120k -an anim/intro.webm
