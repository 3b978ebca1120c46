#!/usr/bin/env bash
# The game in a real window on a virtual display, driven by names from its event log as a person
# would: xdotool clicks the test scene's sound button, an empty spot, the button again after the
# window turns landscape, presses Escape and XF86Back (the Android back key), goes full screen
# with F11 and closes the window with Ctrl+Q; a second run is ended by SIGTERM.
# Usage: window.sh path/to/quadrillo
set -euo pipefail
LW_BIN="$(realpath "$1")"
. "$(cd "$(dirname "$0")" && pwd)/lib_window.sh"
lw_init

lw_start --scene TestScene
lw_wait "event: scene TestScene"
lw_wait "event: click SoundButton PlaySound "
# The button is listed in window pixels: 540x960 shows 19.2 world units of height, 50 pixels each,
# and the 5 x 1.6 button sits at (0, 0.6).
[ "$(lw_rect SoundButton)" = "145 410 250 80" ] || lw_fail "SoundButton listed at $(lw_rect SoundButton)"

lw_click SoundButton
lw_wait "event: press SoundButton"
lw_wait "event: sound beep on SoundButton"
lw_wait "TestScene: sound button clicked 1"

# A click on an empty spot reaches nothing and plays nothing.
lw_click_at 20 20
lw_wait "event: release (nothing)"
lw_click SoundButton
lw_wait "TestScene: sound button clicked 2"
[ "$(lw_count "event: sound beep")" -eq 2 ] || lw_fail "expected exactly two beeps"

# Landscape: the whole window is the screen; the button is listed and hit where it is drawn.
lw_resize 700 500
[ "$(lw_rect SoundButton)" = "285 214 130 42" ] || lw_fail "after the resize SoundButton is at $(lw_rect SoundButton)"
lw_click SoundButton
lw_wait "TestScene: sound button clicked 3"

lw_key Escape
lw_wait "TestScene: back pressed 1"
lw_key XF86Back
lw_wait "TestScene: back pressed 2"

# F11: desktop full screen lays the screen out for the whole display. (The virtual display has
# no window manager to really move the window, so nothing is clicked there.)
lw_key F11
lw_wait "event: screen 720x1280"

lw_stop
# Quitting saves the preferences into the user's folder, which held nothing before.
[ -n "$(ls -A "$LW_WORK/data/quadrillo" 2>/dev/null)" ] || lw_fail "no preferences file saved on quit"

# Ended from outside: SIGTERM arrives as a quit and the game exits cleanly.
lw_start --scene TestScene
kill -TERM "$LW_APP"
rc=0
wait "$LW_APP" || rc=$?
LW_APP=""
[ "$rc" -eq 0 ] || lw_fail "the game exited with $rc after SIGTERM"
grep -q "event: quit" "$LW_LOG" || lw_fail "SIGTERM did not quit through the event loop"

echo "window: clicks by name, resize, full screen, back keys and quit all reached the game"
