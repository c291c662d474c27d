#!/usr/bin/env bash
# The layer check passes on the tree as it is, and fails, naming each line, on a copy with a
# planted break of every kind it knows: an include upward, an include of a library not linked,
# an SDL header in the core, and a platform host reaching past content/ into a subsystem.
set -euo pipefail
src=${LW_SOURCE_DIR:?set LW_SOURCE_DIR to the repository root}
check=$src/scripts/check-layers.py
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

python3 "$check" "$src/src"

cp -r "$src/src" "$work/src"
echo '#include "production/LoomMachine.h"' >>"$work/src/economy/MachineUpgrade.cpp"
echo '#include "screens/MachineView.h"' >>"$work/src/production/LoomMachine.cpp"
echo '#include <SDL2/SDL.h>' >>"$work/src/core/GameManager.cpp"
echo '#include "economy/MachineUpgrade.h"' >>"$work/src/app/window/WindowApp.cpp"
if python3 "$check" "$work/src" >"$work/out.txt"; then
  echo "layer_check: the planted breaks passed" >&2
  exit 1
fi
cat "$work/out.txt"
for expected in \
  "src/economy/MachineUpgrade.cpp:.*includes production/LoomMachine.h of lw_production, which lw_economy does not link" \
  "src/production/LoomMachine.cpp:.*includes screens/MachineView.h of lw_screens, which lw_production does not link" \
  "src/core/GameManager.cpp:.*SDL/GL header outside the platform hosts" \
  "src/app/window/WindowApp.cpp:.*a platform host includes economy/MachineUpgrade.h" \
  "layer check: 4 break(s)"; do
  grep -q -- "$expected" "$work/out.txt" || { echo "layer_check: missing: $expected" >&2; exit 1; }
done
echo "layer_check: ok"
