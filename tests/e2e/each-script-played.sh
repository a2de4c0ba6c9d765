#!/bin/sh
# Fails, naming it, for each script of DIR/scripts that no test source of DIR
# plays (names in quotes, "x.script"):
#   each-script-played.sh DIR
dir=$1
status=0
for script in "$dir"/scripts/*.script; do
  name=${script##*/}
  grep -q "\"$name\"" "$dir"/*.cpp || { echo "no end-to-end test plays $name"; status=1; }
done
exit $status
