#!/usr/bin/env bash
# Draws the six button pictures of the training dialog page: a white word on
# the pages' dark blue-green, one picture for the button at rest and one for
# it pressed. The GIFs are committed; run this again only to change them.
#
#   tools/make-pictures/make-pictures.sh [OUTPUT_FOLDER]
#
# Needs ImageMagick's convert and the DejaVu fonts (fonts-dejavu-core).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
out="${1:-$here/../../src/products/zezuridozu/gui/resources/GIF}"
font=/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf
if ! command -v convert >/dev/null; then
  echo "make-pictures: ImageMagick's convert is missing (apt-get install imagemagick)" >&2
  exit 1
fi
if [ ! -f "$font" ]; then
  echo "make-pictures: no font at $font (apt-get install fonts-dejavu-core)" >&2
  exit 1
fi
mkdir -p "$out"

page=#0A5070      # the background of every page, so the button sits on it seamlessly
light=#5D9AB4     # the raised edge: top and left at rest, bottom and right when pressed
dark=#052C3E      # the shaded edge
pressed=#07415C   # a pressed button sinks a shade darker

# The colours a GIF may hold: every shade between each button colour and pure
# white (the smoothed edge of the word), and the two edge colours. Mapping onto
# these keeps the background and the word exactly their colours.
palette="$(mktemp --suffix=.gif)"
trap 'rm -f "$palette"' EXIT
convert -size 1x32 "gradient:$page-white" "gradient:$pressed-white" \
  "xc:$light" "xc:$dark" +append -unique-colors "GIF:$palette"

# button FILE WIDTH WORD STATE(rest|pressed) EDGE(raised|flat)
button() {
  local file="$1" width="$2" word="$3" state="$4" edge="$5"
  local height=27 fill="$page" top="$light" bottom="$dark" shift=0
  if [ "$state" = pressed ]; then
    fill="$pressed" top="$dark" bottom="$light" shift=1
  fi
  local right=$((width - 1)) low=$((height - 1))
  local edges=()
  if [ "$edge" = raised ]; then
    edges=(-stroke "$top" -draw "line 0,0 $right,0" -draw "line 0,0 0,$low"
           -stroke "$bottom" -draw "line 0,$low $right,$low" -draw "line $right,0 $right,$low")
  else
    # The flat pair draws only a thin frame, and the pressed state darkens it.
    edges=(-fill none -stroke "$top" -draw "rectangle 0,0 $right,$low")
  fi
  # The word sits one pixel lower and further right while pressed, as if pushed in.
  # Edges are drawn without smoothing so they stay one crisp pixel wide; the
  # word is smoothed against the button's own colour.
  convert -size "${width}x${height}" "xc:$fill" +antialias "${edges[@]}" \
    -antialias -stroke none -fill white -font "$font" -pointsize 13 -gravity center \
    -annotate "+${shift}+${shift}" "$word" \
    +dither -remap "$palette" "GIF:$out/$file.gif"
}

button 150 112 Ordinary rest raised
button 151 112 Ordinary pressed raised
button 152 112 Ordinary rest flat
button 153 112 Ordinary pressed flat
button 154 75 Spam rest raised
button 155 75 Spam pressed raised
