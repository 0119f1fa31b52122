#!/usr/bin/env python3
# Converts Natural Earth's land and admin-0 countries, as the npm package
# world-atlas ships them in TopoJSON, into earth/data/earth.bin (the format is
# described in earth/earthfile.h). Usage:
#   npm pack world-atlas@2 && tar xzf world-atlas-2.0.2.tgz
#   scripts/make_earth.py package earth/data/earth.bin
import json
import sys

VERSION = "2.0.2"
# The fine scale is kept for Europe and the Mediterranean only, in degrees:
# lon min, lon max, lat min, lat max.
FINE_BOX = (-35.0, 65.0, 24.0, 75.0)
WORLD_BOX = (-180.0, 180.0, -90.0, 90.0)
UNIT = 1e-4  # degrees of one stored step


def decode_arcs(topo):
    sx, sy = topo["transform"]["scale"]
    tx, ty = topo["transform"]["translate"]
    arcs = []
    for arc in topo["arcs"]:
        x = y = 0
        pts = []
        for dx, dy in arc:
            x += dx
            y += dy
            pts.append((x * sx + tx, y * sy + ty))
        arcs.append(pts)
    return arcs


def arc_points(arcs, index):
    return arcs[index] if index >= 0 else arcs[~index][::-1]


def ring_of(arcs, refs):
    pts = []
    for r in refs:
        a = arc_points(arcs, r)
        pts.extend(a if not pts else a[1:])
    return pts


def polygons(geometry):
    if geometry["type"] == "Polygon":
        return [geometry["arcs"]]
    if geometry["type"] == "MultiPolygon":
        return geometry["arcs"]
    return []


def clip_ring(pts, box):
    lon0, lon1, lat0, lat1 = box
    edges = [
        (lambda p: p[0] >= lon0, lambda a, b: cut_x(a, b, lon0)),
        (lambda p: p[0] <= lon1, lambda a, b: cut_x(a, b, lon1)),
        (lambda p: p[1] >= lat0, lambda a, b: cut_y(a, b, lat0)),
        (lambda p: p[1] <= lat1, lambda a, b: cut_y(a, b, lat1)),
    ]
    for inside, cut in edges:
        if not pts:
            break
        out = []
        prev = pts[-1]
        for p in pts:
            if inside(p):
                if not inside(prev):
                    out.append(cut(prev, p))
                out.append(p)
            elif inside(prev):
                out.append(cut(prev, p))
            prev = p
        pts = out
    return pts


def cut_x(a, b, x):
    t = (x - a[0]) / (b[0] - a[0])
    return (x, a[1] + t * (b[1] - a[1]))


def cut_y(a, b, y):
    t = (y - a[1]) / (b[1] - a[1])
    return (a[0] + t * (b[0] - a[0]), y)


def inside_box(p, box):
    return box[0] <= p[0] <= box[1] and box[2] <= p[1] <= box[3]


def clip_line(pts, box):
    """The pieces of a polyline inside the box (segments crossing an edge are
    kept whole, the frame of the chart clips them)."""
    pieces, cur = [], []
    for i, p in enumerate(pts):
        near = inside_box(p, box) or (i > 0 and inside_box(pts[i - 1], box)) or (
            i + 1 < len(pts) and inside_box(pts[i + 1], box))
        if near:
            cur.append(p)
        elif cur:
            pieces.append(cur)
            cur = []
    if cur:
        pieces.append(cur)
    return [c for c in pieces if len(c) >= 2]


def quantize(pts):
    out = []
    for lon, lat in pts:
        q = (round(lon / UNIT), round(lat / UNIT))
        if not out or out[-1] != q:
            out.append(q)
    return out


def scale_of(topo, box):
    arcs = decode_arcs(topo)
    rings = []
    for g in topo["objects"]["land"]["geometries"]:
        for poly in polygons(g):
            for refs in poly:
                r = quantize(clip_ring(ring_of(arcs, refs), box))
                if len(r) >= 3:
                    rings.append(r)
    # A border is an arc that two different countries share.
    owners = {}
    for n, g in enumerate(topo["objects"]["countries"]["geometries"]):
        for poly in polygons(g):
            for refs in poly:
                for r in refs:
                    owners.setdefault(r if r >= 0 else ~r, set()).add(n)
    borders = []
    for index, who in sorted(owners.items()):
        if len(who) >= 2:
            for piece in clip_line(arcs[index], box):
                q = quantize(piece)
                if len(q) >= 2:
                    borders.append(q)
    return rings, borders


def varint(v, out):
    v = (v << 1) ^ (v >> 63)  # zigzag
    while True:
        b = v & 0x7F
        v >>= 7
        if v:
            out.append(b | 0x80)
        else:
            out.append(b)
            return


def lines_block(lines, out):
    varint(len(lines), out)
    for pts in lines:
        varint(len(pts), out)
        px = py = 0
        for x, y in pts:
            varint(x - px, out)
            varint(y - py, out)
            px, py = x, y


def main():
    src, dst = sys.argv[1], sys.argv[2]
    scales = [
        ("10m", json.load(open(f"{src}/countries-10m.json")), FINE_BOX),
        ("50m", json.load(open(f"{src}/countries-50m.json")), WORLD_BOX),
    ]
    header = (
        "KESTREL-EARTH 1\n"
        f"Natural Earth land and admin-0 countries (public domain), 1:10m and 1:50m,\n"
        f"from the npm package world-atlas {VERSION} (ISC licence, Copyright 2013-2019\n"
        "Michael Bostock), converted by scripts/make_earth.py.\n"
        "\n"
    )
    out = bytearray(header.encode("ascii"))
    varint(len(scales), out)
    for name, topo, box in scales:
        rings, borders = scale_of(topo, box)
        for v in box:
            varint(round(v / UNIT), out)
        lines_block(rings, out)
        lines_block(borders, out)
        print(name, "rings", len(rings), "points", sum(map(len, rings)), "borders",
              len(borders), "points", sum(map(len, borders)), file=sys.stderr)
    with open(dst, "wb") as f:
        f.write(out)
    print(dst, len(out), "bytes", file=sys.stderr)


main()
