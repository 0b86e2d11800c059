#!/usr/bin/env bash
# Starts the window many times, each as the first client of a fresh xvfb-run server, which resets
# when its last client leaves: no start may depend on when that happens.
# usage: start_race.sh MORVENTA CLOSE_WINDOW; MORVENTA_STARTS sets the count (20).
set -u
program=$1
closer=$2
starts=${MORVENTA_STARTS:-20}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failed=0
for ((run = 1; run <= starts; run++)); do
  # The closer connects only once the window is up, so the program meets the server alone.
  # A program that ended on its own before its window showed says with which status.
  if ! xvfb-run -a sh -c '"$1" & pid=$!; if "$2" "Projekt MORVENTA"; then wait "$pid"; else
        if kill "$pid" 2>/dev/null; then echo "the program was still running without a window";
        else wait "$pid"; echo "the program ended with status $? before its window showed"; fi; exit 1; fi' \
      sh "$program" "$closer" >"$scratch/log" 2>&1; then
    echo "morventa, start $run failed:"
    cat "$scratch/log"
    failed=$((failed + 1))
  fi
done
echo "$((starts - failed)) of $starts starts succeeded"
((failed == 0))
