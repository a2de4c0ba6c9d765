#!/bin/sh
# Runs one fuzzer for a while on its seed corpus and its former crashes (when
# it has any); inputs it finds go to a scratch folder, so the corpus stays the
# seeds. A crash, a sanitizer report or an input slower than 1 s fails it.
#
#   run-fuzzer.sh FUZZER SECONDS SCRATCH CORPUS REGRESSIONS [libFuzzer options]
set -eu
fuzzer=$1 seconds=$2 scratch=$3 corpus=$4 regressions=$5
shift 5
rm -rf "$scratch"
mkdir -p "$scratch"
set -- -max_total_time="$seconds" -timeout=1 -rss_limit_mb=4096 -print_final_stats=1 "$@" \
  "$scratch" "$corpus"
if [ -d "$regressions" ]; then set -- "$@" "$regressions"; fi
exec "$fuzzer" "$@"
