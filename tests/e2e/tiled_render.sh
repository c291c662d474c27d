#!/usr/bin/env bash
# Renders every shipped tile-match sub-level with Tiled's tmxrasterizer, as proof that Tiled opens
# each map as it is, and fails when a render fails or comes out blank (for example a layer saved
# without "visible"/"opacity", or a missing tileset image).
# Usage: LW_SOURCE_DIR=/path/to/repo bash tests/e2e/tiled_render.sh
set -euo pipefail
src=${LW_SOURCE_DIR:?set LW_SOURCE_DIR to the repository root}
content=$src/assets/tilematch
if ! command -v tmxrasterizer >/dev/null; then
  echo "tiled_render: tmxrasterizer not found (apt-get install tiled)" >&2
  exit 1
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR=$work

# Mean opacity of an image, 0 (nothing drawn) to 1.
coverage() {
  if command -v convert >/dev/null; then
    convert "$1" -alpha extract -format '%[fx:mean]' info:
  else
    python3 - "$1" <<'PY'
import struct, sys, zlib
data = open(sys.argv[1], "rb").read()
pos, idat, w = 8, b"", 0
while pos < len(data):
    n, kind = struct.unpack(">I4s", data[pos:pos + 8])
    body = data[pos + 8:pos + 8 + n]
    if kind == b"IHDR":
        w, h, depth, ctype = struct.unpack(">IIBB", body[:10])
        assert depth == 8 and ctype == 6, "expected 8-bit RGBA"
    elif kind == b"IDAT":
        idat += body
    pos += 12 + n
raw, stride, prev, total = zlib.decompress(idat), w * 4, bytearray(w * 4), 0
for y in range(h):
    f, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
    for i in range(stride):
        a = line[i - 4] if i >= 4 else 0
        b, c = prev[i], prev[i - 4] if i >= 4 else 0
        if f == 1: line[i] = (line[i] + a) & 255
        elif f == 2: line[i] = (line[i] + b) & 255
        elif f == 3: line[i] = (line[i] + (a + b) // 2) & 255
        elif f == 4:
            p = a + b - c
            pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
            line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
    total += sum(line[3::4])
    prev = line
print(total / (255.0 * w * h))
PY
  fi
}

maps=$(grep -o '"maps/[^"]*\.json"' "$content/levels.json" | tr -d '"' | sort -u)
[ -n "$maps" ] || { echo "tiled_render: no maps listed in $content/levels.json" >&2; exit 1; }
count=0
failed=0
for map in $maps; do
  out=$work/$(basename "$map" .json).png
  # A quarter-size render proves the map loads and draws, and keeps the pixel check quick.
  if ! tmxrasterizer --scale 0.25 "$content/$map" "$out" >"$work/log" 2>&1 || [ ! -s "$out" ]; then
    echo "tiled_render: $map did not render:"; cat "$work/log"; failed=$((failed + 1)); continue
  fi
  mean=$(coverage "$out")
  if ! awk -v m="$mean" 'BEGIN { exit !(m > 0.01) }'; then
    echo "tiled_render: $map rendered blank (mean opacity $mean)"; failed=$((failed + 1)); continue
  fi
  count=$((count + 1))
done
if [ "$failed" -gt 0 ]; then
  echo "tiled_render: $failed of $((count + failed)) maps failed"
  exit 1
fi
echo "tiled_render: $count maps rendered"
