#!/usr/bin/env bash
# Builds every picture the game loads, in one command:
#   the riddle sheets, drawn by tools/make_pictures.py
#     -> assets/riddles/svg/*.svg and res/Images/Issues/*.png  (square, 600 x 600)
# and turns the SVG sources of the other pictures into PNGs:
#   the name's logotype, drawn by tools/make_logotype.py from assets/logotype/
#     into the title artworks' SVG sources
#   assets/stories/svg/*.svg  -> res/Images/Sentence/*.png (their own size)
#   assets/ui/<folder>/*.svg  -> res/<folder>/*.png        (their own size)
# Text in the pictures uses only the game's fonts (res/Font, see assets/fontconfig).
# Needs rsvg-convert (librsvg2-bin) and the fonts in res/Font (configure the build once).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
export FONTCONFIG_FILE="$root/assets/fontconfig/fonts.conf"
only=${1:-}

convert_one() {  # svg png [width height]
  mkdir -p "$(dirname "$2")"
  if [ $# -ge 4 ]; then
    rsvg-convert -w "$3" -h "$4" -o "$2" "$1"
  else
    rsvg-convert -o "$2" "$1"
  fi
}

shopt -s nullglob
# The riddle sheets are drawn by the picture tool (which also measures them).
if [ -z "$only" ] || [[ "$only" == issue* ]]; then
  if [ -z "$only" ]; then
    python3 "$root/tools/make_pictures.py"
  else
    n=${only#issue}; python3 "$root/tools/make_pictures.py" "$((10#${n%.svg}))"
  fi
fi
# The name's logotype is drawn into the title artworks from its letter skeletons.
if [ -z "$only" ] || [[ "$only" == *itle* ]] || [[ "$only" == logotype* ]]; then
  python3 "$root/tools/make_logotype.py"
fi
for svg in "$root"/assets/stories/svg/*.svg; do
  [ -n "$only" ] && [[ "$svg" != *"$only"* ]] && continue
  convert_one "$svg" "$root/res/Images/Sentence/$(basename "${svg%.svg}").png"
done
for dir in "$root"/assets/ui/*/; do
  dest="$root/res/$(basename "$dir")"
  [ "$(basename "$dir")" = "Images" ] && dest="$root/res/Images"
  for svg in "$dir"*.svg; do
    [ -n "$only" ] && [[ "$svg" != *"$only"* ]] && continue
    convert_one "$svg" "$dest/$(basename "${svg%.svg}").png"
  done
done
# --- Android title artwork: a JPEG, made from its own SVG source -------------
# assets/ui/TitleScene/jpg/AndroidTitle.svg -> res/TitleScene/AndroidTitle.jpg
# (needs ImageMagick's convert besides rsvg-convert)
android_svg="$root/assets/ui/TitleScene/jpg/AndroidTitle.svg"
if [ -f "$android_svg" ] && { [ -z "$only" ] || [[ "$android_svg" == *"$only"* ]]; }; then
  tmp_png=$(mktemp --suffix=.png)
  rsvg-convert -o "$tmp_png" "$android_svg"
  convert "$tmp_png" -quality 90 "$root/res/TitleScene/AndroidTitle.jpg"
  rm -f "$tmp_png"
fi
# --- end of the Android title artwork -----------------------------------------
# --- The game's icon ----------------------------------------------------------
# assets/icon/cobblewick.svg -> dist/icons/<N>x<N>/org.cobblewick.cobblewick.png
# at the sizes desktops look for, and res/Images/windowIcon.png for the window.
icon_svg="$root/assets/icon/cobblewick.svg"
if [ -z "$only" ] || [[ "$icon_svg" == *"$only"* ]]; then
  for n in 16 24 32 48 64 128 256 512; do
    convert_one "$icon_svg" "$root/dist/icons/${n}x${n}/org.cobblewick.cobblewick.png" "$n" "$n"
  done
  convert_one "$icon_svg" "$root/res/Images/windowIcon.png" 128 128
fi
# --- end of the game's icon ---------------------------------------------------
echo "pictures built"
