#!/bin/sh
# Rewrites the golden transcripts that transcript_golden_test.cpp compares against.
#
# Run this ONLY when the game's behaviour changes on purpose (a rule, a scene, a text), and read the
# diff before committing it: a change in these files that nobody meant is exactly what the test is
# there to catch. Speed work must never need it.
#
# Usage: tests/app/golden/regenerate.sh [build folder, default build]
set -eu
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../../.." && pwd)
build=${1:-$root/build}
krl=$build/krl
[ -x "$krl" ] || { echo "no $krl: build first" >&2; exit 1; }
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
cd "$root"

# The arena: a scripted round against the computer. Keep these arguments as in the test.
"$krl" run --scene TorontoStage --player iRobot --opponent Buster --difficulty Normal \
  --script scripts/arena.krs --until time=123 --seed 1 --date "2026-01-01 00:00:00" \
  --data-dir "$data/arena" --transcript "$here/arena.jsonl" --quiet

# The start-up portal: `make run` with a pinned seed and clock.
"$krl" run --script scripts/default.krs --until scene=MainMenu --after 8 --seed 1 \
  --date "2026-01-01 00:00:00" --data-dir "$data/portal" --transcript "$here/portal.jsonl" --quiet

wc -l "$here/arena.jsonl" "$here/portal.jsonl"
