#!/usr/bin/env bash
# What the window costs while the player only watches: the game's CPU time (all its threads, the
# software renderer's included) over 20 s of wall time, as a share of one core, in scenes from the
# stillest the game has to a busy works. Runs the real window at the display rate on SDL's offscreen
# driver (Mesa's llvmpipe), 720x1280, two cores (taskset -c 0,1, LP_NUM_THREADS=2).
#   bench/idle_cpu.sh [BUILD_DIR]   (default build/release)
# LW_GAME=PATH measures another build of the game with the same data (e.g. an older binary).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/release}
bin=${LW_GAME:-$build/src/app/loomworks}
tool=$build/src/tools/loomworks-tool
[[ -x $bin && -x $tool ]] || { echo "idle_cpu: build the game first ($bin)" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=offscreen LP_NUM_THREADS=2 XDG_RUNTIME_DIR=$work
"$tool" simulate --seconds 4200 --seed 1 --data-dir "$work/later" > /dev/null
mkdir -p "$work/new"
tick=$(getconf CLK_TCK)

# cpu_ticks PID: user + system time of the process so far, in clock ticks.
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }

# measure NAME DATA_DIR [ARGS...] < SCRIPT: plays the script's start, lets the scene settle for 15 s,
# then counts 20 s of CPU time (no input comes in: past the first 10 s the window draws as for a
# player who only watches). With ARGS "--script -" the script comes on standard input, which then
# stays open with nothing more: the game holds its clock, waiting for the next line; other ARGS go
# to the game.
measure() {
  local name=$1 data=$2
  shift 2
  rm -rf "$work/run" && cp -r "$data" "$work/run"
  { cat; echo "wait 1000000"; } > "$work/script.txt"
  if [[ ${1:-} == --script ]]; then
    { head -n -1 "$work/script.txt"; sleep 40; } | taskset -c 0,1 "$bin" --data-dir "$work/run" --windowed 720x1280 \
      --script - > "$work/log" 2>&1 &
  else
    taskset -c 0,1 "$bin" --data-dir "$work/run" --windowed 720x1280 --script "$work/script.txt" "$@" > "$work/log" 2>&1 &
  fi
  sleep 15
  local pid
  pid=$(pgrep -n -f "$work/run") || { echo "idle_cpu: the game did not start: $(tail -3 "$work/log")" >&2; exit 1; }
  local before after
  before=$(cpu_ticks "$pid")
  sleep 20
  after=$(cpu_ticks "$pid")
  kill -TERM "$pid"
  wait || true
  local frames
  frames=$(sed -n 's/.*Frames: \([0-9]*\) drawn in \([0-9]*\) turns.*; \([0-9]*\) showed the kept.*/\1 of \2 frames drawn, \3 copied/p' "$work/log")
  awk -v name="$name" -v d=$((after - before)) -v tick="$tick" -v f="$frames" \
    'BEGIN { printf "%-58s %5.1f %% of one core  (whole run: %s)\n", name, 100 * d / tick / 20, f }'
}

measure "new game, the welcome (its highlight pulses)" "$work/new" <<'SCRIPT'
SCRIPT
measure "70 minutes on, the busy works" "$work/later" <<'SCRIPT'
SCRIPT
measure "70 minutes on, the busy works, --full-rate (as while playing)" "$work/later" --full-rate <<'SCRIPT'
SCRIPT
measure "70 minutes on, the settings panel over the works (it rests)" "$work/later" <<'SCRIPT'
repeat 10
  tap-dialog-if-shown
  wait 0.5
end
tap-widget SettingsButton
SCRIPT
measure "a still picture: the clock held for a script's next line" "$work/later" --script - <<'SCRIPT'
wait 2
SCRIPT
