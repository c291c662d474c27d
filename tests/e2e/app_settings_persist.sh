#!/usr/bin/env bash
# The settings screen's music and sound toggles are stored and hold across a restart: the next
# start applies them (music and effects muted) and the screen shows them as they were left; the
# back key closes the screen.
source "${LW_SOURCE_DIR:?}/tests/app/e2e_common.sh"
if ! has_window; then echo "app_settings_persist: built without the window front-end; nothing to check"; exit 0; fi
if ! grep -q '"SettingsButton"' "$src/src/content/ScreenBuilder.cpp" 2>/dev/null; then
  echo "app_settings_persist: the scene has no settings screen yet; nothing to check"
  exit 0
fi
cat > "$work/toggle.txt" <<SCRIPT
wait 2
tap-widget SettingsButton
wait 0.6
tap-widget MusicToggle
wait 0.4
tap-widget SoundToggle
wait 0.6
screenshot $work/first.png
key escape
wait 0.5
quit
SCRIPT
cat > "$work/look.txt" <<SCRIPT
wait 2
tap-widget SettingsButton
wait 1.6
screenshot $work/second.png
quit
SCRIPT
past_tutorial "$work/d"  # the settings button is shown from the tutorial's middle on
gui --data-dir "$work/d" --script "$work/toggle.txt" --unpaced --time-scale 4 2>"$work/log1.txt" || fail "first run failed: $(tail -3 "$work/log1.txt")"
for key in Music Sound; do
  [[ $(sqlite3 "$work/d/prefs.sqlite" "select value from prefs where key='$key'") == 1 ]] || fail "$key was not stored as off"
done
gui --data-dir "$work/d" --script "$work/look.txt" --unpaced --time-scale 4 2>"$work/log2.txt" || fail "second run failed: $(tail -3 "$work/log2.txt")"
grep -q "Game scene started: music off, sound off" "$work/log2.txt" || fail "the restart did not apply the stored settings"
# The back key closes the settings screen: its toggles are no longer there to tap.
printf 'wait 2\ntap-widget SettingsButton\nwait 0.6\nkey escape\nwait 0.6\ntap-widget MusicToggle\n' > "$work/back.txt"
if gui --quiet --data-dir "$work/d" --script "$work/back.txt" --unpaced --time-scale 4 2>"$work/log3.txt"; then
  fail "the settings screen stayed open after the back key"
fi
grep -q "back.txt:6: widget 'MusicToggle' is not shown" "$work/log3.txt" || fail "unexpected: $(tail -2 "$work/log3.txt")"
# The settings panel looks the same as it was left.
same=$(png diff "$work/first.png" "$work/second.png" 60 300 600 700)
python3 -c "import sys; sys.exit(0 if float('$same') < 0.01 else 1)" || fail "the toggles look different after the restart ($same)"
echo "app_settings_persist: ok"
