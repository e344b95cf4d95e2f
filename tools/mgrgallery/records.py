#!/usr/bin/env python3
"""Packs and reads the host records of libZPTDll.so with Python's struct module.

  records.py pack-schedule FILE   a 593-byte record: camera "Yard", drive "C:\\", 15 fps,
                                  motion events (9 s), Tuesday 22:00-02:00 by weekday
  records.py pack-option FILE     a 212-byte record (mode 1), manual saving
  records.py pack-cams FILE       two 2588-byte camera records for the overview list
  records.py show FILE            prints the fields at their offsets"""
import struct
import sys


def head(manual=0):
    return struct.pack("<128s64s5siBBBiBBBB", b"Yard", b"CH #1", b"C:\\", 15, 0x01, 0, 9, manual, 0, 0, 0, 0)


def slot(h, m, y=0, mo=0, d=0):
    return struct.pack("<BBiBB", h, m, y, mo, d)


def schedule():
    starts = b"".join(slot(22 if d == 1 else 0, 0) for d in range(7))
    finishes = b"".join(slot(2 if d == 1 else 0, 0) for d in range(7))
    carried = b"".join(slot(0, 0) for d in range(7))
    rec = head() + starts + finishes + carried + bytes(7) + bytes([0x02, 1]) + struct.pack("<50I", *range(50)) + bytes(4)
    assert len(rec) == 593
    return rec


def cams():
    out = b""
    for name, mask in ((b"Gate", 0x41), (b"Barn", 0)):
        rec = bytearray(2588)
        rec[8:8 + len(name)] = name
        rec[2584] = 1  # channel 1 reserved
        struct.pack_into("<i", rec, 2504, 1)
        struct.pack_into("<i", rec, 2520, 1)
        rec[2576] = mask
        struct.pack_into("<i", rec, 1056 + 4 * 6, 1767290400)   # Sunday's start
        struct.pack_into("<i", rec, 1168 + 4 * 6, 1767283200)   # before it: past midnight
        struct.pack_into("<i", rec, 1056, 1767290400)
        struct.pack_into("<i", rec, 1168, 1767290400)
        out += bytes(rec)
    return out


def show(path):
    rec = open(path, "rb").read()
    name, chan, drive, fps, flags, dio, motion, manual, sh, sm, fh, fm = struct.unpack_from("<128s64s5siBBBiBBBB", rec, 0)
    line = "name=%s drive=%s fps=%d flags=%d dio=%d motion=%d manual=%d start=%d:%d finish=%d:%d" % (
        name.split(b"\0")[0].decode(), drive.split(b"\0")[0].decode(), fps, flags, dio, motion, manual, sh, sm, fh, fm)
    if len(rec) >= 593:
        starts = [struct.unpack_from("<BBiBB", rec, 212 + 8 * d) for d in range(7)]
        finishes = [struct.unpack_from("<BBiBB", rec, 268 + 8 * d) for d in range(7)]
        carried = [struct.unpack_from("<BB", rec, 324 + 8 * d) for d in range(7)]
        line += " mask=%d mode=%d past=%s" % (rec[387], rec[388], "".join(str(b) for b in rec[380:387]))
        line += " days=" + ",".join("%02d%02d-%02d%02d" % (s[0], s[1], f[0], f[1]) for s, f in zip(starts, finishes))
        line += " carried=" + ",".join("%02d%02d" % c for c in carried)
        line += " pointers=%s" % ("kept" if struct.unpack_from("<50I", rec, 389) == tuple(range(50)) else "changed")
    print(line)


cmd, path = sys.argv[1], sys.argv[2]
if cmd == "pack-schedule":
    open(path, "wb").write(schedule())
elif cmd == "pack-option":
    open(path, "wb").write(head(manual=1) )
elif cmd == "pack-cams":
    open(path, "wb").write(cams())
elif cmd == "show":
    show(path)
