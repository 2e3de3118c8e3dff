#!/bin/sh
# Instructions, counted by callgrind, for machines whose hardware counters a program cannot read:
# counts that do not change with the machine, unlike wall times.
#   bench/instructions.sh round [0|1|2]   live arena frames of round_bench (difficulty, default 1),
#                                         counted only inside the frames measured
#   bench/instructions.sh frame           frame_bench's 1,000-object frames
#   bench/instructions.sh career          the README's career script, as a whole `krl run` process
#   bench/instructions.sh start           `krl run` from the start-up portal to the main menu on a
#                                         first start, as a whole process
# BUILD (default build) names the build folder. The profile stays in $BUILD/callgrind.<what>.out,
# for callgrind_annotate. The last line printed is "<what>: <figure> ...", the figure that
# bench/check.sh holds to its bound.
set -eu
build=${BUILD:-build}
what=${1:-round}
root=$(cd "$(dirname "$0")/.." && pwd)
out=$build/callgrind.$what.out
total() { callgrind_annotate "$1" 2>/dev/null | awk '/PROGRAM TOTALS/ {gsub(",", "", $1); print $1; exit}'; }

# A whole `krl run` under callgrind: its instructions.
process() {
  valgrind --tool=callgrind --callgrind-out-file="$out" "$build/krl" run "$@" --quiet >/dev/null 2>&1
  total "$out"
}

case $what in
  round | frame) ;;
  career)
    tmp=$(mktemp -d)
    trap 'rm -rf "$tmp"' EXIT
    "$root/scripts/career-seed.sh" "$tmp/career" "$build" >/dev/null
    ir=$(cd "$root" && process --script scripts/career.krs --until time=2604 --seed 1 \
      --date "2026-01-01 00:00:00" --data-dir "$tmp/career")
    echo "career: $ir instructions"
    exit 0
    ;;
  start)
    tmp=$(mktemp -d)
    trap 'rm -rf "$tmp"' EXIT
    ir=$(cd "$root" && process --script scripts/default.krs --until scene=MainMenu --after 0 \
      --data-dir "$tmp/start")
    echo "start: $ir instructions"
    exit 0
    ;;
  *) echo "usage: $0 round [0|1|2] | frame | career | start" >&2; exit 2 ;;
esac

case $what in
  round) prog=round_bench filter="BM_Round/${2:-1}/" fn='*RunLiveFrames*' frames='"live_frames"' ;;
  frame) prog=frame_bench filter=BM_Frame fn='*OneFrame*' frames= ;;
esac
json=$build/callgrind.$what.json
valgrind --tool=callgrind --collect-atstart=no --toggle-collect="$fn" --callgrind-out-file="$out" \
  "$build/$prog" --benchmark_filter="$filter" --benchmark_format=json >"$json" 2>/dev/null
ir=$(total "$out")
# Iterations times frames per iteration (one frame per iteration where there is no counter).
n=$(awk -F: -v key="$frames" '/"iterations"/ {gsub(/[ ,]/, "", $2); it = $2}
  key != "" && index($1, key) {gsub(/[ ,]/, "", $2); f = $2}
  END {print it * (key == "" ? 1 : f)}' "$json")
echo "$what: $(awk "BEGIN {printf \"%.0f\", $ir / $n}") instructions per frame ($ir over $n frames)"
