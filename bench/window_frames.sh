#!/usr/bin/env bash
# Frame cost of the real window at 720x1280 on a software renderer: a new game and a game the
# balance bot played for 70 minutes, each drawn 600 frames as fast as it can (no pacing) on two
# cores (taskset -c 0,1, LP_NUM_THREADS=2, SDL's offscreen driver on Mesa's llvmpipe), several runs
# each, alternating so that both see the same load. Prints each run's mean and 95th-percentile frame
# (the game step and the drawing, GPU work included), the frames per second the mean allows, and the
# CPU time of all the game's threads a frame (start-up included; steadier than the wall clock on a
# busy machine, where other programs share the two cores).
#   bench/window_frames.sh [BUILD_DIR] [RUNS]   (default build/release, 3)
# LW_GAME=PATH measures another build of the game with the same data (e.g. an older binary).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/release}
runs=${2:-3}
bin=${LW_GAME:-$build/src/app/loomworks}
tool=$build/src/tools/loomworks-tool
[[ -x $bin && -x $tool ]] || { echo "window_frames: build the game first ($bin)" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=offscreen LP_NUM_THREADS=2 XDG_RUNTIME_DIR=$work
"$tool" simulate --seconds 4200 --seed 1 --data-dir "$work/later" > /dev/null

# measure NAME DATA_DIR: one run of 600 frames, then the summary of its frame-time log.
measure() {
  local name=$1 data=$2
  rm -rf "$work/run" && cp -r "$data" "$work/run"
  local TIMEFORMAT='%U %S'
  { time taskset -c 0,1 "$bin" --quiet --data-dir "$work/run" --windowed 720x1280 --unpaced \
    --screenshot "$work/shot.png" --frames 600 --frame-times "$work/frames.log" > /dev/null 2>&1; } 2> "$work/cpu"
  local cpu
  cpu=$(awk '{ printf "%.1f", ($1 + $2) * 1000 / 600 }' "$work/cpu")
  # Skip the first 60 frames (start-up, first uploads).
  tail -n +61 "$work/frames.log" | cut -d' ' -f2 | sort -g | awk -v name="$name" -v cpu="$cpu" '{ t[n++] = $1; s += $1 } END {
      printf "%-10s mean %6.2f ms (%5.1f fps)  p95 %6.2f ms  CPU %5.1f ms a frame\n", name, s / n, 1000 * n / s,
        t[int(n * 0.95)], cpu }'
}

mkdir -p "$work/new"
for ((i = 0; i < runs; ++i)); do
  measure "new game" "$work/new"
  measure "70 min" "$work/later"
done
