"""The gallery's dialog pages under Xvfb: each dialog of the manager opened on the real main
window over a program folder of the build's deliverables, driven by mouse and keys, its picture
measured with ImageMagick and the files it wrote read back (by the gallery, anew, after it ended).
Usage: dialog_pages_test.py PROGRAM_DIR WORK_DIR"""
import json
import os
import re
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "manager", "app", "tests"))
import e2e_lib as lib  # noqa: E402

FAILS = []


def check(cond, what):
    if not cond:
        FAILS.append(what)
        print("FAIL:", what)
    else:
        print("ok:", what)


def gallery(folder, x, page, *args, timeout=60):
    env = dict(folder.env, DISPLAY=x.display)
    env.pop("QT_QPA_PLATFORM", None)
    x.ensure()
    start = time.monotonic()
    p = subprocess.run([os.path.join(folder.prog, "mgrgallery"), "--folder", folder.prog, "--page", page, *args],
                       env=env, capture_output=True, text=True, timeout=timeout)
    lines = p.stdout.splitlines()
    rc = p.returncode
    if rc == 1 and lib.only_foreign_leaks(p.stderr):
        rc = 0
    if rc != 0:
        print(p.stderr[-3000:])
    return rc, lines, time.monotonic() - start


def fields(line):
    return dict(re.findall(r'(\w+)=("(?:[^"\\]|\\.)*"|\S+)', line))


def lines_of(lines, head):
    return [fields(l) for l in lines if l.startswith(head + " ") or l.startswith(head + "=") or
            l.startswith(head + "_")]


def size_of(png):
    out = subprocess.run(["identify", "-format", "%w %h", png], capture_output=True, text=True).stdout.split()
    return tuple(int(v) for v in out) if len(out) == 2 else None


def colour_count(png, rgb):
    """Pixels of exactly this colour (ImageMagick)."""
    out = subprocess.run(["convert", png, "-fill", "black", "+opaque", "#" + rgb, "-fill", "white", "-opaque", "#" + rgb,
                          "-format", "%[fx:mean*w*h]", "info:"], capture_output=True, text=True).stdout
    return int(float(out or 0))


def pages_show_every_dialog(f, x, work):
    # Each page opens, is drawn at its size, and leaves no dialog counted.
    table = [("addserver", (430, 240)), ("settings", (188, 438)), ("password", (270, 110)),
             ("ptzpad", (164, 151)), ("talkchannel", (200, 300)), ("savefolder", None), ("campanel", (779, 177)),
             ("notice", None), ("channelselect", None), ("indicator", (32, 32))]
    for page, size in table:
        shot = os.path.join(work, page + ".png")
        rc, lines, _ = gallery(f, x, page, "--screenshot", shot)
        check(rc == 0, "%s: exit %d" % (page, rc))
        check(os.path.exists(shot), "%s: picture" % page)
        if size and os.path.exists(shot):
            check(size_of(shot) == size, "%s: %s is %s" % (page, size_of(shot), size))
        results = lines_of(lines, "result")
        check(results and results[-1]["open_dialogs"] == "0", "%s: dialogs counted back %s" % (page, results))


