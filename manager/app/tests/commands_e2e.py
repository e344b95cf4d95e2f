#!/usr/bin/env python3
"""QMXManager4's commands end to end: the real program under Xvfb against simulated cameras,
driven by its own clicks, presses, sliders, menus and device tree, checked by what each
simulated camera logged (the camera-control bytes), by the program's report, by the files it
leaves (read by ffprobe) and by screen grabs (ImageMagick).

usage: commands_e2e.py PROGRAM_DIR SCENARIO    (exit 0 passed, 1 failed, 77 skipped)"""
import json
import os
import re
import subprocess
import sys
import threading

import e2e_lib as lib
from e2e_lib import check

def colours(png, x, y, w, h):
    """The distinct colours (r, g, b) of a rectangle of a picture."""
    out = subprocess.run(["convert", png, "-crop", "%dx%d+%d+%d" % (w, h, x, y), "+repage", "-unique-colors",
                          "-depth", "8", "txt:"], capture_output=True, text=True, check=True).stdout
    return [tuple(int(v) for v in m) for m in re.findall(r"\((\d+),(\d+),(\d+)", out)]


# ---- What each command sends, by model, written out from the tables (not from the program).

PELCO_STOP = "FF010000000001"


def pelco(cmd2, data2=0):
    return "FF0100%02X00%02X%02X" % (cmd2, data2, (1 + cmd2 + data2) & 0xFF)


def le(value, size):
    return "".join("%02X" % ((value >> (8 * i)) & 0xFF) for i in range(size))


def move(pan, tilt, zoom):
    return ((pan & 0xFF) | ((tilt & 0xFF) << 8) | ((zoom & 0xFF) << 16))


def num(control, value, size):
    return (control, le(value, size))


def hexcmd(control, text):
    return (control, text)


BOX = {6112: "A0A0020000AF", 6113: "A0A0040000AF", 6114: "A0A0050000AF", 6115: "A0A0030000AF", 6116: "A0A0010000AF"}
PELCO = {6112: pelco(0x08), 6113: pelco(0x04), 6114: pelco(0x02), 6115: pelco(0x10), 6116: pelco(0x03, 0x5F)}


class Speeds:
    def __init__(self):
        self.pan = self.focus = self.zoom = 60


def panel(model, button, press, speeds, zoom_menu_choice):
    """The panel's hold buttons (press with the slider's speed, release)."""
    serial = model in (2, 4)
    p = speeds.pan
    values = {1044: move(-p, 0, 0), 1045: move(p, 0, 0), 1046: move(0, -p, 0), 1043: move(0, p, 0),
              1041: move(0, 0, speeds.zoom), 1042: move(0, 0, -speeds.zoom)}
    if button in (1041, 1042):
        if model in (1, 3):
            if not press:
                return [hexcmd(0x7001, PELCO_STOP)]
            return [hexcmd(0x7001, pelco(0x20) if button == 1041 else pelco(0x40))]
        if model == 2 and not press:
            return [hexcmd(0x7001, "A01402%02X00AF" % (zoom_menu_choice * 10 if zoom_menu_choice > 1 else 0))]
        if serial:
            return []
        return [num(0x2002, values[button] if press else 0, 3)]
    if button in (1043, 1044, 1045, 1046):
        return [] if serial else [num(0x2002, values[button] if press else 0, 3)]
    if button in (1049, 1051):
        value = (speeds.focus if button == 1049 else -speeds.focus) & 0xFFFFFFFF
        return [] if serial else [num(0x2001, value if press else 0, 1)]
    return []


def ptz(model, ident, release, value):
    """The PTZ pad's and menu button's moves (the pad itself ends with OK)."""
    if model < 1 or model > 6:
        return []
    if model in (2, 4):
        control = 0x7001 if model == 2 else 0x7000
        if not release:
            return []
        if ident == 1100:
            return [hexcmd(control, "A000000000AF"), ("delay", control, "A0A0010000AF"), hexcmd(control, "A001000000AF")]
        return [hexcmd(control, BOX[ident])]
    if model in (5, 6):
        if ident in (6112, 6113, 6114, 6115):
            return [num(0x2002, 0 if release else value, 3)]
        if ident == 6116:
            return [num(0x2001, 0 if release else value, 1)]
        if ident == 1100 and release:
            if model == 5:
                return [num(0x4004, 0, 0), ("delay", 0x1020, le(95, 1))]
            return [num(0x1020, 95, 1)]
        return []
    if not release:
        return []
    if ident == 1100:
        return [hexcmd(0x7001, pelco(0x03, 0x5F)), ("delay", 0x7001, PELCO_STOP)]
    return [hexcmd(0x7001, PELCO[ident]), ("delay", 0x7001, PELCO_STOP)]


