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

# game NAME: makes the game a session starts from, once, just before its first session (a game
# left waiting would greet its player with offline earnings): a new game; the same once a new
# player has followed the tutorial (played headless, tests/e2e/scripts/new_player.txt); the
# balance bot's game after 70 minutes; and after three and a half hours, when the prestige is in
# reach (the 70-minute game played on).
game() {
  local dir=$work/games/$1
  [[ -d $dir ]] && return
  case $1 in
    new) mkdir -p "$dir" ;;
    opening)
      sed "s|STATE|$work/opening.json|" tests/e2e/scripts/new_player.txt > "$work/new_player.txt"
      "$bin" --headless --quiet --data-dir "$dir" --script "$work/new_player.txt" > /dev/null ;;
    later) "$tool" simulate --seconds 4200 --seed 1 --data-dir "$dir" > /dev/null ;;
    mill)
      game later
      cp -r "$work/games/later" "$dir"
      "$tool" simulate --seconds 8700 --seed 1 --data-dir "$dir" > /dev/null ;;
  esac
}

# The sessions, in order: NAME GAME WINDOW TIME-SCALE. Every session but the first frame's first settles the
# game as a player would (follows the tutorial, closes what the last session left open). The game
# clock runs a few times faster than the wall clock: the waits are on the game's clock, and the
# software renderer draws fewer frames.
sessions=(
  "new      new     720x1280 20"
  "opening  opening 720x1280 20"
  "later    later   720x1280 4"
  "mill     mill    720x1280 4"
  "wide     later   1280x720 4"
  "tall     later   720x1680 4"
  "tablet   later   768x1024 4"
)
# The shots, in order: SESSION PICTURE OPEN CLOSE SECONDS. OPEN is the control tapped before the
# picture ("-": none; "?NAME": only when shown), SECONDS the wait before it; CLOSE is tapped after
# it ("-": none). A PICTURE "-" takes none (a step between pictures).
shots='
new      01_first_frame            -                              -                        1.5
opening  02_farm_screen            FarmButton                     FarmCloseButton          1
opening  03_vehicle_screen         VehicleButton                  VehicleCloseButton       1
opening  04_machine_screen         ShopButton                     MachineCloseButton       1
opening  05_settings               SettingsButton                 SettingsCloseButton      1
opening  06_new_game_a_minute_on   -                              -                        60
later    07_busy_factory           -                              -                        3
later    08_machine_screen         ShopButton                     MachineCloseButton       1
later    09_missions               MissionListButton              MissionListCloseButton   1
later    10_managers               ManagerButton                  -                        1
later    11_manager_panel          ManagerRow_bobbin_1_OpenButton ManagerPanelCloseButton  1
later    -                         -                              ManagerListCloseButton   0
later    12_statistics             StatisticsButton               StatisticsCloseButton    1
later    13_order                  ?OrderButton                   ?OrderCloseButton        1
mill     14_prestige               PrestigeButton                 -                        1
mill     15_later_mill             PrestigeUnlockButton           -                        8
wide     16_landscape              -                              -                        3
wide     17_landscape_farm         FarmButton                     FarmCloseButton          1
wide     18_landscape_statistics   StatisticsButton               StatisticsCloseButton    1
tall     19_tall_phone             -                              -                        3
tall     20_tall_phone_vehicles    VehicleButton                  VehicleCloseButton       1
tablet   21_tablet                 -                              -                        3
tablet   22_tablet_managers        ManagerButton                  ManagerListCloseButton   1
'

# tap NAME: a script line that taps the control ("?NAME": when it is shown); nothing for "-".
tap() {
  case $1 in
    -) ;;
    \?*) echo "tap-widget-if-shown ${1:1}" ;;
    *) echo "tap-widget $1" ;;
  esac
}

# script SESSION: the session's script on standard output.
script() {
  if [[ $1 != new ]]; then
    printf 'repeat 10\n  tap-dialog-if-shown\n  tap-hand-if-shown\n  wait 0.5\nend\n'
    for leftover in WelcomeBackOkButton VIPRejectButton VehicleCloseButton FarmCloseButton PrestigeCancelButton \
      OrderCloseButton ManagerListCloseButton MachineCloseButton; do
      echo "tap-widget-if-shown $leftover"
    done
    echo "wait 0.5"
  fi
  while read -r session picture open close seconds; do
    [[ $session == "$1" ]] || continue
    tap "$open"
    echo "wait $seconds"
    [[ $picture == - ]] || echo "screenshot $out/$picture.png"
    tap "$close"
    [[ $close == - ]] || echo "wait 0.5"
  done <<< "$shots"
  echo "quit"
}

for entry in "${sessions[@]}"; do
  read -r name from size scale <<< "$entry"
  game "$from"
  cp -r "$work/games/$from" "$work/$name"
  script "$name" > "$work/$name.txt"
  "$bin" --quiet --data-dir "$work/$name" --windowed "$size" --time-scale "$scale" --script "$work/$name.txt" \
    > "$work/$name.log" 2>&1 || { echo "gallery: $name failed: $(tail -5 "$work/$name.log")" >&2; exit 1; }
done
if (( percent < 100 )); then
  for f in "$out"/*.png; do /usr/bin/convert "$f" -resize "${percent}%" -strip -dither None -colors 255 "PNG8:$f"; done
fi
echo "gallery: $(ls "$out"/*.png | wc -l) pictures in $out"
