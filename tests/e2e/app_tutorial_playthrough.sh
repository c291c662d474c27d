#!/usr/bin/env bash
# A first-time play-through from a brand-new data folder, headless, that only follows the tutorial
# (tests/e2e/scripts/new_player.txt): the main tutorial is finished and its milestones 1 to 8 are in
# the analytics log, and the store-income lesson that follows it was shown over the first bobbin
# machine's money, inside the window, and its tap collected that money.
source "${LW_SOURCE_DIR:?}/tests/app/e2e_common.sh"

sed "s|STATE|$work/state.json|" "$LW_SOURCE_DIR/tests/e2e/scripts/new_player.txt" > "$work/play.txt"
"$bin" --headless --quiet --data-dir "$work/d" --script "$work/play.txt" >"$work/out.txt" 2>&1 \
  || fail "the play-through failed: $(tail -5 "$work/out.txt")"
python3 - "$work/state.json" "$work/d/analytics.jsonl" <<'PY' || fail "the tutorial was not followed to its end"
import json, sys
state = json.load(open(sys.argv[1]))
tutorial = state["tutorial"]
assert tutorial["index"] > 21, tutorial
events = open(sys.argv[2]).read()
missing = [n for n in range(1, 9) if f'ftue:tutorial_{n}"' not in events]
assert not missing, f"milestones missing: {missing}"
assert tutorial["side"]["storeIncomeTutorial"] == "Completed", tutorial["side"]
assert state["gameData"]["bobbin_1_cashCollectCount"] >= 1, "the lesson's tap collected nothing"
print("tutorial index", tutorial["index"], "side", tutorial["side"])
PY
echo "app_tutorial_playthrough: ok"