MENU = {32773: (0x1016, 1), 32774: (0x1017, 1), 32785: (0x1014, 1), 32786: (0x1015, 1), 32789: (0x4001, 1),
        32790: (0x4002, 1), 32791: (0x4001, 2), 32792: (0x4002, 2), 32793: (0x1021, 1), 32796: (0x1021, 4)}


def steps():
    """The script for one view, in groups done one view after another: each a list of (driver
    action, what the camera of model m then logs), and what it changes of the sliders."""
    s = Speeds()
    out = []

    def slider(ident, b):
        def apply():
            if ident == 1080:
                s.pan = b
            elif ident == 1081:
                s.focus = b
            else:
                s.zoom = b
        return ([("msg=slider:%d:%d" % (ident, b), lambda m: [])], apply)

    def hold(button, extra=()):
        # press and release with the same view selected (a hold button stops when it loses the mouse)
        return ([("press=%d" % button, lambda m, b=button: panel(m, b, True, s, 3)), *extra,
                 ("release=%d" % button, lambda m, b=button: panel(m, b, False, s, 3))], None)

    def one(action, want):
        return ([(action, want)], None)

    for b in (1, 127, 60):
        out.append(slider(1080, b))
        out += [hold(1044), hold(1043)]
    out.append(slider(1081, 1))  # focus -1
    out += [hold(1051), hold(1049)]
    out.append(slider(1082, 127))
    out.append(hold(1041, [("menu=32803", lambda m: [])]))  # model 2's release opens the zoom menu
    out += [one("msg=clicked:1048", lambda m: [num(0x4004, 0, 0), ("delay", 0x4003, "")] if m == 5 else [num(0x4003, 0, 0)]),
            one("msg=clicked:1055", lambda m: [num(0x4004, 0, 0)])]
    packed = move(5, 10, 0)
    for ident in (6112, 6113, 6114, 6115, 6116):
        value = packed if ident != 6116 else 7
        out.append(([("msg=hold:%d:%d" % (ident, value), lambda m, i=ident, v=value: ptz(m, i, False, v)),
                     ("msg=clicked:%d" % ident, lambda m, i=ident: ptz(m, i, True, 0))], None))
    out.append(one("msg=clicked:1100", lambda m: ptz(m, 1100, True, 0)))
    for cmd, (control, value) in MENU.items():
        out.append(one("cmd=%d" % cmd, lambda m, c=control, v=value: [num(c, v, 1)]))
    out.append(one("cmd=32808", lambda m: [hexcmd(0x7001, "A014025000AF")]))
    return out


def pctl_lines(path):
    out = []
    if not os.path.exists(path):
        return out
    for line in open(path):
        j = json.loads(line)
        if j.get("command") == "PCTL":
            out.append((j["control"], j["hex"], j["time"], j["channel"]))
        elif j.get("command") == "DOUT":
            out.append(("DOUT", j.get("value"), j["time"], 0))
    return out


