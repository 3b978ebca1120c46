#!/usr/bin/env bash
# The command line: help on every command, one-line errors with exit code 2 for bad options and
# values, and a one-line pointer to the headless commands where no display can be opened.
# Usage: cli.sh path/to/quadrillo
set -euo pipefail
bin="$(realpath "$1")"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export HOME="$work" XDG_DATA_HOME="$work/data"
fail() { echo "FAIL: $*"; exit 1; }

for help in "--help" "-h" "play --help" "screenshot --help" "screenshot -h"; do
  # shellcheck disable=SC2086
  out="$("$bin" $help)" || fail "'quadrillo $help' did not exit 0"
  grep -q "^Usage" <<<"$out" || fail "'quadrillo $help' printed no usage"
done
"$bin" --help | grep -q "screenshot" || fail "the general help does not list screenshot"
"$bin" screenshot --help | grep -q -- "--frames N" || fail "screenshot help does not document --frames"

# Each bad command line: exit code 2, exactly one line on stderr, nothing on stdout, no file.
bad_lines=(
  "--no-such-option"
  "frobnicate"
  "play --seed"
  "play --seed -3"
  "play --seed 12abc"
  "play --size 540"
  "play --scene Nowhere"
  "play stray"
  "screenshot"
  "screenshot --out"
  "screenshot --out $work/x.png --size 0x10"
  "screenshot --out $work/x.png --size 10x"
  "screenshot --out $work/x.png --frames 0"
  "screenshot --out $work/x.png --frames many"
  "screenshot --out $work/x.png --scene Nowhere"
  "screenshot --out $work/x.png --seed 99999999999999999999"
  "screenshot --out=$work/x.png --help=yes"
)
for line in "${bad_lines[@]}"; do
  rc=0
  # shellcheck disable=SC2086
  "$bin" $line >"$work/out" 2>"$work/err" </dev/null || rc=$?
  [ "$rc" -eq 2 ] || fail "'quadrillo $line' exited with $rc, not 2"
  [ "$(wc -l <"$work/err")" -eq 1 ] || { cat "$work/err"; fail "'quadrillo $line' did not print exactly one line"; }
  [ ! -s "$work/out" ] || fail "'quadrillo $line' printed on stdout"
  [ ! -e "$work/x.png" ] || fail "'quadrillo $line' wrote a file"
done
grep -q "Nowhere" <(
  "$bin" play --scene Nowhere 2>&1 || true
) || fail "an unknown scene is not named in its error"

# No display: one line that points to the headless commands, exit code 1.
rc=0
env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$bin" --seed 3 >"$work/out" 2>"$work/err" </dev/null || rc=$?
[ "$rc" -eq 1 ] || fail "without a display quadrillo exited with $rc, not 1"
[ "$(wc -l <"$work/err")" -eq 1 ] || { cat "$work/err"; fail "without a display quadrillo did not print one line"; }
grep -q "simulate" "$work/err" && grep -q "screenshot" "$work/err" || fail "the no-display line names no headless command"

echo "cli: help, usage errors and the no-display message hold"
