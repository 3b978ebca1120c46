#!/usr/bin/env bash
# `quadrillo gallery` with no display: every picture of its list at both sizes, an index page that
# shows them all, and pictures that differ where the player's clicks changed the screen.
# Usage: gallery.sh path/to/quadrillo
set -euo pipefail
bin="$(realpath "$1")"
here="$(cd "$(dirname "$0")" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
unset DISPLAY WAYLAND_DISPLAY
export HOME="$work" XDG_DATA_HOME="$work/data" XDG_CONFIG_HOME="$work/config"
fail() { echo "FAIL: $*"; exit 1; }

timeout 240 "$bin" gallery --out "$work/g" --size 270x480 >"$work/out" 2>"$work/err" ||
  { cat "$work/err"; fail "gallery failed"; }
[ -s "$work/err" ] && { cat "$work/err"; fail "gallery wrote to stderr"; }
for shot in home home-settings home-settings-off home-exit selection overlay-closing match-classic-computer \
  match-classic-people match-quick-computer match-quick-3-computers match-quick-2 match-quick-3 match-quick-4 \
  match-choice match-shared-square match-capture match-settings match-exit match-reward match-reward-no-video \
  match-reward-no-internet victory-2 victory-3 victory-4 victory-4-stars; do
  for size in 270x480 480x270; do
    f="$work/g/$shot-$size.png"
    [ -s "$f" ] || fail "no $shot-$size.png"
    [ "$(python3 "$here/png_pixels.py" "$f" size)" = "${size/x/ }" ] || fail "$shot-$size.png has the wrong size"
    grep -q "src=\"$shot-$size.png\"" "$work/g/index.html" || fail "index.html does not show $shot-$size.png"
  done
done
# States reached by clicks look different from where they started.
for pair in "home home-settings" "home-settings home-settings-off" "home home-exit" "match-reward-no-video match-reward-no-internet" \
  "victory-4 victory-4-stars" "match-quick-4 match-settings"; do
  read -r a b <<<"$pair"
  cmp -s "$work/g/$a-270x480.png" "$work/g/$b-270x480.png" && fail "$a and $b are the same picture"
done
# A bad size is a usage error.
set +e
"$bin" gallery --out "$work/x" --size 0x5 >/dev/null 2>&1
[ $? -eq 2 ] || fail "a bad --size is not exit code 2"
"$bin" gallery >/dev/null 2>&1
[ $? -eq 2 ] || fail "a missing --out is not exit code 2"
echo "gallery: ok"
