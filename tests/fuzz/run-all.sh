#!/bin/sh
# The long run of every loader fuzzer of the fuzz build: SECONDS each (an
# hour by default), one after the other, on a fresh seed corpus. Whatever a
# fuzzer finds stays in build/fuzz/tests/fuzz/found/<target>, a crash as
# crash-<hash> in build/fuzz/tests/fuzz/crashes/<target>.
#
#   cmake --preset fuzz && cmake --build --preset fuzz && tests/fuzz/run-all.sh 3600 [-fork=4]
set -eu
cd "$(dirname "$0")/../.."
seconds=${1:-3600}
[ $# -gt 0 ] && shift
fuzz=build/fuzz/tests/fuzz
"$fuzz/numgrid-fuzz-seeds" --out "$fuzz/corpus" > /dev/null
status=0
for fuzzer in "$fuzz"/numgrid-fuzz-*; do
  name=${fuzzer##*/numgrid-fuzz-}
  [ "$name" = seeds ] && continue
  mkdir -p "$fuzz/crashes/$name"
  echo "== $name"
  sh tests/fuzz/run-fuzzer.sh "$fuzzer" "$seconds" "$fuzz/found/$name" "$fuzz/corpus/$name" \
    "tests/fuzz/regressions/$name" -artifact_prefix="$fuzz/crashes/$name/" "$@" 2>&1 |
    grep -E "^(stat::|==[0-9]+==ERROR|SUMMARY|numgrid fuzz:|artifact_prefix|Test unit written)" || true
  ls "$fuzz/crashes/$name" | grep -q . && status=1
done
exit $status
