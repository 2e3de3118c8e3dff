#!/bin/sh
# Makes a data folder for scripts/career.krs and scripts/exhibition.krs: a first start (the
# default script: consent, sign-in, the nickname "Robo"), then the player's cloud save moved on to
# where the training center leaves a new career: the "Rookie Contract" signed (goal 6, none
# fought), the first letter read, fighting level 3.
#
# Usage: scripts/career-seed.sh DIR [build folder, default build]
set -eu
dir=${1:?usage: scripts/career-seed.sh DIR [build folder]}
root=$(cd "$(dirname "$0")/.." && pwd)
krl=${2:-$root/build}/krl
[ -x "$krl" ] || { echo "no $krl: build first" >&2; exit 1; }
rm -rf "$dir"
"$krl" run --script "$root/scripts/default.krs" --until scene=MainMenu --after 8 --seed 1 \
  --date "2026-01-01 00:00:00" --data-dir "$dir" --quiet
save=$(ls "$dir"/services/saves/KRL_Player1.*.bin | sort -t. -k2 -n | tail -1)
# The save is one line of fields split by "|": 37 wealth, 39 level, 92-94 the contract, 96 the
# first letter read.
awk 'BEGIN { FS = OFS = "|" } { $39 = "3"; $92 = "Rookie Contract"; $93 = "6"; $94 = "0";
     $96 = "True"; printf "%s", $0 }' "$save" >"$save.new"
mv "$save.new" "$save"
echo "career data folder ready: $dir"