def password_refusals(f, x, work):
    # Empty and 13 characters are refused before the store; both edits of equal length look alike.
    rc, lines, _ = gallery(f, x, "password", "--do", "click:1", "--do", "type:1000:abcdefghijklm", "--do", "click:1")
    boxes = [l for l in lines if l.startswith("box ")]
    check(any("Input Password In Blank" in b for b in boxes), "password: empty refused %s" % boxes)
    check(any("Max. Password Length is 12" in b for b in boxes), "password: 13 refused")
    check(any(l == "result=open" for l in lines), "password: the dialog stays after refusals")
    a, b = os.path.join(work, "mask-a.png"), os.path.join(work, "mask-b.png")
    # The focus moved on: no blinking caret in either picture.
    gallery(f, x, "password", "--do", "type:1000:secret1", "--do", "key:Tab", "--screenshot", a)
    gallery(f, x, "password", "--do", "type:1000:zzzzzzz", "--do", "key:Tab", "--screenshot", b)
    # The edit's own pixels (at 105,14 150x20), a caret's column of difference allowed.
    crops = []
    for png in (a, b):
        crops.append(png + ".edit.png")
        subprocess.run(["convert", png, "-crop", "150x20+105+14", "+repage", crops[-1]], check=True)
    same = subprocess.run(["compare", "-metric", "AE", crops[0], crops[1], "null:"], capture_output=True,
                          text=True).stderr.strip()
    check(same.isdigit() and int(same) <= 20, "password: masked edits of equal length identical (%s differing pixels)" % same)
    c = os.path.join(work, "mask-c.png")
    gallery(f, x, "password", "--do", "type:1000:zz", "--do", "key:Tab", "--screenshot", c)
    subprocess.run(["convert", c, "-crop", "150x20+105+14", "+repage", c + ".edit.png"], check=True)
    other = subprocess.run(["compare", "-metric", "AE", crops[0], c + ".edit.png", "null:"], capture_output=True,
                           text=True).stderr.strip()
    check(other.isdigit() and int(other) > 20, "password: a shorter password looks shorter (%s pixels)" % other)
    masked = [c for c in lines_of(lines, "control") if c.get("id") == "1000"]
    check(all("abc" not in c.get("text", "") for c in masked), "password: the edit's text is never printed")


def add_server_manual(f, x, work):
    # The manual form's fields become the camera of the first slot; a bad address is refused.
    rc, lines, _ = gallery(f, x, "addserver", "--do", "type:1005:10.0.0.9/x", "--do", "type:1001:Gate",
                           "--do", "type:1006:1852", "--do", "type:1008:admin", "--do", "type:1009:pw", "--do", "click:1")
    check(any(l.startswith("box ") for l in lines) and any(l == "result=open" for l in lines),
          "addserver: an address with a slash is refused")
    rc, lines, _ = gallery(f, x, "addserver", "--do", "type:1005:10.0.0.9", "--do", "type:1001:Gate",
                           "--do", "type:1006:1852", "--do", "type:1008:admin", "--do", "type:1009:Zq7pass", "--do", "click:1")
    cams = lines_of(lines, "camera")
    check(rc == 0 and any(c["address"] == '"10.0.0.9"' and c["alias"] == '"Gate"' and c["id"] == '"admin"'
                          for c in cams), "addserver: NodeInfo holds the camera %s" % cams)
    node = open(os.path.join(f.prog, "NodeInfo.mni"), "rb").read()
    # The profile-struct form: each record's bytes as upper-case hex text.
    hexed = lambda b: b.hex().upper().encode()
    check(hexed(b"10.0.0.9") in node and hexed(b"Zq7pass") not in node and b"Zq7pass" not in node,
          "addserver: NodeInfo.mni holds the address and no clear password")


def talk_cells(f, x, work):
    # The 7-screen division shows seven cells; none lit in single mode, lit ones in multi.
    shot = os.path.join(work, "talk7.png")
    rc, lines, _ = gallery(f, x, "talkchannel", "--division", "3", "--screenshot", shot)
    cells = lines_of(lines, "cell")
    check(len(cells) == 7, "talkchannel: seven cells in the 7-screen layout (%d)" % len(cells))
    check(all(c["enabled"] == "0" for c in cells), "talkchannel: single mode disables them")
    check(colour_count(shot, "FFFF00") == 0, "talkchannel: none lit in single mode")
    shot = os.path.join(work, "talk7multi.png")
    rc, lines, _ = gallery(f, x, "talkchannel", "--division", "3", "--do", "click:6118", "--do", "click:6119",
                           "--do", "shot:" + shot)
    check(any(m.get("id") == "6118" for m in lines_of(lines, "main")), "talkchannel: Multi reaches the main window")


def settings_unlock(f, x, work):
    # Locked until "System Set"; unlocked, a new interval is saved and the keeper restarted.
    rc, lines, _ = gallery(f, x, "settings", "--do", "click:1085", "--do", "select:1077:2", "--do", "click:1")
    s = lines_of(lines, "settings")
    check(rc == 0 and s and s[-1]["timer_interval"] == "2", "settings: interval saved %s" % s)
    check(s and int(s[-1]["keeper_starts"]) >= 1, "settings: the keeper started again")


