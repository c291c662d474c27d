#!/usr/bin/env bash
# The visiting investor and time travel played in the window by a script: an accepted offer (the
# stand-in video skipped once, which pays nothing, then watched to its end), a declined one, the
# free time travel and a gem purchase.
# The saved game must count one accept and one decline and hold 15 gems fewer; the offer paid and
# the free travel are in the money; the screenshots must show a panel over the works.
source "${LW_SOURCE_DIR:?}/tests/app/e2e_common.sh"
if ! has_window; then
  echo "app_vip_time_travel: skipped (the app has no window)"
  exit 0
fi
shots=$work/shots
mkdir -p "$shots"
sed "s|SHOTS/|$shots/|g" "$src/tests/e2e/scripts/vip_time_travel.txt" > "$work/script.txt"
past_tutorial "$work/d"  # the investor's visits begin once his tutorial has shown him
gui --quiet --data-dir "$work/d" --time-scale 20 --script "$work/script.txt" > "$work/out.txt" 2>&1 \
  || fail "the scripted visit failed: $(tail -5 "$work/out.txt")"
python3 - "$shots/state.json" <<'PY' || fail "the saved game does not show the visit and the travels"
import json, sys
s = json.load(open(sys.argv[1]))
g = s["gameData"]
assert g["vipAcceptCount"] == 1, g["vipAcceptCount"]
assert g["vipRejectCount"] == 1, g["vipRejectCount"]
gems = g["userGems"]["m_value"] * 10 ** g["userGems"]["m_exp"]
assert abs(gems - (15 - 15)) < 1e-6, gems  # the new purse of 15, one purchase of 15
money = g["userMoney"]["m_value"] * 10 ** g["userMoney"]["m_exp"]
assert money >= 1000, money  # the accepted offer alone is 1000 or more
PY
for shot in vip_car_at_office vip_panel vip_video vip_declined time_travel time_travel_loading \
    time_travel_result time_travel_after_free; do
  [[ -s $shots/$shot.png ]] || fail "no screenshot $shot.png"
done
if [[ -n ${LW_SHOTS_DIR:-} ]]; then mkdir -p "$LW_SHOTS_DIR" && cp "$shots"/*.png "$LW_SHOTS_DIR"/; fi
echo "app_vip_time_travel: ok"
