#!/usr/bin/env bash
# The figures of a folder of random plays (tools/scripts/monkey-runs.sh): per
# seed its exit code, the actions held, sanitizer reports, the restarts after
# the exit dialog, the boards started and won, and the seconds; then the totals
# (the last column of which is the slowest seed).
# Exits 1 when any seed did not hold.
set -uo pipefail
out=${1:?usage: $0 OUT}
printf '%-8s %4s %7s %7s %8s %7s %5s %6s\n' seed exit actions reports restarts started won secs
total_actions=0 total_reports=0 total_restarts=0 total_started=0 total_won=0 bad=0 slowest=0
for dir in $(ls -d "$out"/seed-* | sort -V); do
  seed=${dir##*-}
  read -r code secs <"$dir/result" 2>/dev/null || { code=none secs=0; }
  actions=$(sed -n 's/.* \([0-9]*\) actions held.*/\1/p' "$dir/stdout" | tail -1)
  reports=$(grep -c -E 'ERROR: (AddressSanitizer|LeakSanitizer)|runtime error:|WARNING: ThreadSanitizer' "$dir/stderr")
  # A restart logs its own line; a board's start and win are analytics events.
  restarts=$(cat "$dir"/data/numgrid.log* 2>/dev/null | grep -c 'starting it again')
  started=$(cat "$dir/data/analytics.jsonl" 2>/dev/null | grep -c '"event":"game_start"')
  won=$(cat "$dir/data/analytics.jsonl" 2>/dev/null | grep -c '"event":"game_pass"')
  printf '%-8s %4s %7s %7s %8s %7s %5s %6s\n' "$seed" "$code" "${actions:--}" "$reports" \
    "$restarts" "$started" "$won" "$secs"
  [ "$code" = 0 ] || bad=$((bad + 1))
  total_actions=$((total_actions + ${actions:-0}))
  total_reports=$((total_reports + reports))
  total_restarts=$((total_restarts + restarts))
  total_started=$((total_started + started))
  total_won=$((total_won + won))
  [ "$secs" -gt "$slowest" ] && slowest=$secs
done
printf '%-8s %4s %7s %7s %8s %7s %5s %6s\n' all "$bad" "$total_actions" "$total_reports" \
  "$total_restarts" "$total_started" "$total_won" "$slowest"
[ "$bad" = 0 ]