def ptz_scenario(_):
    """Each command of the panel, the pad, the menus and the zoom menu, pressed and released on
    a camera of every model 0 to 14: the bytes each camera logged, in order, with the Pelco-D
    stop 400 ms after its frame; nothing from an idle view or a recorder."""
    x = lib.Xvfb(1280, 1024)
    f = lib.Folder()
    sims = []
    try:
        for m in range(16):
            sims.append(lib.Devsim("--fps", "5", "--width", "176", "--height", "120", "--audio", "none",
                                   "--log", os.path.join(f.root, "sim%d.json" % m)))
        args = sum((["--camera", "127.0.0.1:%d" % s.port] for s in sims), [])
        for m in range(15):
            args += ["--model", "%d:%d" % (m, m), "--show", "%d:1:%d" % (m, m)]
        args += ["--background", "15:1:0"]
        f.node("--division", "7", "--drive", "D:\\", *args)
        plan = steps()
        acts, t, gap = [], 7.0, 0.04  # after every camera streams (controls go only to a streaming one)
        expected = {m: [] for m in range(15)}
        for group, apply in plan:
            for m in range(15):
                acts += ["--at", "%.2f:select=%d" % (t, m)]
                for action, want in group:
                    t += gap
                    acts += ["--at", "%.2f:%s" % (t, action)]
                    expected[m] += want(m)
                t += gap
            if apply:
                apply()
            t += 0.5  # the next command of a camera comes after any delayed frame of this one
        # An idle view selected: nothing goes anywhere; the output button on camera 0 (mode 0).
        acts += ["--at", "%.2f:select=15" % t, "--at", "%.2f:press=1044" % (t + 0.05),
                 "--at", "%.2f:release=1044" % (t + 0.1), "--at", "%.2f:cmd=32789" % (t + 0.15),
                 "--at", "%.2f:msg=clicked:6112" % (t + 0.2)]
        t += 0.5
        acts += ["--at", "%.2f:select=0" % t, "--at", "%.2f:msg=hold:1533:0" % (t + 0.1),
                 "--at", "%.2f:msg=clicked:1533:0" % (t + 0.3)]
        rep, rc, err = lib.manager(f, ["--seconds", "%.1f" % (t + 2)] + acts, display=x.display, timeout=180)
        for s in sims:
            s.stop()
        check(rc == 0, "exit %d: %s" % (rc, err[-3000:]))
        bad = [e for e in rep.of("action") if e.get("ok") != "1" and not e.get("value", "").startswith("15")]
        check(not [e for e in bad if e.get("name") == "select"], "selections failed: %s" % bad[:5])
        for m in range(15):
            got = [g for g in pctl_lines(os.path.join(f.root, "sim%d.json" % m)) if g[0] != "DOUT"]
            want = [(w[1], w[2]) if w[0] == "delay" else w for w in expected[m]]
            check([(g[0], g[1]) for g in got] == want,
                  "model %d logged\n%s\nwanted\n%s" % (m, [(hex(g[0]), g[1]) for g in got], [(hex(w[0]), w[1]) for w in want]))
            check(all(g[3] == 1 for g in got), "model %d: every control on channel 1" % m)
            # Each delayed step came 400 +- 50 ms after the one before it, later by no more than
            # the window's timers showed themselves late in this run (the clock timer's worst
            # lateness, from the shutdown line): a loaded machine delays timers, never the pause.
            late_ms = float(rep.shutdown.get("tick_max_ms", "0"))
            for i, w in enumerate(expected[m]):
                if w[0] == "delay":
                    gap_ms = (got[i][2] - got[i - 1][2]) * 1000
                    check(350 <= gap_ms <= 450 + late_ms, "model %d step %d came %.0f ms after the one before "
                          "(timers at most %.0f ms late)" % (m, i, gap_ms, late_ms))
        check(not pctl_lines(os.path.join(f.root, "sim15.json")), "the recorder's camera got camera controls")
        dout = [g for g in pctl_lines(os.path.join(f.root, "sim0.json")) if g[0] == "DOUT"]
        check([d[1] != 0 for d in dout] == [True, False], "the output button: %s" % dout)
    finally:
        for s in sims:
            if s.proc.poll() is None:
                s.kill()
        f.close()
        x.close()


# ---- The device tree.

FINAL = re.compile(r"-(\d{8}_\d{6})-(\d{8}_\d{6})\.avi$")


def schedule_run(zone, day, start, finish, clock_on, clock_off, expect_start, expect_end):
    # The program starts at noon of the window's day, the clock then set just before each tick.
    """A weekly window on a hidden recorder, the program's clock set just before the tree's
    schedule runs: the take starts in the window and ends after it; ffprobe reads it."""
    x = lib.Xvfb(1280, 1024)
    sim = lib.Devsim("--tint", "0000FF", "--width", "704", "--height", "480")  # takes above the 128 KB of a short one
    f = lib.Folder()
    try:
        f.env["TZ"] = zone
        f.node("--division", "2", "--drive", "D:\\", "--camera", "127.0.0.1:%d:2" % sim.port,
               "--reserve", "0:2:3:%d:%s:%s" % (day, start, finish))
        acts = ["--at", "1:clock=" + clock_on, "--at", "1.5:tick=tree", "--at", "2:tree=dump",
                "--at", "7:clock=" + clock_off, "--at", "7.5:tick=tree", "--at", "8:tree=dump"]
        rep, rc, err = lib.manager(f, ["--seconds", "9", "--clock", clock_on[:10] + "T12:00:00"] + acts,
                                   display=x.display)
        sim.stop()
        check(rc == 0, "exit %d: %s" % (rc, err[-3000:]))
        starts = rep.of("file_start", 19)
        check(len(starts) == 1, "one take on recorder 3:\n" + rep.text())
        trees = [l for l in rep.lines if l.startswith("tree item=0:2 ")]
        check(len(trees) == 2 and "image=3" in trees[0] and "image=7" in trees[1], "pictures: %s" % trees)
        takes = f.files(".avi")
        check(len(takes) == 1, "takes: %s\n%s" % (takes, rep.text()))
        m = FINAL.search(takes[0])
        check(m and m.group(1).startswith(expect_start) and m.group(2).startswith(expect_end),
              "%s: not %s.. to %s.." % (os.path.basename(takes[0]), expect_start, expect_end))
        check("-2-" in os.path.basename(takes[0]), "channel 2's take: %s" % takes[0])
        probe = lib.ffprobe_frames(takes[0])
        check(probe.get("codec_name") == "h264" and int(probe.get("nb_read_frames", "0")) >= 25, "probe %s" % probe)
        check(os.path.exists(takes[0][:-4] + ".idx"), "no index beside the take")
        check(rep.shutdown.get("tmp_left") == "0", "shutdown: %s" % rep.shutdown)
    finally:
        f.close()
        x.close()


