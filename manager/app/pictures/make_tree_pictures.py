#!/usr/bin/env python3
"""Draws the device tree's own pictures as PNG files (run in this folder).

  130.png  the tree's image strip, ten 16 x 16 cells on magenta (transparent): 0 a server,
           then the channel states 1 idle, 2 shown, 3 recorded, 4 shown and recorded, 5 motion,
           6 digital input, 7 reserved, 8 shown and reserved, 9 connection failed
  256.png  the picture of a dragged server, 63 x 13, on 0xDEDEDE (transparent)
"""
import struct
import zlib


def png(path, width, height, pixel):
    rows = b"".join(b"\x00" + b"".join(bytes(pixel(x, y)) for x in range(width)) for y in range(height))
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(rows, 9)))
        f.write(chunk(b"IEND", b""))


MAGENTA = (255, 0, 255)
# The channel states' colours: a disc in the state's colour, a dot for a reservation.
STATE = {1: (150, 150, 150), 2: (40, 200, 60), 3: (230, 40, 40), 4: (255, 140, 0), 5: (250, 230, 40),
         6: (40, 200, 230), 7: (150, 150, 150), 8: (40, 200, 60), 9: (110, 40, 40)}


def strip(x, y):
    cell, cx, cy = x // 16, x % 16, y
    if cell == 0:  # a server: a small box with a lens
        if 2 <= cx <= 13 and 4 <= cy <= 12:
            if (cx - 8) ** 2 + (cy - 8) ** 2 <= 6:
                return (30, 30, 60)
            return (200, 200, 210) if 3 <= cx <= 12 and 5 <= cy <= 11 else (90, 90, 100)
        return MAGENTA
    d = (cx - 7.5) ** 2 + (cy - 7.5) ** 2
    if d <= 30:
        if cell in (7, 8) and (cx - 11) ** 2 + (cy - 4) ** 2 <= 4:
            return (80, 120, 255)
        if cell == 9 and abs(cx - cy) <= 1:
            return (255, 255, 255)
        return STATE[cell]
    return MAGENTA


def dragged(x, y):
    if 1 <= x <= 61 and 1 <= y <= 11:
        return (40, 60, 120) if x in (1, 61) or y in (1, 11) else (120, 150, 220)
    return (0xDE, 0xDE, 0xDE)


png("130.png", 160, 16, strip)
png("256.png", 63, 13, dragged)
