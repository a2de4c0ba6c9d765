#!/usr/bin/env bash
# Random play over many seeds, side by side, at the lowest priority: the long
# runs of the sanitizer builds.
#   tools/scripts/monkey-runs.sh PROGRAM OUT ACTIONS FIRST LAST [JOBS]
# plays `PROGRAM --monkey ACTIONS --seed S --headless` for S in FIRST..LAST,
# each on a fresh folder OUT/seed-S, at most JOBS (6) at a time, and then
# prints the time of the whole run, one line per seed and the totals
# (tools/scripts/monkey-summary.sh).
set -uo pipefail
if [ $# -lt 5 ]; then
  echo "usage: $0 PROGRAM OUT ACTIONS FIRST LAST [JOBS]" >&2
  exit 2
fi
program=$(readlink -f "$1") out=$2 actions=$3 first=$4 last=$5 jobs=${6:-6}
mkdir -p "$out"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
# A sanitizer report ends the run with its own exit code, so it cannot pass
# for a broken invariant (1) or a bad command line (2).
export ASAN_OPTIONS="${ASAN_OPTIONS:-exitcode=23:detect_leaks=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1:exitcode=24}"
export TSAN_OPTIONS="${TSAN_OPTIONS:-halt_on_error=1:exitcode=66}"

play_one() {
  local seed=$1 dir="$out/seed-$1"
  rm -rf "$dir"
  mkdir -p "$dir"
  local start end code
  start=$(date +%s)
  nice -n 19 "$program" --monkey "$actions" --seed "$seed" --data "$dir/data" --headless \
    >"$dir/stdout" 2>"$dir/stderr"
  code=$?
  end=$(date +%s)
  echo "$code $((end - start))" >"$dir/result"
}
export -f play_one
export program out actions

began=$(date +%s)
seq "$first" "$last" | xargs -P "$jobs" -I{} bash -c 'play_one {}'
echo "all seeds in $(($(date +%s) - began)) s"
exec "$(dirname "$0")/monkey-summary.sh" "$out"
