#!/bin/sh
# Makes a data folder of a later career state: the folder of scripts/career-seed.sh, then the
# player's cloud save moved on to STATE:
#   series       the "KRL Series" (the contracts done): its offers are drawn on the offers' tile
#   rookie-last  five of the rookie contract's six fights done: the next fight completes it
#   finals-last  the "KRL Finals", one fight of two done, the last fight (Buster, Vancouver,
#                Easy) taken: a win rolls the credits and ends the career
#   fee-voided   the "KRL Playoffs", a lost fight (Rhyno, Toronto) whose entry fee must be paid again
#   worn         a robot at 40 % condition, a fight taken (Soman, Toronto), 500 credits: the
#                repair is asked and cannot be paid
#   broke        no credits: the fight offers and the training fees cannot be paid
#   week         a basic member who passed the first week of sessions: the next opens a paid week
#   week-short   the same member with 100 credits: the next week's fee (@600) cannot be paid
#   new-device   the same player's cloud save on a device that has never run the game (no
#                local files): the first start takes the name from the cloud
#   silver       a basic member who passed the basic training: silver membership on offer
#   damaged      the save's wealth field not a number: the text is applied up to it and a copy of
#                the damaged text is kept beside the saves
#   nameless     a cloud save without a nickname (a first start left at the name entry): a copy
#                read late takes the name away and the entry comes back
#   index-lost   the saved-games index names the career under another slot: the data file is
#                on disk and no entry names it
#
# Usage: scripts/career-state.sh DIR STATE [build folder, default build]
set -eu
dir=${1:?usage: scripts/career-state.sh DIR STATE [build folder]}
state=${2:?usage: scripts/career-state.sh DIR STATE [build folder]}
root=$(cd "$(dirname "$0")/.." && pwd)
# The fields are those of the save line (1-based, "|" between): 1-3 the first basic sessions
# passed, 37 wealth, 38 the nickname, 39 level, 41 the robot's condition, 59 the basic training done, 62-63 basic and silver membership,
# 69 the upcoming fighter, 86-89 its fee, city, difficulty and level, 92-94 the contract,
# 95 its entry fee voided, 97 the week paid.
case $state in
  series) edit='$92 = "KRL Series"; $93 = "10"; $94 = "0"' ;;
  rookie-last) edit='$94 = "5"' ;;
  finals-last) edit='$37 = "5000"; $92 = "KRL Finals"; $93 = "2"; $94 = "1";
                     $69 = "Buster"; $86 = "0"; $87 = "Vancouver"; $88 = "Easy"; $89 = "3"' ;;
  fee-voided) edit='$37 = "2000"; $92 = "KRL Playoffs"; $93 = "2"; $94 = "0";
                    $69 = "Rhyno"; $86 = "590"; $87 = "Toronto"; $88 = "Normal"; $89 = "3";
                    $95 = "True"' ;;
  worn) edit='$37 = "500"; $41 = "40"; $69 = "Soman"; $86 = "0"; $87 = "Toronto"; $88 = "Easy"; $89 = "1"' ;;
  broke) edit='$37 = "0"' ;;
  week) edit='$1 = "True"; $2 = "True"; $3 = "True"; $62 = "True"; $97 = "False"' ;;
  week-short) edit='$1 = "True"; $2 = "True"; $3 = "True"; $62 = "True"; $97 = "False"; $37 = "100"' ;;
  silver) edit='$1 = "True"; $2 = "True"; $3 = "True"; $59 = "True"; $62 = "True"' ;;
  new-device) edit='' ;;
  damaged) edit='$37 = "abc"' ;;
  nameless) edit='$38 = ""' ;;
  index-lost) edit='' ;;
  *) echo "career-state.sh: unknown state '$state' (series, rookie-last, finals-last," \
          "fee-voided, worn, broke, week, week-short, silver, new-device, damaged, nameless," \
          "index-lost)" >&2
     exit 2 ;;
esac
"$root/scripts/career-seed.sh" "$dir" "${3:-$root/build}" >/dev/null
save=$(ls "$dir"/services/saves/KRL_Player1.*.bin | sort -t. -k2 -n | tail -1)
# A save of another shape is left as it is: only the 97 fields of today's save are understood.
fields=$(awk 'BEGIN { FS = "|" } { print NF }' "$save")
[ "$fields" = 97 ] || { echo "career-state.sh: $save has $fields fields, not 97: left as it is" >&2; exit 1; }
if [ "$state" = index-lost ]; then
  sed 's/"KRL_Player1"/"KRL_Player7"/' "$dir/services/game-services.json" >"$dir/index.new"
  mv "$dir/index.new" "$dir/services/game-services.json"
  echo "career data folder ready: $dir ($state)"
  exit 0
fi
if [ "$state" = new-device ]; then
  rm -f "$dir/KRLLocalData.dat" "$dir/Preferences.json" "$dir/KRLData.Agreement.dat"
  echo "career data folder ready: $dir ($state)"
  exit 0
fi
awk "BEGIN { FS = OFS = \"|\" } { $edit; printf \"%s\", \$0 }" "$save" >"$save.new"
mv "$save.new" "$save"
echo "career data folder ready: $dir ($state)"
