#!/usr/bin/env python3
"""Generates the shipped tile-match content of this folder (Python 3, standard library only):

  cards.png           the card tileset image: GIDs 1 to 12, 140x144 pixels each, 6 per row
  maps/levelNN_S.json one Tiled map (JSON form, CSV tile layers, embedded tileset) per sub-level
  levels.json         the level catalogue, in authoring order
  QivoGameLevels.csv  the level table
  faces.json          the face catalogue (FontAwesome 4.7 glyphs on coloured, outlined tiles)

Run it from anywhere: python3 assets/tilematch/generate_levels.py
The output is deterministic; the files are committed, and designers may edit the maps in Tiled
afterwards (then stop regenerating that level, or port the edit here).

Geometry: a map cell is 14x16 pixels (0.14 x 0.16 units in the game); a card covers 10 x 9
cells. Maps are 71 x 76 cells, so the remove booster's columns 5 to 65 fit, and every card is
anchored at least 4 cells from the top and bottom and 5 from the sides, so Tiled draws it whole:
the tileset's offset centres each card image on its anchor cell as the game does.
"""
import json
import os
import random
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
MAP_W, MAP_H = 71, 76
CELL_W, CELL_H = 14, 16
CARD_W, CARD_H = 140, 144
TILE_COLUMNS = 6

# ---------------------------------------------------------------------------------------------
# Tileset image

DIGITS = {
    "1": ["010", "110", "010", "010", "111"], "2": ["111", "001", "111", "100", "111"],
    "3": ["111", "001", "111", "001", "111"], "4": ["101", "101", "111", "001", "001"],
    "5": ["111", "100", "111", "001", "111"], "6": ["111", "100", "111", "101", "111"],
}
KIND_COLORS = {1: (244, 236, 216), 2: (231, 76, 60), 3: (46, 134, 222), 4: (39, 174, 96),
               5: (243, 156, 18), 6: (142, 68, 173)}
BORDER = (60, 50, 40)


def card_pixel(kind, reveal, x, y):
    """Colour of pixel (x, y) of the card tile of `kind`; None outside the rounded card."""
    r, inset = 14, 2
    left, top, right, bottom = inset, inset, CARD_W - 1 - inset, CARD_H - 1 - inset
    cx = min(max(x, left + r), right - r)
    cy = min(max(y, top + r), bottom - r)
    d2 = (x - cx) ** 2 + (y - cy) ** 2
    if x < left or x > right or y < top or y > bottom or d2 > r * r:
        return None
    if d2 > (r - 5) ** 2 or x < left + 5 or x > right - 5 or y < top + 5 or y > bottom - 5:
        return BORDER
    # The kind's digit, 3x5 cells of 10x10 pixels, in the middle.
    gx, gy = (x - 55) // 10, (y - 47) // 10
    if 0 <= gx < 3 and 0 <= gy < 5 and DIGITS[str(kind)][gy][gx] == "1":
        return BORDER
    # Reveal cards carry three reel bars along the bottom.
    if reveal and 104 <= y < 128 and 22 <= x < 118 and (y - 104) % 8 < 5:
        return (30, 30, 30)
    return KIND_COLORS[kind]


