#!/usr/bin/env bash
# Plays the casual player for five hours and redraws docs/balance_casual_curve.png from that run
# (as "after") and the stored run of the balance before (docs/balance/casual_before.json).
# Usage: bash docs/balance/rebuild.sh [build/release]
set -euo pipefail
build=${1:-build/release}
here=$(cd "$(dirname "$0")" && pwd)
"$build/src/tools/loomworks-tool" simulate --bot casual --seconds 18000 --json |
  python3 -c '
import json, sys
j = json.load(sys.stdin)
keep = {k: j[k] for k in ("seconds", "bot", "seed", "money", "gems", "milestones", "longestWait",
                          "moneyShares", "managersUnlocked", "managersTotal")}
keep["events"] = [e for e in j["events"] if e["news"]]
keep["timeline"] = [{"minute": r["minute"], "moneyEarned": r["moneyEarned"]} for r in j["timeline"]]
json.dump(keep, sys.stdout, indent=0)' > "$here/casual_after.json"
/usr/bin/python3 "$here/plot_curve.py" "$here/../balance_casual_curve.png" \
  "before=$here/casual_before.json" "after=$here/casual_after.json"
