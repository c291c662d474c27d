"""Drives the real game through `--script -`: sends script lines to its standard input and reads the
state it writes for `dump-state -`, so a program can look at the game and then decide its next
command. Used by the end-to-end tests and the benchmarks.

    game = Game(["loomworks", "--headless", "--data-dir", d, "--script", "-"])
    game.send("wait-widget QivoPlayButton 30")
    money = game.state()["money"]
    game.finish()          # ends the input (a window run: send("quit") first)
"""
import json
import subprocess
import sys


class Game:
    def __init__(self, args, name="lwdriver"):
        self.name = name
        self.process = subprocess.Popen(args, stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)

    def send(self, line):
        self.process.stdin.write(line + "\n")
        self.process.stdin.flush()

    def state(self):
        """The game's state now: the next JSON line it writes after `dump-state -`."""
        self.send("dump-state -")
        for line in self.process.stdout:
            if line.startswith("{"):
                return json.loads(line)
        sys.exit("%s: the game ended without a state line" % self.name)

    def finish(self, timeout=120):
        """Ends the input and waits for the game; returns its exit code."""
        self.process.stdin.close()
        self.process.stdout.read()
        return self.process.wait(timeout=timeout)
