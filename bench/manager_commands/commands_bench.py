#!/usr/bin/env python3
"""QMXManager4's commands under load, against the same program idle in the same run.

16 devsims (352 x 240 H.264, 25 fps, A-law sound) shown in the 16-screen division for 20 s, a
private PulseAudio daemon's pipe-fed source as the microphone, first with no actions, then with
talk-back to all 16 cameras (multi target) and a script that every 50 ms selects a screen and
presses or releases a pan button, clicks a PTZ pad move (Pelco-D frames and their timed stops on
half the cameras) or sends a menu command. Targets: the clock timer's gaps under load exceed the idle run's by under 200 ms;
a camera control reaches its camera (devsim's log) within 30 ms at the 99th percentile."""
import json
import os
import resource
import subprocess
import sys
import threading

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "manager", "app", "tests"))
import e2e_lib as lib  # noqa: E402
from devices_e2e import Pulse  # noqa: E402

SECONDS = 20
CHANNELS = 16


def run(folder, x, acts):
    x.ensure()
    env = dict(folder.env, DISPLAY=x.display)
    for k in ("QT_QPA_PLATFORM", "ASAN_OPTIONS", "LSAN_OPTIONS"):
        env.pop(k, None)
    proc = subprocess.Popen([os.path.join(folder.prog, "QMXManager4"), "--report", "--seconds", str(SECONDS), *acts],
                            env=env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    out, _ = proc.communicate(timeout=SECONDS + 60)
    rep = lib.Report(out.splitlines())
    if not rep.shutdown:
        raise lib.Fail("the manager ended with %d:\n%s" % (proc.returncode, out[-2000:]))
    return rep


def script():
    """(time, action) pairs: a screen selected, then one command for it, 50 ms apart."""
    # talk-back to every screen's camera, the microphone fed a tone throughout
    acts = [(1.0 + 0.01 * v, "talkch=%d" % v) for v in range(CHANNELS)] + [(2.0, "talk=all"), (2.5, "talkback")]
    t, i = 3.0, 0
    # a hold button is pressed and released with its screen selected (it stops when it loses the mouse)
    commands = [["press=1044", "release=1044"], ["msg=hold:6112:2565", "msg=clicked:6112"], ["cmd=32789"],
                ["cmd=32793"]]
    while t < SECONDS - 2:
        acts.append((t, "select=%d" % (i % CHANNELS)))
        for k, c in enumerate(commands[(i // CHANNELS) % len(commands)]):
            acts.append((t + 0.015 * (k + 1), c))
        t += 0.05
        i += 1
    return acts


def percentile(values, p):
    v = sorted(values)
    return v[min(len(v) - 1, int(p * (len(v) - 1) + 0.5))] if v else -1


def main():
    lib.BIN = os.path.abspath(sys.argv[1])
    lib.private_namespace()
    resource.setrlimit(resource.RLIMIT_NOFILE, (4096, 4096))
    x = lib.Xvfb(1920, 1080)
    folder = lib.Folder()
    pulse = Pulse(8000)
    folder.env.update(pulse.env)
    pulse.play_tone(440, SECONDS * 3)
    logs = [os.path.join(folder.root, "sim%d.json" % i) for i in range(CHANNELS)]
    sims = [lib.Devsim("--video", "H264", "--audio", "A711", "--log", logs[i]) for i in range(CHANNELS)]
    try:
        args = ["--division", "7", "--drive", "D:\\"]
        for i, s in enumerate(sims):
            # half Pelco-D (model 1), half numeric moves (model 5)
            args += ["--camera", "127.0.0.1:%d" % s.port, "--show", "%d:1:%d" % (i, i), "--model", "%d:%d" % (i, 1 + 4 * (i % 2)),
                     "--mic", str(i)]
        folder.node(*args)
        idle = run(folder, x, [])
        acts = sum((["--at", "%.3f:%s" % a] for a in script()), [])
        offsets = [os.path.getsize(log) for log in logs]  # the idle run's lines stay before these
        load = run(folder, x, acts)
        # Each camera control against the action that sent it: the log's lines of that camera in
        # order, matched to its actions that send at once (the timed stops follow 400 ms later).
        sent = {}
        view = None
        for e in load.of("action"):
            if e.get("name") == "select":
                view = int(e["value"])
            elif e.get("ok") == "1" and view is not None and e.get("name") in ("press", "release", "cmd", "msg"):
                if e.get("value") == "hold:6112:2565" and view % 2 == 0:
                    continue  # a Pelco-D camera sends on the release only
                kind = e["name"] + "=" + e.get("value", "").split(":")[0] + ("" if e["name"] != "msg" else ":" + e["value"].split(":")[1])
                sent.setdefault(view, []).append((float(e["wall"]), kind))
        delays = []
        by_kind = {}
        for v, times in sent.items():
            got = []
            with open(logs[v]) as f:
                f.seek(offsets[v])
                lines = f.read().splitlines()
            for line in lines:
                j = json.loads(line)
                if j.get("command") == "PCTL" and not (j.get("hex") == "FF010000000001"):
                    got.append(j["time"])
            for (a, kind), b in zip(times, got):
                delays.append((b - a) * 1000)
                by_kind.setdefault("%s model %d" % (kind, 1 + 4 * (v % 2)), []).append((b - a) * 1000)
        extra = float(load.shutdown.get("tick_max_ms", 0)) - float(idle.shutdown.get("tick_max_ms", 0))
        print("clock timer gaps: idle max %s ms p99 %s ms, under the script max %s ms p99 %s ms: %.1f ms more"
              " (target < 200)" % (idle.shutdown.get("tick_max_ms"), idle.shutdown.get("tick_p99_ms"),
                                  load.shutdown.get("tick_max_ms"), load.shutdown.get("tick_p99_ms"), extra))
        talk = [l for l in load.lines if l.startswith("talkback running=")]
        uploads = sum(s.stop().get("talkback_frames", 0) for s in sims)
        print("talk-back under the script: %s, %d voice frames reached the 16 cameras" % (talk, uploads))
        print("camera controls: %d matched, action to camera p50 %.1f ms p99 %.1f ms max %.1f ms (target p99 <= 30)" % (
            len(delays), percentile(delays, 0.5), percentile(delays, 0.99), max(delays) if delays else -1))
        for kind, d in sorted(by_kind.items()):
            print("  %-32s %4d p50 %5.1f ms p99 %5.1f ms" % (kind, len(d), percentile(d, 0.5), percentile(d, 0.99)))
    finally:
        for s in sims:
            if s.proc.poll() is None:
                s.stop()
        folder.close()
        pulse.close()
        x.close()


if __name__ == "__main__":
    main()
