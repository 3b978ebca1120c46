#!/usr/bin/env bash
# `quadrillo screenshot` with no display at all: the PNG has the asked size, shows the test scene
# where it should be, lays other shapes out on the whole picture, and is the same bytes twice.
# Usage: screenshot.sh path/to/quadrillo
set -euo pipefail
bin="$(realpath "$1")"
here="$(cd "$(dirname "$0")" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
unset DISPLAY WAYLAND_DISPLAY
export HOME="$work" XDG_DATA_HOME="$work/data"
fail() { echo "FAIL: $*"; exit 1; }
pixels() { python3 "$here/png_pixels.py" "$@"; }

# near "R G B A" R G B: each channel within 12 of the expected colour.
near() {
  read -r r g b _ <<<"$1"
  local d
  for d in $((r - $2)) $((g - $3)) $((b - $4)); do
    [ "${d#-}" -le 12 ] || return 1
  done
}

timeout 60 "$bin" screenshot --scene TestScene --out "$work/a.png" >/dev/null || fail "screenshot failed"
timeout 60 "$bin" screenshot --scene TestScene --out "$work/b.png" >/dev/null || fail "second screenshot failed"
cmp -s "$work/a.png" "$work/b.png" || fail "two screenshots of the same scene differ"
[ "$(pixels "$work/a.png" size)" = "1080 1920" ] || fail "default size is not 1080x1920"

# Pixel checks on a half-size picture (50 pixels per world unit, origin at 270, 480): the
# background corner, the panel, the blue dot at (-3, 4), the yellow dot at (3, 4), the white
# sound button left of its caption, and the slider at its start (-3.8, -6.2).
timeout 60 "$bin" screenshot --scene TestScene --out "$work/half.png" --size 540x960 >/dev/null || fail "--size 540x960 failed"
[ "$(pixels "$work/half.png" size)" = "540 960" ] || fail "--size 540x960 not honoured"
mapfile -t px < <(pixels "$work/half.png" pixel 4 4 270 750 120 280 420 280 165 450 80 790)
near "${px[0]}" 23 28 36 || fail "background is ${px[0]}"
near "${px[1]}" 34 46 62 || fail "panel is ${px[1]}"
near "${px[2]}" 52 120 230 || fail "blue dot is ${px[2]}"
near "${px[3]}" 240 200 40 || fail "yellow dot is ${px[3]}"
near "${px[4]}" 250 250 250 || fail "sound button is ${px[4]}"
near "${px[5]}" 255 255 255 || fail "slider is ${px[5]}"

# The title is drawn: some pixels of its row are near white on the panel.
mapfile -t title < <(pixels "$work/half.png" pixel $(for x in $(seq 150 3 390); do echo "$x 150"; done))
bright=0
for p in "${title[@]}"; do near "$p" 255 255 255 && bright=$((bright + 1)); done
[ "$bright" -ge 5 ] || fail "no title text drawn ($bright bright pixels)"

# The slider moves: after 48 frames (0.8 s, half its trip) it is at the centre.
timeout 60 "$bin" screenshot --scene TestScene --out "$work/later.png" --size 540x960 --frames 48 >/dev/null || fail "--frames failed"
cmp -s "$work/half.png" "$work/later.png" && fail "the scene did not change over 48 frames"
mapfile -t px < <(pixels "$work/later.png" pixel 270 790 80 790)
near "${px[0]}" 255 255 255 || fail "slider not at the centre after 0.8 s: ${px[0]}"
near "${px[1]}" 34 46 62 || fail "slider still at its start after 0.8 s: ${px[1]}"

# Any other shape is all screen, no bars: the camera shows the same 19.2 units of height, centred.
# Landscape 960x540: 28.1 pixels per unit, origin at (480, 270); the blue dot is at (396, 158).
timeout 60 "$bin" screenshot --scene TestScene --out "$work/wide.png" --size 960x540 >/dev/null || fail "--size 960x540 failed"
[ "$(pixels "$work/wide.png" size)" = "960 540" ] || fail "--size 960x540 not honoured"
mapfile -t px < <(pixels "$work/wide.png" pixel 5 270 954 270 480 530 396 158 564 158 480 270)
near "${px[0]}" 23 28 36 || fail "landscape left edge is not the background: ${px[0]}"
near "${px[1]}" 23 28 36 || fail "landscape right edge is not the background: ${px[1]}"
near "${px[2]}" 23 28 36 || fail "landscape bottom is not the background: ${px[2]}"
near "${px[3]}" 52 120 230 || fail "landscape blue dot is ${px[3]}"
near "${px[4]}" 240 200 40 || fail "landscape yellow dot is ${px[4]}"
near "${px[5]}" 250 250 250 || fail "landscape sound button is ${px[5]}"

# An unwritable place fails with one line and exit code 1.
rc=0
err="$("$bin" screenshot --scene TestScene --out "$work/missing/dir/x.png" 2>&1 >/dev/null)" || rc=$?
[ "$rc" -eq 1 ] || fail "unwritable --out gave exit code $rc"
[ "$(printf '%s\n' "$err" | grep -c .)" -ge 1 ] || fail "unwritable --out said nothing"

echo "screenshot: size, pixels, other shapes and repeatability hold"
