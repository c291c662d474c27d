#!/usr/bin/env python3
"""Facts about PNG screenshots of the game, for the end-to-end scripts (no third-party modules).

  png_stats.py size FILE                    -> "W H"
  png_stats.py colours FILE [x y w h]       -> number of distinct colours (in a region)
  png_stats.py mean FILE x y w h            -> mean "R G B" of a region
  png_stats.py count FILE x y w h R G B TOL -> pixels of a region within TOL of the colour
  png_stats.py diff FILE1 FILE2 [x y w h]   -> share of pixels (0..1) that differ
"""
import struct
import sys
import zlib


def read(path):
    data = open(path, "rb").read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        sys.exit(f"{path}: not a PNG")
    pos, idat = 8, b""
    while pos < len(data):
        n, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + n]
        if kind == b"IHDR":
            w, h, depth, ctype = struct.unpack(">IIBB", body[:10])
            if depth != 8 or ctype not in (2, 6):
                sys.exit(f"{path}: only 8-bit RGB/RGBA PNGs are read")
        elif kind == b"IDAT":
            idat += body
        pos += 12 + n
    bpp = 4 if ctype == 6 else 3
    raw = zlib.decompress(idat)
    stride = w * bpp
    rows, prev = [], bytearray(stride)
    for y in range(h):
        f = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        if f == 0:  # unfiltered (the game writes its screenshots so)
            rows.append(bytes(line))
            prev = line
            continue
        for i in range(stride):
            a = line[i - bpp] if i >= bpp else 0
            b = prev[i]
            c = prev[i - bpp] if i >= bpp else 0
            if f == 1:
                line[i] = (line[i] + a) & 255
            elif f == 2:
                line[i] = (line[i] + b) & 255
            elif f == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif f == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(bytes(line))
        prev = line
    return w, h, bpp, rows


def pixels(img, region):
    w, h, bpp, rows = img
    x, y, rw, rh = region if region else (0, 0, w, h)
    for yy in range(y, min(h, y + rh)):
        row = rows[yy]
        for xx in range(x, min(w, x + rw)):
            yield tuple(row[xx * bpp:xx * bpp + 3])


def main():
    cmd, path = sys.argv[1], sys.argv[2]
    args = [int(float(a)) for a in sys.argv[3:]] if cmd != "diff" else None
    img = read(path)
    if cmd == "size":
        print(img[0], img[1])
    elif cmd == "colours":
        print(len(set(pixels(img, args[:4] if args else None))))
    elif cmd == "mean":
        px = list(pixels(img, args[:4]))
        print(" ".join(str(round(sum(p[k] for p in px) / len(px))) for k in range(3)))
    elif cmd == "count":
        r, g, b, tol = args[4:8]
        print(sum(1 for p in pixels(img, args[:4]) if abs(p[0] - r) <= tol and abs(p[1] - g) <= tol and abs(p[2] - b) <= tol))
    elif cmd == "diff":
        other = read(sys.argv[3])
        region = [int(a) for a in sys.argv[4:8]] if len(sys.argv) > 4 else None
        if img[:3] != other[:3]:
            sys.exit("images differ in size")
        w, h, bpp = img[:3]
        x, y, rw, rh = region if region else (0, 0, w, h)
        differ = 0
        for yy in range(y, min(h, y + rh)):
            ra, rb = img[3][yy][x * bpp:(x + rw) * bpp], other[3][yy][x * bpp:(x + rw) * bpp]
            if ra != rb:  # only rows that differ are looked at pixel by pixel
                differ += sum(1 for i in range(0, len(ra), bpp) if ra[i:i + 3] != rb[i:i + 3])
        print(f"{differ / (min(w, x + rw) - x) / (min(h, y + rh) - y):.4f}")
    else:
        sys.exit(f"unknown command {cmd}")


main()
