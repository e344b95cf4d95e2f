#!/usr/bin/env python3
"""The recording tree and day mask of the viewer, listed independently with os.scandir.

list_day.py STORAGE_DIR LETTER=ROOT YEAR MONTH DAY [HOST CHANNEL SLOT]
prints "tree host= channel= item= path=" lines in tree order, then "days mask=".
Paths are printed in the viewer's form: LETTER:\\... for the drive ROOT.
"""
import os
import re
import sys

NAME = re.compile(r'^([^-]{1,99})-([^-]{0,5})-([^-]?)-(\d{1,9})_(\d{6})[^-]*-(\d{1,9})_(\d{6})[^-.]*\.[^-]*$')


def parse(name):
    m = NAME.match(name)
    if not m:
        return None
    v = int(m.group(4))
    return dict(address=m.group(1), port=m.group(2), channel=m.group(3), year=v // 10000, month=(v // 100) % 100,
                day=v % 100, start=m.group(5), end=m.group(7))


def start_day(name):
    parts = name.split('-')
    if len(parts) < 4 or len(parts) > 5 or len(parts[2]) >= 2 or len(parts[1]) > 5:
        return None
    m = re.match(r'^(\d{1,9})_\d{6}', parts[3])
    return int(m.group(1)) % 100 if m else None


def main():
    storage, year, month, day = sys.argv[1], *map(int, sys.argv[3:6])
    letter, root = sys.argv[2].split('=', 1)
    host, channel, slot = (sys.argv[6], int(sys.argv[7]), int(sys.argv[8])) if len(sys.argv) > 6 else ('', 0, 0)
    folder = os.path.join(storage, '%d' % year, '%02d' % month, '%02d' % day)
    shown = folder
    if not os.path.isdir(folder):
        folder = os.path.join(storage, '%d' % year, '%02d' % month)
    hosts = {}
    order = []
    if os.path.isdir(folder):
        entries = sorted(os.scandir(folder), key=lambda e: e.name.lower())
        for e in entries:
            if not e.name.lower().endswith('.avi') or e.is_dir():
                continue
            r = parse(e.name)
            if not r or (e.stat().st_size <= 70000):
                continue
            if (r['year'], r['month'], r['day']) != (year, month, day):
                continue
            if host and r['address'] != host:
                continue
            if channel and r['channel'] != str(channel):
                continue
            hour = int(r['start'][:2])
            if slot and not (2 * (slot - 1) <= hour < 2 * slot):
                continue
            if r['address'] not in hosts:
                hosts[r['address']] = {}
                order.append(r['address'])
            if r['channel'] not in '1234' or not r['channel']:
                continue
            text = '%s:%s:%s-%s:%s:%s' % (r['start'][:2], r['start'][2:4], r['start'][4:], r['end'][:2], r['end'][2:4],
                                         r['end'][4:])
            rel = os.path.relpath(os.path.join(folder, e.name), root).replace('/', '\\')
            hosts[r['address']].setdefault(r['channel'], []).append((text, letter + ':\\' + rel))
    for h in order:
        for c in '1234':
            for text, path in sorted(hosts[h].get(c, []), key=lambda t: t[0].encode()):
                print('tree host=%s channel=CH# %s item=%s path=%s' % (h, c, text, path))
    mask = 0
    month_folder = os.path.join(storage, '%d' % year, '%02d' % month)
    length = [31, 29 if (year % 4 == 0 and year % 100 != 0) or year % 400 == 0 else 28, 31, 30, 31, 30, 31, 31, 30, 31,
              30, 31][month - 1]
    if os.path.isdir(month_folder):
        for e in os.scandir(month_folder):
            if e.is_dir():
                if re.match(r'.*\d\d$', e.name) and any(f.name.endswith('avi') and not f.is_dir()
                                                          for f in os.scandir(e.path)):
                    d = int(e.name[-2:])
                    if 1 <= d <= length:
                        mask |= 1 << (d - 1)
            elif e.name.endswith('avi'):
                d = start_day(e.name)
                if d is not None and 1 <= d <= length:
                    mask |= 1 << (d - 1)
    print('days mask=%d' % mask)


if __name__ == '__main__':
    main()
