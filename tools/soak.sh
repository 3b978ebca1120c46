#!/usr/bin/env bash
# Soak test: plays whole matches of every mode set-up with the board checked after every frame,
# under the address and undefined-behaviour sanitizers, for a given number of minutes, on several
# cores at once. Prints one table: matches per set-up, the seeds used, failures, and a command
# that replays each failure.
#
#   tools/soak.sh [--minutes M] [--jobs N] [--matches K] [--frame-time T] [--binary PATH]
#
# Defaults: 10 minutes, one job per core, 20 matches per run, frame time 1/60, the sanitizer
# build's binary (built first when missing). A run fails when it exits with an error, a sanitizer
# reports anything, or it does not end within its own time limit.
set -euo pipefail
cd "$(dirname "$0")/.."

minutes=10
jobs="$(nproc)"
matches=20
frame_time="1/60"
binary=""
while (($#)); do
  case "$1" in
    --minutes) minutes="$2"; shift 2 ;;
    --jobs) jobs="$2"; shift 2 ;;
    --matches) matches="$2"; shift 2 ;;
    --frame-time) frame_time="$2"; shift 2 ;;
    --binary) binary="$2"; shift 2 ;;
    -h | --help) sed -n '2,12p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "soak.sh: unknown argument '$1'; see 'tools/soak.sh --help'" >&2; exit 2 ;;
  esac
done
[[ "$minutes" =~ ^[0-9]+$ && "$jobs" =~ ^[1-9][0-9]*$ && "$matches" =~ ^[1-9][0-9]*$ ]] || {
  echo "soak.sh: --minutes, --jobs and --matches need whole numbers" >&2
  exit 2
}

if [ -z "$binary" ]; then
  binary=build-sanitize/quadrillo
  if [ ! -x "$binary" ]; then
    cmake --preset sanitize >/dev/null
    cmake --build --preset sanitize -j"$jobs" --target quadrillo
  fi
fi
[ -x "$binary" ] || { echo "soak.sh: no binary at '$binary'" >&2; exit 2; }

# Every way a match can be set up: each mode, and 2Player with and without its computer seats.
setups=("2Player" "2Player --computer" "Quick2" "Quick3" "Quick4" "QuickAI2p" "QuickAI")
# Seeds differ between soaks and never repeat within one.
base_seed=$(( $(date +%s) * 1000 ))
work="$(mktemp -d "${TMPDIR:-/tmp}/quadrillo-soak-XXXXXX")"
trap 'rm -rf "$work"' EXIT
# A copy of its own, so that a rebuild during the soak does not change what runs.
cp "$binary" "$work/quadrillo"
replay_binary="$binary"
binary="$work/quadrillo"
deadline=$(( $(date +%s) + minutes * 60 ))
# A run of K matches that takes longer than this is taken to hang.
run_limit=$(( 120 + matches * 60 ))

export ASAN_OPTIONS="halt_on_error=1:detect_leaks=1:abort_on_error=0"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"

worker() {
  local j="$1" r=0
  while (( $(date +%s) < deadline )); do
    local g=$(( r * jobs + j ))
    local setup="${setups[$(( g % ${#setups[@]} ))]}"
    local seed=$(( base_seed + g ))
    local err="$work/err.$g" out="$work/out.$g" code=0
    # shellcheck disable=SC2086  # the set-up is a mode and maybe a flag
    timeout --kill-after=10 "$run_limit" "$binary" simulate --mode $setup --matches "$matches" \
      --seed "$seed" --frame-time "$frame_time" --check-invariants >"$out" 2>"$err" || code=$?
    local won
    won="$(sed -n 's/^  matches *\([0-9]*\).*/\1/p' "$out" | head -n1)"
    local why=""
    if grep -q -e "ERROR: AddressSanitizer" -e "ERROR: LeakSanitizer" -e "runtime error:" "$err"; then
      why="sanitizer: $(grep -m1 -e "ERROR: " -e "runtime error:" "$err" | cut -c1-100)"
    elif ((code == 124 || code == 137)); then
      why="hang: no end within ${run_limit} s"
    elif ((code != 0)); then
      why="exit $code: $(grep -m1 "quadrillo simulate:" "$err" | cut -c1-100)"
    fi
    printf '%s\t%s\t%s\t%s\n' "$setup" "$seed" "${won:-0}" "$why" >>"$work/results.$j"
    if [ -n "$why" ]; then cp "$err" "$work/failure.$g.log"; fi
    rm -f "$err" "$out"
    r=$((r + 1))
  done
}

echo "soak: ${#setups[@]} set-ups, $jobs jobs, $minutes min, $matches matches a run, frame time $frame_time, $replay_binary" >&2
for ((j = 0; j < jobs; j++)); do worker "$j" & done
wait

cat "$work"/results.* 2>/dev/null | sort -t$'\t' -k1,1 -k2,2n >"$work/all" || true
printf '\n%-20s %6s %8s %-36s %8s\n' "set-up" "runs" "matches" "seeds" "failures"
failures=0
for setup in "${setups[@]}"; do
  awk -F'\t' -v s="$setup" '
    $1 == s { runs++; won += $3; if ($4 != "") bad++
              if (lo == "" || $2 < lo) lo = $2; if ($2 > hi) hi = $2 }
    END { seeds = runs ? lo ".." hi " (" runs ")" : "-"
          printf "%-20s %6d %8d %-36s %8d\n", s, runs, won, seeds, bad }' "$work/all"
done
total="$(awk -F'\t' '{ won += $3; runs++ } END { printf "%d matches in %d runs", won, runs }' "$work/all")"
echo "total: $total"
while IFS=$'\t' read -r setup seed won why; do
  [ -n "$why" ] || continue
  failures=$((failures + 1))
  echo "FAIL $setup seed $seed: $why"
  echo "  replay: $replay_binary simulate --mode $setup --matches $matches --seed $seed --frame-time $frame_time --check-invariants"
done <"$work/all"
((failures == 0))
