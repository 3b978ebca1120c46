#!/usr/bin/env bash
# The screens in a real window, walked through by name as a player would:
# 1. home: the settings and both switches, the exit question and "no"; a quick game against the
#    computer for a few turns; the match's settings, its exit question by the back key and by the
#    Back button, and "yes" back to the choice of a game;
# 2. whole matches on a faster clock to the podium: a low rating leads to the feedback mail and is
#    asked again after the next victory, a high one to the store page; "Play again", then "Choose
#    a game";
# 3. a landscape window from home into a match, turned portrait and back between throws.
# Each run fails on a log line about an unknown operation or a sanitizer report.
# Usage: screens.sh path/to/quadrillo
set -euo pipefail
LW_BIN="$(realpath "$1")"
. "$(cd "$(dirname "$0")" && pwd)/lib_window.sh"

# The tests' clock option: a whole number 1..100, kept out of the help; a bad value is a usage
# error before any window opens.
for bad in 0 101 1.5 -3 x ""; do
  rc=0
  "$LW_BIN" play --time-scale "$bad" >/dev/null 2>&1 || rc=$?
  [ "$rc" -eq 2 ] || { echo "FAIL: --time-scale '$bad' exited with $rc, not 2"; exit 1; }
done
if "$LW_BIN" play --help | grep -q -- --time-scale; then
  echo "FAIL: the help lists --time-scale"
  exit 1
fi

lw_init 1280x1280x24
# Addresses go to a stand-in for the desktop's opener, which notes them.
mkdir -p "$LW_WORK/bin"
printf '#!/bin/sh\necho "$1" >>"%s/opened"\n' "$LW_WORK" >"$LW_WORK/bin/xdg-open"
chmod +x "$LW_WORK/bin/xdg-open"
export PATH="$LW_WORK/bin:$PATH"
SEED=3

# The log of a run must have no unknown operation and no sanitizer report.
lw_check_log() {
  for bad in "has no operation" "unknown operation" "runtime error" "AddressSanitizer"; do
    if grep -q -- "$bad" "$LW_LOG"; then lw_fail "the log says '$bad'"; fi
  done
}

# toggle NAME PREF VALUE CLICKS: the switch writes PREF=VALUE, with the button's click (yes) or
# silently (no).
toggle() {
  local from
  from=$(($(wc -l <"$LW_LOG") + 1))
  lw_expect "event: pref $2=$3\$" -- lw_tap "$1"
  sleep 0.3
  local clicks
  clicks="$(tail -n +"$from" "$LW_LOG" | grep -c "event: sound click" || true)"
  if [ "$4" = yes ] && [ "$clicks" -ne 1 ]; then lw_fail "$1 to $3 played $clicks clicks, not one"; fi
  if [ "$4" = no ] && [ "$clicks" -ne 0 ]; then lw_fail "$1 to $3 played a click with the effects off"; fi
}

# --- 1. Home, settings, the exit question, a few turns, and out of the match by "yes".
lw_start --seed "$SEED"
lw_wait "event: scene HomeScreen"
lw_answer_ads
lw_expect "event: shown SettingPanel" -- lw_tap settingClicked
toggle SfxClicked SfxPref Off yes  # the click still sounds: it follows the old setting
toggle SfxClicked SfxPref On no
toggle MusicClicked MusicPref Off yes
toggle MusicClicked MusicPref On yes
lw_expect "event: hidden SettingPanel" -- lw_tap cancelClicked
lw_expect "event: shown ExitPopUp" -- lw_key Escape
lw_expect "event: hidden ExitPopUp" -- lw_tap onNoClick
lw_expect "event: scene GameSelection" -- lw_tap playBtn
lw_expect "event: scene GamePlay" -- lw_tap QuickAI2pGame
# Throws until the person first chooses a piece, then the next throw.
lw_play "event: press .*_Piece_" 1 60
lw_play "event: press Dice" $(($(lw_count "event: press Dice") + 1)) 60

lw_expect "event: shown SettingPanel" -- lw_tap settingBtn
lw_expect "event: hidden SettingPanel" -- lw_tap cancelBtn
lw_expect "event: shown ExitPopUp" -- lw_key Escape
lw_expect "event: hidden ExitPopUp" -- lw_tap noBtn
lw_expect "event: shown ExitPopUp" -- lw_tap back
lw_expect "event: scene GameSelection" -- lw_tap yesBtn
lw_stop
lw_check_log

# --- 2. Whole matches to the podium on a clock 50 times faster.
# rate STARS ADDRESS: the rating pop-up, STARS stars and submit open ADDRESS; the pop-up goes.
rate() {
  lw_wait "event: shown RateUsPopUp" 1 10
  [ -z "$(lw_rect RateUs)" ] || lw_fail "RateUs can be clicked before a star is chosen"
  lw_tap "Star_$1"
  lw_expect "event: open $2" -- lw_tap RateUs
  lw_wait "event: hidden RateUsPopUp" 1 5
}

lw_start --seed "$SEED" --time-scale 50
lw_answer_ads
lw_expect "event: scene GameSelection" -- lw_tap playBtn
lw_expect "event: scene GamePlay" -- lw_tap QuickAI2pGame
lw_play "event: scene VictoryScreen" 1 60
rate 2 "mailto:feedback@quadrillo.com?subject="
lw_expect "event: scene GamePlay" -- lw_tap ReplayGame
lw_play "event: scene VictoryScreen" 2 60
# Asked again: fewer than three stars did not count as rated.
rate 4 "market://details?id=com.quadrillo.ludo"
lw_expect "event: scene GameSelection" -- lw_tap ReturnHome
lw_stop
lw_check_log
grep -q "^appstream://com.quadrillo.ludo$" "$LW_WORK/opened" ||
  lw_fail "the store page did not reach the desktop's opener as appstream://com.quadrillo.ludo"

# --- 3. Landscape: home into a match; the window turns portrait and back between throws.
lw_start --seed "$SEED" --size 960x540 --time-scale 5
lw_wait "event: screen 960x540"
lw_answer_ads
lw_expect "event: shown SettingPanel" -- lw_tap settingClicked
lw_expect "event: hidden SettingPanel" -- lw_tap cancelClicked
lw_expect "event: scene GameSelection" -- lw_tap playBtn
lw_expect "event: scene GamePlay" -- lw_tap QuickAI2pGame
lw_play "event: press Dice" 1 30
for size in "540 960" "960 540"; do
  lw_resize_any $size
  lw_play "event: press Dice" $(($(lw_count "event: press Dice") + 1)) 30
done
lw_stop
lw_check_log

echo "screens: home, settings, the exit question, matches to the podium, rating and replay, landscape and resize: ok"
