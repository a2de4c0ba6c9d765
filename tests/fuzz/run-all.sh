#!/bin/sh
# The long run of every loader fuzzer of the fuzz build, on a fresh seed
# corpus: each for SECONDS (an hour by default), NUMGRID_FUZZ_JOBS fuzzers at
# a time (one by default) at the lowest priority, so it can share a machine
# with builds; NUMGRID_FUZZ_TARGETS names the targets to run, in order, when
# not all of them. libFuzzer options after SECONDS go to every fuzzer.
#
# Inputs are kept to 4 KB, and a save file to 64 KB, room for the largest
# file a player makes (the calendar, the legacy file), so the fuzzer mutates
# whole files: left to itself, libFuzzer takes the largest seed as its limit,
# and the seeds' 600 KB hostile forms made inputs that big and the fuzzers
# ten to twenty times slower. The ordinary tests replay those forms whole. A
# -max_len given among the options holds instead.
#
# The run keeps to build/fuzz/tests/fuzz/long, apart from the folders of
# ctest's short runs, so both can go at once: the seeds in corpus/<target>,
# each fuzzer's whole output in logs/<target>.log, what it finds in
# found/<target>, a crash or a hang as crash-<hash> or timeout-<hash> in
# crashes/<target>; a table of the figures of every fuzzer ends the run
# (summary.sh).
#
#   cmake --preset fuzz && cmake --build --preset fuzz
#   NUMGRID_FUZZ_JOBS=8 tests/fuzz/run-all.sh 3600 -runs=10000000 -rss_limit_mb=2048
set -eu
cd "$(dirname "$0")/../.."
seconds=${1:-3600}
[ $# -gt 0 ] && shift
fuzz=build/fuzz/tests/fuzz
long=$fuzz/long
"$fuzz/numgrid-fuzz-seeds" --out "$long/corpus" > /dev/null
mkdir -p "$long/logs"
targets=${NUMGRID_FUZZ_TARGETS:-$(ls "$fuzz" | sed -n 's/^numgrid-fuzz-//p' | grep -vx seeds)}
for name in $targets; do echo "$name"; done | xargs -P "${NUMGRID_FUZZ_JOBS:-1}" -I{} sh -c '
  name=$1 fuzz=$2 long=$2/long seconds=$3
  shift 3
  case "$name $*" in
    *-max_len=*) ;;
    save-*) set -- -max_len=65536 "$@" ;;
    *) set -- -max_len=4096 "$@" ;;
  esac
  rm -rf "$long/crashes/$name"
  mkdir -p "$long/crashes/$name"
  echo "== $name started $(date -u +%H:%M:%S)"
  nice -n 19 sh tests/fuzz/run-fuzzer.sh "$fuzz/numgrid-fuzz-$name" "$seconds" "$long/found/$name" \
    "$long/corpus/$name" "tests/fuzz/regressions/$name" -artifact_prefix="$long/crashes/$name/" \
    "$@" > "$long/logs/$name.log" 2>&1 || true
  echo "== $name ended $(date -u +%H:%M:%S)"
  grep -E "(==[0-9]+==ERROR|SUMMARY|numgrid fuzz:|Test unit written)" "$long/logs/$name.log" |
    sed "s/^/$name: /" || true
' sh {} "$fuzz" "$seconds" "$@"
for name in $targets; do echo "$long/logs/$name.log"; done | xargs sh tests/fuzz/summary.sh
for name in $targets; do ls "$long/crashes/$name"; done | grep -q . && exit 1
exit 0
