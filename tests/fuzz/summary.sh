#!/bin/sh
# The figures of finished fuzzer runs, one row per log that run-all.sh kept:
# executions, seconds, executions per second, the corpus at the end (inputs
# and bytes), coverage (edges and features), crashes (inputs kept as
# crash-, leak- or oom-), reports (sanitizer lines and broken promises of a
# target), hangs (inputs over the -timeout), and the slowest input in seconds.
#
#   tests/fuzz/summary.sh build/fuzz/tests/fuzz/long/logs/*.log
printf '%-24s %10s %6s %7s %16s %6s %7s %7s %7s %6s %6s\n' \
  target runs secs exec/s corpus cov ft crashes reports hangs slowest
for log in "$@"; do
  awk -v name="$(basename "$log" .log)" '
    /^#[0-9]+/ && / cov: / {
      for (i = 1; i < NF; i++) {
        if ($i == "cov:") cov = $(i + 1)
        if ($i == "ft:") ft = $(i + 1)
        if ($i == "corp:") corp = $(i + 1)
      }
    }
    /^Done [0-9]+ runs in/ { secs = $5 }
    /^stat::number_of_executed_units:/ { runs = $2 }
    /^stat::average_exec_per_sec:/ { rate = $2 }
    /^stat::slowest_unit_time_sec:/ { slowest = $2 }
    /Test unit written to .*\/(crash|leak|oom)-/ { crashes++ }
    /Test unit written to .*\/timeout-/ { hangs++ }
    /Sanitizer: |runtime error: |^numgrid fuzz: / { reports++ }
    END {
      printf "%-24s %10s %6s %7s %16s %6s %7s %7d %7d %6d %6s\n", name, runs, secs, rate, corp,
        cov, ft, crashes, reports, hangs, slowest
    }' "$log"
done
