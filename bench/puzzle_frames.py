#!/usr/bin/env python3
"""Frame cost of the puzzle's busiest moments in the real window: the shuffle's spin and a triple's
pop with its sparks. Plays through `--script -` (tests/e2e/lwdriver.py), with the game's
`--frame-times` log, and reports each phase's frames: mean, 95th percentile and slowest, in ms.

  puzzle_frames.py DATA_DIR LOG -- GAME ARGS...   (GAME ARGS without --script and --frame-times)

DATA_DIR should hold a game whose puzzle level has many cards (e.g. currentlevel 20) and boosters.
Run it as the target machine would: taskset -c 0,1 with LP_NUM_THREADS=2 for llvmpipe on 2 cores.
"""
import json
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))
from lwdriver import Game  # noqa: E402


def main():
    argv = sys.argv[1:]
    split = argv.index("--")
    data_dir, log = argv[0], argv[1]
    game = Game(argv[split + 1:] + ["--data-dir", data_dir, "--script", "-", "--frame-times", log], "puzzle_frames")
    send = game.send

    def puzzle():
        return game.state().get("tilematch")

    def ready():
        for _ in range(200):
            p = puzzle()
            if p and p["input"]:
                return p
            send("wait 0.2")
        sys.exit("the puzzle never took input")

    send("wait-widget QivoPlayButton 30")
    send("tap-widget QivoPlayButton")
    p = ready()
    # Two cards of different faces into the holder (the shuffle needs a card there).
    seen = set()
    for c in p["cards"]:
        if c["tappable"] and not c["blocked"] and c["face"] not in seen and len(seen) < 2:
            seen.add(c["face"])
            send("tap %s %s" % (c["x"], c["y"]))
            send("wait 0.4")
    p = ready()
    shuffle_at = p["clock"]
    send("tap-widget ShuffleBtn")
    send("wait 2.5")
    p = ready()
    # Then cards of the holder's faces until a triple goes.
    triple_at = None
    for _ in range(20):
        held = {}
        for f in p["holder"]:
            held[f] = held.get(f, 0) + 1
        free = [c for c in p["cards"] if c["tappable"] and not c["blocked"]]
        if not free:
            break
        card = max(free, key=lambda c: held.get(c["face"], 0))
        before = len(p["holder"])
        clock = p["clock"]
        send("tap %s %s" % (card["x"], card["y"]))
        send("wait 1.2")
        p = ready()
        if len(p["holder"]) < before + 1:
            triple_at = clock
            break
    send("quit")
    game.finish()

    frames = [tuple(map(float, line.split())) for line in open(log) if line.strip()]

    def phase(name, start, seconds):
        ms = sorted(f[1] for f in frames if start <= f[0] <= start + seconds)
        if not ms:
            return {"phase": name, "frames": 0}
        return {"phase": name, "frames": len(ms), "mean_ms": round(sum(ms) / len(ms), 2),
                "p95_ms": round(ms[int(0.95 * (len(ms) - 1))], 2), "max_ms": round(ms[-1], 2)}

    report = [phase("shuffle", shuffle_at + 0.05, 2.0)]
    if triple_at is not None:
        # The pop starts when the card lands (its flight, then 0.1 s) and the sparks last 0.55 s.
        report.append(phase("triple and sparks", triple_at + 0.2, 0.9))
    print(json.dumps(report))


if __name__ == "__main__":
    main()
