#!/usr/bin/env bash
# Runs every fuzz target for a few seconds on its corpus, as many at once as there are cores:
# fuzz/run.sh [BUILD_DIR [SECONDS]]. Each target's result is printed whole when it ends.
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build/asan/fuzz}
seconds=${2:-15}
jobs=${LW_JOBS:-$(nproc)}
results=$(mktemp -d)
trap 'rm -rf "$results"' EXIT

run_one() {
  local name=$1 work
  work=$(mktemp -d)
  [ -d "fuzz/corpus/$name" ] && cp -r "fuzz/corpus/$name"/. "$work"/ 2>/dev/null || true
  if "$dir/$name" -max_total_time="$seconds" -timeout=5 -rss_limit_mb=2048 "$work" >"$work.log" 2>&1; then
    echo "fuzz $name: $(grep -Eo '#[0-9]+[[:space:]]+DONE.*' "$work.log" | tail -1)" >"$results/$name.ok"
  else
    { echo "fuzz $name FAILED:"; tail -40 "$work.log"; } >"$results/$name.failed"
  fi
  rm -rf "$work" "$work.log"
}

for src in fuzz/*.cpp; do
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n || true; done
  run_one "$(basename "$src" .cpp)" &
done
wait
cat "$results"/* 2>/dev/null
for src in fuzz/*.cpp; do
  [ -f "$results/$(basename "$src" .cpp).ok" ] || exit 1
done