def write_png(path, width, height, pixel):
    rows = bytearray()
    for y in range(height):
        rows.append(0)
        for x in range(width):
            c = pixel(x, y)
            rows.extend((0, 0, 0, 0) if c is None else (*c, 255))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def tileset_pixel(x, y):
    index = (y // CARD_H) * TILE_COLUMNS + x // CARD_W
    gid = index + 1
    kind = gid if gid <= 6 else gid - 6
    return card_pixel(kind, gid >= 7, x % CARD_W, y % CARD_H)


# ---------------------------------------------------------------------------------------------
# Maps

TILESET = {
    "columns": TILE_COLUMNS, "firstgid": 1, "image": "../cards.png",
    "imageheight": CARD_H * 2, "imagewidth": CARD_W * TILE_COLUMNS, "margin": 0, "name": "cards",
    "spacing": 0, "tilecount": 12, "tileheight": CARD_H, "tilewidth": CARD_W,
    # Centres the card image on its anchor cell, as the game draws it.
    "tileoffset": {"x": -(CARD_W // 2 - CELL_W // 2), "y": CARD_H // 2 - CELL_H // 2},
}


def map_json(layers):
    """layers: list (bottom first) of dicts {(x, y_from_bottom): gid}."""
    out_layers = []
    for i, cells in enumerate(layers):
        data = [0] * (MAP_W * MAP_H)
        for (x, y), gid in cells.items():
            assert 5 <= x <= MAP_W - 6 and 4 <= y <= MAP_H - 5, (x, y)
            data[(MAP_H - 1 - y) * MAP_W + x] = gid
        out_layers.append({"data": data, "height": MAP_H, "id": i + 1, "name": "Cards %d" % i,
                           "opacity": 1, "type": "tilelayer", "visible": True, "width": MAP_W,
                           "x": 0, "y": 0})
    return {"compressionlevel": -1, "height": MAP_H, "infinite": False, "layers": out_layers,
            "nextlayerid": len(layers) + 1, "nextobjectid": 1, "orientation": "orthogonal",
            "renderorder": "right-down", "tiledversion": "1.8.2", "tileheight": CELL_H,
            "tilesets": [TILESET], "tilewidth": CELL_W, "type": "map", "version": "1.8",
            "width": MAP_W}


def dump_map(obj):
    """Tiled-like JSON with one map row per line in "data"."""
    datas = []
    for i, layer in enumerate(obj["layers"]):
        datas.append(layer["data"])
        layer["data"] = "@DATA%d@" % i
    text = json.dumps(obj, indent=1)
    for i, data in enumerate(datas):
        rows = [",".join(str(v) for v in data[r * MAP_W:(r + 1) * MAP_W]) for r in range(MAP_H)]
        text = text.replace('"@DATA%d@"' % i, "[" + ",\n".join(rows) + "]", 1)
    return text + "\n"


# Anchor lattices: even layers on the card grid, odd layers offset by half a card.
def lattice(layer):
    if layer % 2 == 0:
        return [(5 + 10 * c, 4 + 9 * r) for r in range(8) for c in range(7)]
    return [(10 + 10 * c, 8 + 9 * r) for r in range(7) for c in range(6)]


def centred(layer, cols, rows, top_row=None):
    """A cols x rows block of the layer's lattice, centred (optionally starting at top_row)."""
    full_cols, full_rows = (7, 8) if layer % 2 == 0 else (6, 7)
    c0 = (full_cols - cols) // 2
    r0 = (full_rows - rows) // 2 if top_row is None else top_row
    pts = lattice(layer)
    return [pts[(r0 + r) * full_cols + c0 + c] for r in range(rows) for c in range(cols)]


def shape_points(layer, shape, size):
    cols, rows = size
    pts = centred(layer, cols, rows)
    if shape == "rect":
        return pts
    xs = sorted({p[0] for p in pts})
    ys = sorted({p[1] for p in pts})
    cx, cy = (len(xs) - 1) / 2, (len(ys) - 1) / 2
    keep = []
    for (x, y) in pts:
        i, j = xs.index(x), ys.index(y)
        dx, dy = abs(i - cx) / max(cx, 0.5), abs(j - cy) / max(cy, 0.5)
        if shape == "diamond" and dx + dy <= 1.01:
            keep.append((x, y))
        elif shape == "ring" and (dx > 0.99 or dy > 0.99):
            keep.append((x, y))
        elif shape == "cross" and (dx < 0.34 or dy < 0.34):
            keep.append((x, y))
        elif shape == "x" and abs(dx - dy) < 0.34:
            keep.append((x, y))
        elif shape == "oval" and dx * dx + dy * dy <= 1.15:
            keep.append((x, y))
    return keep


def supported(points, below):
    """Points of an upper layer that rest on at least one card of the layer below."""
    return [(x, y) for (x, y) in points
            if any(abs(x - bx) <= 5 and -4 <= y - by <= 5 for (bx, by) in below)]


def trim_to_multiple(layers, rng):
    """Drops top-layer cards (from the top layer down) until the card count is a multiple of 3."""
    while sum(len(l) for l in layers) % 3:
        top = max(i for i, l in enumerate(layers) if l)
        layers[top].pop(rng.randrange(len(layers[top])))
    return layers


def build_sublevel(spec, rng):
    """spec: list of (shape, (cols, rows)) per layer, bottom first; plus options."""
    layers = []
    for i, (shape, size) in enumerate(spec["layers"]):
        pts = shape_points(i, shape, size)
        if i > 0:
            pts = supported(pts, layers[i - 1])
        layers.append(pts)
    layers = trim_to_multiple(layers, rng)
    gids = [{p: 1 for p in l} for l in layers]
    # Face groups: `groups` lists group sizes (multiples of 3) for kinds 2, 3, ...
    for g, count in enumerate(spec.get("groups", [])):
        kind = 2 + g
        free = [(i, p) for i, l in enumerate(gids) for p, v in l.items() if v == 1]
        for i, p in rng.sample(free, count):
            gids[i][p] = kind
    # Reveal cards: this many cards (of any kind) hide their face behind a reel.
    cards = [(i, p) for i, l in enumerate(gids) for p in l]
    for i, p in rng.sample(cards, spec.get("reveal", 0)):
        gids[i][p] += 6
    return gids


# ---------------------------------------------------------------------------------------------
# The authored levels. Each entry: useSpecialCard, (Easy, Medium, Hard) face maxima of the second
# sub-level, and the sub-levels' layer specs. Early levels are one small layer; later ones stack
# more layers, add face groups and reveal cards, and split into two sub-levels.

def L(*layers, groups=(), reveal=0):
    return {"layers": list(layers), "groups": list(groups), "reveal": reveal}


LEVELS = [
    # 1-10: a steady climb, measured with `loomworks-tool levels solve` (its casual player clears
    # about 100, 96, 90, 87, 84, 81, 77, 74, 68 and 65 % in Hard): one open layer; then a few
    # covered cards whose faces are partly grouped; larger covered layers; two parts; reveal cards.
    # The fourth item, when given, picks another placement of the groups and trims (the level's
    # random seed becomes number x 1000 + it), chosen by those figures.
    (False, (3, 3, 3), [L(("rect", (3, 3)))]),
    (False, (3, 3, 3), [L(("rect", (4, 3)), ("rect", (3, 1)), groups=[6])], 2),
    (False, (4, 4, 4), [L(("rect", (4, 4)), ("rect", (2, 1)), groups=[6])]),
    (False, (4, 4, 4), [L(("rect", (4, 3)), ("rect", (3, 1)), groups=[3])], 2),
    (True, (4, 4, 4), [L(("oval", (5, 5)), ("rect", (2, 2)), groups=[3])], 8),
    (True, (4, 4, 5), [L(("rect", (4, 4)), ("rect", (3, 1)), groups=[6])], 5),
    (True, (4, 5, 5), [L(("rect", (6, 4)), ("rect", (3, 2))), L(("rect", (5, 4)), ("rect", (4, 3)))]),
    (True, (4, 4, 5), [L(("rect", (5, 4)), ("rect", (3, 2)), groups=[6, 6])], 4),
    (True, (4, 5, 5), [L(("rect", (5, 4)), ("rect", (3, 2)), groups=[6], reveal=3)], 12),
    (True, (4, 5, 6), [L(("rect", (6, 4)), ("rect", (3, 2))), L(("rect", (5, 5)), ("rect", (4, 2)), groups=[3])], 3),
    # 11-17: up to three layers, groups and reveal cards
    (True, (4, 5, 6), [L(("rect", (5, 4)), ("rect", (4, 3))), L(("rect", (5, 5)), ("rect", (4, 4)), ("rect", (3, 2)))]),
    (True, (4, 5, 6), [L(("ring", (7, 5)), ("ring", (6, 4))), L(("diamond", (7, 7)), ("diamond", (5, 5)), reveal=4)]),
    (True, (4, 5, 6), [L(("oval", (7, 5)), ("rect", (3, 2)), groups=[3, 3])]),
    (True, (4, 5, 6), [L(("rect", (6, 5)), ("rect", (3, 3))), L(("rect", (6, 5)), ("rect", (5, 4)), reveal=5)]),
    (True, (4, 6, 7), [L(("rect", (6, 4)), ("rect", (3, 2))), L(("x", (7, 7)), ("rect", (4, 4)), ("rect", (3, 3)), reveal=4)]),
    (True, (4, 5, 6), [L(("rect", (7, 4)), ("rect", (4, 2))), L(("oval", (7, 6)), ("oval", (6, 5)), ("rect", (3, 2)), groups=[6])]),
    (True, (4, 6, 7), [L(("oval", (6, 5)), ("rect", (3, 2))), L(("diamond", (7, 7)), ("diamond", (6, 6)), ("rect", (3, 3)), groups=[3], reveal=3)]),
]
# 18-42: the repeating part of the list, growing from two to four layers.
_SHAPES = ["rect", "oval", "diamond", "cross", "ring", "x"]
for n in range(18, 43):
    t = (n - 18) / 24.0  # 0 … 1 across the repeating part
    two = n % 3 != 0
    base = _SHAPES[n % len(_SHAPES)]
    depth = 2 + int(t * 2.2)  # 2, 3 or 4 layers
    if two:
        first = [(base if base != "x" else "rect", (7, 6 + (n % 2)))]
        for layer in range(1, depth):
            first.append(("rect" if layer % 2 else "oval", (6 - layer, 6 - layer)))
    else:
        # One sub-level deals every face on exactly three cards: keep it to two open layers.
        first = [(base if base != "x" else "rect", (6, 5)), ("rect", (3 + int(t * 2), 3))]
    sub1 = L(*first, groups=[3] * (1 + (n % 2)) if n % 4 else [], reveal=2 + n % 5)
    if two:
        second = [("oval" if n % 2 else "rect", (7, 5))]
        for layer in range(1, depth):
            second.append(("rect", (6 - layer, 5 - layer)))
        sub0 = L(*second)
        subs = [sub0, sub1]
    else:
        subs = [sub1]
    hard = 6 + int(t * 3)
    LEVELS.append((True, (4, 5, hard), subs))


# ---------------------------------------------------------------------------------------------
# Faces

PALETTE = ["#c0392b", "#2e86de", "#27ae60", "#f39c12", "#8e44ad", "#16a085", "#d35400", "#2c3e50"]
SHAPES = ["circle", "square", "diamond", "hexagon", "triangle", "star", "shield", "drop"]
NORMAL_GLYPHS = [
    ("anchor", "f13d"), ("heart", "f004"), ("leaf", "f06c"), ("bell", "f0f3"), ("cog", "f013"),
    ("bolt", "f0e7"), ("tree", "f1bb"), ("paw", "f1b0"), ("rocket", "f135"), ("moon-o", "f186"),
    ("sun-o", "f185"), ("cloud", "f0c2"), ("tint", "f043"), ("fire", "f06d"), ("flag", "f024"),
    ("key", "f084"), ("lemon-o", "f094"), ("umbrella", "f0e9"), ("coffee", "f0f4"), ("bicycle", "f206"),
    ("bug", "f188"), ("flask", "f0c3"), ("puzzle-piece", "f12e"), ("snowflake-o", "f2dc"),
]
SPECIAL_GLYPHS = [("star", "f005", "#f1c40f"), ("diamond", "f219", "#48dbfb"), ("trophy", "f091", "#ff9f43")]


def faces_json():
    normal = []
    for i, (name, glyph) in enumerate(NORMAL_GLYPHS):
        normal.append({"name": name, "glyphName": "fa-" + name, "glyph": glyph, "shape": SHAPES[i % 8],
                       "tile": PALETTE[(i + i // 8) % 8], "ink": "#ffffff"})
    special = []
    for i, (name, glyph, tile) in enumerate(SPECIAL_GLYPHS):
        special.append({"id": 1000 + i, "name": "reward-" + name, "glyphName": "fa-" + name, "glyph": glyph,
                        "shape": "star", "tile": tile, "ink": "#3d2b00"})
    return {"font": "FontAwesome", "fontFile": "/usr/share/fonts/truetype/font-awesome/fontawesome-webfont.ttf",
            "normal": normal, "special": special}


# ---------------------------------------------------------------------------------------------

def main():
    write_png(os.path.join(HERE, "cards.png"), CARD_W * TILE_COLUMNS, CARD_H * 2, tileset_pixel)
    maps_dir = os.path.join(HERE, "maps")
    os.makedirs(maps_dir, exist_ok=True)
    for old in os.listdir(maps_dir):
        if old.startswith("level") and old.endswith(".json"):
            os.remove(os.path.join(maps_dir, old))
    catalogue = []
    rows = ["uniqueLevelId,levelOrder,isLevelEnable,maxEasy,maxMedium,maxHard"]
    for n, (special, maxima, subs, *seed) in enumerate(LEVELS, start=1):
        rng = random.Random(n * 1000 + seed[0] if seed else n)
        paths = []
        for s, spec in enumerate(subs, start=1):
            path = "maps/level%02d_%d.json" % (n, s)
            with open(os.path.join(HERE, path), "w") as f:
                f.write(dump_map(map_json(build_sublevel(spec, rng))))
            paths.append(path)
        catalogue.append({"name": "level%02d" % n, "useSpecialCard": special, "miniLevel": paths})
        rows.append("%d,%d,true,%d,%d,%d" % (n, n, *maxima))
    with open(os.path.join(HERE, "levels.json"), "w") as f:
        json.dump({"levels": catalogue}, f, indent=2)
        f.write("\n")
    with open(os.path.join(HERE, "QivoGameLevels.csv"), "w") as f:
        f.write("\n".join(rows) + "\n")
    # faces.json has since been edited by hand (each face names its picture): written only when missing.
    if not os.path.exists(os.path.join(HERE, "faces.json")):
        with open(os.path.join(HERE, "faces.json"), "w") as f:
            json.dump(faces_json(), f, indent=2)
            f.write("\n")
    print("wrote %d levels" % len(LEVELS))


if __name__ == "__main__":
    main()
