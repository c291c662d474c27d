#!/usr/bin/env bash
# The same scripted first hour (tests/e2e/scripts/first_hour.txt, a state dump after every wait)
# played by the native game and by the wasm one under node must print the same dump-states, byte
# for byte, and end on the same frame. A compiler fault in the wasm build (as clang 14's tail
# calls that read a dead frame) shows up here as a game that drifts apart.
#   bash tests/web/native_vs_wasm.sh NATIVE_LOOMWORKS WASM_LOOMWORKS_JS
set -euo pipefail
native=${1:?native game}
wasm=${2:?wasm game (loomworks.js)}
src=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
grep -v '^screenshot ' "$src/tests/e2e/scripts/first_hour.txt" | sed "s|SHOTS/|$work/|g" |
  awk '{ print } /^[[:space:]]*wait / { sub(/wait.*/, "dump-state -"); print }' > "$work/hour.txt"
"$native" --headless --quiet --data-dir "$work/native" --script "$work/hour.txt" > "$work/native.out"
node --no-experimental-fetch "$wasm" --headless --quiet --data-dir "$work/wasm" --script "$work/hour.txt" \
  > "$work/wasm.out"
# The last line names the data folder; the rest must be the same.
sed -i '$s| saved to .*||' "$work/native.out" "$work/wasm.out"
dumps=$(grep -c '^{' "$work/native.out")
if ! cmp -s "$work/native.out" "$work/wasm.out"; then
  diff <(cut -c1-300 "$work/native.out") <(cut -c1-300 "$work/wasm.out") | head -20
  echo "native_vs_wasm: the wasm game differs from the native one" >&2
  exit 1
fi
[ "$dumps" -gt 1000 ] || { echo "native_vs_wasm: only $dumps dump-states" >&2; exit 1; }
echo "native_vs_wasm: $dumps dump-states the same; $(tail -1 "$work/native.out")"
