"""Whole processes against whole processes with start-up taken out (used by bench/lib.sh).

argv[1]: the work folder. stdin: one case a line,
  "case | our command | reference name | reference command",
with {w} standing for the folder and {size} for "short" and "long": each command runs on the short
and on the long input, and its figure is the long run's CPU time (user + system, best of three)
less the short run's, so both sides do the same extra work with their start-up taken out.
"""
import os
import subprocess
import sys

work = sys.argv[1]


def cpu(cmd, runs=3):
    best = None
    for _ in range(runs):
        p = subprocess.Popen(cmd, shell=True, stdout=subprocess.DEVNULL)
        _, status, use = os.wait4(p.pid, 0)
        if status != 0:
            sys.exit(f"failed: {cmd}")
        t = use.ru_utime + use.ru_stime
        best = t if best is None or t < best else best
    return best


def delta(cmd):
    return cpu(cmd.format(w=work, size="long")) - cpu(cmd.format(w=work, size="short"))


cases = [[f.strip() for f in line.split(" | ", 3)] for line in sys.stdin if line.strip()]
print(f"{'case':24} {'ours s':>9} {'reference':>18} {'ref s':>9} {'ratio':>7}")
for name, ours_cmd, who, ref_cmd in cases:
    ours, ref = delta(ours_cmd), delta(ref_cmd)
    ratio = ref / ours if ours > 0 else float("inf")
    print(f"{name:24} {ours:9.3f} {who:>18} {ref:9.3f} {ratio:7.2f}")
print("seconds: CPU time of the long input less the short one, whole processes on both sides;")
print("ratio = reference / ours (above 1: ours is faster)")