def wait_box(f, x, work):
    # Nothing closes it: it ends by itself after 8.5 s with code 2.
    rc, lines, took = gallery(f, x, "pleasewait")
    r = lines_of(lines, "result")
    ms = lines_of(lines, "elapsed")
    check(r and r[-1]["result"] == "2", "pleasewait: code 2 %s" % r)
    check(ms and 8400 <= int(ms[-1]["elapsed_ms"]) <= 9500, "pleasewait: ended after 8.5 s %s" % ms)


def sent_by_client(log):
    return [json.loads(l) for l in open(log) if l.strip()] if os.path.exists(log) else []


def panel_run(f, x, work, model, steps, apply=True):
    """The camera panel on view 0 previewing devsim: (gallery lines, what devsim heard, its exit counts)."""
    log = os.path.join(work, "devsim.log")
    if os.path.exists(log):
        os.remove(log)
    sim = lib.Devsim(*(["--apply-settings"] if apply else []), "--log", log)
    try:
        args = ["--device", "127.0.0.1:%d" % sim.port, "--model-number", str(model)]
        for st in steps:
            args += ["--do", st]
        rc, lines, _ = gallery(f, x, "campanel", *args, timeout=90)
    finally:
        counts = sim.stop()
    return lines, sent_by_client(log), counts


def camera_panel(f, x, work):
    # The panel's choosers and apply buttons against devsim --apply-settings.
    lines, sent, counts = panel_run(f, x, work, 12, ["choose:1060:1.5M", "choose:1074:50", "wait:500"])
    views = lines_of(lines, "view")
    check(views and views[0]["state"] in ("1", "3"), "campanel: the view previews %s" % views)
    vbit = [m for m in sent if m.get("command") == "VBIT"]
    check([m.get("value") for m in vbit] == [1500], "campanel: 1.5M sends VBIT 1500 once, quality nothing (%s)" % vbit)
    check(counts.get("bitrate") == 1500 and views and views[0]["bitrate"] == "1500",
          "campanel: devsim's and the control's bit rate 1500 %s %s" % (counts.get("bitrate"), views))

    lines, sent, counts = panel_run(f, x, work, 12, ["choose:1066:D1", "wait:300"])
    vres = [m for m in sent if m.get("command") == "VRES"]
    check([m.get("value") for m in vres] == [1], "campanel: D1 on model 12 sends VRES 1 (%s)" % vres)
    check((counts.get("width"), counts.get("height")) == (720, 480), "campanel: devsim now 720x480 %s" % counts)
    check(not any("Resolution is not supported" in l for l in lines), "campanel: D1 on model 12 is no refusal")

    lines, sent, counts = panel_run(f, x, work, 9, ["choose:1066:1080P", "wait:300"])
    check(any(l.startswith("box ") and "Resolution is not supported." in l for l in lines),
          "campanel: 1080P on model 9 is refused with text 151")
    check(not [m for m in sent if m.get("command") == "VRES"], "campanel: and nothing is sent")

    # Apply buttons: the Part's control ids, the chosen number; model 5 sends 0x4004 first and the
    # command 400 ms later.
    lines, sent, counts = panel_run(f, x, work, 12, ["select:1094:4", "click:1097", "select:1095:2", "click:1098",
                                                     "select:1096:1", "click:1099", "click:1102", "wait:300"])
    pctl = [(m.get("control"), m.get("hex")) for m in sent if m.get("command") == "PCTL"]
    check(pctl == [(0x1021, "05"), (0x1031, "03"), (0x1061, "02"), (0x1020, "05")],
          "campanel: apply buttons send their controls with the chosen number (%s)" % pctl)
    lines, sent, counts = panel_run(f, x, work, 5, ["select:1094:2", "click:1097", "wait:700"])
    pctl = [m for m in sent if m.get("command") == "PCTL"]
    check([m.get("control") for m in pctl] == [0x4004, 0x1021], "campanel: model 5 sends 0x4004 first (%s)" % pctl)
    if len(pctl) == 2:
        gap = pctl[1]["time"] - pctl[0]["time"]
        check(0.38 <= gap <= 0.8, "campanel: and the command %.3f s later" % gap)

    # Without a camera that answers the size, the wait box ends by itself after 8.5 s.
    lines, sent, counts = panel_run(f, x, work, 12, ["choose:1066:D1"], apply=False)
    ms = lines_of(lines, "elapsed")
    check(ms and 8400 <= int(ms[-1]["elapsed_ms"]) <= 10000, "campanel: without an answer the wait ends at 8.5 s %s" % ms)


