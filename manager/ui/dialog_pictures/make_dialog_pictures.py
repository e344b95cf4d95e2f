#!/usr/bin/env python3
"""Draws the manager dialogs' own pictures as PNG files named by resource number (run in this
folder; the numbers are those of manager/ui/dialog_pictures.h)."""
import struct
import zlib


def png(number, width, height, pixel):
    rows = b"".join(b"\x00" + b"".join(bytes(pixel(x, y)) for x in range(width)) for y in range(height))
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    with open("%d.png" % number, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(rows, 9)))
        f.write(chunk(b"IEND", b""))


def framed(fill, mark=None, frame=(40, 40, 48)):
    """A face with a one-pixel frame; mark(x, y, w, h) -> colour or None draws a symbol."""
    def make(w, h):
        def pixel(x, y):
            if x in (0, w - 1) or y in (0, h - 1):
                return frame
            if mark:
                m = mark(x, y, w, h)
                if m:
                    return m
            return fill
        return pixel
    return make


def arrow(direction, colour):
    def mark(x, y, w, h):
        cx, cy = w // 2, h // 2
        dx, dy = x - cx, y - cy
        if direction == "up" and 0 <= dy + 4 <= 8 and abs(dx) <= dy + 4:
            return colour
        if direction == "down" and 0 <= 4 - dy <= 8 and abs(dx) <= 4 - dy:
            return colour
        if direction == "left" and 0 <= dx + 4 <= 8 and abs(dy) <= dx + 4:
            return colour
        if direction == "right" and 0 <= 4 - dx <= 8 and abs(dy) <= 4 - dx:
            return colour
        return None
    return mark


def sign(kind, colour):
    def mark(x, y, w, h):
        cx, cy = w // 2, h // 2
        if abs(y - cy) <= 1 and abs(x - cx) <= 5:
            return colour
        if kind == "+" and abs(x - cx) <= 1 and abs(y - cy) <= 5:
            return colour
        if kind == "x" and abs(abs(x - cx) - abs(y - cy)) <= 1 and abs(x - cx) <= 5:
            return colour
        if kind == "o" and 9 <= (x - cx) ** 2 + (y - cy) ** 2 <= 20:
            return colour
        if kind == "B" and 3 <= x - cx + 4 <= 5 and abs(y - cy) <= 5:
            return colour
        return None
    return mark


def screens(n):
    """A layout button: the screen split n ways, as small white tiles."""
    cols = {1: 1, 4: 2, 7: 3, 9: 3, 10: 4, 13: 4, 16: 4, 0: 1}[n]
    def mark(x, y, w, h):
        if n == 0:  # full screen: a frame inside
            return (255, 255, 255) if (x in (6, w - 7) or y in (6, h - 7)) and 6 <= x <= w - 7 and 6 <= y <= h - 7 else None
        gx, gy = x - 5, y - 5
        size = (w - 10) // cols
        if gx < 0 or gy < 0 or gx >= size * cols or gy >= size * cols:
            return None
        return (255, 255, 255) if gx % size and gy % size else None
    return mark


PRESSED, NORMAL, HOVER, CHECKED = (70, 90, 140), (52, 58, 72), (70, 78, 96), (230, 160, 20)

# The panel's background: a dark strip with lighter bands behind the button groups.
def panel(x, y):
    if y < 2 or y > 174:
        return (90, 96, 110)
    if 30 <= x <= 180 and 52 <= y <= 136:
        return (44, 50, 62)
    if 580 <= x <= 760 and 48 <= y <= 150:
        return (44, 50, 62)
    return (28, 32, 40)


def pad(x, y):
    d = (x - 82) ** 2 + (y - 78) ** 2
    if d <= 58 ** 2:
        return (44, 50, 62) if d >= 50 ** 2 else (36, 40, 52)
    return (24, 28, 36)


def indicator(x, y):
    d = (x - 16) ** 2 + (y - 16) ** 2
    if d <= 13 ** 2:
        return (255, 60, 40) if d >= 9 ** 2 else (255, 200, 0)
    return (0, 0, 0)


def notice(x, y):
    # A yellow warning triangle with a black bar and dot.
    cx = 24
    inside = y >= 6 and y <= 42 and abs(x - cx) <= (y - 6) * 0.6
    if inside:
        if abs(x - cx) <= 2 and (12 <= y <= 30 or 34 <= y <= 38):
            return (0, 0, 0)
        return (255, 210, 0)
    return (236, 233, 216)


def key_icon(x, y):
    d = (x - 11) ** 2 + (y - 16) ** 2
    if 25 <= d <= 64 or (10 <= x <= 28 and 15 <= y <= 17) or (x in (24, 27) and 17 <= y <= 21):
        return (200, 150, 20)
    return (20, 60, 120) if 2 <= x <= 29 and 2 <= y <= 29 else (236, 233, 216)


png(116, 779, 177, panel)
png(267, 164, 151, pad)
png(123, 32, 32, indicator)
png(257, 48, 48, notice)
png(103, 32, 32, key_icon)
png(263, 36, 23, framed((60, 60, 60), sign("o", (120, 120, 120)))(36, 23))
png(264, 36, 23, framed((60, 60, 60), sign("o", (0, 230, 0)))(36, 23))

for i, n in enumerate([1, 4, 7, 9, 10, 13, 16, 0]):
    for state, fill in enumerate([NORMAL, HOVER, PRESSED, CHECKED]):
        png(400 + 10 * i + state, 30, 30, framed(fill, screens(n))(30, 30))

for base, mark in [(500, sign("o", (255, 255, 255))), (510, sign("+", (255, 255, 255))), (520, sign("x", (255, 255, 255)))]:
    png(base, 30, 25, framed(NORMAL, mark)(30, 25))
    png(base + 1, 30, 25, framed(PRESSED, mark)(30, 25))
    png(base + 2, 30, 25, framed((0, 150, 0), mark)(30, 25))

for base, mark in [(530, arrow("up", (255, 255, 255))), (532, arrow("down", (255, 255, 255))),
                   (534, arrow("left", (255, 255, 255))), (536, arrow("right", (255, 255, 255))),
                   (538, sign("+", (255, 255, 255))), (540, sign("-", (255, 255, 255))),
                   (542, sign("B", (255, 255, 255))), (544, sign("o", (255, 255, 255))),
                   (546, sign("x", (255, 255, 255))), (548, sign("+", (255, 255, 255)))]:
    png(base, 25, 23, framed(NORMAL, mark)(25, 23))
    png(base + 1, 25, 23, framed(PRESSED, mark)(25, 23))

png(560, 18, 18, framed((150, 30, 30), sign("x", (255, 255, 255)))(18, 18))
png(561, 18, 18, framed((90, 10, 10), sign("x", (255, 255, 255)))(18, 18))
for base, direction in [(562, "up"), (564, "left"), (566, "right"), (568, "down")]:
    png(base, 25, 25, framed(NORMAL, arrow(direction, (255, 255, 255)))(25, 25))
    png(base + 1, 25, 25, framed(PRESSED, arrow(direction, (255, 255, 255)))(25, 25))
png(570, 15, 15, framed(NORMAL, sign("o", (255, 255, 255)))(15, 15))
png(571, 15, 15, framed(PRESSED, sign("o", (255, 255, 255)))(15, 15))
