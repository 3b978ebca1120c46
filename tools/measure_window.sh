#!/usr/bin/env bash
# The window's start-up, memory and idle CPU on a virtual display, one line each:
#   first_frame_ms      from exec to the event log's "first frame drawn" (median of RUNS starts)
#   peak_memory_mib     the game's peak resident size over bench/peak_memory.sh's session
#   idle_cpu_home       percent of one core, idle on the home screen
#   idle_cpu_match      percent of one core, a match waiting for the person's throw
# The renderer is the game's own choice (SDL's software renderer where the only OpenGL is a
# software rasteriser, as under Xvfb); set SDL_RENDER_DRIVER to measure another.
#
# Usage: tools/measure_window.sh path/to/quadrillo [RUNS]   (needs Xvfb, xdotool, python3)
set -euo pipefail
BIN="$(realpath "$1")"
RUNS="${2:-7}"
HERE="$(cd "$(dirname "$0")/.." && pwd)"
LW_BIN="$BIN"
. "$HERE/tests/system/lib_window.sh"
lw_init

# One start: the time from just before exec to the first-frame line, then a quit signal.
first_frame_ms() {
  python3 - "$BIN" <<'PY'
import subprocess, sys, time, signal
start = time.monotonic()
p = subprocess.Popen([sys.argv[1], "play", "--log-events", "--size", "540x960"],
                     stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
ms = None
renderer = "?"
for line in p.stderr:
    if "event: window open:" in line:
        renderer = line.split("renderer ", 1)[-1].split()[0]
    if "event: first frame drawn" in line:
        ms = (time.monotonic() - start) * 1000
        break
p.send_signal(signal.SIGTERM)
p.wait(timeout=20)
print(("%.1f" % ms if ms is not None else "nan") + " " + renderer)
PY
}

times=()
renderer=""
for _ in $(seq "$RUNS"); do
  read -r ms renderer <<<"$(first_frame_ms)"
  times+=("$ms")
done
echo "first_frame_ms=$(printf '%s\n' "${times[@]}" | sort -g | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}') (runs: ${times[*]})"

report="$("$HERE/bench/peak_memory.sh" "$BIN")"
kib() { sed -n "s/^$1=//p" <<<"$report"; }
echo "peak_memory_mib=$(awk -v k="$(kib play_peak_kib)" 'BEGIN { printf "%.1f", k / 1024 }') (renderer: $renderer)"
echo "idle_cpu_home_percent=$(kib idle_cpu_home_percent)"
echo "idle_cpu_match_waiting_percent=$(kib idle_cpu_match_waiting_percent)"