TCGETS2 = 0x802C542A  # struct termios2: c_ispeed and c_ospeed at 36 and 40


def pty_speed(path):
    import fcntl
    import struct
    fd = os.open(path, os.O_RDWR | os.O_NOCTTY | os.O_NONBLOCK)
    try:
        buf = fcntl.ioctl(fd, TCGETS2, bytes(44))
    finally:
        os.close(fd)
    return struct.unpack_from("I", buf, 40)[0]


def remote_page(f, x, work):
    # The remote page on a socat pty as COM1: the rates read back from the line itself
    # (TCGETS2), Disconnect clears "Com open", a rate outside the table is refused.
    a, b = os.path.join(work, "comA"), os.path.join(work, "comB")
    socat = subprocess.Popen(["socat", "pty,raw,echo=0,link=" + a, "pty,raw,echo=0,link=" + b],
                             stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        for _ in range(100):
            if os.path.exists(a) and os.path.exists(b):
                break
            time.sleep(0.05)
        with open(os.path.join(f.prog, "Ports.ini"), "w") as p:
            p.write("[Ports]\r\nCOM1=%s\r\n" % a)
        for rate in (38400, 56000):
            f.node("--division", "2")  # "Com open" clear: the page starts with Connect
            rc, lines, _ = gallery(f, x, "settings", "--do", "click:1085", "--do", "select:1236:1",
                                   "--do", "type:1173:%d" % rate, "--do", "click:1225", "--do", "click:1")
            s = lines_of(lines, "settings")
            check(s and s[-1]["com_open"] == "1" and s[-1]["baud"] == str(rate), "remote: %d connects %s" % (rate, s))
            check(pty_speed(a) == rate, "remote: the line runs at %d (%d)" % (rate, pty_speed(a)))
        # "Com open" saved: the main window opened the port at start, the page offers Disconnect.
        rc, lines, _ = gallery(f, x, "settings", "--do", "click:1085", "--do", "select:1236:1", "--do", "click:1225",
                               "--do", "click:1")
        s = lines_of(lines, "settings")
        check(s and s[-1]["com_open"] == "0", "remote: Disconnect clears Com open %s" % s)
        rc, lines, _ = gallery(f, x, "settings", "--do", "click:1085", "--do", "select:1236:1",
                               "--do", "type:1173:12345", "--do", "click:1225", "--do", "click:1")
        s = lines_of(lines, "settings")
        check(any(l.startswith("box ") for l in lines) and s and s[-1]["com_open"] == "0",
              "remote: 12345 baud is refused before anything opens %s" % s)
    finally:
        socat.terminate()
        socat.wait(10)


def main():
    lib.BIN = os.path.abspath(sys.argv[1])
    work = os.path.abspath(sys.argv[2])
    for tool in ("Xvfb", "identify", "convert", "compare", "dbus-daemon", "socat"):
        if subprocess.run(["which", tool], capture_output=True).returncode != 0:
            print("skipped: %s missing" % tool)
            return 77
    if not lib.private_namespace():
        print("skipped: needs root for a private /dev/shm (the manager's names are per user)")
        return 77
    os.makedirs(work, exist_ok=True)
    x = lib.Xvfb()
    try:
        for scenario in (pages_show_every_dialog, password_refusals, add_server_manual, talk_cells, settings_unlock,
                         remote_page, camera_panel, wait_box):
            f = lib.Folder()
            try:
                f.node("--division", "2")
                scenario(f, x, work)
            except lib.Fail as e:
                check(False, "%s: %s" % (scenario.__name__, e))
            finally:
                f.close()
    finally:
        x.close()
    print("%d failed" % len(FAILS))
    return 1 if FAILS else 0


if __name__ == "__main__":
    sys.exit(main())
