#!/usr/bin/env bash
# Memory and idle CPU of the running game, and the peak memory of a long headless simulation.
#
# The window: `quadrillo play --log-events` on a virtual display (tests/system/lib_window.sh),
# idle on the home screen for 10 s, then home -> "QuickAI2pGame" into a match, a few throws of the
# die (and a piece picked whenever a choice is offered), 10 s idle while the match waits for the
# person's throw, and the peak resident size (VmHWM) read before quitting.
# The simulation: `quadrillo simulate --mode Quick4 --matches 20` under /usr/bin/time -v.
#
# Usage: bench/peak_memory.sh path/to/quadrillo [THROWS]   (needs Xvfb, xdotool, /usr/bin/time)
# Prints key=value lines: sizes in KiB, CPU as a percentage of one core.
set -euo pipefail
LW_BIN="$(realpath "$1")"
[ -x "$LW_BIN" ] || { echo "FAIL: $1 is not the game binary"; exit 1; }
THROWS="${2:-5}"
IDLE_SECONDS=10
. "$(cd "$(dirname "$0")/.." && pwd)/tests/system/lib_window.sh"
lw_init

# The game itself: lw_start's job is the `timeout` wrapped around it.
game_pid() {
  local child
  child="$(cat /proc/"$LW_APP"/task/*/children 2>/dev/null | awk '{print $1}')"
  [ -n "$child" ] || lw_fail "cannot find the game's process under $LW_APP"
  echo "$child"
}

# cpu_ticks PID: user + system time so far, in clock ticks.
cpu_ticks() {
  # The command name (field 2) is in parentheses and may hold spaces: count from after it.
  sed 's/^.*) //' /proc/"$1"/stat | awk '{print $12 + $13}'
}

# idle_cpu PID: percent of one core used over IDLE_SECONDS.
idle_cpu() {
  local before after hz
  hz="$(getconf CLK_TCK)"
  before="$(cpu_ticks "$1")"
  sleep "$IDLE_SECONDS"
  after="$(cpu_ticks "$1")"
  awk -v t=$((after - before)) -v hz="$hz" -v s="$IDLE_SECONDS" 'BEGIN { printf "%.1f\n", 100 * t / hz / s }'
}

# The names in the latest list of clickables.
latest_clickables() {
  awk '/event: clickables$/ { n = 0; delete names } /event: click / { names[++n] = $3 }
       END { for (i = 1; i <= n; ++i) print names[i] }' "$LW_LOG"
}

# wait_for_new_list COUNT: until more than COUNT lists of clickables have been written.
wait_for_new_list() {
  for _ in $(seq 200); do
    [ "$(lw_count "event: clickables$")" -gt "$1" ] && return 0
    sleep 0.1
  done
  lw_fail "no new list of clickables after a click"
}

lw_start
pid="$(game_pid)"
# Idle once the home screen takes clicks and its opening has settled; a first start asks about
# ads first (declined).
for _ in $(seq 100); do
  names="$(latest_clickables)"
  grep -qx playBtn <<<"$names" && break
  if grep -qx ConsentDecline <<<"$names"; then
    lists="$(lw_count "event: clickables$")"
    lw_click ConsentDecline
    wait_for_new_list "$lists"
  fi
  sleep 0.1
done
sleep 1
echo "idle_cpu_home_percent=$(idle_cpu "$pid")"

lw_click playBtn
lw_wait "event: scene GameSelection"
lw_click QuickAI2pGame
lw_wait "event: scene GamePlay"

# until_die_listed: plays on until the person's throw is due; whenever the person has to pick
# a piece, the first one offered is clicked.
until_die_listed() {
  local names lists piece
  for _ in $(seq 600); do
    names="$(latest_clickables)"
    grep -qx Dice <<<"$names" && return 0
    # A house ad before the match is closed.
    piece="$(grep -x HouseAdClose <<<"$names" || true)"
    [ -n "$piece" ] || piece="$(grep -vxE 'Dice|back|settingBtn|TransitionOverlay|HouseAd.*' <<<"$names" | head -n1 || true)"
    if [ -n "$piece" ]; then
      lists="$(lw_count "event: clickables$")"
      lw_click "$piece"
      wait_for_new_list "$lists"
    else
      sleep 0.1
    fi
  done
  lw_fail "the die never became clickable"
}

for _ in $(seq "$THROWS"); do
  until_die_listed
  lists="$(lw_count "event: clickables$")"
  lw_click Dice
  wait_for_new_list "$lists"
done
echo "throws=$THROWS"

# The match now waits for the person's throw.
until_die_listed
sleep 1
echo "idle_cpu_match_waiting_percent=$(idle_cpu "$pid")"

echo "play_peak_kib=$(awk '/^VmHWM:/ {print $2}' /proc/"$pid"/status)"
echo "play_rss_now_kib=$(awk '/^VmRSS:/ {print $2}' /proc/"$pid"/status)"
lw_stop

sim_log="$LW_WORK/simulate.time"
/usr/bin/time -v -o "$sim_log" "$LW_BIN" simulate --mode Quick4 --matches 20 --seed 1 >/dev/null
echo "simulate_peak_kib=$(awk -F': ' '/Maximum resident set size/ {print $2}' "$sim_log")"
