#!/usr/bin/env bash
# The gallery (scripts/gallery.sh) plays the game in the window and writes every picture it
# promises, each of its window's size and not blank: a new game and its screens, a busy later
# factory and its screens, a later mill, a landscape desktop window, a tall phone and a tablet.
source "${LW_SOURCE_DIR:?}/tests/app/e2e_common.sh"
if ! has_window; then echo "app_gallery: built without the window front-end; nothing to check"; exit 0; fi
start=$(date +%s)
bash "$src/scripts/gallery.sh" "$LW_BINARY_DIR" "$work/gallery" > "$work/gallery.log" 2>&1 \
  || fail "the gallery failed: $(grep -v '^ALSA' "$work/gallery.log" | tail -5)"
count=0
for f in "$work"/gallery/*.png; do
  name=$(basename "$f" .png)
  n=$((10#${name:0:2}))
  want="720 1280"
  (( n >= 16 && n <= 18 )) && want="1280 720"
  (( n >= 19 && n <= 20 )) && want="720 1680"
  (( n >= 21 )) && want="768 1024"
  [[ $(png size "$f") == "$want" ]] || fail "$name is $(png size "$f"), not $want"
  (( $(png colours "$f") > 40 )) || fail "$name looks blank"
  count=$((count + 1))
done
(( count == 22 )) || fail "the gallery wrote $count pictures, not 22"
echo "app_gallery: ok ($count pictures in $(( $(date +%s) - start )) s, $display)"
