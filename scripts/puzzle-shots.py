#!/usr/bin/env python3
"""Screenshots of the tile-match puzzle in the window, to look at: the first level with its hand,
cards in the holder, a blocked card's tint, the win screen, the out-of-space screen (through
tests/e2e/puzzle_drive.py), the special cards' slot-machine reel at the start of level 9, the slide
to level 7's second part, the pop-up shown when no video can be watched (--no-videos), the leave
question (the close control mid-level), level 20's board, its give-up options, and its board after
CONTINUE has put the holder's cards back.

  scripts/puzzle-shots.py GAME_BINARY OUT_DIR [WxH]

Needs a display, or SDL_VIDEODRIVER=offscreen.
"""
import os
import shutil
import sqlite3
import subprocess
import sys
import tempfile

root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
sys.path.insert(0, os.path.join(root, "tests", "e2e"))
from lwdriver import Game  # noqa: E402


def new_game(binary, folder, level):
    """A saved game in `folder` whose puzzle opens at `level`, its main tutorial over (the tutorial
    keeps the HUD's PUZZLE button locked until its end)."""
    script = os.path.join(folder, "boot.txt")
    with open(script, "w") as f:
        f.write("wait 1\n")
    subprocess.run([binary, "--headless", "--quiet", "--data-dir", folder, "--script", script], check=True,
                   stdout=subprocess.DEVNULL)
    with sqlite3.connect(os.path.join(folder, "prefs.sqlite")) as db:
        db.execute("insert or replace into prefs values ('currentlevel', 0, ?)", (level,))
        db.execute("insert or replace into prefs values ('tutorialIndex', 0, 22)")


def open_puzzle(binary, folder, size, extra=()):
    game = Game([binary, "--quiet", "--windowed", size, "--data-dir", folder, "--script", "-", *extra],
                "puzzle-shots")
    game.send("wait 1")
    game.send("tap-dialog-if-shown")
    game.send("wait-widget QivoPlayButton 30")
    game.send("tap-widget QivoPlayButton")
    return game


def start(binary, work, name, level, size, extra=()):
    """A new game in its own folder under `work` whose puzzle opens at `level`, opened in the window."""
    folder = os.path.join(work, name)
    os.makedirs(folder)
    new_game(binary, folder, level)
    return open_puzzle(binary, folder, size, extra)


def held_and_free(puzzle):
    """How many of each face the holder has, and the cards a tap would take."""
    held = {}
    for face in puzzle["holder"]:
        held[face] = held.get(face, 0) + 1
    return held, [c for c in puzzle["cards"] if c["tappable"] and not c["blocked"]]


def until(game, test, tries=400):
    for _ in range(tries):
        puzzle = game.state().get("tilematch")
        if puzzle and test(puzzle):
            return puzzle
        game.send("wait 0.1")
    sys.exit("puzzle-shots: the puzzle never came to the moment wanted")


def done(game):
    game.send("quit")
    if game.finish() != 0:
        sys.exit("puzzle-shots: the game failed")


def lose(game, level):
    """Plays until the holder is full, taking the cards whose face the holder has least."""
    for _ in range(200):
        puzzle = until(game, lambda p: p["input"] or p["state"] != "playing")
        if puzzle["state"] == "lost":
            return
        if puzzle["state"] == "won":
            sys.exit("puzzle-shots: level %d was won instead of lost" % level)
        held, free = held_and_free(puzzle)
        if not free:
            game.send("wait 0.2")
            continue
        card = min(free, key=lambda c: held.get(c["face"], 0) if held.get(c["face"], 0) < 2 else 9)
        game.send("tap %s %s" % (card["x"], card["y"]))
        game.send("wait 0.35")
    sys.exit("puzzle-shots: level %d did not run out of space" % level)


def main():
    binary, out = sys.argv[1], os.path.abspath(sys.argv[2])
    size = sys.argv[3] if len(sys.argv) > 3 else "720x1280"
    os.makedirs(out, exist_ok=True)
    work = tempfile.mkdtemp(prefix="lw-puzzle-shots-")
    try:
        drive = [sys.executable, os.path.join(root, "tests", "e2e", "puzzle_drive.py")]
        os.makedirs(os.path.join(work, "play"))
        new_game(binary, os.path.join(work, "play"), 1)
        game_args = ["--", binary, "--quiet", "--windowed", size, "--data-dir", os.path.join(work, "play"),
                     "--script", "-"]
        subprocess.run(drive + ["win", "--shots", out] + game_args, check=True, stdout=subprocess.DEVNULL)
        subprocess.run(drive + ["lose", "--shots", out] + game_args, check=True, stdout=subprocess.DEVNULL)

        # The reel of the special cards spins for 2 s once level 9 has slid in.
        game = start(binary, work, "reel", 9, size)
        until(game, lambda p: not p["input"])  # the cards fall in
        until(game, lambda p: p["input"])  # and the reels start
        game.send("wait 0.3")
        game.send("screenshot %s/reel.png" % out)
        done(game)

        # Level 7's first part played out: the second slides in from the side.
        game = start(binary, work, "slide", 7, size)
        for _ in range(400):
            puzzle = until(game, lambda p: p["input"] or p["subLevel"] == 2 or p["state"] != "playing")
            if puzzle["state"] != "playing":
                sys.exit("puzzle-shots: level 7's first part was not cleared (%s)" % puzzle["state"])
            if puzzle["subLevel"] == 2:
                break
            held, free = held_and_free(puzzle)
            if not free:
                game.send("wait 0.2")
                continue
            card = max(free, key=lambda c: held.get(c["face"], 0))
            if len(puzzle["cards"]) == 1:
                # The last card: the slide follows its triple.
                game.send("tap %s %s" % (card["x"], card["y"]))
                until(game, lambda p: p["subLevel"] == 2)
                break
            game.send("tap %s %s" % (card["x"], card["y"]))
            game.send("wait 0.35")
        game.send("screenshot %s/slide.png" % out)
        done(game)

        subprocess.run(drive + ["leave-close", "--shots", out] + game_args, check=True, stdout=subprocess.DEVNULL)

        # Level 20: its board, out of space, the give-up options, then CONTINUE by a watched video.
        game = start(binary, work, "continue", 20, size)
        until(game, lambda p: p["input"] and p["level"] == 20 and p["cards"])
        game.send("screenshot %s/level20.png" % out)
        lose(game, 20)
        game.send("wait 2.2")
        game.send("tap-widget GiveUpButton")
        game.send("wait 0.3")
        game.send("screenshot %s/give_up_options.png" % out)
        game.send("tap-widget CloseButton")
        game.send("wait 0.3")
        game.send("tap-widget ContinueUsingAdBtn")
        game.send("wait 3.5")  # the stand-in video, watched to the end
        until(game, lambda p: p["input"] and p["state"] == "playing")
        game.send("wait 0.6")
        game.send("screenshot %s/continued.png" % out)
        done(game)

        # Out of space with no video to watch: CONTINUE explains why nothing happens.
        game = start(binary, work, "novideo", 20, size, ["--no-videos"])
        lose(game, 20)
        game.send("wait 2.2")
        game.send("tap-widget ContinueUsingAdBtn")
        game.send("wait 0.5")
        game.send("screenshot %s/no_video.png" % out)
        done(game)
    finally:
        shutil.rmtree(work, ignore_errors=True)
    print("puzzle-shots: pictures in %s" % out)


if __name__ == "__main__":
    main()
