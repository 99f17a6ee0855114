#!/usr/bin/env python3
"""Draws the program icon and writes res/zelkora.ico.

A crosshair with a red target ring over a yellow ruler, on a blue rounded
square. Every size is drawn from the same shapes with supersampling, so small
sizes stay sharp instead of being scaled down from the large one; the small
sizes drop the ruler's fine ticks. Standard library only; the output is the
same bytes on every run, so the committed icon can be checked against it.

  python3 scripts/make-icon.py [output.ico]
"""

import struct
import sys
import zlib
from pathlib import Path

SIZES = (16, 20, 24, 32, 40, 48, 64, 256)
# Sizes up to this one are stored as bitmaps, larger ones as PNG.
LARGEST_BITMAP = 64

BLUE_TOP = (0x2A, 0x63, 0xB0)
BLUE_BOTTOM = (0x14, 0x36, 0x6B)
WHITE = (0xFF, 0xFF, 0xFF)
RED = (0xE5, 0x2B, 0x2B)
YELLOW = (0xF4, 0xC4, 0x30)
INK = (0x3A, 0x2A, 0x05)

CENTRE = (0.5, 0.40)


def inside_rounded_square(x, y, lo=0.04, hi=0.96, radius=0.19):
    cx = min(max(x, lo + radius), hi - radius)
    cy = min(max(y, lo + radius), hi - radius)
    return lo <= x <= hi and lo <= y <= hi and (x - cx) ** 2 + (y - cy) ** 2 <= radius * radius


def ruler_ticks(size):
    """Tick positions along the ruler and whether each is a long one."""
    count = 8 if size >= 40 else 4 if size >= 24 else 0
    left, right = 0.16, 0.84
    return [(left + (right - left) * i / count, i % 4 == 0) for i in range(count + 1)] if count else []


def colour_at(x, y, size, ticks):
    """The colour of the icon at unit coordinates (x, y), or None where it is clear."""
    if not inside_rounded_square(x, y):
        return None
    colour = tuple(round(t + (b - t) * y) for t, b in zip(BLUE_TOP, BLUE_BOTTOM))

    # The ruler.
    if 0.10 <= x <= 0.90 and 0.70 <= y <= 0.86:
        colour = YELLOW
        stroke = max(0.022, 1.0 / size)
        for tx, long_tick in ticks:
            if abs(x - tx) <= stroke / 2 and y <= (0.80 if long_tick else 0.76):
                colour = INK

    # The crosshair, open at the centre so the point under it stays visible.
    # Small sizes put it on whole pixels so that it stays crisp.
    cx, cy = CENTRE
    line = 0.055
    if size < 64:
        width_px = 1 if size <= 24 else 2
        line = width_px / size
        offset = 0.5 if width_px % 2 else 0.0
        cx, cy = ((round(c * size - offset) + offset) / size for c in CENTRE)
    gap = 0.07
    on_vertical = abs(x - cx) <= line / 2 and 0.10 <= y <= 0.66 and abs(y - cy) >= gap
    on_horizontal = abs(y - cy) <= line / 2 and 0.12 <= x <= 0.88 and abs(x - cx) >= gap
    if on_vertical or on_horizontal:
        colour = WHITE

    # The target ring.
    r = ((x - cx) ** 2 + (y - cy) ** 2) ** 0.5
    ring = max(0.07, 1.4 / size)
    if abs(r - 0.17) <= ring / 2:
        colour = RED
    return colour


def render(size):
    """Rows of (r, g, b, a) tuples, top row first."""
    samples = 4 if size <= 64 else 3
    ticks = ruler_ticks(size)
    rows = []
    for py in range(size):
        row = []
        for px in range(size):
            r = g = b = a = 0
            for sy in range(samples):
                for sx in range(samples):
                    c = colour_at((px + (sx + 0.5) / samples) / size, (py + (sy + 0.5) / samples) / size, size,
                                  ticks)
                    if c is not None:
                        r, g, b, a = r + c[0], g + c[1], b + c[2], a + 1
            n = samples * samples
            row.append((round(r / a), round(g / a), round(b / a), round(255 * a / n)) if a else (0, 0, 0, 0))
        rows.append(row)
    return rows


def png(rows):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    height, width = len(rows), len(rows[0])
    raw = b"".join(b"\0" + bytes(v for pixel in row for v in pixel) for row in rows)
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


def bitmap(rows):
    """A 32-bit DIB with its AND mask, as an icon directory entry holds it."""
    height, width = len(rows), len(rows[0])
    pixels = b"".join(bytes((b, g, r, a)) for row in reversed(rows) for r, g, b, a in row)
    mask_stride = ((width + 31) // 32) * 4
    mask = bytearray()
    for row in reversed(rows):
        bits = bytearray(mask_stride)
        for x, (_, _, _, a) in enumerate(row):
            if a == 0:
                bits[x // 8] |= 0x80 >> (x % 8)
        mask += bits
    header = struct.pack("<IiiHHIIiiII", 40, width, height * 2, 1, 32, 0, len(pixels) + len(mask), 0, 0, 0, 0)
    return header + pixels + bytes(mask)


def icon(sizes):
    images = [png(render(s)) if s > LARGEST_BITMAP else bitmap(render(s)) for s in sizes]
    directory = struct.pack("<HHH", 0, 1, len(images))
    offset = len(directory) + 16 * len(images)
    entries = b""
    for size, data in zip(sizes, images):
        side = 0 if size >= 256 else size
        entries += struct.pack("<BBBBHHII", side, side, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    return directory + entries + b"".join(images)


def main():
    out = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).resolve().parent.parent / "res" / "zelkora.ico"
    out.write_bytes(icon(SIZES))
    print(f"wrote {out}")


if __name__ == "__main__":
    main()
