#!/usr/bin/env bash
# Drives the game's real window on a virtual display by the names in its event log. Source it:
#
#   . tests/system/lib_window.sh
#   lw_init                      # work folder, Xvfb, clean-up on exit (skips the test without Xvfb)
#   lw_start --scene HomeScreen  # the game with --log-events; returns once the first frame is drawn
#   lw_wait "event: scene GamePlay"
#   lw_click playBtn             # the centre of "click playBtn ..." in the latest list of clickables
#   lw_key Escape
#   lw_stop                      # Ctrl+Q, and the exit code must be 0
#
# The game's log is "$LW_LOG"; lw_fail prints it. Clickables are listed only once the scene takes
# clicks, so a click by name never lands on a screen the player has not seen.

LW_WORK=""
LW_LOG=""
LW_XVFB=""
LW_APP=""
LW_WINDOW=""
LW_BIN="${LW_BIN:-}"

lw_cleanup() {
  [ -n "$LW_APP" ] && kill "$LW_APP" 2>/dev/null || true
  [ -n "$LW_XVFB" ] && kill "$LW_XVFB" 2>/dev/null || true
  wait 2>/dev/null || true
  [ -n "$LW_WORK" ] && rm -rf "$LW_WORK"
}

lw_fail() {
  echo "FAIL: $*"
  echo "--- game log:"
  cat "$LW_LOG" 2>/dev/null || true
  exit 1
}

# lw_init [SCREEN]: the virtual display (default 720x1280x24).
lw_init() {
  if ! command -v Xvfb >/dev/null; then
    echo "skipped: Xvfb is not installed"
    exit 0
  fi
  command -v xdotool >/dev/null || { echo "FAIL: xdotool is not installed"; exit 1; }
  [ -n "$LW_BIN" ] || { echo "FAIL: set LW_BIN to the game binary"; exit 1; }
  LW_WORK="$(mktemp -d)"
  LW_LOG="$LW_WORK/log"
  trap lw_cleanup EXIT
  # Xvfb picks a free display number itself and writes it to fd 3.
  Xvfb -displayfd 3 -screen 0 "${1:-720x1280x24}" -nolisten tcp 3>"$LW_WORK/display" 2>"$LW_WORK/xvfb.log" &
  LW_XVFB=$!
  for _ in $(seq 100); do
    [ -s "$LW_WORK/display" ] && break
    sleep 0.1
  done
  [ -s "$LW_WORK/display" ] || { cat "$LW_WORK/xvfb.log"; echo "FAIL: Xvfb did not start"; exit 1; }
  export DISPLAY=":$(head -n1 "$LW_WORK/display")"
  export SDL_AUDIODRIVER=dummy XDG_DATA_HOME="$LW_WORK/data" XDG_CONFIG_HOME="$LW_WORK/config" HOME="$LW_WORK"
  # In a sanitizer build: SDL keeps its session-bus connection (libdbus) to the end on purpose,
  # which the leak checker would report at exit.
  export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
}

# lw_wait PATTERN [COUNT] [SECONDS]: until the log has COUNT lines (default 1) matching PATTERN.
lw_wait() {
  local tries=$(( ${3:-20} * 10 ))
  for _ in $(seq "$tries"); do
    [ "$(grep -c -- "$1" "$LW_LOG" 2>/dev/null || true)" -ge "${2:-1}" ] && return 0
    sleep 0.1
  done
  lw_fail "no '$1' (x${2:-1}) in the log"
}

# lw_count PATTERN: how many log lines match.
lw_count() {
  grep -c -- "$1" "$LW_LOG" 2>/dev/null || true
}

# lw_start ARGS...: the game in a 540x960 window unless ARGS say otherwise.
lw_start() {
  : >"$LW_LOG"
  timeout 120 "$LW_BIN" play --log-events --size 540x960 "$@" >"$LW_LOG" 2>&1 &
  LW_APP=$!
  LW_WINDOW="$(timeout 15 xdotool search --sync --onlyvisible --name '^Quadrillo$' | head -n1)" ||
    lw_fail "no window appeared"
  [ -n "$LW_WINDOW" ] || lw_fail "no window appeared"
  lw_wait "event: first frame drawn"
  xdotool windowfocus --sync "$LW_WINDOW" 2>/dev/null || true
}

# lw_rect NAME: "X Y W H" of NAME in the latest list of clickables; nothing when it is not there.
lw_rect() {
  awk -v name="$1" '
    /event: clickables$/ { found = "" }
    $0 ~ "event: click " name " " { n = split($0, f, " "); found = f[n - 3] " " f[n - 2] " " f[n - 1] " " f[n] }
    END { if (found != "") print found }' "$LW_LOG"
}

# lw_click NAME [SECONDS]: waits until NAME can be clicked, then clicks its centre.
lw_click() {
  local rect="" tries=$(( ${2:-20} * 10 ))
  for _ in $(seq "$tries"); do
    rect="$(lw_rect "$1")"
    [ -n "$rect" ] && break
    sleep 0.1
  done
  [ -n "$rect" ] || lw_fail "'$1' is not in the list of clickables"
  local x y w h
  read -r x y w h <<<"$rect"
  lw_click_at $((x + w / 2)) $((y + h / 2))
}

