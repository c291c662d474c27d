#!/usr/bin/python3
"""Plots the casual player's climb from `loomworks-tool simulate --bot casual --json` runs.

Usage: docs/balance/plot_curve.py OUT.png LABEL=RUN.json [LABEL=RUN.json ...]

Top: money earned so far (log scale) against hours of play, one line a run. Bottom: the news
(a station, a worker, a vehicle, a manager, a machine model's level, a mission reward) as ticks,
one row a run, so that the waits between new things show. Needs python3-matplotlib (Debian).
"""
import json
import sys

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402


def main():
    out = sys.argv[1]
    runs = []
    for arg in sys.argv[2:]:
        label, path = arg.split("=", 1)
        with open(path) as f:
            runs.append((label, json.load(f)))
    fig, (top, bottom) = plt.subplots(2, 1, figsize=(9, 7), height_ratios=[3, 1], sharex=True)
    for label, run in runs:
        hours = [row["minute"] / 60.0 for row in run["timeline"]]
        earned = [max(row["moneyEarned"], 1.0) for row in run["timeline"]]
        top.plot(hours, earned, label=label)
        for name, seconds in run["milestones"].items():
            if name in ("firstManager", "firstPrestige", "secondLoom"):
                top.axvline(seconds / 3600.0, linestyle=":", linewidth=0.8, color=top.lines[-1].get_color())
    top.set_yscale("log")
    top.set_ylabel("money earned so far")
    top.set_title("The casual player's climb (dotted: second loom, first manager, first prestige)")
    top.legend()
    top.grid(True, which="major", alpha=0.3)
    for row, (label, run) in enumerate(runs):
        news = [e["seconds"] / 3600.0 for e in run["events"] if e["news"]]
        bottom.plot(news, [row] * len(news), "|", markersize=12)
    bottom.set_yticks(range(len(runs)), [label for label, _ in runs])
    bottom.set_ylim(-0.5, len(runs) - 0.5)
    bottom.set_xlabel("hours of play")
    bottom.set_title("something new")
    fig.tight_layout()
    fig.savefig(out, dpi=100)


if __name__ == "__main__":
    main()
