#!/usr/bin/env bash
# The tile-match puzzle in the real game, driven through `--script -` by tests/e2e/puzzle_drive.py
# as a player would play it: opened from the HUD's button, level 1 won by following the tutorial's
# hand (tap-hand-if-shown), the level number saved (loomworks-tool prefs dump); then level 2 played
# to running out of space and given up, its failure counted and the level kept. Headless, and
# once in the window.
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

window=no
if has_window; then
  gui --quiet --data-dir "$work/probe" --screenshot "$work/probe.png" --frames 1 > /dev/null  # picks the display
  if [[ $display == offscreen ]]; then game=(env SDL_VIDEODRIVER=offscreen "$bin"); else game=(xvfb-run -a -s "-screen 0 720x1280x24" "$bin"); fi
  main_tutorial_over "$work/w"
  out=$(drive win -- "${game[@]}" --quiet --data-dir "$work/w" --script - 2> "$work/window.err") \
    || fail "winning level 1 in the window failed: $(tail -5 "$work/window.err")"
  [[ $out == *'"won": [1]'* ]] || fail "level 1 was not won in the window: $out"
  [[ $(pref "$work/w" currentlevel) == 2 ]] || fail "the window run saved level $(pref "$work/w" currentlevel)"
  window=yes
fi
echo "app_puzzle: ok (lost level $lost; window: $window)"
