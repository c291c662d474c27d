#!/usr/bin/env bash
# Installs what is missing, builds, and starts the game. Arguments go to the game binary.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh release
exec build/release/src/app/loomworks "$@"
