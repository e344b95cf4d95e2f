#!/usr/bin/env python3
"""QMXManager4's links to its devices end to end, under Xvfb against devsim: device clocks set
from the PC (timer 0 and file starts, under TZ=Asia/Seoul), digital outputs from a cell's own
pop-up action, the remote controller's serial port (socat pseudo terminals) bridged to the
selected screen's device, and talk-back from a private PulseAudio daemon's pipe-fed source.

usage: devices_e2e.py PROGRAM_DIR SCENARIO    (exit 0 passed, 1 failed, 77 skipped)"""
import json
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import threading
import time
from datetime import datetime
from zoneinfo import ZoneInfo

import e2e_lib as lib
from e2e_lib import check


def log_lines(path):
    out = []
    with open(path) as f:
        for line in f:
            try:
                out.append(json.loads(line))
            except ValueError:
                pass
    return out


def controls(path, control):
    """The "PCTL" lines of a devsim log with that control id."""
    return [m for m in log_lines(path) if m.get("command") == "PCTL" and m.get("control") == control]


def write_ini(folder, text):
    path = os.path.join(folder.prog, "QMXManager.ini")
    if os.path.islink(path):
        os.unlink(path)
    with open(path, "w") as f:
        f.write(text.replace("\n", "\r\n"))


def time_of_text(hextext):
    b = bytes.fromhex(hextext)
    return datetime(b[0] | b[1] << 8, b[2], b[3], b[4], b[5], b[6])


def timesync(_):
    """Every "Sec" + 1 s the local time (Seoul) goes to each live screen that does not record,
    found through a permuted screen map; a screen that records gets it at its file start only."""
    x = lib.Xvfb()
    root = tempfile.mkdtemp(prefix="mgr-ts-")
    live = lib.Devsim("--log", os.path.join(root, "live.log"))
    rec = lib.Devsim("--log", os.path.join(root, "rec.log"))
    f = lib.Folder()
    try:
        write_ini(f, "[TimeSync]\nEnable_TS=1\nSec=2\n")
        # View 5 at position 0, view 0 at position 1; position 5 holds nothing.
        f.node("--division", "2", "--drive", "D:\\", "--camera", "127.0.0.1:%d" % live.port,
               "--camera", "127.0.0.1:%d" % rec.port, "--show", "0:1:5", "--show", "1:1:0",
               "--map", "5,0,2,3,4,16,6,7,8,9,10,11,12,13,14,15")
        f.env["TZ"] = "Asia/Seoul"
        rep, rc, err = lib.manager(f, ["--seconds", "13", "--at", "7.5:rec=0"], display=x.display)
        live_counts, rec_counts = live.stop(), rec.stop()
        check(rc == 0, "exit %d %s" % (rc, err[-2000:]))
        seoul = ZoneInfo("Asia/Seoul")
        sets = controls(os.path.join(root, "live.log"), 0x4000)
        check(len(sets) >= 3, "time sets on the live screen: %d\n%s" % (len(sets), rep.text()))
        for m in sets + controls(os.path.join(root, "rec.log"), 0x4000):
            sent = time_of_text(m["hex"])
            heard = datetime.fromtimestamp(m["time"], seoul).replace(tzinfo=None)
            check(abs((heard - sent).total_seconds()) <= 1.0, "time text %s heard at %s" % (sent, heard))
            check(m["channel"] == 1 and len(m["hex"]) == 14 and m["payload"] == 4 + 7, "control: %s" % m)
        gaps = [b["time"] - a["time"] for a, b in zip(sets, sets[1:])]
        check(all(abs(g - 3.0) < 0.5 for g in gaps), "every Sec + 1 s: %s" % gaps)
        check(live_counts.get("clock_sets") == len(sets), "devsim counted %s" % live_counts)
        # View 0 records from 7.5 s on: its file start sets the clock, the timer no more.
        started = rep.of("file_start", 0)
        check(len(started) == 1, "file start of view 0:\n" + rep.text())
        after = [e["t"] for e in rep.of("time_sync", 0) if e["t"] >= started[0]["t"] - 0.5]
        check(len(after) == 1 and abs(after[0] - started[0]["t"]) < 0.5, "time sets of the recording view %s, start at %s"
              % (after, started[0]["t"]))
        before = [e for e in rep.of("time_sync", 0) if e["t"] < started[0]["t"] - 0.5]
        check(len(before) >= 2, "the live view 0 before its take: %s" % before)
        check(rec_counts.get("clock_sets") == len(before) + 1, "devsim of view 0: %s" % rec_counts)
    finally:
        f.close()
        x.close()
        if not os.environ.get("KEEP"): shutil.rmtree(root, ignore_errors=True)


