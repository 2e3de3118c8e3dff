#!/bin/sh
# The speed figures that are whole processes, with the machine's load beside them (times are best
# and median of several runs: on a shared machine the best is the figure, the median the noise):
#   bench/figures.sh [start|career|idle|all]
#   start   `krl run` from the start-up portal to the main menu, as a process (and its instructions)
#   career  the README's career script as a process, in game seconds per wall second
#   idle    the share of a core `krl play` takes on an idle main menu (needs Xvfb)
# The other figures: bench/instructions.sh round (an arena frame), build/match_bench (a whole
# match), build/save_bench (a cloud save), and the suite's wall time (cd build && ctest -j 4).
# BUILD (default build) names the build folder; RUNS how many runs a time takes (default 20).
set -eu
build=${BUILD:-build}
runs=${RUNS:-20}
root=$(cd "$(dirname "$0")/.." && pwd)
krl=$build/krl
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
echo "load: $(uptime | sed 's/.*load average/load average/')"

# Best and median in milliseconds of the wall times (one a line) on standard input.
stats() { sort -n | awk '{ a[NR] = $1 } END { printf "best %.1f ms, median %.1f ms (%d runs)\n", a[1], a[int((NR + 1) / 2)], NR }'; }
# The wall time of a command, in milliseconds.
wall() {
  s=$(date +%s%N)
  "$@" >/dev/null
  e=$(date +%s%N)
  echo $(((e - s) / 1000)) | awk '{ printf "%.3f\n", $1 / 1000 }'
}

start() {
  i=0
  while [ $i -lt "$runs" ]; do
    rm -rf "$tmp/start"
    wall "$krl" run --script "$root/scripts/default.krs" --until scene=MainMenu --after 0 \
      --data-dir "$tmp/start" --quiet
    i=$((i + 1))
  done | stats | sed 's/^/krl run to the main menu: /'
  if command -v valgrind >/dev/null; then
    rm -rf "$tmp/start"
    valgrind --tool=callgrind --callgrind-out-file="$tmp/cg" "$krl" run --script \
      "$root/scripts/default.krs" --until scene=MainMenu --after 0 --data-dir "$tmp/start" \
      --quiet 2>&1 | awk '/refs:/ { print "krl run to the main menu: " $NF " instructions" }'
  fi
}

career() {
  "$root/scripts/career-seed.sh" "$tmp/seed" "$build" >/dev/null
  i=0
  while [ $i -lt 3 ]; do
    rm -rf "$tmp/career"
    cp -r "$tmp/seed" "$tmp/career"
    wall "$krl" run --script "$root/scripts/career.krs" --until time=2604 --seed 1 \
      --date "2026-01-01 00:00:00" --data-dir "$tmp/career" --quiet
    i=$((i + 1))
  done | sort -n | awk '{ a[NR] = $1 } END { printf "career script: best %.0f ms = %.0fx real time, median %.0f ms\n", a[1], 2604000 / a[1], a[2] }'
}

idle() {
  if ! command -v Xvfb >/dev/null; then
    echo "idle main menu: no Xvfb"
    return
  fi
  Xvfb :93 -screen 0 1920x1200x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb=$!
  sleep 1
  # 30 s in a window on the main menu; the first 10 s (start-up, the scene's build) are left out
  # by taking the difference of two runs.
  cpu() {
    rm -rf "$tmp/idle"
    DISPLAY=:93 SDL_AUDIODRIVER=dummy /usr/bin/time -f "%U %S" "$krl" play --scene MainMenu \
      --max-time "$1" --data-dir "$tmp/idle" --quiet 2>&1 >/dev/null | tail -1 |
      awk '{ print $1 + $2 }'
  }
  short=$(cpu 10)
  long=$(cpu 30)
  kill $xvfb
  echo "$short $long" | awk '{ printf "idle main menu in krl play: %.1f %% of a core\n", 100 * ($2 - $1) / 20 }'
}

case ${1:-all} in
  start) start ;;
  career) career ;;
  idle) idle ;;
  all) start; career; idle ;;
  *) echo "usage: $0 [start|career|idle|all]" >&2; exit 2 ;;
esac
