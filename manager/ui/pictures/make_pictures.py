#!/usr/bin/env python3
"""Draws the manager controls' own pictures as PNG files (run in this folder).

  239.png  the built-in logo, 232 x 46
  128.png  the schedule list's image strip, 17 x 16 cells (3 recorded, 4 shown and recorded,
           7 neither, 8 shown)
  hold_*   a pan button's faces (normal, pressed), 40 x 30
  button_* a picture button's normal, pressed and second faces, 40 x 30
  static_* a layout button's normal, pressed and checked faces, 40 x 30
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


# The logo: a dark band with a lighter stripe and the letters "QMX" in blocks.
LETTERS = {
    "Q": ["01110", "10001", "10001", "10101", "10010", "01101"],
    "M": ["10001", "11011", "10101", "10001", "10001", "10001"],
    "X": ["10001", "01010", "00100", "00100", "01010", "10001"],
}


def logo(x, y):
    for i, ch in enumerate("QMX"):
        gx, gy = (x - 12 - i * 28) // 4, (y - 10) // 4
        if 0 <= gx < 5 and 0 <= gy < 6 and LETTERS[ch][gy][gx] == "1":
            return (255, 255, 255)
    if 38 <= y <= 41:
        return (0, 160, 220)
    return (20 + x // 8, 40 + x // 10, 90)


def list_cell(x, y):
    i, x = x // 17, x % 17
    body, lens, lamp = 2 <= x <= 12 and 5 <= y <= 11, 13 <= x <= 15 and 6 <= y <= 10, 4 <= x <= 7 and 7 <= y <= 9
    if not (body or lens):
        return (0, 0, 0)
    if lamp:
        return {3: (220, 0, 0), 4: (0, 176, 0), 7: (128, 128, 128), 8: (0, 176, 0)}.get(i, (255, 255, 255))
    return (96, 96, 112)


def face(fill, arrow=None, frame=(60, 60, 60)):
    def pixel(x, y):
        if x in (0, 39) or y in (0, 29):
            return frame
        if arrow and abs(x - 20) <= (y - 8) and 8 <= y <= 22:
            return arrow
        return fill
    return pixel


png("239.png", 232, 46, logo)
png("128.png", 17 * 9, 16, list_cell)
png("hold_normal.png", 40, 30, face((180, 180, 190), (40, 40, 40)))
png("hold_pressed.png", 40, 30, face((120, 120, 200), (255, 255, 255)))
png("button_normal.png", 40, 30, face((200, 200, 200)))
png("button_pressed.png", 40, 30, face((90, 90, 90)))
png("button_second.png", 40, 30, face((0, 170, 0)))
png("static_normal.png", 40, 30, face((210, 210, 160)))
png("static_pressed.png", 40, 30, face((160, 160, 90)))
png("static_checked.png", 40, 30, face((240, 200, 0)))
