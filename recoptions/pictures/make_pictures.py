#!/usr/bin/env python3
"""Draws the library's own pictures: the overview list's image strip (17 x 16 cells).

Cells 3 (recorded), 4 (shown and recorded), 7 (neither) and 8 (shown) are the ones the list
uses; the others are plain frames. Run from this folder; writes list_images.png."""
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


CELL = 17
BLACK, GREY, GREEN, RED, WHITE = (0, 0, 0), (128, 128, 128), (0, 176, 0), (220, 0, 0), (255, 255, 255)


def cell_pixel(index, x, y):
    # A small camera body with a lamp; black is the list's transparent colour.
    body = 2 <= x <= 12 and 5 <= y <= 11
    lens = 13 <= x <= 15 and 6 <= y <= 10
    lamp = 4 <= x <= 7 and 7 <= y <= 9
    if not (body or lens):
        return BLACK
    if lamp:
        return {3: RED, 4: GREEN, 7: GREY, 8: GREEN}.get(index, WHITE)
    if index == 4 and 9 <= x <= 11 and 7 <= y <= 9:
        return RED
    return (96, 96, 112) if index in (3, 4, 7, 8) else (160, 160, 170)


png("list_images.png", CELL * 9, 16, lambda x, y: cell_pixel(x // CELL, x % CELL, y))
