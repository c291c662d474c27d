#!/usr/bin/env bash
# The game binary runs headless, saves on quit, and the tool reads the save back; a second run
# continues from it; bad options and bad input fail with a clear message.
set -euo pipefail
bin=${LW_BINARY_DIR:?}/src/app/loomworks
tool=${LW_BINARY_DIR:?}/src/tools/loomworks-tool
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

out=$("$bin" --headless --seconds 3 --data-dir "$dir" --seed 7 --quiet)
echo "$out"
grep -q "180 frames" <<<"$out"
grep -q "gems 15" <<<"$out"
test -f "$dir/prefs.sqlite"

dump=$("$tool" prefs dump --data-dir "$dir")
grep -q '"gameData"' <<<"$dump"
grep -q '"offline_game_time"' <<<"$dump"
grep -q '"Sound"' <<<"$dump"

# The second run loads the saved record instead of building a new game.
log=$("$bin" --headless --seconds 1 --data-dir "$dir" 2>&1 >/dev/null)
if grep -q "New Data - " <<<"$log"; then
  echo "second run built a new game instead of loading the save" >&2
  exit 1
fi

# Errors are reported, with a non-zero exit.
for seconds in -1 1e18 nan inf 1e9x; do
  if "$bin" --headless --seconds "$seconds" --data-dir "$dir" >/dev/null 2>"$dir/err"; then
    echo "--seconds $seconds accepted" >&2
    exit 1
  fi
  grep -q "not a number of seconds from 0 to 1e9" "$dir/err" || { cat "$dir/err" >&2; exit 1; }
done
for scale in 1e30 0 -2 nan 1e9x; do
  if "$bin" --headless --seconds 1 --time-scale "$scale" --data-dir "$dir" >/dev/null 2>"$dir/err"; then
    echo "--time-scale $scale accepted" >&2
    exit 1
  fi
  grep -q "not a time scale from 0.01 to 1000" "$dir/err" || { cat "$dir/err" >&2; exit 1; }
done
if "$tool" currency short abc >/dev/null 2>"$dir/err"; then
  echo "bad currency text accepted" >&2
  exit 1
fi
test -s "$dir/err"
test "$("$tool" currency calc -- 0.1#2 add -5#0)" = "0.5#1"
echo "headless run: ok"
