#!/usr/bin/env python3
"""Talk-back latency and CPU, against references measured in the same run.

A private PulseAudio daemon's default source is a pipe fed in real time with silence and a
click (20 ms of 1000 Hz) every 1.5 to 2.5 s (at random). For each coding, talkprobe sends that source to a devsim
that logs every upload's arrival (wall clock) and keeps the uploads; the decoded uploads give
each click's place, hence the upload that carried it and when it arrived. The reference delay is
parec's on the same source (when the click comes out of parec). Targets: click to upload within
parec's delay + 300 ms (+ 800 ms for MP3); talkprobe's CPU at most 1.5 x ffmpeg capturing the
source and encoding the same samples (pcm_alaw, g726 16 kbit/s, libmp3lame 8 kbit/s)."""
import json
import math
import os
import random
import shutil
import signal
import subprocess
import sys
import tempfile
import threading
import time

BIN = sys.argv[1]
SECONDS = int(os.environ.get("TALK_BENCH_SECONDS", "40"))
# Clicks 1.5 to 2.5 s apart, at random: a fixed period locks onto the uploads' own rhythm and
# samples one phase of the batching only.
CLICK_GAP = (1.5, 2.5)


class ClickSource:
    def __init__(self, rate):
        self.dir = tempfile.mkdtemp(prefix="talk-bench-")
        self.rate = rate
        self.env = dict(os.environ, PULSE_SERVER="unix:%s/native" % self.dir, PULSE_RUNTIME_PATH=self.dir,
                        PULSE_STATE_PATH=self.dir, HOME=self.dir, XDG_RUNTIME_DIR=self.dir)
        self.daemon = subprocess.Popen(
            ["pulseaudio", "-n", "--daemonize=no", "--exit-idle-time=-1", "--disallow-exit", "--use-pid-file=no",
             "--disable-shm=yes", "-L", "module-native-protocol-unix auth-anonymous=1 socket=%s/native" % self.dir,
             "-L", "module-null-sink sink_name=zptnull"], env=self.env, stdout=subprocess.DEVNULL,
            stderr=subprocess.DEVNULL)
        for _ in range(100):
            if subprocess.run(["pactl", "info"], env=self.env, capture_output=True).returncode == 0:
                break
            time.sleep(0.05)
        fifo = os.path.join(self.dir, "feed")
        subprocess.run(["pactl", "load-module", "module-pipe-source", "source_name=zptfeed", "file=" + fifo,
                        "format=s16le", "rate=%d" % rate, "channels=1"], env=self.env, check=True,
                       capture_output=True)
        subprocess.run(["pactl", "set-default-source", "zptfeed"], env=self.env, check=True)
        self.fd = os.open(fifo, os.O_WRONLY | os.O_NONBLOCK)
        n = rate // 50
        self.click = b"".join(int(20000 * math.sin(2 * math.pi * 1000 * i / rate)).to_bytes(2, "little", signed=True)
                              for i in range(n))
        self.clicks = []  # wall time each click went in
        self.stopping = False
        self.thread = threading.Thread(target=self._feed)
        self.thread.start()

    def _feed(self):
        chunk = self.rate // 100 * 2
        due = time.monotonic()
        next_click = due + 1.0
        pending = b""
        while not self.stopping:
            if not pending and time.monotonic() >= next_click:
                pending = self.click
                next_click += random.uniform(*CLICK_GAP)
                clicked = True
            else:
                clicked = False
            out = (pending[:chunk] + b"\0" * chunk)[:chunk]
            try:
                if os.write(self.fd, out) == chunk:
                    if clicked:
                        self.clicks.append(time.time())
                    pending = pending[chunk:]
            except BlockingIOError:
                pass
            due += 0.01
            time.sleep(max(0, due - time.monotonic()))

    def close(self):
        self.stopping = True
        self.thread.join()
        os.close(self.fd)
        self.daemon.terminate()
        self.daemon.wait(10)
        shutil.rmtree(self.dir, ignore_errors=True)


