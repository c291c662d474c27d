# Shared set-up of the app's end-to-end scripts (tests/e2e/app_*.sh): finds the game binary, makes
# a scratch folder, and picks the display: SDL's offscreen driver (EGL, no X server), or Xvfb when
# offscreen cannot open a window here.
set -euo pipefail
src=${LW_SOURCE_DIR:?set LW_SOURCE_DIR to the repository root}
bin=${LW_BINARY_DIR:?set LW_BINARY_DIR to the build folder}/src/app/loomworks
png() { python3 "$src/tests/app/png_stats.py" "$@"; }
fail() { echo "$(basename "$0"): $*" >&2; exit 1; }
[[ -x $bin ]] || fail "no game binary at $bin"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export ASAN_OPTIONS=detect_leaks=0 XDG_DATA_HOME=$work/xdg XDG_RUNTIME_DIR=$work

has_window() { [[ -f ${LW_BINARY_DIR}/src/app/liblw_app_window.a ]]; }

# gui ARGS...: runs the windowed game on the chosen display.
display=""
gui() {
  if [[ -z $display ]]; then
    if SDL_VIDEODRIVER=offscreen "$bin" --quiet --data-dir "$work/probe" --screenshot "$work/probe.png" --frames 1 \
        >/dev/null 2>&1; then
      display=offscreen
    elif command -v xvfb-run >/dev/null; then
      display=xvfb
    else
      fail "neither SDL's offscreen driver nor xvfb-run can open a window"
    fi
  fi
  if [[ $display == offscreen ]]; then
    SDL_VIDEODRIVER=offscreen "$bin" "$@"
  else
    xvfb-run -a -s "-screen 0 720x1280x24" "$bin" "$@"
  fi
}

# main_tutorial_over DIR: a new game in the data folder DIR whose main tutorial is marked as over
# (the HUD free, as after its last step), for a test of something the tutorial keeps locked.
main_tutorial_over() {
  "$bin" --headless --quiet --data-dir "$1" --seconds 1 > /dev/null || fail "no new game in $1"
  sqlite3 "$1/prefs.sqlite" "insert or replace into prefs values('tutorialIndex', 0, 22)" \
    || fail "the tutorial index could not be set in $1"
}

# past_tutorial DIR: a new game in the data folder DIR played headless through the main tutorial by
# following only what it shows (tests/e2e/scripts/new_player.txt), so that a test of something else
# starts where a player who has finished the tutorial is. A second session follows the side
# tutorial that waited for the first one's open panels.
past_tutorial() {
  sed "s|STATE|$work/past_tutorial.json|" "$src/tests/e2e/scripts/new_player.txt" > "$work/past_tutorial.txt"
  for session in 1 2; do
    "$bin" --headless --quiet --data-dir "$1" --script "$work/past_tutorial.txt" > /dev/null \
      || fail "the tutorial could not be played through in $1 (session $session)"
  done
}
