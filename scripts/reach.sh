#!/usr/bin/env bash
# Which operations real play reaches (`make reach`):
#   scripts/reach.sh [build folder, default build-reach] [parallel runs, default 4]
# Builds `krl` with GCC's coverage counters in its own folder, replays every run of
# scripts/reach.list on it, then prints the map of scripts/reach_report.py: per game layer the
# operations reached (or allow-listed in scripts/reach.allow) out of all, and each one no run
# reached. The map is no gate, the runs are: it exits 1 when a run fails (its exit status), is
# stale (a line it must show is missing from its transcript, or outside its window) or prints a
# `problem:` line its list does not allow, naming its line in the list. Each run's transcript is kept in
# BUILD/reach-runs/LNUMBER.log.
#
# reach.list: one run a line, `#` comments. The first word sets up the run's data folder:
#   fresh   an empty folder
#   career  a folder made by scripts/career-seed.sh
#   career:STATE  a folder made by scripts/career-state.sh (a later career state, such as series)
#   same    the previous line's folder, as that run left it (the two run one after the other)
# the rest of the line is `krl run` arguments (shell words; quotes, no expansions); the runner
# adds `--data-dir DIR`. Under each run, one line or more `expect "LINE" between A and B` (or
# `by B`): what the run exists to show, a transcript line beginning with LINE, the first at or
# after A seconds of real time, by B (scripts/reach_list.py); a run that prints a `problem:` line
# fails unless an `allow-problem` line under it says why. Runs with folders of their own run side
# by side.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

# One chain of runs (a fresh or career line and the same lines after it), run in order on one
# data folder. Called back through xargs: reach.sh --chain BUILD RUNS CHAINFILE.
if [ "${1:-}" = "--chain" ]; then
  build=$2 runs=$3 chain=$4
  dir=$runs/data-$(basename "$chain")
  while read -r line setup; do
    case $setup in
      fresh) rm -rf "$dir" ;;
      career) scripts/career-seed.sh "$dir" "$build" >"$runs/L$line.seed.log" 2>&1 ||
                { echo "career-seed.sh failed" >>"$runs/L$line.log"; echo 1 >"$runs/L$line.rc"; exit 0; } ;;
      career:*) scripts/career-state.sh "$dir" "${setup#career:}" "$build" >"$runs/L$line.seed.log" 2>&1 ||
                { echo "career-state.sh failed: $(tail -1 "$runs/L$line.seed.log")" >>"$runs/L$line.log"
                  echo 1 >"$runs/L$line.rc"; exit 0; } ;;
    esac
    mapfile -d '' args <"$runs/L$line.args"
    status=0
    "$build/krl" run "${args[@]}" --data-dir "$dir" >"$runs/L$line.log" 2>&1 || status=$?
    echo "$status" >"$runs/L$line.rc"
  done <"$chain"
  exit 0
fi

# Splits LIST into chains and runs them on BUILD/krl, JOBS at a time; each run's transcript in
# BUILD/NAME-runs/LNUMBER.log, for the list NAME.list.
run_list() {
  local build=$1 list=$2 jobs=$3
  runs=$build/$(basename "$list" .list)-runs
  rm -rf "$runs"
  mkdir -p "$runs"
  # Split the list into chains and each run's arguments into a NUL-separated file; a bad line, or
  # a run that names nothing it shows, stops here.
  python3 scripts/reach_list.py --split "$list" "$runs"
  count=$(cat "$runs"/chain-* | wc -l)
  echo "reach: $count runs of $list on $build/krl, $jobs at a time"
  start=$(date +%s)
  ls "$runs"/chain-* | xargs -P "$jobs" -n 1 bash "$root/scripts/reach.sh" --chain "$build" "$runs"
  echo "reach: the runs took $(( $(date +%s) - start )) s"
}

# The runs alone, on a build of any kind, checked against their expectations (no map):
#   reach.sh --runs BUILD LIST [JOBS]
if [ "${1:-}" = "--runs" ]; then
  run_list "$2" "$3" "${4:-4}"
  exec python3 scripts/reach_report.py --runs-only "$2" "$3"
fi

# The README's examples (a test of the suite): each `build/krl run` command of README.md, and
# `make run`'s, must be a run of reach.list, and those runs (with the runs they start from) must
# show what reach.list says they show, on BUILD/krl:
#   reach.sh --readme BUILD [JOBS]
if [ "${1:-}" = "--readme" ]; then
  mkdir -p "$2"
  python3 scripts/readme_examples.py README.md Makefile scripts/reach.list "$2/readme.list" "$2" || exit 1
  run_list "$2" "$2/readme.list" "${3:-4}"
  exec python3 scripts/reach_report.py --runs-only "$2" "$2/readme.list"
fi

build=${1:-build-reach}
jobs=${2:-4}
list=scripts/reach.list

# The reading of gcov's function names is checked first: a wrong reading would draw a wrong map.
python3 scripts/reach_report.py --self-test >/dev/null || { python3 scripts/reach_report.py --self-test; exit 1; }

# A build of its own: the normal build folder is left alone. -O1 keeps the long runs quick; the
# early inliner is off, so an inlined call still counts for its operation, and every inline
# function is kept (reach_report.py's COVERAGE_FLAGS); scripts/reach_link_stub.cpp says why it
# is linked in. Configured each time, so a folder made with other flags takes these.
mkdir -p "$build"
# The build says nothing while it goes (its log is kept): these lines say what the wait is for.
echo "reach: building krl with coverage counters in $build (a first build takes minutes; its log: $build/reach-build.log)"
built=$(date +%s)
stub=$(cd "$build" && pwd)/reach_link_stub.o
c++ -std=c++20 -O1 -c scripts/reach_link_stub.cpp -o "$stub"
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Reach -DCMAKE_CXX_FLAGS_REACH="$(python3 scripts/reach_report.py --flags)" \
  -DCMAKE_EXE_LINKER_FLAGS_REACH="--coverage $stub" -DKRL_TESTS=OFF -DKRL_BENCH=OFF >"$build/configure.log" 2>&1 ||
  { cat "$build/configure.log"; exit 1; }
cmake --build "$build" -j "$jobs" --target krl >"$build/reach-build.log" 2>&1 ||
  { tail -40 "$build/reach-build.log"; exit 1; }
echo "reach: the build took $(( $(date +%s) - built )) s"

# Counters from an earlier `make reach` are cleared, so the map shows these runs only.
find "$build" -name '*.gcda' -delete
run_list "$build" "$list" "$jobs"

python3 scripts/reach_report.py "$build" "$list" scripts/reach.allow | tee "$build/reach-report.txt"