def onsets(samples, rate):
    """Sample indexes where a click starts: the first sound after at least half a second of
    quiet, when it grows loud within 20 ms (an ADPCM decoder's sound ramps up)."""
    out, quiet = [], rate
    for i, v in enumerate(samples):
        if abs(v) <= 1000:
            quiet += 1
            continue
        if quiet >= rate // 2 and any(abs(x) > 6000 for x in samples[i:i + rate // 50]):
            out.append(i)
        quiet = 0
    return out


def read_pcm(path):
    data = open(path, "rb").read()
    return [int.from_bytes(data[i:i + 2], "little", signed=True) for i in range(0, len(data) - 1, 2)]


def latencies(arrivals, clicks):
    """For each arrival of a click, the time since the latest click fed before it."""
    out = []
    for t in arrivals:
        before = [c for c in clicks if c <= t]
        if before and t - before[-1] < CLICK_GAP[0]:
            out.append(t - before[-1])
    return out


def parec_delay(src):
    proc = subprocess.Popen(["parec", "--device=zptfeed", "--rate=%d" % src.rate, "--channels=1", "--format=s16le",
                             "--raw"], env=src.env, stdout=subprocess.PIPE)
    stream, stamps = bytearray(), []  # (sample index at the end of a read, wall time)
    end = time.monotonic() + 7
    fd = proc.stdout.fileno()
    while time.monotonic() < end:
        data = os.read(fd, 4096)
        if not data:
            break
        stream += data
        stamps.append((len(stream) // 2, time.time()))
    proc.terminate()
    proc.wait(5)
    samples = [int.from_bytes(stream[i:i + 2], "little", signed=True) for i in range(0, len(stream) - 1, 2)]
    arrivals = []
    for p in onsets(samples, src.rate):
        arrivals.append(next(t for n, t in stamps if n > p))
    return latencies(arrivals, src.clicks)


def run_talk(src, work, name, devsim_args, seconds):
    log, up = os.path.join(work, name + ".log"), os.path.join(work, name)
    sim = subprocess.Popen([os.path.join(BIN, "devsim"), "--port", "0", "--video", "none", "--log", log,
                            "--talkback-out", up, *devsim_args], stdout=subprocess.PIPE, text=True)
    port = sim.stdout.readline().strip().split("=")[1]
    probe = subprocess.Popen([os.path.join(BIN, "talkprobe"), "--server", "127.0.0.1:%s:root:wasp" % port,
                              "--seconds", str(seconds)], env=src.env, stdout=subprocess.DEVNULL)
    _, status, usage = os.wait4(probe.pid, 0)
    sim.send_signal(signal.SIGINT)
    sim.communicate(timeout=20)
    uploads = [m for m in map(json.loads, open(log)) if m.get("type") == "AUDI"]
    return usage.ru_utime + usage.ru_stime, uploads, up


def voice_arrivals(uploads, voice_pcm, frame_bytes, rate):
    """The arrival of the upload that holds each click of the decoded voice data."""
    ends, total = [], 0
    for m in uploads:
        total += m["data"] // frame_bytes * 160
        ends.append((total, m["time"]))
    return [next(t for n, t in ends if n > p) for p in onsets(voice_pcm, rate) if p < total]


def mp3_arrivals(uploads, mp3_path, work):
    pcm = os.path.join(work, "mp3.pcm")
    subprocess.run(["ffmpeg", "-v", "error", "-y", "-f", "mp3", "-i", mp3_path, "-f", "s16le", "-ac", "1", "-ar",
                    "11025", pcm], check=True)
    probe = subprocess.run(["ffprobe", "-v", "error", "-f", "mp3", "-show_entries", "packet=pos,pts_time,size", "-of", "json",
                            mp3_path], capture_output=True, text=True).stdout
    # Decoded sample index -> the end of the packet it came from: a click decodes once the packet
    # whose time span holds it is all there (checked by decoding cut files).
    packets = [(round(float(p["pts_time"]) * 11025), int(p["pos"]) + int(p["size"]))
               for p in json.loads(probe)["packets"]]
    ends, total = [], 0
    for m in uploads:
        total += m["data"]
        ends.append((total, m["time"]))
    out = []
    for p in onsets(read_pcm(pcm), 11025):
        pos = max((b for s, b in packets if s <= p), default=0)
        out += [t for n, t in ends if n >= pos][:1]
    return out


def cpu_of(cmd, env):
    p = subprocess.Popen(cmd, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    _, _, usage = os.wait4(p.pid, 0)
    return usage.ru_utime + usage.ru_stime


def percentile(values, q):
    v = sorted(values)
    return v[min(len(v) - 1, int(q * len(v)))] if v else float("nan")


def main():
    cases = [
        ("A-law", 8000, ["--audio", "A711"], ["-c:a", "pcm_alaw", "-f", "alaw"], 164, 0.300),
        ("G.726", 8000, ["--audio", "G726"], ["-c:a", "g726", "-b:a", "16k", "-f", "g726"], 44, 0.300),
        ("MP3", 11025, ["--model", "K73M"], ["-c:a", "libmp3lame", "-b:a", "8k", "-f", "mp3"], None, 0.800),
    ]
    work = tempfile.mkdtemp(prefix="talk-bench-work-")
    try:
        for name, rate, sim_args, ff_args, frame_bytes, allowance in cases:
            if len(sys.argv) > 2 and name not in sys.argv[2:]:
                continue
            src = ClickSource(rate)
            try:
                time.sleep(1)
                ref = parec_delay(src)
                cpu, uploads, up = run_talk(src, work, name.replace(".", ""), sim_args, SECONDS)
                if frame_bytes:
                    pcm = up + ".pcm"
                    if name == "A-law":
                        subprocess.run(["sox", "-t", "raw", "-e", "a-law", "-b", "8", "-r", "8000", "-c", "1",
                                        up + ".voice", "-t", "raw", "-e", "signed", "-b", "16", pcm], check=True)
                    else:
                        subprocess.run(["ffmpeg", "-v", "error", "-y", "-f", "g726", "-code_size", "2", "-ar", "8000",
                                        "-ac", "1", "-i", up + ".voice", "-f", "s16le", pcm], check=True)
                    arrivals = voice_arrivals(uploads, read_pcm(pcm), frame_bytes, rate)
                else:
                    arrivals = mp3_arrivals(uploads, up, work)
                ours = latencies(arrivals, src.clicks)
                if os.environ.get("KEEP"): print(name, "each click:", " ".join("%.0f" % (v * 1000) for v in ours))
                ff_cpu = cpu_of(["ffmpeg", "-v", "error", "-f", "pulse", "-sample_rate", str(rate), "-channels", "1",
                                 "-i", "zptfeed", "-t", str(SECONDS), *ff_args, "-y", "/dev/null"], src.env)
            finally:
                src.close()
            ref_p50 = percentile(ref, 0.5)
            our_p50, our_p90 = percentile(ours, 0.5), percentile(ours, 0.9)
            our_max = max(ours) if ours else float("nan")
            print(f"{name}: click to device p50 {our_p50 * 1000:.0f} ms, p90 {our_p90 * 1000:.0f} ms, max "
                  f"{our_max * 1000:.0f} ms ({len(ours)} clicks); parec's delay p50 {ref_p50 * 1000:.0f} ms; "
                  f"target: within parec + "
                  f"{allowance * 1000:.0f} ms = {(ref_p50 + allowance) * 1000:.0f} ms "
                  f"({'met' if our_max <= ref_p50 + allowance else 'NOT met'})")
            print(f"{name}: sender CPU {cpu:.2f} s for {SECONDS} s, ffmpeg {ff_cpu:.2f} s, ratio "
                  f"{cpu / ff_cpu if ff_cpu else float('inf'):.2f} (target <= 1.5)")
    finally:
        if os.environ.get("KEEP"):
            print("work folder kept:", work)
        else:
            shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
