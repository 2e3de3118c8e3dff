#!/bin/sh
# Counts each figure of bench/bounds with bench/instructions.sh and fails when one is over its
# bound. BUILD (default build) names the build folder; the figures named on the command line
# (round, career, start) are checked alone.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
status=0
while read -r what bound; do
  case $what in '' | '#'*) continue ;; esac
  if [ $# -gt 0 ]; then
    case " $* " in *" $what "*) ;; *) continue ;; esac
  fi
  line=$("$root/bench/instructions.sh" "$what" | tail -1)
  figure=$(echo "$line" | awk '{print $2}')
  if [ -z "$figure" ] || [ "$figure" -gt "$bound" ]; then
    echo "OVER   $line (bound $bound)"
    status=1
  else
    echo "within $line (bound $bound)"
  fi
done <"$root/bench/bounds"
exit $status
