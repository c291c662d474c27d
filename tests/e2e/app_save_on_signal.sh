#!/usr/bin/env bash
# The game saves when it is told to stop (SIGTERM, SIGINT), with and without a window.
source "${LW_SOURCE_DIR:?}/tests/app/e2e_common.sh"
printf 'wait 600\n' > "$work/long.txt"

stop_and_check() {  # NAME SIGNAL COMMAND...
  local name=$1 sig=$2
  shift 2
  "$@" &
  local pid=$!
  # Wait for the game scene to have loaded the saved state (its first frame flushes "first_open";
  # the game saves nothing before that), then signal.
  for _ in $(seq 100); do
    [[ -n $(sqlite3 "$work/$name/prefs.sqlite" "select key from prefs where key='first_open'" 2>/dev/null) ]] && break
    sleep 0.1
  done
  kill -"$sig" "$pid"
  wait "$pid" || fail "$name: exit status $? after SIG$sig"
  [[ -n $(sqlite3 "$work/$name/prefs.sqlite" "select key from prefs where key='gameData'") ]] \
    || fail "$name: not saved on SIG$sig"
}
stop_and_check headless TERM "$bin" --headless --quiet --data-dir "$work/headless" --seconds 1000000
if has_window; then
  gui --quiet --data-dir "$work/probe2" --screenshot "$work/p.png" --frames 1 >/dev/null 2>&1 || true
  if [[ $display == offscreen ]]; then
    stop_and_check window INT env SDL_VIDEODRIVER=offscreen "$bin" --quiet --data-dir "$work/window" --script "$work/long.txt"
  else
    stop_and_check window INT xvfb-run -a -s "-screen 0 720x1280x24" "$bin" --quiet --data-dir "$work/window" --script "$work/long.txt"
  fi
fi
echo "app_save_on_signal: ok"
