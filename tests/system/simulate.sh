#!/usr/bin/env bash
# `quadrillo simulate` from the command line: every mode plays 200 matches to the end with the
# board checked, prints its summary table, and a seed replays the same trace.
# Usage: simulate.sh path/to/quadrillo
set -euo pipefail
bin="${1:?usage: simulate.sh path/to/quadrillo}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# A frame of 1 s: the events of a match do not depend on the frame time, only their times do,
# and the sanitizer build stays within its time.
# A sanitizer build plays about thirty times slower: it plays 20 matches per mode instead.
default_matches=200
if ldd "$bin" 2>/dev/null | grep -q libasan; then default_matches=20; fi
matches="${QUAD_SIM_MATCHES:-$default_matches}"
fail=0
run_mode() {  # name, then the arguments
  local name="$1"
  shift
  local out="$work/$name.out"
  local code=0
  "$bin" simulate "$@" --jobs 1 --matches "$matches" --seed 7 --frame-time 1 --check-invariants >"$out" 2>"$work/$name.err" || code=$?
  if [ "$code" -ne 0 ]; then
    echo "FAIL $name: exit code $code"
    cat "$work/$name.err"
    return 1
  fi
  for row in "matches      $matches" "1st home " "(the winners)" "winningTeam " "throws" "captures" "matches/s"; do
    if ! grep -q -- "$row" "$out"; then
      echo "FAIL $name: no '$row' in the summary"
      cat "$out"
      return 1
    fi
  done
  echo "ok $name: $(grep 'matches/s' "$out" | tr -s ' ')"
}

pids=()
names=()
for entry in "2Player:--mode 2Player" "2PlayerComputer:--mode 2Player --computer" "Quick2:--mode Quick2" \
            "Quick3:--mode Quick3" "Quick4:--mode Quick4" "QuickAI2p:--mode QuickAI2p" "QuickAI:--mode QuickAI"; do
  name="${entry%%:*}"
  # shellcheck disable=SC2086
  run_mode "$name" ${entry#*:} >"$work/$name.log" 2>&1 &
  pids+=("$!")
  names+=("$name")
done
for i in "${!pids[@]}"; do
  wait "${pids[$i]}" || fail=1
  cat "$work/${names[$i]}.log"
done

# The same seed twice gives the same trace, byte for byte.
"$bin" simulate --mode QuickAI --matches 3 --seed 11 --trace "$work/a.jsonl" >/dev/null
"$bin" simulate --mode QuickAI --matches 3 --seed 11 --trace "$work/b.jsonl" >/dev/null
if cmp -s "$work/a.jsonl" "$work/b.jsonl" && [ -s "$work/a.jsonl" ]; then
  echo "ok same seed, same trace ($(wc -l <"$work/a.jsonl") lines)"
else
  echo "FAIL the same seed gave different traces"
  fail=1
fi

# Matches shared among processes: the same trace and table (wall time aside) whatever the count.
for jobs in 1 3; do
  "$bin" simulate --mode Quick4 --matches 7 --seed 5 --frame-time 1 --jobs "$jobs" --trace "$work/j$jobs.jsonl" |
    grep -v -e 'wall time' -e 'matches/s' >"$work/j$jobs.txt"
done
if cmp -s "$work/j1.jsonl" "$work/j3.jsonl" && cmp -s "$work/j1.txt" "$work/j3.txt" && [ -s "$work/j1.jsonl" ]; then
  echo "ok --jobs 1 and --jobs 3 give the same trace and table"
else
  echo "FAIL --jobs 3 differs from --jobs 1"
  diff "$work/j1.txt" "$work/j3.txt" || true
  fail=1
fi

# Bad arguments: one line on stderr, exit code 2.
set +e
"$bin" simulate --mode Quick9 >/dev/null 2>"$work/bad.err"
code=$?
set -e
if [ "$code" -eq 2 ] && [ "$(wc -l <"$work/bad.err")" -eq 1 ]; then
  echo "ok bad mode: exit 2, $(cat "$work/bad.err")"
else
  echo "FAIL bad mode: exit $code"
  cat "$work/bad.err"
  fail=1
fi

[ "$fail" -eq 0 ] || exit 1
echo "simulate: all modes passed"