def outputs(_):
    """A cell's output acts on that cell's own device, twice 10 ms apart; index 18 sends
    nothing; timer 6 keeps each live screen's first output with "DOUT_MODE" 1."""
    x = lib.Xvfb()
    root = tempfile.mkdtemp(prefix="mgr-out-")
    a = lib.Devsim("--log", os.path.join(root, "a.log"))
    b = lib.Devsim("--log", os.path.join(root, "b.log"))
    f = lib.Folder()
    try:
        write_ini(f, "[DIGITAL_OUT]\nDOUT_MODE=1\n")
        f.node("--division", "2", "--drive", "D:\\", "--camera", "127.0.0.1:%d" % a.port,
               "--camera", "127.0.0.1:%d" % b.port, "--show", "0:1:0", "--show", "1:1:1", "--output", "1:1")
        rep, rc, err = lib.manager(f, ["--seconds", "13", "--at", "4:output=0:3:1", "--at", "5:output=1:9:0",
                                       "--at", "6:output=1:18:1", "--at", "7:output=0:16:0",
                                       "--at", "8:output=0:7:1"], display=x.display)
        ca, cb = a.stop(), b.stop()
        check(rc == 0, "exit %d %s" % (rc, err[-2000:]))
        la = controls(os.path.join(root, "a.log"), 0x3000)
        lb = controls(os.path.join(root, "b.log"), 0x3000)
        check([m["hex"] for m in la] == ["01020800FF"] * 2 + ["0103FFFFFF"] * 2 + ["01028000FF"] * 2,
              "device A's outputs: %s" % [m["hex"] for m in la])
        check([m["hex"] for m in lb] == ["01030002FF"] * 2, "device B's outputs: %s" % [m["hex"] for m in lb])
        # The repeat follows on the window's 10 ms timer (later under load, never before): timed
        # where it is sent, since the device may read both at once.
        for view, sent in ((0, 3), (1, 1)):
            firsts = [e for e in rep.of("output", view) if "repeat" not in e]
            repeats = [e for e in rep.of("output", view) if e.get("repeat") == "1"]
            check(len(firsts) == sent and len(repeats) == sent, "sends of view %d: %s" % (view, rep.of("output", view)))
            for first, again in zip(firsts, repeats):
                gap = again["t"] - first["t"]
                check(first["text"] == again["text"] and 0.005 <= gap <= 0.250,
                      "the repeat came %.1f ms later: %s %s" % (gap * 1000, first, again))
        check(ca.get("outputs") == 0x80 and cb.get("outputs") == 0, "exit masks: %s %s" % (ca, cb))
        ok = {e["value"]: e["ok"] for e in rep.of("action")}
        check(ok.get("1:18:1") == "0", "index 18 sent something: %s" % ok)
        # Timer 6 (every 5 s): camera B's first output state is 1, camera A's 0.
        douts_b = [m for m in log_lines(os.path.join(root, "b.log")) if m.get("command") == "DOUT"]
        douts_a = [m for m in log_lines(os.path.join(root, "a.log")) if m.get("command") == "DOUT"]
        check(douts_b and all(m["value"] == 1 for m in douts_b), "DOUT to B: %s" % douts_b)
        check(douts_a and all(m["value"] == 0 for m in douts_a), "DOUT to A: %s" % douts_a)
        check(cb.get("dout") == 1, "B's output: %s" % cb)
    finally:
        f.close()
        x.close()
        if not os.environ.get("KEEP"): shutil.rmtree(root, ignore_errors=True)