# lw_click_at X Y: a click at window pixels.
lw_click_at() {
  xdotool mousemove --window "$LW_WINDOW" "$1" "$2"
  sleep 0.1
  xdotool click 1
}

# lw_key KEY: a key press, as xdotool names it (Escape, XF86Back, F11, ctrl+q).
lw_key() {
  xdotool key "$1"
}

# lw_resize W H: resizes the window and waits until the game has laid the screen out anew.
lw_resize() {
  xdotool windowsize "$LW_WINDOW" "$1" "$2"
  lw_wait "event: screen $1x$2"
}

# lw_stop: Ctrl+Q; the game must quit through its event loop with exit code 0.
lw_stop() {
  lw_key ctrl+q
  local rc=0
  wait "$LW_APP" || rc=$?
  LW_APP=""
  [ "$rc" -eq 0 ] || lw_fail "the game exited with $rc after Ctrl+Q"
  grep -q "event: quit" "$LW_LOG" || lw_fail "Ctrl+Q did not quit through the event loop"
}

# lw_names: the names in the latest list of clickables, one a line.
lw_names() {
  awk '/^event: clickables$/ { n = 0 } /^event: click / { list[++n] = $3 } END { for (i = 1; i <= n; i++) print list[i] }' "$LW_LOG"
}

# lw_expect PATTERN [SECONDS] -- COMMAND...: runs COMMAND and waits for one more line matching
# PATTERN than the log had before it, so an earlier line of the same kind never counts.
lw_expect() {
  local pattern="$1" seconds=20
  shift
  if [ "$1" != "--" ]; then
    seconds="$1"
    shift
  fi
  shift
  local before
  before="$(lw_count "$pattern")"
  "$@"
  lw_wait "$pattern" $((before + 1)) "$seconds"
}

# lw_play PATTERN [COUNT] [SECONDS]: plays the person's seats as a player would until the log has
# COUNT lines matching PATTERN: whenever a new list of clickables comes, clicks "Dice" when it is
# listed, else the first listed piece; an ad that stands in the way is closed. A click that
# changes nothing on the screen fails the test.
lw_play() {
  local pattern="$1" count="${2:-1}" seconds="${3:-60}"
  local deadline=$((SECONDS + seconds)) seen=-1 lists names name rect x y w h
  while [ "$(lw_count "$pattern")" -lt "$count" ]; do
    [ "$SECONDS" -lt "$deadline" ] || lw_fail "no '$pattern' (x$count) within $seconds s of play"
    kill -0 "$LW_APP" 2>/dev/null || lw_fail "the game ended during play"
    lists="$(lw_count '^event: clickables$')"
    if [ "$lists" != "$seen" ]; then
      names="$(lw_names)"
      name="$(grep -m1 -x -e HouseAdClose <<<"$names" || grep -m1 -x -e Dice <<<"$names" ||
        grep -m1 -e '_Piece_[0-9]*$' <<<"$names" || true)"
      rect="$(lw_rect "$name")"
      if [ -n "$name" ] && [ -n "$rect" ]; then
        read -r x y w h <<<"$rect"
        xdotool mousemove --window "$LW_WINDOW" $((x + w / 2)) $((y + h / 2)) click 1
        seen="$lists"
        for _ in $(seq 50); do
          [ "$(lw_count '^event: clickables$')" -gt "$lists" ] && break
          sleep 0.1
        done
        [ "$(lw_count '^event: clickables$')" -gt "$lists" ] ||
          lw_fail "the click on $name at $x $y $w $h changed nothing on the screen within 5 s"
        continue
      fi
    fi
    sleep 0.05
  done
}

# lw_tap NAME [SECONDS]: lw_click, and the press must reach NAME. A screen laid out anew between
# the list and the click (a banner ad coming in) moves NAME: then it is clicked again where the
# newer list has it.
lw_tap() {
  local before
  for _ in 1 2 3; do
    before="$(lw_count '^event: press ')"
    lw_click "$1" "${2:-20}"
    for _ in $(seq 50); do
      [ "$(lw_count '^event: press ')" -gt "$before" ] && break
      sleep 0.1
    done
    [ "$(grep '^event: press ' "$LW_LOG" | tail -n1)" = "event: press $1" ] && return 0
    sleep 0.3
  done
  lw_fail "three clicks on $1 did not reach it"
}

# lw_answer_ads: once the first screen takes clicks, answers the ad consent question (yes) and
# waits out a splash ad, when they stand there. Both need the network, so a machine may show neither.
lw_answer_ads() {
  local names=""
  for _ in $(seq 100); do
    names="$(lw_names)"
    [ -n "$names" ] && break
    sleep 0.1
  done
  if grep -qx ConsentAgree <<<"$names"; then lw_expect "event: hidden GDPRConsentPanel" -- lw_tap ConsentAgree; fi
  for _ in $(seq 100); do  # a splash leaves by itself within seconds
    lw_names | grep -qx HouseAdClose || return 0
    sleep 0.1
  done
  lw_fail "the splash ad did not leave"
}

# lw_resize_any W H: lw_resize where a banner ad may take a band of the height: waits for the next
# "event: screen Wx..." line.
lw_resize_any() {
  local before
  before="$(lw_count "^event: screen $1x")"
  xdotool windowsize "$LW_WINDOW" "$1" "$2"
  lw_wait "^event: screen $1x" $((before + 1))
}
