#!/bin/sh
# Runs a program as a player or developer would and checks how it ended:
#   expect.sh STATUS PATTERN PROGRAM [ARG]...
# STATUS is an exit code, or "fail" for any non-zero one; PATTERN (a grep
# regular expression, empty for none) must appear in what it printed.
status=$1
pattern=$2
shift 2
out=$("$@" 2>&1)
rc=$?
printf '%s\n' "$out"
if [ "$status" = fail ]; then
  [ "$rc" -ne 0 ] || { echo "expected a failure, got exit 0"; exit 1; }
else
  [ "$rc" -eq "$status" ] || { echo "expected exit $status, got $rc"; exit 1; }
fi
if [ -n "$pattern" ] && ! printf '%s\n' "$out" | grep -q -e "$pattern"; then
  echo "expected output matching: $pattern"
  exit 1
fi
exit 0
