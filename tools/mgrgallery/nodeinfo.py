#!/usr/bin/env python3
"""Reads the schedule of a camera channel from a NodeInfo.mni, as an outside check does: the
INI text by hand, profile-struct values (two hex digits a byte, then the 8-bit sum), integers
little-endian. Prints one line per weekday whose bit is set:
  day=D start=YYYY-mm-dd HH:MM:SS TZ finish=... mask=M mask2=M2
usage: nodeinfo.py NodeInfo.mni CAMERA CHANNEL   (camera from 1, channel from 0; local time of TZ)"""
import struct
import sys
import time


def section(path, name):
    values, current = {}, None
    with open(path, encoding="utf-8", errors="replace") as f:
        for line in f:
            line = line.strip()
            if line.startswith("["):
                current = line[1:line.index("]")].strip().lower()
                continue
            if current == name.lower() and "=" in line:
                key, value = line.split("=", 1)
                values.setdefault(key.strip().lower(), value.strip())
    return values


def struct_bytes(text):
    raw = bytes.fromhex(text)
    data, total = raw[:-1], raw[-1]
    if sum(data) & 0xFF != total:
        raise SystemExit("checksum wrong")
    return data


def main():
    path, camera, channel = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
    s = section(path, "caminfo - cam %d" % camera)
    starts = struct.unpack("<28i", struct_bytes(s["timestart"]))
    finishes = struct.unpack("<28i", struct_bytes(s["timefinish"]))
    masks = struct_bytes(s["dayofweek"])
    mask, mask2 = masks[2 * channel], masks[2 * channel + 1]
    fmt = "%Y-%m-%d %H:%M:%S %Z"
    for d in range(7):
        if mask & (1 << d):
            st, fi = starts[channel * 7 + d], finishes[channel * 7 + d]
            print("day=%d start=%s finish=%s length=%d mask=%d mask2=%d" % (
                d, time.strftime(fmt, time.localtime(st)), time.strftime(fmt, time.localtime(fi)), fi - st, mask, mask2))
    if mask == 0:
        st, fi = starts[channel * 7], finishes[channel * 7]
        print("range start=%s finish=%s" % (time.strftime(fmt, time.localtime(st)), time.strftime(fmt, time.localtime(fi))))


main()
