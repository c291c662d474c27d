#!/usr/bin/env python3
"""Plays the tile-match puzzle in the real game through `--script -`, as a player would: opens it
from the HUD's button, reads `dump-state -` and taps a free card at the pixel the state gives.

  puzzle_drive.py win|win-kill|lose|leave-close|leave-back [--shots DIR] -- GAME ARGS...

win: takes cards whose face the holder already has, wins the first level and goes home.
win-kill: the same, but the game is killed (SIGKILL) on the win screen instead of going home.
lose: avoids completing triples until the holder runs out of space (winning and reopening the
puzzle when a level is won anyway), then gives up.
leave-close, leave-back: takes one card, then leaves by the close control (QivoCloseButton) or the
back key, answering the question with LEAVE (QivoLeaveConfirmButton).
--shots (a window run): screenshots of the board at the start with the hand, with cards in the
holder, with a blocked card, the win screen and the out-of-space screen; the leave question.
On the first level the taps follow the tutorial's hand (`tap-hand-if-shown`) while it points.
Prints one JSON line: {"won": [levels], "lost": level or null, "left": level or null, "taps": n,
"hinted": taps that followed the hand}. Exits 1 on failure.
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from lwdriver import Game  # noqa: E402


def main():
    argv = sys.argv[1:]
    split = argv.index("--")
    opts, game_args = argv[:split], argv[split + 1:]
    mode = opts[0]
    shots = opts[opts.index("--shots") + 1] if "--shots" in opts else None
    game = Game(game_args, "puzzle_drive")
    send, state = game.send, game.state

    taken = set()

    def shot(name, when=True):
        if shots and when and name not in taken:
            taken.add(name)
            send("screenshot %s/%s.png" % (shots, name))

    won, lost, left, taps, hinted = [], None, None, 0, 0
    send("wait-widget QivoPlayButton 30")
    send("tap-widget QivoPlayButton")
    for _ in range(4000):
        whole = state()
        puzzle = whole.get("tilematch")
        if not puzzle:
            send("wait 0.2")
            continue
        if puzzle["state"] == "won":
            won.append(puzzle["level"])
            if mode == "win-kill":
                game.process.kill()
                game.process.wait()
                print(json.dumps({"won": won, "lost": None, "left": None, "taps": taps, "hinted": hinted}))
                return
            send("wait 2.2")  # the win screen takes no input at first
            shot("win_screen")
            send("tap-widget HomeButton")
            send("wait 1.5")
            if mode == "win":
                break
            send("tap-widget QivoPlayButton")
            continue
        if puzzle["state"] == "lost":
            lost = puzzle["level"]
            send("wait 2.2")
            shot("out_of_space")
            send("tap-widget GiveUpButton")
            send("wait 0.3")
            send("tap-widget HomeButton")
            send("wait 1.5")
            break
        if not puzzle["input"]:
            send("wait 0.2")
            continue
        if mode.startswith("leave") and taps > 0:
            left = puzzle["level"]
            send("tap-widget QivoCloseButton" if mode == "leave-close" else "key back")
            send("wait-widget QivoLeaveConfirmButton 5")
            shot("leave_question")
            send("tap-widget QivoLeaveConfirmButton")
            send("wait 1.5")
            break
        shot("start_with_hand", puzzle["hand"] is not None and puzzle["level"] == 1)
        shot("holder", len(puzzle["holder"]) >= 2)
        shot("blocked", any(c["blocked"] for c in puzzle["cards"]) and len(puzzle["holder"]) >= 1)
        held = {}
        for face in puzzle["holder"]:
            held[face] = held.get(face, 0) + 1
        hand = (whole.get("tutorial") or {}).get("hand")
        if hand and hand.startswith("Card "):
            # The first level's hand: follow it as a new player does.
            send("tap-hand-if-shown")
            taps += 1
            hinted += 1
            send("wait 0.35")
            continue
        free = [c for c in puzzle["cards"] if c["tappable"] and not c["blocked"]]
        if not free:
            send("wait 0.2")
            continue
        if mode != "lose":
            card = max(free, key=lambda c: held.get(c["face"], 0))
        else:
            card = max(free, key=lambda c: 2 - held.get(c["face"], 0) if held.get(c["face"], 0) < 2 else -1)
        send("tap %s %s" % (card["x"], card["y"]))
        taps += 1
        send("wait 0.35")
    else:
        sys.exit("puzzle_drive: the puzzle did not end")

    after = state()
    if after.get("tilematch"):
        sys.exit("puzzle_drive: the puzzle is still open after going home")
    send("quit")
    code = game.finish()
    if code != 0:
        sys.exit("puzzle_drive: the game exited with %d" % code)
    print(json.dumps({"won": won, "lost": lost, "left": left, "taps": taps, "hinted": hinted}))


if __name__ == "__main__":
    main()
