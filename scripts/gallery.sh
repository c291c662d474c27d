#!/usr/bin/env bash
# Plays the game in the window and writes the gallery: a fixed set of screenshots of a new game,
# a busy later factory, every screen, a later mill and other window shapes.
#   scripts/gallery.sh [BUILD_DIR] [OUT_DIR] [PERCENT]   (default build/release, docs/gallery, 100)
# PERCENT below 100 shrinks the pictures afterwards (ImageMagick), as docs/gallery keeps them
# (scripts/gallery.sh build/release docs/gallery 50). Without a display it uses SDL's offscreen
# driver (Mesa's software renderer). CI's window run plays it (tests/e2e/app_gallery.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/release}
out=${2:-docs/gallery}
percent=${3:-100}
bin=$build/src/app/loomworks
tool=$build/src/tools/loomworks-tool
[[ -x $bin && -x $tool ]] || { echo "gallery: build the game first ($bin)" >&2; exit 1; }
mkdir -p "$out"
out=$(cd "$out" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-offscreen} XDG_RUNTIME_DIR=$work XDG_DATA_HOME=$work/xdg
export ASAN_OPTIONS=detect_leaks=0

# play NAME DATA_DIR SIZE [ARGS...] < SCRIPT: runs the game on one script; SHOTS/ in it is $out/.
play() {
  local name=$1 data=$2 size=$3
  shift 3
  sed "s|SHOTS/|$out/|g" > "$work/$name.txt"
  "$bin" --quiet --data-dir "$data" --windowed "$size" --script "$work/$name.txt" "$@" > "$work/$name.log" 2>&1 \
    || { echo "gallery: $name failed: $(tail -5 "$work/$name.log")" >&2; exit 1; }
}

# A new game: the first frame and the screens of its opening minutes.
play new "$work/new" 720x1280 --time-scale 20 <<'SCRIPT'
wait 1.5
screenshot SHOTS/01_first_frame.png
tap-widget FarmButton
wait 1
screenshot SHOTS/02_farm_screen.png
tap-widget FarmCloseButton
wait 0.5
tap-widget VehicleButton
wait 1
screenshot SHOTS/03_vehicle_screen.png
tap-widget VehicleCloseButton
wait 0.5
tap-widget ShopButton
wait 1
screenshot SHOTS/04_machine_screen.png
tap-widget MachineCloseButton
wait 0.5
tap-widget SettingsButton
wait 1
screenshot SHOTS/05_settings.png
tap-widget SettingsCloseButton
wait 60
screenshot SHOTS/06_new_game_a_minute_on.png
quit
SCRIPT

# A later game: the balance bot plays 70 minutes, then the busy factory and its screens.
"$tool" simulate --seconds 4200 --seed 1 --data-dir "$work/later" > /dev/null
cp -r "$work/later" "$work/wide"
cp -r "$work/later" "$work/tall"
cp -r "$work/later" "$work/tablet"
play later "$work/later" 720x1280 <<'SCRIPT'
wait 3
screenshot SHOTS/07_busy_factory.png
tap-widget ShopButton
wait 1
screenshot SHOTS/08_machine_screen.png
tap-widget MachineCloseButton
wait 0.5
tap-widget MissionListButton
wait 1
screenshot SHOTS/09_missions.png
tap-widget MissionListCloseButton
wait 0.5
tap-widget ManagerButton
wait 1
screenshot SHOTS/10_managers.png
tap-widget ManagerRow_bobbin_1_OpenButton
wait 1
screenshot SHOTS/11_manager_panel.png
tap-widget ManagerPanelCloseButton
wait 0.5
tap-widget ManagerListCloseButton
wait 0.5
tap-widget StatisticsButton
wait 1
screenshot SHOTS/12_statistics.png
tap-widget StatisticsCloseButton
wait 0.5
tap-widget-if-shown OrderButton
wait 1
screenshot SHOTS/13_order.png
tap-widget-if-shown OrderCloseButton
wait 0.5
quit
SCRIPT

# Three and a half hours on the prestige is in reach: the panel, then the next mill.
"$tool" simulate --seconds 12900 --seed 1 --data-dir "$work/mill" > /dev/null
play mill "$work/mill" 720x1280 <<'SCRIPT'
wait 2
tap-widget PrestigeButton
wait 1
screenshot SHOTS/14_prestige.png
tap-widget PrestigeUnlockButton
wait 8
screenshot SHOTS/15_later_mill.png
quit
SCRIPT

# The same works in a landscape desktop window, a tall phone and a tablet.
play wide "$work/wide" 1280x720 <<'SCRIPT'
wait 3
screenshot SHOTS/16_landscape.png
tap-widget FarmButton
wait 1
screenshot SHOTS/17_landscape_farm.png
tap-widget FarmCloseButton
wait 0.5
tap-widget StatisticsButton
wait 1
screenshot SHOTS/18_landscape_statistics.png
tap-widget StatisticsCloseButton
wait 0.5
quit
SCRIPT
play tall "$work/tall" 720x1680 <<'SCRIPT'
wait 3
screenshot SHOTS/19_tall_phone.png
tap-widget VehicleButton
wait 1
screenshot SHOTS/20_tall_phone_vehicles.png
quit
SCRIPT
play tablet "$work/tablet" 768x1024 <<'SCRIPT'
wait 3
screenshot SHOTS/21_tablet.png
tap-widget ManagerButton
wait 1
screenshot SHOTS/22_tablet_managers.png
quit
SCRIPT
if (( percent < 100 )); then
  for f in "$out"/*.png; do /usr/bin/convert "$f" -resize "${percent}%" -strip -dither None -colors 255 "PNG8:$f"; done
fi
echo "gallery: $(ls "$out"/*.png | wc -l) pictures in $out"
