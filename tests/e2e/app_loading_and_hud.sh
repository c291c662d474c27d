#!/usr/bin/env bash
# The window game draws the loading scene's progress bar in its first frames, then the factory with
# the HUD's three balances, and the back key with no screen open changes nothing: screenshots are
# checked for what a player would see.
source "${LW_SOURCE_DIR:?}/tests/app/e2e_common.sh"
if ! has_window; then echo "app_loading_and_hud: built without the window front-end; nothing to check"; exit 0; fi

# Frames 1 to 6 of a start, one screenshot a frame: the loading screen with its title and bar,
# whose gold fill grows, until the game scene replaces it.
: > "$work/loading.txt"
for frame in 1 2 3 4 5 6; do printf 'screenshot %s/loading%d.png\nwait 0.01\n' "$work" $frame >> "$work/loading.txt"; done
echo quit >> "$work/loading.txt"
gui --quiet --data-dir "$work/d1" --script "$work/loading.txt" --unpaced || fail "the loading run failed"
filled=0
for frame in 1 2 3 4 5 6; do
  shot=$work/loading$frame.png
  [[ $(png size "$shot") == "720 1280" ]] || fail "the screenshot is not 720x1280"
  # Still loading while the dark bar background shows at its right end.
  (( $(png count "$shot" 570 885 40 20 13 20 31 10) > 500 )) || break
  (( $(png colours "$shot" 0 400 720 200) > 20 )) || fail "frame $frame: the title text is missing"
  gold=$(png count "$shot" 100 880 520 30 245 199 82 12)
  (( gold >= filled )) || fail "frame $frame: the bar shrank"
  filled=$gold
done
(( filled > 500 )) || fail "the loading bar never showed its fill"

hud_script() {  # NAME KEY-LINE
  cat > "$work/$1.txt" <<SCRIPT
wait 2
screenshot $work/$1-hud.png
$2
wait 0.5
screenshot $work/$1-after.png
quit
SCRIPT
  gui --quiet --data-dir "$work/$1" --script "$work/$1.txt" --unpaced --time-scale 4 || fail "the $1 run failed"
}
hud_script esc "key escape"
hud_script plain "wait 0"
cp "$work/esc-hud.png" "$work/hud.png"
# The HUD bar (dark, with three icons and figures) sits over the lit ground.
hud=$(png mean "$work/hud.png" 0 0 720 100)
ground=$(png mean "$work/hud.png" 0 400 720 600)
[[ $hud != "$ground" ]] || fail "HUD and world look the same ($hud)"
read -r r g b <<<"$ground"
(( g > r && g > b )) || fail "the ground is not drawn (mean colour $ground)"
(( $(png colours "$work/hud.png" 0 0 720 110) > 60 )) || fail "the HUD has no icons or text"
(( $(png count "$work/hud.png" 285 20 75 50 42 112 235 60) > 150 )) || fail "no gem icon in the HUD"
(( $(png count "$work/hud.png" 100 20 120 70 255 255 255 40) > 40 )) || fail "no money figure in the HUD"
# The back key with no screen open changes nothing: the frame half a second later is the one of a
# run without it (runs at a fixed frame time repeat exactly).
[[ $(png diff "$work/esc-after.png" "$work/plain-after.png") == "0.0000" ]] || fail "Esc changed the factory view"
echo "app_loading_and_hud: ok ($display)"
