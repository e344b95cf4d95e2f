"""Times reference commands against our figures and prints the table (used by bench/lib.sh).

argv[1]: the work folder, holding ours.json from Google Benchmark.
stdin: one case a line, "benchmark name | reference name | command", {w} standing for the folder.
"""
import json
import subprocess
import sys
import time

work = sys.argv[1]
ours = {b["name"]: b["real_time"] / 1000.0 for b in json.load(open(f"{work}/ours.json"))["benchmarks"]
        if b.get("run_type", "iteration") == "iteration"}


def best(cmd, runs=3):
    t = []
    for _ in range(runs):
        start = time.perf_counter()
        subprocess.run(cmd, shell=True, check=True)
        t.append(time.perf_counter() - start)
    return min(t)


refs = [[f.strip() for f in line.split(" | ", 2)] for line in sys.stdin if line.strip()]
print(f"{'case':30} {'ours s':>9} {'reference':>18} {'ref s':>9} {'ratio':>7}")
for name, who, cmd in refs:
    if name not in ours:
        print(f"{name:30} missing from our run")
        continue
    ref = best(cmd.format(w=work))
    print(f"{name:30} {ours[name]:9.3f} {who:>18} {ref:9.3f} {ref / ours[name]:7.2f}")
print("ratio = reference time / our time on the same data (above 1: ours is faster)")
