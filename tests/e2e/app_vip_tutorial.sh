#!/usr/bin/env bash
# A new player meets the visiting investor's tutorial, headless: a new game driven line by line
# as tests/e2e/scripts/new_player.txt plays it (tap-dialog-if-shown, tap-hand-if-shown, a short
# wait), its state read after each step. The investor's tutorial must begin with his car on its way and show its dialog and its hand
# only once he stands at the office; it ends with him still there, waiting for an answer, and no
# second car comes for him.
source "${LW_SOURCE_DIR:?}/tests/app/e2e_common.sh"

cat > "$work/drive.py" <<'PY'
import os, sys
sys.path.insert(0, os.path.join(os.environ["LW_SOURCE_DIR"], "tests", "e2e"))
from lwdriver import Game
game = Game(sys.argv[1:], "app_vip_tutorial")
send, state = game.send, game.state
send("wait-widget TutorialDialogButton 60")  # the game scene is up, its welcome shown
waited = shown = 0  # steps of his tutorial before he arrived, and with its dialog or hand up
pointed = False
for step in range(3000):
    s = state()
    status = s["tutorial"]["side"]["vipTickets"]
    vip = s.get("vip")
    if status == "Started":
        up = s["tutorial"]["dialog"] is not None or s["tutorial"]["hand"] is not None
        if up:
            shown += 1
            assert vip and vip["atOffice"], "the investor's tutorial shows before he is there: %s" % s["tutorial"]
            pointed |= s["tutorial"]["hand"] == "vip"
        else:
            waited += 1
    if status == "Completed":
        break
    send("tap-dialog-if-shown")
    send("tap-hand-if-shown")
    send("wait 0.25")
else:
    sys.exit("the investor's tutorial never completed: %s" % s["tutorial"])
assert waited > 0, "his tutorial did not wait for him"
assert shown > 0 and pointed, "no dialog, or no hand on him"
# Unanswered, he stays: no second countdown sends his car back to the edge of the map.
send("wait 150")
s = state()
assert s.get("vip") and s["vip"]["atOffice"], "the investor left unanswered: %s" % s.get("vip")
print("waited %d steps, shown %d" % (waited, shown))
sys.exit(game.finish())
PY
python3 "$work/drive.py" "$bin" --headless --quiet --data-dir "$work/d" --script - \
  || fail "the investor's tutorial was not met as it should be"
echo "app_vip_tutorial: ok"
