#!/usr/bin/env bash
# The window under a fixed seed of random input for about 45 seconds: clicks on what can be
# clicked and anywhere else, back keys and resizes. Fails on a crash, a sanitizer report, a hang
# (the game must still quit on Ctrl+Q) or a log line about an unknown operation. The confirm
# button of the home screen's exit pop-up ends the game on purpose: then it is started again.
# Usage: random_input.sh path/to/quadrillo
set -euo pipefail
LW_BIN="$(realpath "$1")"
. "$(dirname "$0")/lib_window.sh"
lw_init 1000x1000x24
trap 'echo "FAIL: the script stopped at line $LINENO ($BASH_COMMAND)"' ERR
RANDOM=20261224
seconds="${QUAD_RANDOM_SECONDS:-45}"
sizes=("540 960" "960 540" "600 800" "432 960" "720 720")
archive="$LW_WORK/all.log"
: >"$archive"
starts=0 actions=0

start() {
  lw_start --seed 5
  starts=$((starts + 1))
}

# The n-th entry of the latest list of clickables: "NAME X Y W H".
nth_clickable() {
  awk -v n="$1" '
    /event: clickables$/ { count = 0; delete list }
    /^event: click / { f = split($0, p, " "); list[++count] = p[3] " " p[f-3] " " p[f-2] " " p[f-1] " " p[f] }
    END { if (count > 0) print list[(n % count) + 1] }' "$LW_LOG"
}

start
deadline=$(( $(date +%s) + seconds ))
# A game that ended must have ended on purpose (exit code 0, its window closed); then it starts again.
restart_if_ended() {
  kill -0 "$LW_APP" 2>/dev/null && return 0
  rc=0
  wait "$LW_APP" || rc=$?
  LW_APP=""
  cat "$LW_LOG" >>"$archive"
  [ "$rc" -eq 0 ] || lw_fail "the game ended with code $rc after $actions random actions"
  grep -Eq "event: (quit|closed after)" "$LW_LOG" || lw_fail "the game ended without closing its window"
  start
}

while [ "$(date +%s)" -lt "$deadline" ]; do
  restart_if_ended
  roll=$((RANDOM % 100))
  actions=$((actions + 1))
  if [ "$roll" -lt 50 ]; then
    entry="$(nth_clickable $RANDOM)"
    [ -n "$entry" ] || continue
    read -r name x y w h <<<"$entry"
    lw_click_at $((x + w / 2)) $((y + h / 2)) 2>/dev/null || true
  elif [ "$roll" -lt 75 ]; then
    # The window may be gone for a moment (the game just ended on purpose): then nothing is clicked.
    geometry="$(xdotool getwindowgeometry "$LW_WINDOW" 2>/dev/null | awk '/Geometry/ { print $2 }' || true)"
    w="${geometry%x*}" h="${geometry#*x}"
    [ -n "$w" ] && lw_click_at $((RANDOM % w)) $((RANDOM % h)) 2>/dev/null || true
  elif [ "$roll" -lt 90 ]; then
    lw_key Escape 2>/dev/null || true
  else
    size="${sizes[$((RANDOM % ${#sizes[@]}))]}"
    xdotool windowsize "$LW_WINDOW" $size 2>/dev/null || true
  fi
  sleep 0.05
done
sleep 0.5
restart_if_ended  # the last action may have ended it on purpose
# Ctrl+Q: the game must still answer (no hang); it may also have closed by itself just now.
lw_key ctrl+q 2>/dev/null || true
rc=0
wait "$LW_APP" || rc=$?
LW_APP=""
[ "$rc" -eq 0 ] || lw_fail "the game exited with $rc after Ctrl+Q"
grep -Eq "event: (quit|closed after)" "$LW_LOG" || lw_fail "the game did not close its window after Ctrl+Q"
cat "$LW_LOG" >>"$archive"
LW_LOG="$archive"
for bad in "has no operation" "unknown operation" "runtime error" "AddressSanitizer" "LeakSanitizer"; do
  grep -q -- "$bad" "$archive" && lw_fail "the log says '$bad'"
done
echo "random input: $actions actions, $starts starts, $(grep -c 'event: scene' "$archive") scene loads: ok"
