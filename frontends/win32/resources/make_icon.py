#!/usr/bin/env python3
"""Draws the program's icon, our own: a map pin in the skin's blue on a pale map tile with two roads, at
16, 32 and 48 pixels, written as one .ico of 32-bit pictures.

    make_icon.py <out.ico>"""
import struct
import sys

BLUE_TOP = (0x4A, 0x7E, 0xBB)
BLUE_BOTTOM = (0x2B, 0x57, 0x97)
EDGE = (0x2B, 0x4F, 0x7F)
TILE = (0xF3, 0xF6, 0xFB)
ROAD = (0xBC, 0xD0, 0xEE)
WHITE = (0xFF, 0xFF, 0xFF)


def pixel(size, x, y):
    """(r, g, b, a) of the picture's pixel x, y (top-down), drawn in unit coordinates."""
    u, v = (x + 0.5) / size, (y + 0.5) / size
    # The pin: a circle with a point below it.
    cx, cy, radius = 0.5, 0.38, 0.25
    d2 = (u - cx) ** 2 + (v - cy) ** 2
    in_head = d2 <= radius ** 2
    in_point = cy <= v <= 0.9 and abs(u - cx) <= radius * (0.9 - v) / (0.9 - cy) * 0.85
    if in_head or in_point:
        if d2 <= (radius * 0.42) ** 2:
            return WHITE + (255,)
        t = min(max((v - 0.13) / 0.77, 0.0), 1.0)
        return tuple(int(a + (b - a) * t) for a, b in zip(BLUE_TOP, BLUE_BOTTOM)) + (255,)
    # The tile with its edge and two roads.
    if 0.06 <= u <= 0.94 and 0.06 <= v <= 0.94:
        if u < 0.06 + 1.0 / size or u > 0.94 - 1.0 / size or v < 0.06 + 1.0 / size or v > 0.94 - 1.0 / size:
            return EDGE + (255,)
        if abs(v - 0.72) < 0.05 or abs(u - 0.78) < 0.05:
            return ROAD + (255,)
        return TILE + (255,)
    return (0, 0, 0, 0)


def picture(size):
    """A BITMAPINFOHEADER picture: 32-bit BGRA rows bottom-up, then the 1-bit AND mask."""
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    rows = b""
    mask = b""
    stride = ((size + 31) // 32) * 4
    for y in reversed(range(size)):
        bits = 0
        line = b""
        for x in range(size):
            r, g, b, a = pixel(size, x, y)
            rows += bytes((b, g, r, a))
            if a == 0:
                bits |= 1 << (size - 1 - x)
        line = bits.to_bytes((size + 7) // 8, "big")
        mask += line + bytes(stride - len(line))
    return header + rows + mask


def main():
    sizes = (16, 32, 48)
    images = [picture(s) for s in sizes]
    out = struct.pack("<HHH", 0, 1, len(sizes))
    offset = 6 + 16 * len(sizes)
    for size, image in zip(sizes, images):
        out += struct.pack("<BBBBHHII", size, size, 0, 0, 1, 32, len(image), offset)
        offset += len(image)
    with open(sys.argv[1], "wb") as f:
        f.write(out + b"".join(images))


if __name__ == "__main__":
    main()
