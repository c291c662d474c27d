#!/usr/bin/env bash
# The tile-match puzzle in the real game, driven through `--script -` by tests/e2e/puzzle_drive.py
# as a player would play it: opened from the HUD's button, level 1 won by following the tutorial's
# hand (tap-hand-if-shown), the level number saved (loomworks-tool prefs dump); then level 2 played
# to running out of space and given up, its failure counted and the level kept. Headless, and
# once in the window; then left mid-level by the close control and by the back key (each asks,
# then counts as giving up), in the window by both; and killed on the win screen, its
# reward paid once at the next start.
source "${LW_SOURCE_DIR:?}/tests/app/e2e_common.sh"
tool=${LW_BINARY_DIR}/src/tools/loomworks-tool
drive() { python3 "$src/tests/e2e/puzzle_drive.py" "$@"; }
# pref DIR KEY: the stored value of KEY, "-" when none.
pref() {
  "$tool" prefs dump --data-dir "$1" | python3 -c '
import json, sys
key = sys.argv[1]
for e in json.load(sys.stdin):
    if e["key"] == key:
        print(json.loads(e["value"])["qivoMatchLevelNumber"] if key == "gameData" else e["value"])
        break
else:
    print("-")' "$2"
}

# The HUD's button opens the puzzle once the main tutorial has freed the HUD.
main_tutorial_over "$work/d"
out=$(drive win -- "$bin" --headless --quiet --data-dir "$work/d" --script - 2> "$work/win.err") \
  || fail "winning level 1 failed: $(tail -5 "$work/win.err")"
[[ $out == *'"won": [1]'* ]] || fail "level 1 was not won: $out"
# Every tap of the first level followed the tutorial's hand.
python3 -c 'import json,sys; r=json.loads(sys.argv[1]); sys.exit(r["taps"] != r["hinted"] or r["taps"] == 0)' "$out" \
  || fail "the first level's taps did not all follow the hand: $out"
[[ $(pref "$work/d" currentlevel) == 2 ]] || fail "the saved level is $(pref "$work/d" currentlevel), not 2"
[[ $(pref "$work/d" gameData) == 2 ]] || fail "qivoMatchLevelNumber is $(pref "$work/d" gameData), not 2"

out=$(drive lose -- "$bin" --headless --quiet --data-dir "$work/d" --script - 2> "$work/lose.err") \
  || fail "playing to a loss failed: $(tail -5 "$work/lose.err")"
lost=$(python3 -c 'import json,sys; print(json.loads(sys.argv[1])["lost"])' "$out")
[[ $lost != None ]] || fail "no level was lost: $out"
[[ $(pref "$work/d" "level_failed_count_$lost") == 1 ]] || fail "level $lost's failures were not counted once"
[[ $(pref "$work/d" currentlevel) == "$lost" ]] || fail "giving up changed the level to $(pref "$work/d" currentlevel)"

# Leaving mid-level by the close control, then by the back key: each asks, then gives the level up.
for way in close back; do
  out=$(drive "leave-$way" -- "$bin" --headless --quiet --data-dir "$work/d" --script - 2> "$work/leave.err") \
    || fail "leaving by the $way failed: $(tail -5 "$work/leave.err")"
  left=$(python3 -c 'import json,sys; print(json.loads(sys.argv[1])["left"])' "$out")
  [[ $left == "$lost" ]] || fail "left level $left, not the level $lost kept after giving up: $out"
done
[[ $(pref "$work/d" "level_failed_count_$lost") == 3 ]] || fail "leaving did not count as giving up twice"
[[ $(pref "$work/d" currentlevel) == "$lost" ]] || fail "leaving changed the level to $(pref "$work/d" currentlevel)"

# Killed on the win screen: the level's reward is paid at the next start, and only then.
coins() {
  "$tool" prefs dump --data-dir "$1" | python3 -c '
import json, sys
for e in json.load(sys.stdin):
    if e["key"] == "gameData":
        c = json.loads(e["value"])["bizCoins"]
        print(round(c["m_value"] * 10 ** c["m_exp"], 6))'
}
main_tutorial_over "$work/k"
drive win-kill -- "$bin" --headless --quiet --data-dir "$work/k" --script - > /dev/null 2> "$work/kill.err" \
  || fail "winning level 1 before a kill failed: $(tail -5 "$work/kill.err")"
[[ $(pref "$work/k" qivoPendingReward) != - ]] || fail "no reward was kept after the win"
[[ $(pref "$work/k" currentlevel) == 2 ]] || fail "the win was not committed before the kill"
before=$(coins "$work/k")
for run in 1 2; do
  "$bin" --headless --quiet --data-dir "$work/k" --seconds 2 > /dev/null 2>&1 || fail "the game after the kill failed"
  [[ $(pref "$work/k" qivoPendingReward) == - ]] || fail "the reward is still pending after start $run"
  paid=$(python3 -c 'import sys; print(round(float(sys.argv[2]) - float(sys.argv[1]), 6))' "$before" "$(coins "$work/k")")
  [[ $paid == 3.0 ]] || fail "start $run after the kill: $paid business coins paid, not the level's 3"
done

window=no
if has_window; then
  gui --quiet --data-dir "$work/probe" --screenshot "$work/probe.png" --frames 1 > /dev/null  # picks the display
  if [[ $display == offscreen ]]; then game=(env SDL_VIDEODRIVER=offscreen "$bin"); else game=(xvfb-run -a -s "-screen 0 720x1280x24" "$bin"); fi
  main_tutorial_over "$work/w"
  out=$(drive win -- "${game[@]}" --quiet --data-dir "$work/w" --script - 2> "$work/window.err") \
    || fail "winning level 1 in the window failed: $(tail -5 "$work/window.err")"
  [[ $out == *'"won": [1]'* ]] || fail "level 1 was not won in the window: $out"
  [[ $(pref "$work/w" currentlevel) == 2 ]] || fail "the window run saved level $(pref "$work/w" currentlevel)"
  out=$(drive leave-close -- "${game[@]}" --quiet --data-dir "$work/w" --script - 2> "$work/window.err") \
    || fail "leaving by the close control in the window failed: $(tail -5 "$work/window.err")"
  [[ $(pref "$work/w" level_failed_count_2) == 1 ]] || fail "leaving in the window was not counted"
  out=$(drive leave-back -- "${game[@]}" --quiet --data-dir "$work/w" --script - 2> "$work/window.err") \
    || fail "leaving by the back key in the window failed: $(tail -5 "$work/window.err")"
  [[ $(pref "$work/w" level_failed_count_2) == 2 ]] || fail "leaving by the back key in the window was not counted"
  window=yes
fi
echo "app_puzzle: ok (lost level $lost; window: $window)"
