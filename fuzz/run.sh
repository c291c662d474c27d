#!/usr/bin/env bash
# Runs every fuzz target for a few seconds on its corpus: fuzz/run.sh BUILD_DIR SECONDS
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build/fuzz}
seconds=${2:-15}
status=0
for src in fuzz/*.cpp; do
  name=$(basename "$src" .cpp)
  corpus=fuzz/corpus/$name
  work=$(mktemp -d)
  [ -d "$corpus" ] && cp -r "$corpus"/. "$work"/ 2>/dev/null || true
  if "$dir/$name" -max_total_time="$seconds" -timeout=5 -rss_limit_mb=2048 "$work" >"$work.log" 2>&1; then
    echo "fuzz $name: $(grep -c . "$work.log" >/dev/null; grep -Eo '#[0-9]+[[:space:]]+DONE.*' "$work.log" | tail -1)"
  else
    echo "fuzz $name FAILED:"; tail -40 "$work.log"; status=1
  fi
  rm -rf "$work" "$work.log"
done
exit $status
