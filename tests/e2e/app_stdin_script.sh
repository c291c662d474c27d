#!/usr/bin/env bash
# A script on standard input, driven by a program that reads the game's state and then decides:
# `--script -` plays each line as it arrives, `dump-state -` answers on standard output, the end
# of the input ends a headless run (saving). In the window the game goes on (taking events, drawing
# what changes) while it waits for the next line.
source "${LW_SOURCE_DIR:?}/tests/app/e2e_common.sh"

# drive MODE ARGS...: runs the game with ARGS, asks for its state once the HUD is up, then taps
# the farm button only when the state shows money, and ends the input (headless) or quits.
cat > "$work/drive.py" <<'PY'
import os, sys, time
sys.path.insert(0, os.path.join(os.environ["LW_SOURCE_DIR"], "tests", "e2e"))
from lwdriver import Game
mode, args = sys.argv[1], sys.argv[2:]
game = Game(args, "drive")
send, state = game.send, game.state
send("wait-widget FarmButton 60")  # the game scene is up and its HUD can be tapped
first = state()
assert "userMoney" in first["gameData"], first.keys()
if first["money"] != "0":
    send("tap-widget FarmButton")
    send("wait-widget FarmCloseButton 5")
after = state()
if mode == "window":
    time.sleep(2)  # nothing arrives: the window draws on, the game waits
    send("quit")
code = game.finish(timeout=60)
if code != 0:
    sys.exit("exit %d" % code)
PY

past_tutorial "$work/d"  # money to show and the farm button, as a player past the tutorial has
python3 "$work/drive.py" headless "$bin" --headless --data-dir "$work/d" --script - 2> "$work/h.err" \
  || fail "the driven headless run failed: $(tail -5 "$work/h.err")"
grep -q "script stdin:3: tap-widget FarmButton" "$work/h.err" || fail "the tap the state asked for was not made"
[[ -n $(sqlite3 "$work/d/prefs.sqlite" "select key from prefs where key='gameData'") ]] \
  || fail "the end of the input did not quit the game the way the app quits"

# The end of the input ends the script; a bad line stops it with its line number.
printf 'wait 0.2\n' | "$bin" --headless --quiet --data-dir "$work/e" --script - > "$work/e.out" \
  || fail "a script ending with its input failed"
grep -q "s simulated" "$work/e.out" || fail "no summary: $(cat "$work/e.out")"
if printf 'wait 0.1\nfly 1\n' | "$bin" --headless --quiet --data-dir "$work/e" --script - > /dev/null 2> "$work/bad.err"; then
  fail "a bad line on standard input was accepted"
fi
grep -qF "stdin:2: unknown command 'fly'" "$work/bad.err" || fail "wanted stdin:2, got: $(cat "$work/bad.err")"

if has_window; then
  gui --quiet --data-dir "$work/probe" --screenshot "$work/probe.png" --frames 1 > /dev/null  # picks the display
  if [[ $display == offscreen ]]; then window=(env SDL_VIDEODRIVER=offscreen "$bin"); else window=(xvfb-run -a -s "-screen 0 720x1280x24" "$bin"); fi
  past_tutorial "$work/w"
  python3 "$work/drive.py" window "${window[@]}" --data-dir "$work/w" --script - 2> "$work/w.err" \
    || fail "the driven window run failed: $(tail -5 "$work/w.err")"
  turns=$(sed -n 's/.*Frames: [0-9]* drawn in \([0-9]*\) turns.*/\1/p' "$work/w.err")
  # The play itself is a second or two of game steps; the rest are turns of the window's loop
  # (events taken, the frame drawn when it shows something new) while the script waited for its
  # next line.
  (( ${turns:-0} > 60 )) || fail "the window did not go on while waiting for input (${turns:-no} turns of its loop)"
  # With the clock held nothing on screen changes: those turns draw nothing.
  drawn=$(sed -n 's/.*Frames: \([0-9]*\) drawn in.*/\1/p' "$work/w.err")
  (( drawn * 2 < turns )) || fail "the still window kept drawing ($drawn frames drawn in $turns turns)"
fi
echo "app_stdin_script: ok (window: ${drawn:-no} frames drawn in ${turns:-no} turns of its loop)"
