#!/usr/bin/env bash
# Command lines and scripts that used to be ignored or to eat the machine end at once with a
# message naming what was wrong.
set -euo pipefail
bin=${LW_BINARY_DIR:?}/src/app/loomworks
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

expect_refusal() {  # expect_refusal MESSAGE ARGS...
  local message=$1
  shift
  if (ulimit -v 2000000; "$bin" --headless --quiet "$@") >/dev/null 2>"$dir/err"; then
    echo "accepted: $*" >&2
    exit 1
  fi
  grep -qF -- "$message" "$dir/err" || { echo "for $*:" >&2; cat "$dir/err" >&2; exit 1; }
}

expect_refusal "--script wants a name, not an empty text" --seconds 1 --data-dir "$dir" --script ""
expect_refusal "--data-dir wants a name, not an empty text" --seconds 1 --data-dir ""
# An endless file stops being read at the script size limit (under ulimit -v 2 GB).
expect_refusal "/dev/zero: more than 16777216 bytes" --data-dir "$dir" --script /dev/zero
expect_refusal "/nonexistent: cannot open the script" --data-dir "$dir" --script /nonexistent
printf 'wait-widget HudMoney 1e10\n' >"$dir/long.txt"
expect_refusal "long.txt:1: a duration may be at most 1000000 seconds" --data-dir "$dir" --script "$dir/long.txt"
# The tool's range messages name the range, not the largest double.
tool=${LW_BINARY_DIR:?}/src/tools/loomworks-tool
for seconds in 1e18 1e400 -1; do
  if "$tool" simulate --seconds "$seconds" >/dev/null 2>"$dir/err"; then
    echo "simulate --seconds $seconds accepted" >&2
    exit 1
  fi
  grep -qF "is not a number of seconds from 0 to 1e9" "$dir/err" || { cat "$dir/err" >&2; exit 1; }
  if grep -q 179769313486 "$dir/err"; then cat "$dir/err" >&2; exit 1; fi
done
echo "hostile inputs: ok"
