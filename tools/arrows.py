#!/usr/bin/env python3
"""Paints the small arrow images of the style sheets (combo boxes, tab scroll
buttons, scroll bars) into img/ui/, at 1x and 2x, in the colour of each theme."""
import struct
import zlib
from pathlib import Path

COLOURS = {"dark": (0xD4, 0xD4, 0xD8), "light": (0x3F, 0x3F, 0x46)}
# The combo box arrow of a disabled box, in the theme's disabled text colour.
OFF_COLOURS = {"dark": (0x52, 0x52, 0x5B), "light": (0xA1, 0xA1, 0xAA)}
# Triangles in a 10 x 10 box, pointing down, left and right.
SHAPES = {
    "up": [(1.5, 7.0), (8.5, 7.0), (5.0, 3.0)],
    "down": [(1.5, 3.0), (8.5, 3.0), (5.0, 7.0)],
    "left": [(7.0, 1.5), (7.0, 8.5), (3.0, 5.0)],
    "right": [(3.0, 1.5), (3.0, 8.5), (7.0, 5.0)],
}


def inside(p, tri):
    (x, y), ((x1, y1), (x2, y2), (x3, y3)) = p, tri
    d1 = (x - x2) * (y1 - y2) - (x1 - x2) * (y - y2)
    d2 = (x - x3) * (y2 - y3) - (x2 - x3) * (y - y3)
    d3 = (x - x1) * (y3 - y1) - (x3 - x1) * (y - y1)
    neg = d1 < 0 or d2 < 0 or d3 < 0
    pos = d1 > 0 or d2 > 0 or d3 > 0
    return not (neg and pos)


def png(width, height, rows):
    raw = b"".join(b"\x00" + bytes(row) for row in rows)

    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data
                + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))

    return (b"\x89PNG\r\n\x1a\n"
            + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def paint(tri, colour, scale, samples=8):
    size = 10 * scale
    rows = []
    for py in range(size):
        row = []
        for px in range(size):
            hits = sum(inside(((px + (sx + 0.5) / samples) / scale,
                               (py + (sy + 0.5) / samples) / scale), tri)
                       for sx in range(samples) for sy in range(samples))
            row += [*colour, round(255 * hits / samples ** 2)]
        rows.append(row)
    return png(size, size, rows)


out = Path(__file__).resolve().parent.parent / "img" / "ui"
out.mkdir(parents=True, exist_ok=True)
for theme, colour in COLOURS.items():
    for name, tri in SHAPES.items():
        for scale, suffix in ((1, ""), (2, "@2x")):
            (out / f"{name}-{theme}{suffix}.png").write_bytes(paint(tri, colour, scale))
for theme, colour in OFF_COLOURS.items():
    for scale, suffix in ((1, ""), (2, "@2x")):
        (out / f"down-{theme}-off{suffix}.png").write_bytes(paint(SHAPES["down"], colour, scale))
