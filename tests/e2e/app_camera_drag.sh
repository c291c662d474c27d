#!/usr/bin/env bash
# A one-finger drag over the world pans the camera and the wheel zooms it. The same script is run
# twice, once with the gestures and once with waits of the same length in their place; runs at a
# fixed frame time are repeatable, so the views before the gestures match exactly and every
# difference after them comes from the gestures.
source "${LW_SOURCE_DIR:?}/tests/app/e2e_common.sh"
if ! has_window; then echo "app_camera_drag: built without the window front-end; nothing to check"; exit 0; fi
if ! grep -q "CameraController" "$src/src/content/ScreenBuilder.cpp" 2>/dev/null; then
  echo "app_camera_drag: the scene has no camera controller yet; nothing to check"
  exit 0
fi
script() {  # NAME DRAG WHEEL
  cat > "$work/$1.txt" <<SCRIPT
wait 4
screenshot $work/$1-before.png
$2
wait 1.5
screenshot $work/$1-panned.png
$3
wait 1.5
screenshot $work/$1-zoomed.png
quit
SCRIPT
  past_tutorial "$work/$1"  # the camera is free once the tutorial is over
  gui --quiet --data-dir "$work/$1" --render-check --script "$work/$1.txt" --unpaced --time-scale 4 \
    || fail "the $1 run failed"
}
script gesture "drag 560 950 560 600 0.5" "wheel 360 700 4"
script still "wait 0.5" "wait 0"
world="0 120 720 1160"
[[ $(png diff "$work/gesture-before.png" "$work/still-before.png") == "0.0000" ]] || fail "the two runs differ before any gesture"
panned=$(png diff "$work/gesture-panned.png" "$work/still-panned.png" $world)
zoomed=$(png diff "$work/gesture-zoomed.png" "$work/still-zoomed.png" $world)
python3 -c "import sys; sys.exit(0 if float('$panned') > 0.05 else 1)" || fail "the drag did not move the view ($panned changed)"
python3 -c "import sys; sys.exit(0 if float('$zoomed') > 0.05 else 1)" || fail "the wheel did not zoom the view ($zoomed changed)"
echo "app_camera_drag: ok (the drag changed $panned of the view, the wheel $zoomed)"