def schedule(_):
    # Monday 16 April 2012 22:00 to Tuesday 02:00.
    schedule_run("Asia/Seoul", 0, "2200", "0200", "2012-04-16T22:00:05", "2012-04-17T02:00:07",
                 "20120416_2200", "20120417_0200")
    # Sunday 15 April 2012 (bit 0x40) 22:00 into Monday 02:00.
    schedule_run("Asia/Seoul", 6, "2200", "0200", "2012-04-15T22:00:05", "2012-04-16T02:00:07",
                 "20120415_2200", "20120416_0200")
    # Saturday 27 March 2027 22:00 to Sunday 06:00 in Berlin, across the clocks' jump at 02:00.
    schedule_run("Europe/Berlin", 5, "2200", "0600", "2027-03-27T22:00:05", "2027-03-28T06:00:07",
                 "20270327_2200", "20270328_0600")


def tree(_):
    """Servers dragged into a new order (NodeInfo keeps it), menus by state, a double click, a
    reserved server deleted while the schedule goes on ticking, the Delete key."""
    x = lib.Xvfb(1280, 1024)
    sims = [lib.Devsim("--tint", t) for t in ("FF0000", "00FF00", "0000FF")]
    f = lib.Folder()
    try:
        args = []
        for s in sims:
            args += ["--camera", "127.0.0.1:%d:2" % s.port]
        f.node("--division", "2", "--drive", "D:\\", *args, "--show", "0:1:0", "--reserve", "1:1:0:0:2200:2300")
        acts = ["--at", "1:tree=dump",
                "--at", "1.2:tree=rclick:0:1", "--at", "1.4:tree=rclick:0:2", "--at", "1.6:tree=rclick:1:1",
                "--at", "1.8:tree=rclick:2", "--at", "2:tree=empty:r",
                "--at", "2.2:tree=dblclick:2:2", "--at", "3:view=1",
                "--at", "3.2:tree=drag:2:0", "--at", "3.5:tree=dump",
                # the reserved server (slot 1 before the drag, 2 after) deleted, Cancel first
                "--at", "4:tree=select:2", "--at", "4.1:answer=cancel", "--at", "4.2:tree=key:delete",
                "--at", "4.4:answer=ok", "--at", "4.5:tree=key:delete", "--at", "4.7:tree=dump",
                "--at", "5:tick=tree", "--at", "5.2:clock=2012-04-16T22:10:00", "--at", "5.4:tick=tree",
                "--at", "5.6:tick=tree", "--at", "6:view=16"]
        rep, rc, err = lib.manager(f, ["--seconds", "7"] + acts, display=x.display)
        for s in sims:
            s.stop()
        check(rc == 0, "exit %d: %s" % (rc, err[-3000:]))
        menus = [l for l in rep.lines if l.startswith("menu items=")]
        check(len(menus) == 5, "five menus:\n" + "\n".join(menus))
        check("32799:Show Recording Options" not in menus[0] and "32775:Start REC." in menus[0], menus[0])
        check(menus[1] == 'menu items="32775:Start REC.|32782:Reserve REC.|32777:Stop REC.!g|-|32776:Close"', menus[1])
        check("32799:Show && Modify Recording Options|32777:Stop REC." in menus[2], menus[2])
        check(menus[3].startswith('menu items="title:Manager|32778:Delete Server Info.'), menus[3])
        check(menus[4] == 'menu items="32800:Manager Sys. Setting"', menus[4])
        v1 = [l for l in rep.lines if l.startswith("view=1 ")]
        check(v1 and "state=1 cam=2 ch=2" in v1[0], "double click showed 2:2 on view 1: %s" % v1)
        dumps = [l for l in rep.lines if l.startswith("tree item=") and ":" not in l.split()[1][len("item="):]]
        ports = [str(s.port) for s in sims]
        check(len(dumps) == 3 + 3 + 2, "dumps: %s" % dumps)
        boxes = [e for e in rep.of("box") if "Are You Sure" in e.get("text", "")]
        check(len(boxes) == 2, "two questions: %s" % boxes)
        deleted = rep.of("server_deleted")
        check(len(deleted) == 1 and deleted[0].get("ok") == "1" and deleted[0].get("slot") == "2", "deleted %s" % deleted)
        v16 = [l for l in rep.lines if l.startswith("view=16 ")]
        check(v16 and "state=0 cam=-1" in v16[0], "recorder 0 let the camera go: %s" % v16)
        check(not rep.of("file_start", 16), "no take of the deleted server's reservation")
        check(rep.shutdown.get("saved") == "1", "saved: %s" % rep.shutdown)
        # The next start reads the new order from NodeInfo.mni: the third server first, then the
        # first; the deleted one gone (the servers' tips name their ports).
        rep2, rc2, _ = lib.manager(f, ["--seconds", "2", "--at", "1:tree=dump", "--at", "1.2:tree=click:0",
                                       "--at", "1.4:tree=click:1"], display=x.display)
        check(rc2 == 0, "second run exit %d" % rc2)
        servers = [l for l in rep2.lines if l.startswith("tree item=") and ":" not in l.split()[1][5:]]
        check(len(servers) == 2, "two servers: %s" % servers)
        tips = [e.get("text", "") for e in rep2.of("tooltip")]
        check(len(tips) == 2 and "Port : " + ports[2] in tips[0] and "Port : " + ports[0] in tips[1],
              "order after the drag: %s (ports %s)" % (tips, ports))
        # With 50 servers the add button only warns.
        f.node("--division", "2", *sum((["--camera", "10.9.%d.%d:1852" % (i // 200, 1 + i % 200)] for i in range(50)), []))
        rep3, rc3, _ = lib.manager(f, ["--seconds", "2", "--at", "1:msg=clicked:1029"], display=x.display)
        check(rc3 == 0 and [e for e in rep3.of("box") if "Registered Cameras are full" in e.get("text", "")],
              "no warning with 50 cameras:\n" + rep3.text())
        check(not rep3.of("serverdialog"), "the server dialog opened with 50 cameras")
    finally:
        f.close()
        x.close()


def manager_with_grabs(f, args, x, grabs):
    """lib.manager, with root-window grabs taken as the report prints given lines: grabs is a
    list of (text in the line, picture path), each taken once, in order."""
    x.ensure()
    env = dict(f.env, DISPLAY=x.display)
    env.pop("QT_QPA_PLATFORM", None)
    proc = subprocess.Popen([os.path.join(f.prog, "QMXManager4"), "--report", *args], env=env,
                            stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
    errs = []
    reader = threading.Thread(target=lambda: errs.append(proc.stderr.read()))
    reader.start()
    lines, todo = [], list(grabs)
    for line in proc.stdout:
        lines.append(line.rstrip("\n"))
        if todo and todo[0][0] in line:
            x.grab(todo.pop(0)[1])
    proc.wait(90)
    reader.join()
    err = errs[0] if errs else ""
    rc = proc.returncode
    if rc == 1 and lib.only_foreign_leaks(err):
        rc = 0
    return lib.Report(lines), rc, err


def frame(_):
    """Screen grabs: the frame round the selected screen (5,255,10 previewing, 255,2,9 recording),
    the tree with its pictures, the server tip."""
    x = lib.Xvfb(1280, 1024)
    sim = lib.Devsim("--tint", "0000FF")
    f = lib.Folder()
    try:
        f.node("--division", "2", "--drive", "D:\\", "--camera", "127.0.0.1:%d:2" % sim.port, "--show", "0:1:0",
               "--record", "0:2:1")
        shots = {name: os.path.join(f.root, name + ".png") for name in ("preview", "record", "tip")}
        # Each grab as soon as the report shows its moment has come (the program's own clock).
        rep, rc, err = manager_with_grabs(f, ["--seconds", "8", "--at", "2:select=0", "--at", "2.2:cells",
                                              "--at", "2.4:msg=clicked:1073", "--at", "4:select=1",
                                              "--at", "4.3:view=1", "--at", "5.5:tree=click:0", "--at", "5.8:view=0"],
                                          x, [("name=msg value=clicked:1073", shots["preview"]),
                                              ("name=view value=1", shots["record"]),
                                              ("name=view value=0", shots["tip"])])
        sim.stop()
        check(rc == 0, "exit %d: %s" % (rc, err[-3000:]))
        cells = {}
        for line in rep.lines:
            if line.startswith("cell="):
                kv = dict(re.findall(r"(\w+)=(-?\d+)", line))
                cells[int(kv["cell"])] = {k: int(v) for k, v in kv.items()}
        for view, shot, want in ((0, "preview", (5, 255, 10)), (1, "record", (255, 2, 9))):
            c = cells[view]
            # The frame's left line is one pixel left of the cell, as high as the cell and 2 more.
            rgb = lib.mean_colour(shots[shot], c["x"] - 1, c["y"] + 5, 1, c["h"] - 10)
            check(all(abs(a - b) <= 3 for a, b in zip(rgb, want)), "view %d frame %s, not %s" % (view, rgb, want))
            top = lib.mean_colour(shots[shot], c["x"] + 5, c["y"] - 1, c["w"] - 10, 1)
            check(all(abs(a - b) <= 3 for a, b in zip(top, want)), "view %d top line %s" % (view, top))
        # The snapshot button: the selected screen's picture as a file ImageMagick reads, the
        # device's size and its tint.
        snaps = rep.of("snapshot", 0)
        check(len(snaps) == 1 and snaps[0].get("ok") == "1", "snapshot: %s" % snaps)
        bmps = f.files(".bmp")
        check(len(bmps) == 1, "snapshot files: %s" % bmps)
        size = subprocess.run(["identify", "-format", "%w %h", bmps[0]], capture_output=True, text=True).stdout
        check(size == "352 240", "snapshot size %r" % size)
        rgb = lib.mean_colour(bmps[0], 0, 0, 352, 240)
        check(rgb[2] > 200 and rgb[2] - max(rgb[0], rgb[1]) > 100, "snapshot colour %s, not the blue tint" % (rgb,))
        tips = rep.of("tooltip")
        check(tips and "Channel : 2" in tips[0].get("text", ""), "tip: %s" % tips)
        # The tree (806, 111 in the window, 188 x 428) shows its server and channel pictures.
        win = re.findall(r"cell=0 pos=0 state=\d+ cam=0 ch=1 x=(\d+) y=(\d+)", rep.text())
        ox, oy = int(win[0][0]) - 30, int(win[0][1]) - 82  # the window's origin from cell 0's place
        tree_colours = colours(shots["preview"], ox + 806, oy + 111, 188, 100)
        check(any(g > 150 and r < 100 for r, g, b in tree_colours),
              "no shown-channel picture in the tree: %s" % tree_colours[:8])
        tip_area = colours(shots["tip"], ox + 806 + 90, oy + 111, 300, 200)
        before = colours(shots["preview"], ox + 806 + 90, oy + 111, 300, 200)
        check(tip_area != before, "the tip did not show")
    finally:
        f.close()
        x.close()


def marker_script(path, marker):
    """A stand-in program that writes its arguments, one per line, to the marker file."""
    with open(path, "w") as f:
        f.write("#!/bin/sh\nfor a in \"$@\"; do echo \"$a\"; done > %s.tmp\nmv %s.tmp %s\n" % (marker, marker, marker))
    os.chmod(path, 0o755)


def programs(_):
    """The web link, the playback viewer and the sound mixer start their programs by absolute
    path with plain arguments (stand-ins here, named by the registry store's settings and the
    program folder); nothing through a shell."""
    x = lib.Xvfb(1280, 1024)
    sim = lib.Devsim()
    f = lib.Folder()
    try:
        marks = {k: os.path.join(f.root, k + ".args") for k in ("url", "viewer", "mixer")}
        marker_script(os.path.join(f.root, "opener"), marks["url"])
        marker_script(os.path.join(f.prog, "QMXViewer2"), marks["viewer"])
        marker_script(os.path.join(f.root, "mixer"), marks["mixer"])
        with open(f.env["ZPT_REGISTRY_FILE"], "a") as reg:
            reg.write('\n[HKEY_CURRENT_USER\\Software\\ZPT\\Desktop]\n"UrlOpener"="%s"\n' % os.path.join(f.root, "opener"))
            reg.write('\n[HKEY_CURRENT_USER\\Software\\ZPT\\QMXManager4]\n"SoundMixer"="%s"\n"SoundMixerArguments"="-R x"\n'
                      % os.path.join(f.root, "mixer"))
        f.node("--division", "2", "--drive", "D:\\", "--camera", "127.0.0.1:%d" % sim.port, "--show", "0:1:0")
        rep, rc, err = lib.manager(f, ["--seconds", "4", "--at", "1.5:select=0", "--at", "2:cmd=32780",
                                       "--at", "2.2:msg=clicked:1030", "--at", "2.4:msg=clicked:1215"], display=x.display)
        sim.stop()
        check(rc == 0, "exit %d: %s" % (rc, err[-3000:]))
        got = {}
        for k, path in marks.items():
            check(os.path.exists(path), "%s not started:\n%s" % (k, rep.text()))
            got[k] = open(path).read().splitlines()
        check(got["url"] == ["http://127.0.0.1/"], "opener got %s" % got["url"])
        check(got["viewer"] == [], "viewer got %s" % got["viewer"])
        check(got["mixer"] == ["-R", "x"], "mixer got %s" % got["mixer"])
        check(rep.of("viewer") and rep.of("viewer")[0].get("started") == "QMXViewer2.exe", "viewer: %s" % rep.of("viewer"))
        mixer = rep.of("mixer")
        check(mixer and mixer[0].get("found") == "0", "the mixer's window looked for after 500 ms: %s" % mixer)
        check(any(e.get("url") == '"http://127.0.0.1/"' and e.get("ok") == "1" for e in rep.of("weblink")),
              "weblink: %s" % rep.of("weblink"))
        # With the real playback viewer running, the button brings it forward and starts nothing.
        os.remove(marks["viewer"])
        env = dict(f.env, DISPLAY=x.display)
        env.pop("QT_QPA_PLATFORM", None)
        viewer = subprocess.Popen([os.path.join(f.prog, "QMXViewer")], env=env, stdout=subprocess.DEVNULL,
                                  stderr=subprocess.DEVNULL)
        try:
            rep2, rc2, err2 = lib.manager(f, ["--seconds", "3", "--at", "2:msg=clicked:1030"], display=x.display)
        finally:
            viewer.terminate()
            viewer.wait(20)
        check(rc2 == 0, "exit %d: %s" % (rc2, err2[-3000:]))
        check(rep2.of("viewer") and rep2.of("viewer")[0].get("by") == "knock", "viewer: %s" % rep2.of("viewer"))
        check(not os.path.exists(marks["viewer"]), "a second viewer was started")
    finally:
        f.close()
        x.close()


def drives(_):
    """The drive pop-up under the free-space gauge: the fixed drives by name, the recording
    drive selected; a choice becomes "Drive Name" (kept for the next start)."""
    x = lib.Xvfb(1280, 1024)
    f = lib.Folder(drives={"D": None, "E": None})
    try:
        f.node("--division", "2", "--drive", "D:\\")
        rep, rc, err = lib.manager(f, ["--seconds", "3", "--at", "1:msg=clicked:1053", "--at", "1.5:drive=1",
                                       "--at", "2:drive=0"], display=x.display)
        check(rc == 0, "exit %d: %s" % (rc, err[-3000:]))
        shown = rep.of("drive_list")
        check(len(shown) == 1 and shown[0].get("entries") == "2" and shown[0].get("selected") == r'"D:\\"' and
              shown[0].get("dx") == "0" and shown[0].get("dy") == "0", "pop-up: %s" % shown)
        chosen = rep.of("drive")
        check(len(chosen) == 1 and chosen[0].get("name") == r'"E:\\"', "chosen: %s" % chosen)
        acts = [e for e in rep.of("action") if e.get("name") == "drive"]
        check([e.get("ok") for e in acts] == ["1", "0"], "the list hides after a choice: %s" % acts)
        check(rep.shutdown.get("saved") == "1", "saved: %s" % rep.shutdown)
        rep2, rc2, _ = lib.manager(f, ["--seconds", "2", "--at", "1:msg=clicked:1053"], display=x.display)
        again = rep2.of("drive_list")
        check(rc2 == 0 and again and again[0].get("selected") == r'"E:\\"', "next start: %s" % again)
    finally:
        f.close()
        x.close()


def talkchannels(_):
    """The talk-back button's right click: the switch off, no view selected, the dialog given the
    mode and the multi-target views; its cells' information names the camera on each view."""
    x = lib.Xvfb(1280, 1024)
    sim = lib.Devsim()
    f = lib.Folder()
    try:
        f.node("--division", "2", "--camera", "127.0.0.1:%d" % sim.port, "--show", "0:1:0", "--mic", "0")
        rep, rc, err = lib.manager(f, ["--seconds", "3", "--at", "1.2:talkch=2", "--at", "1.4:select=0",
                                       "--at", "1.6:msg=rclicked:1071", "--at", "1.8:view=0",
                                       "--at", "2:msg=hover:6119", "--at", "2.1:msg=hover:6120"], display=x.display)
        sim.stop()
        check(rc == 0, "exit %d: %s" % (rc, err[-3000:]))
        runs = rep.of("talkchannels")
        check(len(runs) == 1 and runs[0].get("views") == "0010000000000000" and runs[0].get("division") == "2",
              "dialog set-up: %s" % runs)
        v0 = [l for l in rep.lines if l.startswith("view=0 ")]
        check(v0 and "selected=0" in v0[0], "the selection cleared: %s" % v0)
        infos = [e.get("text", "") for e in rep.of("talkinfo")]
        check(len(infos) == 2 and r"\r\n IP : 127.0.0.1\r\n Port : %d\r\n Mic. : Enable" % sim.port in infos[0] and
              infos[1] == '"Not Connected ..."', "cell information: %s" % infos)
    finally:
        f.close()
        x.close()


def busy(_):
    """No screen and no recorder to spare: a double click finds every screen of the map taken,
    "Start REC." finds every hidden recorder holding another channel's reservation."""
    x = lib.Xvfb(1280, 1024)
    sim = lib.Devsim()
    f = lib.Folder()
    try:
        args = ["--camera", "127.0.0.1:%d" % sim.port, "--show", "0:1:0", "--map", ",".join(["0"] + ["16"] * 15)]
        for k in range(1, 17):  # slot k reserves recorder k - 1 on Monday night (never due here)
            args += ["--camera", "10.9.0.%d:1852" % k, "--reserve", "%d:1:%d:0:0300:0400" % (k, k - 1)]
        args += ["--camera", "10.9.1.1:1852"]
        f.node("--division", "2", "--drive", "D:\\", *args)
        rep, rc, err = lib.manager(f, ["--seconds", "3", "--clock", "2012-04-18T12:00:00", "--at", "1.5:tree=dblclick:17:1",
                                       "--at", "2:menu=32775", "--at", "2.1:tree=rclick:17:1", "--at", "2.5:view=16"],
                                   display=x.display)
        sim.stop()
        check(rc == 0, "exit %d: %s" % (rc, err[-3000:]))
        boxes = [e.get("text") for e in rep.of("box")]
        check('"Screens are full!"' in boxes, "no screen left: %s" % boxes)
        check('"All recorders are busy!"' in boxes, "no recorder left: %s" % boxes)
        check(not rep.of("file_start"), "a take started")
        v16 = [l for l in rep.lines if l.startswith("view=16 ")]
        check(v16 and "cam=1 " in v16[0], "recorder 0 kept its reservation's camera: %s" % v16)
    finally:
        f.close()
        x.close()


def screenmenu(_):
    """The screen menu by right click, as the mouse gives it: its items by state and settings, a
    camera command and a take chosen from it, the full-screen lock flipped from it."""
    x = lib.Xvfb(1280, 1024)
    log = None
    f = lib.Folder()
    try:
        log = os.path.join(f.root, "sim.json")
        sim = lib.Devsim("--log", log)
        with open(os.path.join(f.prog, "QMXManager.ini"), "w") as ini:
            ini.write("[AudioConsole]\r\nEnableAudioConsole=1\r\nAUX1=Gate\r\nEnableLightOnOffMenu=1\r\n"
                      "[ExternalDevice]\r\nEnableExternalDevicel=1\r\n")
        f.node("--division", "2", "--drive", "D:\\", "--camera", "127.0.0.1:%d" % sim.port, "--show", "0:1:0")
        acts = ["--at", "1.5:menu=32789", "--at", "1.6:rclick=0", "--at", "2.5:menu=32775", "--at", "2.6:rclick=0",
                "--at", "4.5:menu=0", "--at", "4.6:rclick=0", "--at", "5:full", "--at", "5.5:menu=32768",
                "--at", "5.6:rclick=0", "--at", "6:menu=0", "--at", "6.1:rclick=0"]
        rep, rc, err = lib.manager(f, ["--seconds", "7.5"] + acts, display=x.display)
        sim.stop()
        check(rc == 0, "exit %d: %s" % (rc, err[-3000:]))
        menus = [l for l in rep.lines if l.startswith("menu items=")]
        check(len(menus) == 5, "five menus:\n" + "\n".join(menus))
        m0 = menus[0]
        for want in ("title:QMX Manager", "32797:Quick REC.", "32789:Gate On", "32790:Gate Off", "32785:LIGHT On",
                     "32775:Start REC.|32782:Reserve REC.|32777:Stop REC.!g", "32780:Web link", "32776:Close"):
            check(want in m0, "preview menu lacks %s: %s" % (want, m0))
        check("32779" not in m0 and "32773" not in m0, "full-screen or camera items outside: %s" % m0)
        aux = [l for l in pctl_lines(log) if l[0] == 0x4001]
        check(aux and aux[0][1] == "01", "AUX1 On from the menu: %s" % pctl_lines(log))
        check(len(rep.of("file_start", 0)) == 1, "Start REC. from the menu:\n" + rep.text())
        check("32799:Show Recording Options|32777:Stop REC.|" in menus[2] and "32797" not in menus[2], menus[2])
        check("32779:Normal Screen|32768:Lock Full Screen" in menus[3], menus[3])
        check("32768:Unlock Full Screen" in menus[4], "the lock flipped: %s" % menus[4])
    finally:
        f.close()
        x.close()


SCENARIOS = {"ptz": ptz_scenario, "schedule": schedule, "tree": tree, "frame": frame, "programs": programs, "drives": drives, "talkchannels": talkchannels, "screenmenu": screenmenu, "busy": busy}


if __name__ == "__main__":
    sys.exit(lib.run_scenario(SCENARIOS, sys.argv[1], sys.argv[2]))
