#!/usr/bin/env bash
# The tool plays a short headless game with the greedy bot and prints one JSON object with the
# summary keys; the same seed prints the same object; a run on a data folder saves the game there.
set -euo pipefail
tool=${LW_BINARY_DIR:?}/src/tools/loomworks-tool
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

"$tool" simulate --seconds 120 --seed 5 --json >"$dir/a.json"
"$tool" simulate --seconds 120 --seed 5 --json >"$dir/b.json"
cmp "$dir/a.json" "$dir/b.json"

python3 - "$dir/a.json" <<'PY'
import json, sys
d = json.load(open(sys.argv[1]))
for key in ("money", "gems", "bizCoins"):
    assert isinstance(d[key], str), key
for key in ("bundlesPicked", "bobbinsMade", "clothWoven", "ordersClaimed"):
    assert isinstance(d[key], int), key
assert d["seconds"] == 120
assert isinstance(d["purchases"], dict) and d["purchases"]["total"] > 0, d["purchases"]
assert d["bundlesPicked"] > 0
assert "userMoney" in d["gameData"]
assert len(d["timeline"]) == 2
PY

"$tool" simulate --seconds 30 --data-dir "$dir/game" >/dev/null
test -f "$dir/game/prefs.sqlite"
# Read the whole dump first: `grep -q` stops reading at its match, and under pipefail the writer's
# broken pipe would fail the line at random.
dump=$("$tool" prefs dump --data-dir "$dir/game")
grep -q '"gameData"' <<<"$dump"

if "$tool" simulate --seconds 10 --bot lazy >/dev/null 2>&1; then
  echo "unknown bot accepted" >&2
  exit 1
fi
echo "simulate json: ok"
