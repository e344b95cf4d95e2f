"""Shared pieces of the manager's end-to-end runs: a private X server, simulated cameras, a
program folder of its own, QMXManager4 with its report, and readers for what it leaves."""
import atexit
import os
import re
import shutil
import signal
import socket
import subprocess
import sys
import tempfile
import threading
import time

BIN = None  # the build's program folder, set by the runner

# Every simulator started, ended at exit: a scenario that fails half-way must not leave
# cameras streaming for the rest of the run.
_SIMULATORS = []


def _end_simulators():
    for proc in _SIMULATORS:
        if proc.poll() is None:
            proc.kill()
            proc.wait(10)


atexit.register(_end_simulators)


class Fail(Exception):
    pass


def check(cond, what):
    if not cond:
        raise Fail(what)


class Xvfb:
    """Xvfb on a display number it picks itself (-displayfd), taken once it accepts clients."""

    def __init__(self, width=1280, height=1024):
        self.width, self.height = width, height
        for _ in range(3):
            if self._start():
                return
        raise Fail("Xvfb did not start")

    def reachable(self):
        try:
            with socket.socket(socket.AF_UNIX, socket.SOCK_STREAM) as sock:
                sock.connect("/tmp/.X11-unix/X" + self.display[1:])
            return self.proc.poll() is None
        except OSError:
            return False

    def ensure(self):
        """The server still answers, else a new one (on a new display number)."""
        if self.reachable():
            return
        self.close()
        for _ in range(3):
            if self._start():
                return
        raise Fail("Xvfb went away and did not start again")

    def _start(self):
        r, w = os.pipe()
        self.proc = subprocess.Popen(
            # -noreset: a server that resets when its last client goes refuses the next one for a moment
            ["Xvfb", "-displayfd", str(w), "-screen", "0", "%dx%dx24" % (self.width, self.height), "-nolisten", "tcp",
             "-noreset"],
            pass_fds=[w], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(w)
        number = b""
        while not number.endswith(b"\n"):
            chunk = os.read(r, 16)
            if not chunk:
                break
            number += chunk
        os.close(r)
        if not number.strip():
            self.proc.wait(10)
            return False
        self.display = ":" + number.decode().strip()
        path = "/tmp/.X11-unix/X" + number.decode().strip()
        for _ in range(100):
            if self.proc.poll() is not None:
                return False
            try:
                with socket.socket(socket.AF_UNIX, socket.SOCK_STREAM) as sock:
                    sock.connect(path)
                return True
            except OSError:
                time.sleep(0.05)
        self.proc.kill()
        self.proc.wait(10)
        return False

    def grab(self, path):
        subprocess.run(["import", "-display", self.display, "-window", "root", path], check=True,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def close(self):
        if self.proc.poll() is None:
            self.proc.terminate()
        self.proc.wait(10)


class Devsim:
    def __init__(self, *args, port=0):
        self.proc = subprocess.Popen([os.path.join(BIN, "devsim"), "--port", str(port), "--fps", "25", *args],
                                     stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
        _SIMULATORS.append(self.proc)
        self.port = 0
        self.lines = []
        for line in self.proc.stdout:
            self.lines.append(line)
            m = re.search(r"port=(\d+)", line)
            if m:
                self.port = int(m.group(1))
                break
        check(self.port, "devsim gave no port")

    def stop(self):
        """Ends it and returns its exit counts."""
        if self.proc.poll() is None:
            self.proc.send_signal(signal.SIGINT)
        out, _ = self.proc.communicate(timeout=20)
        counts = {}
        for k, v in re.findall(r"(\w+)=(0x[0-9A-Fa-f]+|\d+)", out):
            counts[k] = int(v, 16) if v.startswith("0x") else int(v)
        return counts

    def kill(self):
        self.proc.kill()
        self.proc.wait(10)


PRIVATE = False  # in a mount namespace of our own (private_namespace)


class Folder:
    """A program folder of links to the build's deliverables, with its own settings, registry,
    key file and recording drives."""

    def __init__(self, drives=None):
        self.root = tempfile.mkdtemp(prefix="mgr-e2e-")
        self.prog = os.path.join(self.root, "prog")
        os.makedirs(self.prog)
        for name in os.listdir(BIN):
            os.symlink(os.path.join(BIN, name), os.path.join(self.prog, name))
        self.drives = drives or {"D": None}
        for letter, path in self.drives.items():
            if path is None:
                self.drives[letter] = os.path.join(self.root, "drive" + letter)
        for d in self.drives.values():
            os.makedirs(d, exist_ok=True)
        # Inside the private namespace each drive of our own is a roomy tmpfs: the manager refuses
        # to record below 10 GB free, and the machine's disk is shared.
        self.mounts = []
        if PRIVATE:
            for letter, path in self.drives.items():
                if path == os.path.join(self.root, "drive" + letter):
                    subprocess.run(["mount", "-t", "tmpfs", "-o", "mode=0755,size=64g", "tmpfs", path], check=True)
                    self.mounts.append(path)
        self.write_drives()
        self.env = dict(os.environ, ZPT_PROGRAM_DIR=self.prog, ZPT_REGISTRY_FILE=os.path.join(self.root, "registry"),
                        ZPT_SECRET_KEY_FILE=os.path.join(self.root, "secret.key"))
        # A session bus of its own: Qt's accessibility bridge on X11 and the screen-saver inhibit
        # talk to one (without any, Qt's failed connection is left behind at exit).
        self.bus = subprocess.Popen(["dbus-daemon", "--session", "--nofork", "--print-address"],
                                    stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        self.env["DBUS_SESSION_BUS_ADDRESS"] = self.bus.stdout.readline().strip()
        # The X keyboard library reads past a terminator the strict string check wants, and
        # the session bus library that the X11 platform loads leaks at exit: neither is ours.
        self.env["ASAN_OPTIONS"] = os.environ.get("E2E_ASAN_OPTIONS", "detect_leaks=1:detect_stack_use_after_return=1")
        self.env["LSAN_OPTIONS"] = "suppressions=" + os.path.join(os.path.dirname(os.path.abspath(__file__)), "lsan.supp")
        subprocess.run([os.path.join(self.prog, "QMXManager4"), "--register"], env=self.env, check=True,
                       stdout=subprocess.DEVNULL)

    def write_drives(self, mounts=None):
        text = "[Folders]\r\n" + "".join("%s=%s\r\n" % kv for kv in self.drives.items())
        if mounts:
            text += "[Drives]\r\n" + "".join("%s=%s\r\n" % kv for kv in mounts.items())
        with open(os.path.join(self.prog, "Drives.ini"), "w") as f:
            f.write(text)

    def node(self, *args):
        subprocess.run([os.path.join(BIN, "mgrnode"), "--folder", self.prog, *args], check=True, env=self.env,
                       stdout=subprocess.DEVNULL)

    def files(self, ext, root=None):
        out = []
        for d in ([root] if root else self.drives.values()):
            for dirpath, _, names in os.walk(d):
                out += [os.path.join(dirpath, n) for n in names if n.endswith(ext)]
        return sorted(out)

    def close(self):
        self.bus.terminate()
        self.bus.wait(10)
        for path in self.mounts:
            subprocess.run(["umount", "-l", path])
        shutil.rmtree(self.root, ignore_errors=True)


class Report:
    def __init__(self, lines):
        self.lines = lines
        self.start = {}
        self.shutdown = {}
        self.cells = {}
        self.events = []
        for line in lines:
            kv = dict(re.findall(r'(\w+)=("(?:[^"\\]|\\.)*"|\S*)', line))
            if line.startswith("start "):
                self.start = kv
            elif line.startswith("shutdown "):
                self.shutdown = kv
            elif line.startswith("cell="):
                self.cells[int(kv["cell"])] = {k: (int(v) if re.fullmatch(r"-?\d+", v) else v) for k, v in kv.items()}
            elif line.startswith("t="):
                kv["t"] = float(kv["t"])
                kv["cell"] = int(kv["cell"])
                self.events.append(kv)

    def of(self, event, cell=None):
        return [e for e in self.events if e["event"] == event and (cell is None or e["cell"] == cell)]

    def text(self):
        return "\n".join(self.lines)


OURS = re.compile(r"\(/[^)]*/(bin|tests)/|\.\./|\b(mgr|ui|win|com|media|zpt|netlib|pipeline|codec|audio)::")


def only_foreign_leaks(err):
    """True when the leak report names no frame of ours: leaks of Qt's and the bus library's
    own (Qt's X11 accessibility bridge leaves some at exit now and then), which no suppression
    can name since those libraries have no frame pointers."""
    if "LeakSanitizer" not in err:
        return False
    blocks = re.split(r"\n(?=(?:Direct|Indirect) leak of )", err.split("ERROR: LeakSanitizer", 1)[1])
    for b in blocks:
        if not b.startswith(("Direct", "Indirect")):
            continue
        frames = [line for line in b.splitlines() if line.strip().startswith("#") and "libsanitizer" not in line]
        if any(OURS.search(f) for f in frames):
            return False
    return True


class Run:
    """QMXManager4 --report running: its report lines as they come, so that a test can wait for
    what the program did (a login, an action, a file start) instead of guessing how long its
    start takes. display: an Xvfb (checked to answer first) or a display name."""

    def __init__(self, folder, args, display=None, platform=None):
        env = dict(folder.env)
        if isinstance(display, Xvfb):
            display.ensure()
            display = display.display
        if display:
            env["DISPLAY"] = display
            env.pop("QT_QPA_PLATFORM", None)
        if platform:
            env["QT_QPA_PLATFORM"] = platform
        self.proc = subprocess.Popen([os.path.join(folder.prog, "QMXManager4"), "--report", *args], env=env,
                                     stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        self.lines = []
        self.err = []
        self.changed = threading.Condition()
        self.readers = [threading.Thread(target=self._read, args=(self.proc.stdout, self.lines)),
                        threading.Thread(target=self._read, args=(self.proc.stderr, self.err))]
        for t in self.readers:
            t.start()

    def _read(self, stream, into):
        for line in stream:
            with self.changed:
                into.append(line.rstrip("\n"))
                self.changed.notify_all()
        with self.changed:
            self.changed.notify_all()

    def wait_for(self, pattern, timeout=60):
        """The first report line matching the pattern, waited for (at most timeout seconds);
        fails when the program ends or the time is up without one."""
        rx = re.compile(pattern)
        deadline = time.monotonic() + timeout
        with self.changed:
            while True:
                for line in self.lines:
                    if rx.search(line):
                        return line
                left = deadline - time.monotonic()
                if left <= 0 or not any(t.is_alive() for t in self.readers):
                    raise Fail("no report line /%s/ in %d s:\n%s" % (pattern, timeout, "\n".join(self.lines)))
                self.changed.wait(min(left, 1.0))

    def seen(self, pattern):
        """Whether a report line so far matches the pattern."""
        rx = re.compile(pattern)
        with self.changed:
            return any(rx.search(line) for line in self.lines)

    def signal(self, sig=signal.SIGTERM):
        if self.proc.poll() is None:
            self.proc.send_signal(sig)

    def finish(self, timeout=90):
        """Waits for the end; returns (Report, exit code, its errors)."""
        try:
            self.proc.wait(timeout)
        except subprocess.TimeoutExpired:
            self.proc.kill()
            self.proc.wait(10)
        for t in self.readers:
            t.join(10)
        err = "\n".join(self.err)
        rc = self.proc.returncode
        if rc == 1 and only_foreign_leaks(err):
            print("note: leaks inside Qt's own libraries at exit, none of ours:", err[err.find("SUMMARY"):][:120])
            rc = 0
        return Report(list(self.lines)), rc, err


def manager(folder, args, display=None, platform=None, timeout=90):
    """Runs QMXManager4 --report with the arguments to its end; returns (Report, exit code, its
    errors)."""
    return Run(folder, args, display, platform).finish(timeout)


def wait_until(cond, what, timeout=60):
    """Polls cond until it holds (at most timeout seconds)."""
    deadline = time.monotonic() + timeout
    while not cond():
        if time.monotonic() > deadline:
            raise Fail("%s: not within %d s" % (what, timeout))
        time.sleep(0.05)


def ffprobe_frames(path):
    out = subprocess.run(["ffprobe", "-v", "error", "-count_frames", "-select_streams", "v:0", "-show_entries",
                          "stream=nb_read_frames,codec_name,width,height", "-of", "default=nw=1", path],
                         capture_output=True, text=True).stdout
    return dict(re.findall(r"(\w+)=(\w+)", out))


def mean_colour(png, x, y, w, h):
    """The mean colour (r, g, b, 0..255) of a rectangle of a picture."""
    out = subprocess.run(["convert", png, "-crop", "%dx%d+%d+%d" % (w, h, x, y), "+repage", "-scale", "1x1!",
                          "-format", "%[fx:int(255*r)] %[fx:int(255*g)] %[fx:int(255*b)]", "info:"],
                         capture_output=True, text=True, check=True).stdout
    return tuple(int(v) for v in out.split())


FINAL_NAME = re.compile(r"^(.+)-(\d+)-([1-4])-(\d{8}_\d{6})-(\d{8}_\d{6})\.avi$")


def private_namespace():
    """A private mount namespace with its own /dev/shm: the manager's mutexes and events are
    named per user, so no other run on this machine sees these."""
    if os.geteuid() != 0:
        return False
    libc = __import__("ctypes").CDLL(None, use_errno=True)
    if libc.unshare(0x00020000) != 0:  # CLONE_NEWNS
        return False
    subprocess.run(["mount", "--make-rprivate", "/"], check=True)
    subprocess.run(["mount", "-t", "tmpfs", "-o", "mode=1777,size=16m", "tmpfs", "/dev/shm"], check=True)
    global PRIVATE
    PRIVATE = True
    return True


def run_scenario(scenarios, bin_dir, name):
    """Runs one named scenario with the build's programs; the exit status ctest reads
    (0 passed, 1 failed, 77 skipped)."""
    global BIN
    BIN = os.path.abspath(bin_dir)
    if not private_namespace():
        print("skipped: needs root for a private /dev/shm (the manager's names are per user)")
        return 77
    try:
        scenarios[name](sys.modules[__name__])
    except Fail as e:
        print("FAILED:", e)
        return 1
    print("passed")
    return 0

