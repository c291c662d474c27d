#!/usr/bin/env bash
# Rebuilds assets/art/pictures.png (one sheet of 128×128 cells) and assets/art/pictures.json (each
# name's cell) from the list in assets/art/pictures.tsv, out of the MIT-licensed npm package
# @lobehub/fluent-emoji-3d (256×256 WebP pictures). Needs npm, python3 and ImageMagick
# (apt-get install imagemagick). The game reads only the two derived files; nothing is fetched at
# build or run time.
set -euo pipefail
cd "$(dirname "$0")/.."
package="@lobehub/fluent-emoji-3d@1.1.0"
cell=128
columns=16
list=assets/art/pictures.tsv
convert_bin=/usr/bin/convert
montage_bin=/usr/bin/montage
for tool in npm python3 "$convert_bin" "$montage_bin"; do
  command -v "$tool" >/dev/null || { echo "build-pictures: $tool is missing" >&2; exit 2; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
(cd "$work" && npm pack --silent "$package" >/dev/null && tar xzf ./*.tgz)

# One cell per distinct file, in the order the list first names it.
mapfile -t files < <(grep -v -e '^#' -e '^[[:space:]]*$' "$list" | cut -f2 | awk '!seen[$0]++')
cells=()
for i in "${!files[@]}"; do
  src="$work/package/assets/${files[$i]}"
  [ -f "$src" ] || { echo "build-pictures: ${files[$i]} is not in $package" >&2; exit 1; }
  out=$(printf '%s/cell%04d.png' "$work" "$i")
  "$convert_bin" "$src" -background none -resize ${cell}x${cell} -gravity center -extent ${cell}x${cell} "PNG32:$out"
  cells+=("$out")
done
"$montage_bin" "${cells[@]}" -background none -tile ${columns}x -geometry ${cell}x${cell}+0+0 \
  "PNG32:assets/art/pictures.png"

python3 - "$list" "$cell" "$columns" "${files[@]}" > assets/art/pictures.json <<'PY'
import json, sys
lst, cell, columns, files = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), sys.argv[4:]
index = {f: i for i, f in enumerate(files)}
pictures = {}
for line in open(lst, encoding="utf-8"):
    if not line.strip() or line.startswith("#"):
        continue
    name, file = line.rstrip("\n").split("\t")[:2]
    if name in pictures:
        sys.exit(f"build-pictures: {name} is listed twice")
    i = index[file]
    pictures[name] = [(i % columns) * cell, (i // columns) * cell]
json.dump({"cell": cell, "source": "@lobehub/fluent-emoji-3d 1.1.0", "pictures": pictures},
          sys.stdout, indent=1, sort_keys=True)
print()
PY
echo "pictures: ${#files[@]} cells, $(grep -c . assets/art/pictures.json) lines of index"
