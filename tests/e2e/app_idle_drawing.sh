#!/usr/bin/env bash
# The window draws little while the player only watches: a frame that shows the same works again
# copies its kept picture instead of drawing every solid, and a works under a panel rests. Those
# pictures must be the very pixels a frame drawn in full shows: the same moments are captured with
# and without --full-rate (which draws every frame in full) and compared pixel for pixel.
source "${LW_SOURCE_DIR:?}/tests/app/e2e_common.sh"
has_window || { echo "app_idle_drawing: skipped (no window front-end in this build)"; exit 0; }
gui --quiet --data-dir "$work/probe" --screenshot "$work/probe.png" --frames 1 > /dev/null  # picks the display
if [[ $display == offscreen ]]; then window=(env SDL_VIDEODRIVER=offscreen "$bin"); else window=(xvfb-run -a -s "-screen 0 720x1280x24" "$bin"); fi

# capture NAME ARGS...: a game past the tutorial; with the game clock held (a script on standard input
# waiting for its next line) a picture of the still works, then of the settings panel over it just
# opened (the works behind it drawn as it moves) and once the works has come to rest behind it.
capture() {
  local name=$1
  shift
  past_tutorial "$work/$name"  # made afresh, so that no "welcome back" differs between the runs
  {
    echo "wait-widget SettingsButton 60"
    echo "wait 2"
    sleep 2  # the game clock held
    echo "screenshot $work/$name-still.png"
    sleep 1
    echo "tap-widget SettingsButton"
    echo "wait 0.3"  # well within the works' first moments behind the panel, however slow the machine
    echo "screenshot $work/$name-opened.png"
    sleep 3
    echo "screenshot $work/$name-rested.png"
    sleep 1
    echo "quit"
  } | "${window[@]}" --data-dir "$work/$name" --script - "$@" 2> "$work/$name.err" \
    || fail "the $name run failed: $(tail -5 "$work/$name.err")"
}
capture kept
capture full --full-rate
kept=$(sed -n 's/.*Frames: .* \([0-9]*\) showed the kept picture.*/\1/p' "$work/kept.err")
(( ${kept:-0} > 0 )) || fail "the still works was never copied from its kept picture (${kept:-no} frames)"
grep -q " 0 showed the kept picture" "$work/full.err" || fail "--full-rate used the kept picture"
# Each screenshot command lets the game step once before its frame is drawn: a frame drawn in
# full shows the works moved on by that step, the rested works shows it as it came to rest, so
# those two may differ in a few pixels (measured: 2 in 10,000; a works left unrested differs in
# every moving thing).
for shot in still:0 opened:0 rested:0.0005; do
  name=${shot%:*} most=${shot#*:}
  [[ $(png size "$work/kept-$name.png") == "720 1280" ]] || fail "no $name picture"
  differ=$(png diff "$work/kept-$name.png" "$work/full-$name.png")
  awk -v d="$differ" -v m="$most" 'BEGIN { exit !(d <= m) }' \
    || fail "the $name frame drawn through the kept picture differs from one drawn in full ($differ of its pixels)"
done
echo "app_idle_drawing: ok ($kept frames copied the kept picture; still works and panel as drawn in full)"
