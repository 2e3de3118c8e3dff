#!/usr/bin/env bash
# Which operations real play reaches (`make reach`):
#   scripts/reach.sh [build folder, default build-reach] [parallel runs, default 4]
# Builds `krl` with GCC's coverage counters in its own folder, replays every run of
# scripts/reach.list on it, then prints the map of scripts/reach_report.py: per game layer the
# operations reached (or allow-listed in scripts/reach.allow) out of all, and each one no run
# reached. It is a map, not a gate: it exits 0 once the runs have run, whatever they reached;
# a run that fails is named by its line in the list.
#
# reach.list: one run a line, `#` comments. The first word sets up the run's data folder:
#   fresh   an empty folder
#   career  a folder made by scripts/career-seed.sh
#   career:STATE  a folder made by scripts/career-state.sh (a later career state, such as series)
#   same    the previous line's folder, as that run left it (the two run one after the other)
# the rest of the line is `krl run` arguments (shell words; quotes, no expansions); the runner
# adds `--data-dir DIR --quiet`. Runs with folders of their own run side by side.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

# One chain of runs (a fresh or career line and the same lines after it), run in order on one
# data folder. Called back through xargs: reach.sh --chain BUILD CHAINFILE.
if [ "${1:-}" = "--chain" ]; then
  build=$2 chain=$3
  runs=$build/reach-runs
  dir=$build/reach-data/$(basename "$chain")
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
    "$build/krl" run "${args[@]}" --data-dir "$dir" --quiet >"$runs/L$line.log" 2>&1 || status=$?
    echo "$status" >"$runs/L$line.rc"
  done <"$chain"
  exit 0
fi

build=${1:-build-reach}
jobs=${2:-4}
list=scripts/reach.list

# The reading of gcov's function names is checked first: a wrong reading would draw a wrong map.
python3 scripts/reach_report.py --self-test >/dev/null || { python3 scripts/reach_report.py --self-test; exit 1; }

# A build of its own: the normal build folder is left alone. -O1 keeps the long runs quick; the
# counters are placed before inlining, so an inlined call still counts for its operation.
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Reach -DCMAKE_CXX_FLAGS_REACH="-O1 --coverage" \
    -DCMAKE_EXE_LINKER_FLAGS_REACH=--coverage -DKRL_TESTS=OFF -DKRL_BENCH=OFF >"$build.configure.log" 2>&1 ||
    { cat "$build.configure.log"; exit 1; }
  mv "$build.configure.log" "$build/"
fi
cmake --build "$build" -j "$jobs" --target krl >"$build/reach-build.log" 2>&1 ||
  { tail -40 "$build/reach-build.log"; exit 1; }

# Counters from an earlier `make reach` are cleared, so the map shows these runs only.
find "$build" -name '*.gcda' -delete
runs=$build/reach-runs
rm -rf "$runs" "$build/reach-data"
mkdir -p "$runs" "$build/reach-data"

# Split the list into chains and each run's arguments into a NUL-separated file (shlex: quotes
# are honoured, nothing is expanded or executed).
python3 - "$list" "$runs" <<'EOF'
import shlex, sys
path, runs = sys.argv[1], sys.argv[2]
chain = None
bad = 0
for number, text in enumerate(open(path, encoding="utf-8"), 1):
    try:
        words = shlex.split(text, comments=True)
    except ValueError as e:
        print(f"{path}:{number}: {e}", file=sys.stderr); bad += 1; continue
    if not words:
        continue
    setup, args = words[0], words[1:]
    if setup not in ("fresh", "career", "same") and not (setup.startswith("career:") and setup[7:]):
        print(f"{path}:{number}: the first word must be fresh, career, career:STATE or same, not {setup!r}",
              file=sys.stderr); bad += 1; continue
    if setup == "same" and chain is None:
        print(f"{path}:{number}: `same` with no run before it", file=sys.stderr); bad += 1; continue
    if setup != "same":
        chain = f"{runs}/chain-L{number:05d}"
        open(chain, "w").close()
    with open(chain, "a") as c:
        c.write(f"{number} {setup}\n")
    with open(f"{runs}/L{number}.args", "wb") as a:
        a.write(b"".join(w.encode() + b"\0" for w in args))
sys.exit(1 if bad else 0)
EOF

count=$(cat "$runs"/chain-* | wc -l)
echo "reach: $count runs of $list on $build/krl, $jobs at a time"
start=$(date +%s)
ls "$runs"/chain-* | xargs -P "$jobs" -n 1 bash "$root/scripts/reach.sh" --chain "$build"
echo "reach: the runs took $(( $(date +%s) - start )) s"

python3 scripts/reach_report.py "$build" "$list" scripts/reach.allow | tee "$build/reach-report.txt"
