#!/usr/bin/env python3
"""Serial bridge under a steady controller: 960 bytes a second (a 7-byte Pelco-D frame every
7.3 ms, what a 9600 baud line carries) for 60 s, written into one end of a socat pair whose other
end is QMXManager4's COM1 (Ports.ini), with view 0 selected on a devsim that logs every camera
command. Checked: what reached the device equals what was written; the delay from a frame's
write to its command's arrival (p50, p99; target p99 under 20 ms). The reader thread's CPU
("serial-reader", from /proc) against socat relaying the same bytes from a pseudo terminal to a
TCP sink (target at most 2x)."""
import json
import os
import signal
import socket
import subprocess
import sys
import tempfile
import threading
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "manager", "app", "tests"))
import e2e_lib as lib  # noqa: E402

SECONDS = 60
FRAME_EVERY = 7.0 / 960


class Pty:
    def __init__(self, root, tag):
        self.a, self.b = os.path.join(root, tag + "A"), os.path.join(root, tag + "B")
        self.proc = subprocess.Popen(["socat", "pty,raw,echo=0,link=" + self.a, "pty,raw,echo=0,link=" + self.b],
                                     stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        while not (os.path.exists(self.a) and os.path.exists(self.b)):
            time.sleep(0.02)
        self.fd = os.open(self.b, os.O_RDWR | os.O_NOCTTY)

    def close(self):
        os.close(self.fd)
        self.proc.terminate()
        self.proc.wait(10)


def frames():
    for i in range(int(SECONDS / FRAME_EVERY)):
        body = bytes([0x01, (i >> 8) & 0xFF, i & 0xFF, (i * 7) & 0xFF, (i * 13) & 0xFF])
        yield bytes([0xFF]) + body + bytes([sum(body) & 0xFF])


def play(fd, sent):
    """Writes the frames on schedule; records (wall time, bytes so far)."""
    due = time.monotonic()
    total = 0
    for f in frames():
        os.write(fd, f)
        total += len(f)
        sent.append((time.time(), total, f))
        due += FRAME_EVERY
        time.sleep(max(0, due - time.monotonic()))


def thread_cpu(pid, name):
    tick = os.sysconf("SC_CLK_TCK")
    for tid in os.listdir("/proc/%d/task" % pid):
        try:
            if open("/proc/%d/task/%s/comm" % (pid, tid)).read().strip() == name:
                fields = open("/proc/%d/task/%s/stat" % (pid, tid)).read().rsplit(")", 1)[1].split()
                return (int(fields[11]) + int(fields[12])) / tick
        except OSError:
            pass
    return float("nan")


def ours(root):
    sim = lib.Devsim("--log", os.path.join(root, "d.log"), "--video", "H264", "--fps", "5")
    pty = Pty(root, "m")
    f = lib.Folder()
    try:
        with open(os.path.join(f.prog, "Ports.ini"), "w") as p:
            p.write("[Ports]\r\nCOM1=%s\r\n" % pty.a)
        f.node("--division", "2", "--drive", "D:\\", "--camera", "127.0.0.1:%d" % sim.port, "--show", "0:1:0")
        env = dict(f.env, QT_QPA_PLATFORM="offscreen")
        env.pop("ASAN_OPTIONS", None)
        env.pop("LSAN_OPTIONS", None)
        end = SECONDS + 5
        proc = subprocess.Popen([os.path.join(f.prog, "QMXManager4"), "--report", "--seconds", str(end + 2),
                                 "--at", "1:serial=1", "--at", "1.5:select=0", "--at", "%d:serial=close" % end],
                                env=env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        time.sleep(3)
        sent = []
        play(pty.fd, sent)
        time.sleep(1)
        cpu = thread_cpu(proc.pid, "serial-reader")
        out, _ = proc.communicate(timeout=60)
        sim.stop()
        arrived = []  # (wall time, bytes so far)
        total, got = 0, bytearray()
        for line in open(os.path.join(root, "d.log")):
            m = json.loads(line)
            if m.get("command") == "PCTL" and m.get("control") == 0x7000:
                b = bytes.fromhex(m["hex"])
                got += b
                total += len(b)
                arrived.append((m["time"], total))
        want = b"".join(f for _, _, f in sent)
        delays, j = [], 0
        for t_sent, upto, _ in sent:
            while j < len(arrived) and arrived[j][1] < upto:
                j += 1
            if j < len(arrived):
                delays.append(arrived[j][0] - t_sent)
        return got == want, len(want), len(got), delays, cpu, "serial open=1 port=COM1" in out
    finally:
        f.close()
        pty.close()


def reference(root):
    pty = Pty(root, "r")
    sink = socket.socket()
    sink.bind(("127.0.0.1", 0))
    sink.listen(1)
    received = [0]

    def drain():
        c, _ = sink.accept()
        while True:
            d = c.recv(65536)
            if not d:
                break
            received[0] += len(d)

    t = threading.Thread(target=drain)
    t.start()
    relay = subprocess.Popen(["socat", "FILE:%s,raw,echo=0" % pty.a, "TCP:127.0.0.1:%d" % sink.getsockname()[1]],
                             stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    time.sleep(0.5)
    play(pty.fd, [])
    time.sleep(0.5)
    relay.send_signal(signal.SIGTERM)
    _, _, usage = os.wait4(relay.pid, 0)
    t.join(10)
    pty.close()
    return usage.ru_utime + usage.ru_stime, received[0]


def main():
    lib.BIN = os.path.abspath(sys.argv[1])
    if not lib.private_namespace():
        print("serial bench skipped: needs root for a private /dev/shm")
        return
    root = tempfile.mkdtemp(prefix="serial-bench-")
    same, want, got, delays, cpu, opened = ours(root)
    ref_cpu, relayed = reference(root)
    delays.sort()
    p = lambda q: delays[min(len(delays) - 1, int(q * len(delays)))] * 1000 if delays else float("nan")
    print(f"serial bridge: {want} bytes written in {SECONDS} s, {got} reached devsim, unchanged: {same}, "
          f"port opened: {opened}")
    print(f"delay from write to the device's command: p50 {p(0.5):.1f} ms, p99 {p(0.99):.1f} ms, "
          f"max {p(1.0):.1f} ms (target p99 under 20 ms)")
    print(f"reader thread CPU {cpu:.2f} s, socat relaying pty to TCP {ref_cpu:.2f} s ({relayed} bytes), ratio "
          f"{cpu / ref_cpu if ref_cpu else float('inf'):.2f} (target at most 2)")


if __name__ == "__main__":
    main()