class Pty:
    """Two pseudo terminals joined by socat: "a" is the PC's COM port, "b" the controller."""

    def __init__(self, root):
        self.a, self.b = os.path.join(root, "ttyA"), os.path.join(root, "ttyB")
        self.proc = subprocess.Popen(["socat", "pty,raw,echo=0,link=" + self.a, "pty,raw,echo=0,link=" + self.b],
                                     stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        for _ in range(100):
            if os.path.exists(self.a) and os.path.exists(self.b):
                break
            time.sleep(0.05)
        check(os.path.exists(self.a), "socat made no pseudo terminals")
        self.fd = os.open(self.b, os.O_RDWR | os.O_NOCTTY)

    def send(self, data):
        os.write(self.fd, data)

    def opened(self):
        """Whether a program other than socat holds the PC's end open (QMXManager4's port)."""
        target = os.path.realpath(self.a)
        for pid in os.listdir("/proc"):
            if not pid.isdigit() or int(pid) in (os.getpid(), self.proc.pid):
                continue
            try:
                for fd in os.listdir("/proc/%s/fd" % pid):
                    if os.readlink("/proc/%s/fd/%s" % (pid, fd)) == target:
                        return True
            except OSError:
                pass
        return False

    def wait_opened(self, seconds):
        until = time.monotonic() + seconds
        while time.monotonic() < until:
            if self.opened():
                return True
            time.sleep(0.02)
        return False

    def close(self):
        os.close(self.fd)
        self.proc.terminate()
        self.proc.wait(10)


def serial(_):
    """The controller's bytes reach the selected screen's device as camera commands of at most
    255 bytes, whole and in order; without a selected screen they are dropped."""
    x = lib.Xvfb()
    root = tempfile.mkdtemp(prefix="mgr-ser-")
    sim = lib.Devsim("--log", os.path.join(root, "d.log"))
    pty = Pty(root)
    f = lib.Folder()
    try:
        with open(os.path.join(f.prog, "Ports.ini"), "w") as p:
            p.write("[Ports]\r\nCOM2=%s\r\n" % pty.a)
        f.node("--division", "2", "--drive", "D:\\", "--camera", "127.0.0.1:%d" % sim.port, "--show", "0:1:0")
        big = bytes((i * 7 + 3) & 0xFF for i in range(4096))
        mid = bytes((i * 11) & 0xFF for i in range(300))

        opened = []

        def controller():
            # Timed from the port's opening (the manager's second 2), not from our start: a
            # manager slow to start must not see the bytes before its screen is selected.
            opened.append(pty.wait_opened(30))
            if not opened[0]:
                return
            time.sleep(0.5)
            pty.send(b"\x11\x22")  # no screen selected yet: dropped
            time.sleep(3.0)          # the selection at 4.5 s lies between
            pty.send(b"\x01\xA0\xFF")
            time.sleep(1.0)
            pty.send(mid)
            time.sleep(1.0)
            pty.send(big)

        t = threading.Thread(target=controller)
        t.start()
        rep, rc, err = lib.manager(f, ["--seconds", "11", "--at", "2:serial=2", "--at", "4.5:select=0",
                                       "--at", "9.5:serial=close"], display=x.display)
        t.join()
        sim.stop()
        check(rc == 0, "exit %d %s" % (rc, err[-2000:]))
        check("serial open=1 port=COM2" in rep.lines, "open line:\n" + rep.text())
        check(opened == [True], "the manager never opened its end of the pseudo terminal")
        pieces = controls(os.path.join(root, "d.log"), 0x7000)
        check(pieces, "nothing reached the device")
        got = b"".join(bytes.fromhex(m["hex"]) for m in pieces)
        check(got == b"\x01\xA0\xFF" + mid + big, "bytes at the device: %d, first %s" % (len(got), got[:8].hex()))
        check(pieces[0]["hex"] == "01A0FF" and pieces[0]["payload"] == 4 + 3, "first command: %s" % pieces[0])
        check(all(len(m["hex"]) <= 2 * 255 for m in pieces), "a command over 255 bytes")

        # "Com open" in NodeInfo.mni: the port opens at start, without any action.
        sim2 = lib.Devsim("--log", os.path.join(root, "d2.log"))
        f.node("--division", "2", "--drive", "D:\\", "--camera", "127.0.0.1:%d" % sim2.port, "--show", "0:1:0",
               "--com", "2")
        opened = []

        def later():
            opened.append(pty.wait_opened(30))
            if opened[0]:
                time.sleep(4.0)  # past the selection at 3 s
                pty.send(b"\x01\xA0\xFF")

        t = threading.Thread(target=later)
        t.start()
        rep, rc, err = lib.manager(f, ["--seconds", "7", "--at", "3:select=0"], display=x.display)
        t.join()
        sim2.stop()
        check(rc == 0, "exit %d %s" % (rc, err[-2000:]))
        check(opened == [True], "Com open did not open the port at start:\n" + rep.text())
        at_start = [e for e in rep.of("serial") if e.get("open") == "1"]
        check(at_start and float(at_start[0]["t"]) < 3, "no open at start: %s" % rep.of("serial"))
        got = [m["hex"] for m in controls(os.path.join(root, "d2.log"), 0x7000)]
        check(got == ["01A0FF"], "after an open at start: %s" % got)
    finally:
        f.close()
        pty.close()
        x.close()
        if not os.environ.get("KEEP"): shutil.rmtree(root, ignore_errors=True)


class Pulse:
    """A private PulseAudio daemon whose default source is a pipe the test feeds in real time."""

    def __init__(self, rate=8000):
        self.dir = tempfile.mkdtemp(prefix="mgr-pulse-")
        self.rate = rate
        self.env = dict(PULSE_SERVER="unix:%s/native" % self.dir, PULSE_RUNTIME_PATH=self.dir,
                        PULSE_STATE_PATH=self.dir, HOME=self.dir, XDG_RUNTIME_DIR=self.dir)
        env = dict(os.environ, **self.env)
        self.proc = subprocess.Popen(
            ["pulseaudio", "-n", "--daemonize=no", "--exit-idle-time=-1", "--disallow-exit", "--use-pid-file=no",
             "--disable-shm=yes", "-L", "module-native-protocol-unix auth-anonymous=1 socket=%s/native" % self.dir,
             "-L", "module-null-sink sink_name=zptnull"], env=env, stdout=subprocess.DEVNULL,
            stderr=subprocess.DEVNULL)
        for _ in range(100):
            if subprocess.run(["pactl", "info"], env=env, capture_output=True).returncode == 0:
                break
            time.sleep(0.05)
        fifo = os.path.join(self.dir, "feed")
        for cmd in (["pactl", "load-module", "module-pipe-source", "source_name=zptfeed", "file=" + fifo,
                     "format=s16le", "rate=%d" % rate, "channels=1"], ["pactl", "set-default-source", "zptfeed"]):
            check(subprocess.run(cmd, env=env, capture_output=True).returncode == 0, "pactl %s" % cmd[1])
        self.fd = os.open(fifo, os.O_WRONLY | os.O_NONBLOCK)
        self.queue = bytearray()
        self.fed = bytearray()
        self.tone_at = None
        self.lock = threading.Lock()
        self.stopping = False
        self.thread = threading.Thread(target=self._feed)
        self.thread.start()

    def play_tone(self, hz, seconds, amplitude=12000):
        import math
        n = int(self.rate * seconds)
        data = b"".join(int(amplitude * math.sin(2 * math.pi * hz * i / self.rate)).to_bytes(2, "little", signed=True)
                        for i in range(n))
        with self.lock:
            self.queue += data

    def _feed(self):
        chunk = self.rate // 100 * 2
        due = time.monotonic()
        while not self.stopping:
            with self.lock:
                out = bytes(self.queue[:chunk])
                out += b"\0" * (chunk - len(out))
            try:
                if os.write(self.fd, out) == chunk:
                    with self.lock:
                        taken = min(chunk, len(self.queue))
                        if taken and self.tone_at is None:
                            self.tone_at = len(self.fed)
                        del self.queue[:taken]
                        self.fed += out
            except BlockingIOError:
                pass
            due += 0.01
            time.sleep(max(0, due - time.monotonic()))

    def close(self):
        self.stopping = True
        self.thread.join()
        os.close(self.fd)
        self.proc.terminate()
        self.proc.wait(10)
        shutil.rmtree(self.dir, ignore_errors=True)


def sox_alaw(raw_path, out_path, rate):
    subprocess.run(["sox", "-D", "-t", "raw", "-r", str(rate), "-c", "1", "-b", "16", "-e", "signed", raw_path,
                    "-t", "raw", "-e", "a-law", "-b", "8", out_path], check=True)


def g726_tone(voice, root):
    """ffmpeg's decode of G.726 voice data: how long the tone lasts (10 ms windows with sound) and
    its pitch there."""
    import math
    pcm = os.path.join(root, os.path.basename(voice) + ".pcm")
    subprocess.run(["ffmpeg", "-v", "error", "-y", "-f", "g726", "-code_size", "2", "-ar", "8000", "-ac", "1", "-i",
                    voice, "-f", "s16le", pcm], check=True)
    data = open(pcm, "rb").read()
    s = [int.from_bytes(data[i:i + 2], "little", signed=True) for i in range(0, len(data) - 1, 2)]
    loud_windows, crossings = 0, 0
    for k in range(0, len(s) - 80, 80):
        w = s[k:k + 80]
        if math.sqrt(sum(v * v for v in w) / 80) > 2000:
            loud_windows += 1
            crossings += sum(1 for p, q in zip(w, w[1:] + s[k + 80:k + 81]) if (p < 0) != (q < 0))
    seconds = loud_windows * 0.01
    return seconds, crossings / 2.0 / max(seconds, 1e-9)


def wait_uploads(paths, seconds=30):
    """Until every device has taken its first upload (the sender talks): the tone then falls in
    talk-back however slowly the manager started."""
    until = time.monotonic() + seconds
    while time.monotonic() < until:
        if all(os.path.exists(p) and os.path.getsize(p) > 0 for p in paths):
            return True
        time.sleep(0.02)
    return False


def talkback(_):
    """Single target from the selected screen's camera: A-law uploads equal sox's encoding of
    what the microphone heard; a device without talk-back gives the connect's error."""
    x = lib.Xvfb()
    root = tempfile.mkdtemp(prefix="mgr-talk-")
    pulse = Pulse(8000)
    dev = lib.Devsim("--audio", "A711", "--talkback-out", os.path.join(root, "a"))
    deaf = lib.Devsim("--audio", "A711", "--no-talkback")
    f = lib.Folder()
    try:
        f.env.update(pulse.env)
        f.node("--division", "2", "--drive", "D:\\", "--camera", "127.0.0.1:%d" % dev.port,
               "--camera", "127.0.0.1:%d" % deaf.port, "--show", "0:1:0", "--show", "1:1:1",
               "--mic", "0", "--mic", "1")

        def speak():
            if wait_uploads([os.path.join(root, "a")]):
                pulse.play_tone(1000, 2.0)

        t = threading.Thread(target=speak)
        t.start()
        rep, rc, err = lib.manager(f, ["--seconds", "12", "--at", "2:select=0", "--at", "2.2:talk=0",
                                       "--at", "3:talkback", "--at", "7.5:talk=off", "--at", "8:talk=1",
                                       "--at", "11:talkback"], display=x.display)
        t.join()
        counts, deaf_counts = dev.stop(), deaf.stop()
        check(rc == 0, "exit %d %s" % (rc, err[-2000:]))
        check("talkback running=1 servers=1" in rep.lines, "talk-back not running:\n" + rep.text())
        results = [(e.get("connect"), e.get("start")) for e in rep.of("talkback")]
        check(results[:1] == [("0", "0")] and results[1:2] == [("-5", "0")], "connects: %s" % results)
        lines = [l for l in rep.lines if l.startswith("talkback ")]
        check(lines[-1:] == ["talkback running=0 servers=0"], "after the failed connect: %s" % lines)
        check(deaf_counts.get("uploads") == 0 and counts.get("talkback_bad_frames") == 0, "%s %s" % (counts, deaf_counts))
        check(pulse.tone_at is not None, "no upload came, so no tone was played")
        with pulse.lock:
            fed = bytes(pulse.fed)
        raw = os.path.join(root, "fed.raw")
        open(raw, "wb").write(fed)
        sox_alaw(raw, os.path.join(root, "fed.alaw"), 8000)
        sox = open(os.path.join(root, "fed.alaw"), "rb").read()
        voice = open(os.path.join(root, "a.voice"), "rb").read()
        at = sox.find(voice)
        check(len(voice) > 16000 and at >= 0, "uploads (%d bytes) not a stretch of sox's encoding" % len(voice))
        check(at <= pulse.tone_at // 2 and at + len(voice) >= pulse.tone_at // 2 + 16000, "the tone is not all there")
    finally:
        f.close()
        dev.kill()
        deaf.kill()
        pulse.close()
        x.close()
        if not os.environ.get("KEEP"): shutil.rmtree(root, ignore_errors=True)


def talkmulti(_):
    """Multi target: the masked screens' cameras, each in its own coding, from one microphone."""
    x = lib.Xvfb()
    root = tempfile.mkdtemp(prefix="mgr-talkm-")
    pulse = Pulse(8000)
    alaw = lib.Devsim("--audio", "A711", "--talkback-out", os.path.join(root, "alaw"))
    g726 = lib.Devsim("--audio", "G726", "--talkback-out", os.path.join(root, "g726"))
    left = lib.Devsim("--audio", "A711", "--talkback-out", os.path.join(root, "left"))
    f = lib.Folder()
    try:
        f.env.update(pulse.env)
        f.node("--division", "2", "--drive", "D:\\", *sum((["--camera", "127.0.0.1:%d" % d.port]
                                                            for d in (alaw, g726, left)), []),
               "--show", "0:1:0", "--show", "1:1:1", "--show", "2:1:2", "--mic", "0", "--mic", "1", "--mic", "2")

        def speak():
            if wait_uploads([os.path.join(root, "alaw"), os.path.join(root, "g726")]):
                pulse.play_tone(1000, 2.0)

        t = threading.Thread(target=speak)
        t.start()
        rep, rc, err = lib.manager(f, ["--seconds", "9", "--at", "1.5:talkch=0", "--at", "1.6:talkch=1",
                                       "--at", "2:talk=all", "--at", "3:talkback", "--at", "7.5:talk=off"],
                                   display=x.display)
        t.join()
        ca, cg, cl = alaw.stop(), g726.stop(), left.stop()
        check(rc == 0, "exit %d %s" % (rc, err[-2000:]))
        check("talkback running=1 servers=2" in rep.lines, "multi target:\n" + rep.text())
        check(cl.get("uploads") == 0, "an unmasked view got talk-back: %s" % cl)
        check(ca.get("talkback_frames", 0) > 0 and cg.get("talkback_frames", 0) > 0, "%s %s" % (ca, cg))
        seconds, hz = g726_tone(os.path.join(root, "g726.voice"), root)
        check(abs(seconds - 2.0) < 0.1 and abs(hz - 1000) < 10, "G.726 tone %.2f s at %.1f Hz" % (seconds, hz))
    finally:
        f.close()
        pulse.close()
        x.close()
        if not os.environ.get("KEEP"): shutil.rmtree(root, ignore_errors=True)


SCENARIOS = {"timesync": timesync, "outputs": outputs, "serial": serial, "talkback": talkback,
             "talkmulti": talkmulti}


if __name__ == "__main__":
    sys.exit(lib.run_scenario(SCENARIOS, sys.argv[1], sys.argv[2]))
