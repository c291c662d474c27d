#!/usr/bin/env bash
# Scripted input without a window: a fast-forwarded play-through that taps and drags through the
# UI model and world picking, dumps the state and quits; then the refusals (an unknown command, a
# missing widget, a screenshot) stop the run with file:line and a non-zero exit.
source "${LW_SOURCE_DIR:?}/tests/app/e2e_common.sh"

cat > "$work/play.txt" <<SCRIPT
# a minute of play at ten times the speed
wait 1
drag 200 700 500 700 0.5
wheel 360 640 2
pinch 360 640 1.3 0.3
tap 360 900
wait 58
dump-state $work/state.json
quit
SCRIPT
start=$(date +%s%N)
"$bin" --headless --quiet --data-dir "$work/d" --time-scale 10 --script "$work/play.txt" >"$work/out.txt" \
  || fail "the play-through failed: $(cat "$work/out.txt")"
elapsed_ms=$(( ($(date +%s%N) - start) / 1000000 ))
grep -q "s simulated" "$work/out.txt" || fail "no summary line"
python3 - "$work/state.json" <<'PY' || fail "bad state dump"
import json, sys
s = json.load(open(sys.argv[1]))
assert set(s) == {"money", "gems", "bizCoins", "gameData", "tutorial"}, s.keys()
assert isinstance(s["money"], str) and "userMoney" in s["gameData"]
PY
[[ -f $work/d/prefs.sqlite ]] || fail "nothing saved"
[[ -n $(sqlite3 "$work/d/prefs.sqlite" "select key from prefs where key='gameData'") ]] || fail "the game was not saved on quit"
[[ -s $work/d/analytics.jsonl ]] || fail "no analytics events written"
grep -q '"type":"design"' "$work/d/analytics.jsonl" || fail "no design event in analytics.jsonl"

expect_error() {  # SCRIPT-TEXT MESSAGE
  printf '%b' "$1" > "$work/bad.txt"
  if "$bin" --headless --quiet --data-dir "$work/e" --script "$work/bad.txt" >"$work/o.txt" 2>"$work/err.txt"; then
    fail "accepted: $1"
  fi
  grep -qF "$work/bad.txt:$2" "$work/err.txt" || fail "wanted '$2', got: $(cat "$work/err.txt")"
}
expect_error 'wait 0.1\nfly 1 2\n' "2: unknown command 'fly'"
expect_error 'wait 1\ntap-widget NoSuchButton\n' "2: no widget named 'NoSuchButton'"
expect_error 'screenshot a.png\n' "1: screenshot needs a window"
echo "app_headless_script: ok (60 s of play in ${elapsed_ms} ms)"
