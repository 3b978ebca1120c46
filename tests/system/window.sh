#!/usr/bin/env bash
# The game in a real window on a virtual display, driven as a person would: xdotool clicks the
# test scene's sound button, presses Escape and XF86Back (the Android back key), and closes the
# window with Ctrl+Q; a second run is ended by SIGTERM. Usage: window.sh path/to/quadrillo
set -euo pipefail
bin="$(realpath "$1")"
if ! command -v Xvfb >/dev/null; then
  echo "skipped: Xvfb is not installed"
  exit 0
fi
command -v xdotool >/dev/null || { echo "FAIL: xdotool is not installed"; exit 1; }

work="$(mktemp -d)"
xvfb_pid=""
app_pid=""
cleanup() {
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*"
  echo "--- game log:"
  cat "$work/log" 2>/dev/null || true
  exit 1
}

# Xvfb picks a free display number itself and writes it to fd 3.
Xvfb -displayfd 3 -screen 0 720x1280x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do
  [ -s "$work/display" ] && break
  sleep 0.1
done
[ -s "$work/display" ] || { cat "$work/xvfb.log"; echo "FAIL: Xvfb did not start"; exit 1; }
export DISPLAY=":$(head -n1 "$work/display")"
export SDL_AUDIODRIVER=dummy XDG_DATA_HOME="$work/data" HOME="$work"
# In a sanitizer build: SDL keeps its session-bus connection (libdbus) to the end on purpose,
# which the leak checker would report at exit. The game's own code is leak-checked by the
# screenshot and unit tests.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

# wait_for PATTERN COUNT: until the log has COUNT lines matching PATTERN (20 s at most).
wait_for() {
  for _ in $(seq 200); do
    [ "$(grep -c -- "$1" "$work/log" 2>/dev/null || true)" -ge "$2" ] && return 0
    sleep 0.1
  done
  fail "no '$1' (x$2) in the log"
}

start_game() {
  : >"$work/log"
  timeout 60 "$bin" play --log-events --scene TestScene --size 540x960 >"$work/log" 2>&1 &
  app_pid=$!
  window="$(timeout 15 xdotool search --sync --onlyvisible --name '^Quadrillo$' | head -n1)" || fail "no window appeared"
  [ -n "$window" ] || fail "no window appeared"
  wait_for "event: first frame drawn" 1
}

# The sound button sits at canvas (540, 900) of the 1080x1920 canvas, letterboxed in the window.
click_sound_button() {
  eval "$(xdotool getwindowgeometry --shell "$window")"
  read -r x y < <(python3 -c "
w, h = $WIDTH, $HEIGHT
s = min(w / 1080, h / 1920)
print(round((w - 1080 * s) / 2 + 540 * s), round((h - 1920 * s) / 2 + 900 * s))")
  xdotool mousemove --window "$window" "$x" "$y"
  sleep 0.2
  xdotool click 1
}

start_game
xdotool windowfocus --sync "$window" 2>/dev/null || true

click_sound_button
wait_for "event: press SoundButton" 1
wait_for "event: sound beep" 1
wait_for "TestScene: sound button clicked 1" 1

# A click on empty canvas reaches nothing and plays nothing.
eval "$(xdotool getwindowgeometry --shell "$window")"
xdotool mousemove --window "$window" 20 20 click 1
wait_for "event: release (nothing)" 1
click_sound_button
wait_for "TestScene: sound button clicked 2" 1
[ "$(grep -c "event: sound beep" "$work/log")" -eq 2 ] || fail "expected exactly two beeps"

# Resized to a landscape shape the canvas is letterboxed, and the button is still hit where it is drawn.
xdotool windowsize "$window" 700 500
for _ in $(seq 50); do
  eval "$(xdotool getwindowgeometry --shell "$window")"
  [ "$WIDTH" = 700 ] && [ "$HEIGHT" = 500 ] && break
  sleep 0.1
done
[ "$WIDTH" = 700 ] || fail "the window did not resize"
sleep 0.3
click_sound_button
wait_for "TestScene: sound button clicked 3" 1

xdotool key Escape
wait_for "TestScene: back pressed 1" 1
xdotool key XF86Back
wait_for "TestScene: back pressed 2" 1

xdotool key ctrl+q
rc=0
wait "$app_pid" || rc=$?
app_pid=""
[ "$rc" -eq 0 ] || fail "the game exited with $rc after Ctrl+Q"
grep -q "event: quit" "$work/log" || fail "Ctrl+Q did not quit through the event loop"
# Quitting saves the preferences into the user's folder, which held nothing before.
[ -n "$(ls -A "$work/data/quadrillo" 2>/dev/null)" ] || fail "no preferences file saved on quit"

# Ended from outside: SIGTERM arrives as a quit and the game exits cleanly.
start_game
kill -TERM "$app_pid"
rc=0
wait "$app_pid" || rc=$?
app_pid=""
[ "$rc" -eq 0 ] || fail "the game exited with $rc after SIGTERM"
grep -q "event: quit" "$work/log" || fail "SIGTERM did not quit through the event loop"

echo "window: click, back keys and quit all reached the game"
