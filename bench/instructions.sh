#!/bin/sh
# Instructions per frame, counted by callgrind, for machines whose hardware counters a program
# cannot read. Counting is on only inside the frames measured:
#   bench/instructions.sh round [0|1|2]   live arena frames of round_bench (difficulty, default 1)
#   bench/instructions.sh frame           frame_bench's 1,000-object frames
# BUILD (default build) names the build folder. The profile stays in $BUILD/callgrind.<what>.out,
# for callgrind_annotate.
set -eu
build=${BUILD:-build}
what=${1:-round}
case $what in
  round) prog=round_bench filter="BM_Round/${2:-1}/" fn='*RunLiveFrames*' frames='"live_frames"' ;;
  frame) prog=frame_bench filter=BM_Frame fn='*OneFrame*' frames= ;;
  *) echo "usage: $0 round [0|1|2] | frame" >&2; exit 2 ;;
esac
out=$build/callgrind.$what.out
json=$build/callgrind.$what.json
valgrind --tool=callgrind --collect-atstart=no --toggle-collect="$fn" --callgrind-out-file="$out" \
  "$build/$prog" --benchmark_filter="$filter" --benchmark_format=json >"$json" 2>/dev/null
ir=$(callgrind_annotate "$out" 2>/dev/null | awk '/PROGRAM TOTALS/ {gsub(",", "", $1); print $1; exit}')
# Iterations times frames per iteration (one frame per iteration where there is no counter).
n=$(awk -F: -v key="$frames" '/"iterations"/ {gsub(/[ ,]/, "", $2); it = $2}
  key != "" && index($1, key) {gsub(/[ ,]/, "", $2); f = $2}
  END {print it * (key == "" ? 1 : f)}' "$json")
echo "$what: $ir instructions over $n frames, $(awk "BEGIN {printf \"%.0f\", $ir / $n}") per frame"
