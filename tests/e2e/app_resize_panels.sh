#!/usr/bin/env bash
# The window is resized while screens are open, portrait -> landscape -> tablet -> portrait: each
# screen keeps its close control where a finger reaches it (wait-widget refuses a control off the
# screen or under another one), the pictures take the window's new size, and the screens close.
source "${LW_SOURCE_DIR:?}/tests/app/e2e_common.sh"
past_tutorial "$work/game"

shapes=("1280 720" "768 1024" "720 1280")
# script SHOTS: opens the farm, machine and statistics screens in turn and resizes under each;
# with SHOTS a screenshot of every shape.
script() {
  echo "repeat 6"; echo "  tap-dialog-if-shown"; echo "  tap-hand-if-shown"; echo "  wait 0.5"; echo "end"
  echo "tap-widget-if-shown OrderCloseButton"
  for screen in "FarmButton FarmCloseButton" "ShopButton MachineCloseButton" "StatisticsButton StatisticsCloseButton"; do
    read -r open close <<<"$screen"
    echo "wait-widget $open 3"
    echo "tap-widget $open"
    echo "wait-widget $close 2"
    echo "wait 0.5"  # the card has grown to its size
    for shape in "${shapes[@]}"; do
      echo "resize $shape"
      echo "wait-widget $close 0.5"
      [[ -n $1 ]] && echo "screenshot $1/${open}_${shape/ /x}.png"
    done
    echo "tap-widget $close"
  done
  echo "quit"
}

script "" > "$work/headless.txt"
"$bin" --headless --quiet --data-dir "$work/game" --script "$work/headless.txt" > /dev/null \
  || fail "a screen lost its close control in a headless resize"
if ! has_window; then echo "app_resize_panels: ok (headless only: built without the window front-end)"; exit 0; fi

script "$work" > "$work/window.txt"
gui --quiet --data-dir "$work/game" --script "$work/window.txt" --unpaced || fail "the window run failed"
for open in FarmButton ShopButton StatisticsButton; do
  for shape in "${shapes[@]}"; do
    shot=$work/${open}_${shape/ /x}.png
    [[ $(png size "$shot") == "$shape" ]] || fail "$shot is $(png size "$shot"), not $shape"
    # The whole picture is drawn at the new size: its right and bottom edges are not left black.
    read -r w h <<<"$shape"
    (( $(png count "$shot" $((w - 20)) 0 20 "$h" 0 0 0 4) < h )) || fail "$shot is black at its right edge"
    (( $(png count "$shot" 0 $((h - 20)) "$w" 20 0 0 0 4) < w )) || fail "$shot is black at its bottom edge"
  done
done
echo "app_resize_panels: ok ($display)"
