#!/usr/bin/env bash
# Scripted play-throughs of the real game, by taps a player could make. The first hour of a new
# game: three collectors and a seeder, the first farm trolley, the bobbin machine's income, loom 1
# and a claimed customer order (the saved game must show each). Then a later game, left by the balance bot with
# both looms bought, where the mission list, a manager, the statistics and the prestige panel are
# opened. Headless always (screenshots left out); in the window too when the app has one, where the
# screenshots must be written and show a panel over the works.
source "${LW_SOURCE_DIR:?}/tests/app/e2e_common.sh"
scripts=$src/tests/e2e/scripts
tool=$LW_BINARY_DIR/src/tools/loomworks-tool

# SCRIPT OUT [--headless]: the script with its screenshots and dump going to OUT.
prepare() {
  mkdir -p "$2"
  if [[ ${3:-} == --headless ]]; then
    grep -v '^screenshot ' "$1" | sed "s|SHOTS/|$2/|g"
  else
    sed "s|SHOTS/|$2/|g" "$1"
  fi
}

check_first_hour() {  # STATE.json
  python3 - "$1" <<'PY' || fail "the first hour's play did not reach its goals"
import json, sys
g = json.load(open(sys.argv[1]))["gameData"]
farm = g["viruradOdiData"]["farmData"]
assert farm["cottonCollector"]["purchased"] >= 3, farm["cottonCollector"]["purchased"]
assert g["currentFarmTrolly"] >= 1, g["currentFarmTrolly"]
bobbin = next(m for m in g["machineDataTests"] if m["machineId"] == "bobbin_1")
assert bobbin["incomeCurrentlevel"] > 1, bobbin["incomeCurrentlevel"]
assert farm["seeder"]["purchased"] >= 1, farm["seeder"]["purchased"]
assert g["loomMachineUnlock_1"], "loom 1 not bought"
assert g["orderClaimCount"] >= 1, g["orderClaimCount"]
PY
}

# The first hour, headless.
prepare "$scripts/first_hour.txt" "$work/h1" --headless > "$work/h1.txt"
start=$(date +%s%N)
"$bin" --headless --quiet --data-dir "$work/d1" --time-scale 20 --script "$work/h1.txt" > "$work/h1.out" 2>&1 \
  || fail "the first hour failed: $(tail -5 "$work/h1.out")"
first_ms=$(( ($(date +%s%N) - start) / 1000000 ))
check_first_hour "$work/h1/state.json"

# A later game: the bot plays 70 minutes, then the panels are opened.
"$tool" simulate --seconds 4200 --seed 1 --data-dir "$work/d2" > /dev/null
prepare "$scripts/later_game.txt" "$work/h2" --headless > "$work/h2.txt"
"$bin" --headless --quiet --data-dir "$work/d2" --script "$work/h2.txt" > "$work/h2.out" 2>&1 \
  || fail "the later game's panels failed: $(tail -5 "$work/h2.out")"
[[ -s $work/h2/state.json ]] || fail "no state dump from the later game"

if has_window; then
  rm -rf "$work/d3" && cp -r "$work/d2" "$work/d4"
  prepare "$scripts/first_hour.txt" "$work/w1" > "$work/w1.txt"
  # The window runs draw every frame on a software renderer: the game clock runs fast so that
  # the hour takes half a minute (the script waits on the game's clock, so it plays the same).
  gui --quiet --data-dir "$work/d3" --time-scale 150 --script "$work/w1.txt" > "$work/w1.out" 2>&1 \
    || fail "the first hour in the window failed: $(tail -5 "$work/w1.out")"
  check_first_hour "$work/w1/state.json"
  prepare "$scripts/later_game.txt" "$work/w2" > "$work/w2.txt"
  gui --quiet --data-dir "$work/d4" --time-scale 4 --script "$work/w2.txt" > "$work/w2.out" 2>&1 \
    || fail "the later game in the window failed: $(tail -5 "$work/w2.out")"
  for shot in w1/farm_screen w1/vehicle_screen w1/machine_screen w1/machine_screen_loom w1/manager_list \
              w2/mission_list w2/manager_list_later w2/manager_panel w2/statistics_panel w2/prestige_panel; do
    f=$work/$shot.png
    [[ -s $f ]] || fail "no screenshot $shot"
    [[ $(png size "$f") == "720 1280" ]] || fail "$shot is not 720x1280"
    (( $(png colours "$f") > 20 )) || fail "$shot looks blank"
  done
  if [[ -n ${LW_SHOTS_DIR:-} ]]; then mkdir -p "$LW_SHOTS_DIR" && cp "$work"/w1/*.png "$work"/w2/*.png "$LW_SHOTS_DIR"/; fi
fi
echo "app_playthrough: ok (first hour headless in ${first_ms} ms)"
