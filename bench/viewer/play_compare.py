"""The screens against ffmpeg on the same takes, measured in this run (used by run.sh).

argv: the work folder (takes and day made by run.sh), the viewer_play_bench program, and the
viewer_bench program for the day listing. Prints one line a case with the target beside it.
"""
import json
import os
import re
import resource
import statistics
import subprocess
import sys
import time

work, play, viewer_bench = sys.argv[1:4]
takes = {k: os.path.join(work, "takes", v) for k, v in {
    "h264a": "192.168.1.10-1852-1-20240305_100000-20240305_101000.avi",
    "h264b": "192.168.1.13-1852-4-20240305_100000-20240305_101000.avi",
    "mpeg4": "192.168.1.11-1852-2-20240305_100000-20240305_101000.avi",
    "mjpeg": "192.168.1.12-1852-3-20240305_100000-20240305_101000.avi"}.items()}
FF = ["ffmpeg", "-nostdin", "-v", "error"]


def fields(line):
    return dict(re.findall(r"(\w+)=(\S+)", line))


def ours(*args):
    out = subprocess.run([play, *args], check=True, capture_output=True, text=True).stdout
    return out.splitlines()


def children_cpu():
    r = resource.getrusage(resource.RUSAGE_CHILDREN)
    return r.ru_utime + r.ru_stime


def cpu_of(cmds):
    """CPU seconds and wall seconds of commands run together."""
    c0, t0 = children_cpu(), time.perf_counter()
    procs = [subprocess.Popen(c) for c in cmds]
    for p in procs:
        if p.wait() != 0:
            sys.exit(f"failed: {' '.join(p.args)}")
    return children_cpu() - c0, time.perf_counter() - t0


def wall_of(cmd):
    t0 = time.perf_counter()
    subprocess.run(cmd, check=True)
    return time.perf_counter() - t0


# 1. Rate 16: pictures decoded and converted per CPU second, ours (the own player, paced at
#    16 x 25 fps) against ffmpeg decoding to BGRA with one thread, its start-up taken off.
take = takes["h264a"]
r16 = fields(ours("--rate16", take)[-1])
start_cpu = min(cpu_of([FF + ["-threads", "1", "-i", take, "-frames:v", "0", "-f", "null", "-"]])[0] for _ in range(3))
ff_cpu = min(cpu_of([FF + ["-threads", "1", "-i", take, "-map", "0:v", "-pix_fmt", "bgra", "-f", "null", "-"]])[0]
             for _ in range(3))
pictures = int(r16["pictures"])
ff_fps = pictures / max(1e-6, ff_cpu - start_cpu)
print(f"rate 16, 704x480 H.264 2 Mbit/s: own player {float(r16['cpu_fps']):.0f} pictures per CPU second "
      f"(paced {float(r16['achieved_fps']):.0f} of {float(r16['paced_fps']):.0f} fps), ffmpeg -threads 1 bgra "
      f"{ff_fps:.0f}; ratio {float(r16['cpu_fps']) / ff_fps:.2f} (target >= 0.85)")

# 2. Four screens at rate 1 for 60 s: how far each shown picture strays from the wall clock, and
#    the CPU against four ffmpeg -re runs of the same takes for as long.
seconds = 60
four = ours("--four", str(seconds), takes["h264a"], takes["h264b"], takes["mpeg4"], takes["mjpeg"])
total = fields(four[-1])
for line in four[:-1]:
    f = fields(line)
    print(f"  screen {f['screen']} {f['kind']:5} {f['coding']}: {f['pictures']} pictures, "
          f"sound {f['audio_ms']} ms, drift at most {f['drift_max_ms']} ms")
ff4, _ = cpu_of([FF + ["-re", "-threads", "1", "-t", str(seconds), "-i", takes[k], "-pix_fmt", "bgra", "-f", "null", "-"]
                 for k in ("h264a", "h264b", "mpeg4", "mjpeg")])
print(f"four screens {seconds} s: drift at most {total['drift_max_ms']} ms (target <= 150), CPU {float(total['cpu_s']):.2f} s, "
      f"four ffmpeg -re {ff4:.2f} s; ratio {float(total['cpu_s']) / ff4:.2f} (target <= 1.5)")

# 3. Jumps while paused: until the picture shows, against ffmpeg -ss to the same picture's time
#    with one picture decoded, its start-up (open and probe, no picture) taken off.
for kind, key in (("own H.264", "h264a"), ("graph MPEG-4", "mpeg4")):
    lines = ours("--jumps", takes[key], "20")
    summary = fields(lines[-1])
    times = [float(fields(l)["seconds"]) for l in lines[:-1] if "seconds=" in l]
    start = statistics.median(wall_of(FF + ["-i", takes[key], "-frames:v", "0", "-f", "null", "-"]) for _ in range(5))
    ff = sorted(max(0.0, min(wall_of(FF + ["-ss", f"{t:.3f}", "-i", takes[key], "-frames:v", "1", "-f", "null", "-"])
                                for _ in range(2)) - start) * 1000 for t in times)
    ff95 = ff[min(len(ff) - 1, int(0.95 * len(ff) + 0.999) - 1)] if ff else 0
    ours95 = float(summary["p95_ms"])
    print(f"jumps {kind}: p95 {ours95:.1f} ms (target <= 200), ffmpeg -ss ... -frames:v 1 p95 {ff95:.1f} ms "
          f"(start-up {start * 1000:.0f} ms off); ratio {ours95 / max(ff95, 0.1):.2f} (target <= 1.5)")

# 4. A day of 1,000 takes: our listing (viewer_bench DayListing1000) against Python listing the
#    folder with scandir and splitting the names, timed inside Python (no start-up).
day = os.path.join(work, "day", "2024", "03", "05")
py = subprocess.run([sys.executable, "-c", """
import os, sys, time
best = 1e9
for _ in range(30):
    t = time.perf_counter()
    names = [e.name.split("-") for e in os.scandir(sys.argv[1]) if e.name.endswith(".avi")]
    best = min(best, time.perf_counter() - t)
print(best)
""", day], check=True, capture_output=True, text=True).stdout
python_s = float(py)
listed = subprocess.run([viewer_bench, "--benchmark_filter=DayListing1000", "--benchmark_format=json"], check=True,
                        capture_output=True, text=True, env={**os.environ, "ZPT_BENCH_DAY": os.path.join(work, "day")}).stdout
listing = next(b for b in json.loads(listed)["benchmarks"] if b["name"] == "DayListing1000")
ours_s = listing["real_time"] / 1000.0
print(f"day of 1,000 takes listed: {ours_s * 1000:.2f} ms (target <= 500), Python scandir and split "
      f"{python_s * 1000:.2f} ms; ratio {ours_s / python_s:.2f} (target <= 4)")
