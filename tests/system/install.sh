#!/usr/bin/env bash
# `cmake --install` into a scratch prefix: the tree is the conventional one, the desktop entry and
# the AppStream metainfo pass their validators, the man page covers every command and option of
# --help, and the installed game, moved away from where it was installed, still takes a
# screenshot and plays matches. Usage: install.sh path/to/quadrillo (in its build folder)
set -euo pipefail
bin="$(realpath "$1")"
build="$(dirname "$bin")"
here="$(cd "$(dirname "$0")" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export HOME="$work/home" XDG_DATA_HOME="$work/home/data"
unset DISPLAY WAYLAND_DISPLAY
fail() { echo "FAIL: $*"; exit 1; }
for tool in desktop-file-validate appstreamcli man; do
  command -v "$tool" >/dev/null || fail "$tool is missing: run tools/install-deps.sh"
done

cmake --install "$build" --prefix "$work/prefix" --strip >"$work/install.log" || { cat "$work/install.log"; fail "cmake --install failed"; }
# The folder is moved: an installed game must not depend on where it was installed, nor on the build.
mv "$work/prefix" "$work/moved"
root="$work/moved"
id="com.quadrillo.ludo"

# ---- The tree ----
expected=(bin/quadrillo "share/applications/$id.desktop" "share/metainfo/$id.metainfo.xml"
          share/man/man6/quadrillo.6.gz share/doc/quadrillo/copyright share/doc/quadrillo/changelog.gz)
for size in 16 22 24 32 48 64 128 256 512; do expected+=("share/icons/hicolor/${size}x${size}/apps/$id.png"); done
for f in "${expected[@]}"; do [ -f "$root/$f" ] || fail "not installed: $f"; done
[ -x "$root/bin/quadrillo" ] || fail "the installed binary is not executable"
for size in 16 48 256; do
  [ "$(python3 "$here/png_pixels.py" "$root/share/icons/hicolor/${size}x${size}/apps/$id.png" size)" = "$size $size" ] ||
    fail "the ${size}x${size} icon has another size"
done
# Corners transparent, centre (the die) near white: the icon is the one the game's art code draws.
mapfile -t px < <(python3 "$here/png_pixels.py" "$root/share/icons/hicolor/256x256/apps/$id.png" pixel 1 1 128 100)
[ "${px[0]##* }" -eq 0 ] || fail "the icon's corner is not transparent: ${px[0]}"
read -r r g b a <<<"${px[1]}"
[ "$r" -gt 200 ] && [ "$g" -gt 200 ] && [ "$b" -gt 200 ] && [ "$a" -eq 255 ] || fail "no die in the icon's middle: ${px[1]}"
if grep -rlF "$build" "$root" >"$work/refs"; then cat "$work/refs"; fail "installed files name the build folder"; fi

# ---- Desktop entry and metainfo ----
desktop="$root/share/applications/$id.desktop"
metainfo="$root/share/metainfo/$id.metainfo.xml"
desktop-file-validate "$desktop" || fail "desktop-file-validate found problems"
grep -qx "Categories=Game;BoardGame;" "$desktop" || fail "the desktop entry is not in Game;BoardGame;"
grep -qx "Icon=$id" "$desktop" || fail "the desktop entry's icon is not $id"
grep -qx "Exec=quadrillo" "$desktop" || fail "the desktop entry does not start quadrillo"
# Validation is done offline (no network here): the pedantic checks find nothing to say.
appstreamcli validate --no-net --pedantic "$metainfo" >"$work/as.log" 2>&1 || { cat "$work/as.log"; fail "appstreamcli validate failed"; }
if grep -E "^[EWIP]:" "$work/as.log"; then fail "appstreamcli validate --pedantic has remarks"; fi
grep -q "<id>$id</id>" "$metainfo" || fail "the metainfo's id is not $id"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" || fail "the metainfo does not launch $id.desktop"

# ---- Man page: renders cleanly and covers every command and option of --help ----
page="$root/share/man/man6/quadrillo.6.gz"
warnings="$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null)"
[ -z "$warnings" ] || { echo "$warnings"; fail "the man page has groff warnings"; }
LC_ALL=C MANWIDTH=250 man -l "$page" 2>/dev/null | col -bx | tr -s ' ' >"$work/man.txt"
squeeze() { tr -s ' ' <<<"$1" | sed 's/^ //'; }
commands="$("$root/bin/quadrillo" --help | sed -n '/^Commands:/,/^$/p' | sed '1d;/^$/d' | awk '{print $1}')"
[ -n "$commands" ] || fail "the general help lists no commands"
for command in $commands; do
  grep -q "^ $command -- " "$work/man.txt" || fail "the man page has no section for '$command'"
  # Each option row: its names on a line of their own, its help after them.
  while IFS=$'\t' read -r left help; do
    grep -qx -- " $(squeeze "$left")" "$work/man.txt" || fail "the man page lacks '$command $left'"
    grep -qF -- "$(squeeze "$help")" "$work/man.txt" || fail "the man page lacks the help of '$command $left': $help"
  done < <("$root/bin/quadrillo" "$command" --help | sed -n '/^Options:/,$p' | sed '1d' |
           sed -E 's/^  (.*[^ ])  +(.*)$/\1\t\2/')
done
exit_codes="$("$root/bin/quadrillo" --help | sed -n 's/^Exit codes: \(.*\)\.$/\1/p')"
[ -n "$exit_codes" ] || fail "the general help gives no exit codes"
IFS=',' read -ra codes <<<"$exit_codes"
for code in "${codes[@]}"; do
  grep -qx -- " $(squeeze "$code")" "$work/man.txt" || fail "the man page lacks exit code '$code'"
done

# ---- The installed game runs ----
cd "$work"
timeout 60 "$root/bin/quadrillo" screenshot --out "$work/shot.png" --size 270x480 >/dev/null || fail "the installed screenshot failed"
[ "$(python3 "$here/png_pixels.py" "$work/shot.png" size)" = "270 480" ] || fail "the installed screenshot has another size"
timeout 120 "$root/bin/quadrillo" simulate --mode Quick4 --matches 3 --seed 1 --frame-time 1 >"$work/sim.out" ||
  fail "the installed simulate failed"
grep -q "matches *3" "$work/sim.out" || { cat "$work/sim.out"; fail "the installed simulate did not play 3 matches"; }

echo "install: tree, validators, man page and the installed game hold"
