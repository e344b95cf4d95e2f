#!/usr/bin/env python3
"""QMXManager4 under load, against reference tools on the same streams in the same run.

Part 1: 16 devsims (704 x 480 H.264, 25 fps) shown in the 16-screen division for 20 s; the
manager's CPU against 16 concurrent graphprobe runs (the source filter decoding in a graph, as
the cameras' "InternalCodec" 1 has it, to counting renderers: no screen) on the same devsims; every screen's rate; the clock timer's lateness; the logins
after start.
Part 2: the same 16 devsims each shown and recorded on a screen and recorded once more on a
hidden recorder (32 takes, 20 s); CPU against 16 graphprobe --record plus 16 streamprobe
--record on the same sessions; frames lost in the takes; the close with 32 takes running."""
import os
import resource
import subprocess
import sys
import tempfile
import threading
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "manager", "app", "tests"))
import e2e_lib as lib  # noqa: E402

SECONDS = 20
CHANNELS = 16


def cpu_of_children(procs):
    """User + system seconds of processes waited for with wait4."""
    total = 0.0
    for p in procs:
        _, status, usage = os.wait4(p.pid, 0)
        p.returncode = os.waitstatus_to_exitcode(status)
        total += usage.ru_utime + usage.ru_stime
    return total


def start_devsims(*extra):
    return [lib.Devsim("--video", "H264", "--width", "704", "--height", "480", "--audio", "none", "--bitrate", "2000",
                       "--max-viewers", "8", *extra) for _ in range(CHANNELS)]


def run_manager(folder, x, extra):
    x.ensure()
    env = dict(folder.env, DISPLAY=x.display)
    env.pop("QT_QPA_PLATFORM", None)
    env.pop("ASAN_OPTIONS", None)
    env.pop("LSAN_OPTIONS", None)
    start = time.monotonic()
    errors = open(os.path.join(folder.root, "manager.err"), "w+")
    proc = subprocess.Popen([os.path.join(folder.prog, "QMXManager4"), "--report", "--seconds", str(SECONDS), *extra],
                            env=env, stdout=subprocess.PIPE, stderr=errors, text=True)
    lines = []
    reader = threading.Thread(target=lambda: lines.extend(proc.stdout.read().splitlines()))
    reader.start()
    cpu = cpu_of_children([proc])
    ended = time.monotonic()
    reader.join()
    rep = lib.Report(lines)
    if not rep.shutdown:
        errors.seek(0)
        raise lib.Fail("the manager ended with %d:\n%s\n%s" % (proc.returncode, "\n".join(lines[-20:]),
                                                               errors.read()[-3000:]))
    return rep, cpu, start, ended


def reference(procs_args, env):
    procs = [subprocess.Popen(a, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL) for a in procs_args]
    return cpu_of_children(procs)


def part1(bin_dir, x):
    sims = start_devsims()
    folder = lib.Folder()
    try:
        args = ["--division", "7", "--drive", "D:\\"]
        for i, s in enumerate(sims):
            args += ["--camera", "127.0.0.1:%d" % s.port, "--show", "%d:1:%d" % (i, i)]
        folder.node(*args)
        rep, cpu, _, _ = run_manager(folder, x, ["--at", "%d:cells" % (SECONDS - 3)])
        env = dict(folder.env)
        # The cameras decode in the source filter ("InternalCodec" 1, the file's default): so does
        # the reference.
        ref = reference([[os.path.join(bin_dir, "graphprobe"), "--host", "127.0.0.1", "--port", str(s.port), "--user",
                          "root", "--password", "wasp", "--seconds", str(SECONDS), "--no-audio", "--internal-codec"]
                         for s in sims], env)
        fps = [rep.cells[v]["fps"] for v in range(CHANNELS)]
        logins = sorted(e["t"] for e in rep.of("login") if e.get("ok") == "1")
        print("16 screens, 704x480 H.264 25 fps, %d s: manager %.2f cpu s   16 graphprobe %.2f cpu s   ratio %.2f"
              " (target <= 1.3)" % (SECONDS, cpu, ref, cpu / ref if ref else 0))
        print("screen rates: min %d max %d fps (target every screen >= 24)" % (min(fps), max(fps)))
        print("clock timer lateness: p99 %s ms max %s ms (targets < 20, < 100)" % (
            rep.shutdown.get("tick_p99_ms"), rep.shutdown.get("tick_max_ms")))
        print("logins: %d of 16, the last %.2f s after start (target 16 within 2 s)" % (
            len(logins), logins[-1] if logins else -1))
    finally:
        for s in sims:
            s.stop()
        folder.close()


def part2(bin_dir, x):
    sims = start_devsims("--channels", "2")
    folder = lib.Folder()
    work = tempfile.mkdtemp(prefix="mgr-bench-")
    try:
        args = ["--division", "7", "--drive", "D:\\"]
        for i, s in enumerate(sims):
            args += ["--camera", "127.0.0.1:%d:2" % s.port, "--record", "%d:1:%d" % (i, i),
                     "--background", "%d:2:%d" % (i, i)]
        folder.node(*args)
        rep, cpu, start, ended = run_manager(folder, x, [])
        closes = rep.of("close")
        close_s = ended - start - closes[0]["t"] if closes else -1
        env = dict(folder.env)
        ref_args = []
        for i, s in enumerate(sims):
            ref_args.append([os.path.join(bin_dir, "graphprobe"), "--host", "127.0.0.1", "--port", str(s.port),
                             "--user", "root", "--password", "wasp", "--seconds", str(SECONDS), "--no-audio",
                             "--internal-codec", "--record", os.path.join(work, "g%d.avi" % i)])
            ref_args.append([os.path.join(bin_dir, "streamprobe"), "--host", "127.0.0.1", "--port", str(s.port),
                             "--user", "root", "--password", "wasp", "--seconds", str(SECONDS), "--record",
                             os.path.join(work, "s%d.avi" % i), "--index"])
        ref = reference(ref_args, env)
        lost = 0
        takes = folder.files(".avi")
        for take in takes:
            m = lib.FINAL_NAME.match(os.path.basename(take))
            if not m:
                continue
            t0 = time.mktime(time.strptime(m.group(4), "%Y%m%d_%H%M%S"))
            t1 = time.mktime(time.strptime(m.group(5), "%Y%m%d_%H%M%S"))
            frames = int(lib.ffprobe_frames(take).get("nb_read_frames", "0"))
            expected = (t1 - t0) * 25
            lost += max(0, int(expected - 25 - frames))  # the names' whole seconds allow one second
        print("32 takes (16 on screen, 16 hidden), %d s: manager %.2f cpu s   16 graphprobe --record + 16 streamprobe"
              " --record %.2f cpu s   ratio %.2f (target <= 1.3)" % (SECONDS, cpu, ref, cpu / ref if ref else 0))
        print("takes: %d final, frames missing beyond their names' seconds: %d (target 0)" % (len(takes), lost))
        print("close to exit with 32 takes: %.2f s (target < 2)   shutdown: %s" % (close_s, " ".join(
            "%s=%s" % kv for kv in rep.shutdown.items())))
    finally:
        for s in sims:
            s.stop()
        folder.close()
        subprocess.run(["rm", "-rf", work])


def main():
    lib.BIN = os.path.abspath(sys.argv[1])
    lib.private_namespace()  # its own /dev/shm when it can: the manager's names are per user
    resource.setrlimit(resource.RLIMIT_NOFILE, (4096, 4096))
    x = lib.Xvfb(1920, 1080)
    try:
        part1(lib.BIN, x)
        part2(lib.BIN, x)
    finally:
        x.close()


if __name__ == "__main__":
    main()
