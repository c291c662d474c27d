#!/usr/bin/env bash
# The new player's first minutes in the window (SDL's offscreen driver, Mesa's software renderer),
# with the game clock 20 times faster: tests/e2e/scripts/new_player_window.txt follows only what the
# tutorial shows and takes a picture at twelve of its steps. Every picture is the window's size and
# not blank, and the main tutorial ends with its milestones 1 to 8 in the analytics log.
source "${LW_SOURCE_DIR:?}/tests/app/e2e_common.sh"
if ! has_window; then echo "app_tutorial_window: built without the window front-end; nothing to check"; exit 0; fi
start=$(date +%s)
mkdir -p "$work/shots"
sed "s|SHOTS/|$work/shots/|g; s|STATE|$work/state.json|" "$src/tests/e2e/scripts/new_player_window.txt" \
  > "$work/play.txt"
gui --quiet --data-dir "$work/d" --windowed 720x1280 --time-scale 20 --script "$work/play.txt" \
  > "$work/out.txt" 2>&1 || fail "the window play-through failed: $(grep -v '^ALSA' "$work/out.txt" | tail -5)"
count=0
for f in "$work"/shots/*.png; do
  [[ $(png size "$f") == "720 1280" ]] || fail "$(basename "$f") is $(png size "$f"), not 720 1280"
  (( $(png colours "$f") > 40 )) || fail "$(basename "$f") looks blank"
  count=$((count + 1))
done
(( count == 12 )) || fail "the play-through wrote $count pictures, not 12"
python3 - "$work/state.json" "$work/d/analytics.jsonl" <<'PY' || fail "the tutorial was not followed to its end"
import json, sys
tutorial = json.load(open(sys.argv[1]))["tutorial"]
assert tutorial["index"] > 21, tutorial
events = open(sys.argv[2]).read()
missing = [n for n in range(1, 9) if f'ftue:tutorial_{n}"' not in events]
assert not missing, f"milestones missing: {missing}"
PY
echo "app_tutorial_window: ok ($count pictures in $(( $(date +%s) - start )) s, $display)"
