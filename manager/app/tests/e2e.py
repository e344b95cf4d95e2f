#!/usr/bin/env python3
"""QMXManager4 end to end: the real program under Xvfb (or Qt's offscreen screens) against
simulated cameras, from a NodeInfo.mni, checked by its report, a root-window grab, the files
it leaves (read by ffprobe) and the simulators' own counts.

usage: e2e.py PROGRAM_DIR SCENARIO    (exit 0 passed, 1 failed, 77 skipped)"""
import os
import re
import subprocess
import sys
import time

import e2e_lib as lib
from e2e_lib import check

RED, GREEN, BLUE = "FF0000", "00FF00", "0000FF"


def hue_is(rgb, tint):
    """The crop's strongest channel is the tint's."""
    want = {RED: 0, GREEN: 1, BLUE: 2}[tint]
    return rgb[want] > max(rgb[(want + 1) % 3], rgb[(want + 2) % 3]) + 20


def live(_):
    """Shown, recording and background channels from the configuration: logins, rates, the
    tints on screen, the idle picture, and takes ffprobe reads."""
    x = lib.Xvfb(1280, 1024)
    sims = [lib.Devsim("--tint", t, "--video", "H264") for t in (RED, GREEN, BLUE)]
    f = lib.Folder()
    try:
        f.node("--division", "2", "--drive", "D:\\",
               *sum((["--camera", "127.0.0.1:%d" % s.port] for s in sims), []),
               "--show", "0:1:0", "--record", "1:1:1", "--background", "2:1:0")
        shot = os.path.join(f.root, "root.png")
        run = lib.Run(f, ["--seconds", "10", "--at", "6.5:cells"], display=x)
        run.wait_for(r"event=action name=cells ")  # the screen grabbed where the cells were reported
        x.grab(shot)
        rep, rc, err = run.finish()
        counts = [s.stop() for s in sims]
        check(rc == 0, "exit %d: %s" % (rc, err[-400:]))
        check(rep.start.get("cameras") == "3" and rep.start.get("division") == "2", "start line: %s" % rep.start)
        for cell in (0, 1, 16):
            check(rep.of("login", cell), "no login on cell %d\n%s" % (cell, rep.text()))
        cells = {c["cell"]: c for c in rep.cells.values()}
        check(cells[0]["state"] == 1 and cells[1]["state"] == 3 and cells[16]["state"] == 2,
              "states: %s" % [cells[v]["state"] for v in (0, 1, 16)])
        for v in (0, 1):  # the screens' rates (a recorder shows nothing)
            check(cells[v]["fps"] >= 20, "cell %d fps %d" % (v, cells[v]["fps"]))
        check(cells[0]["tree"] == 2 and cells[1]["tree"] == 4 and cells[16]["tree"] == 3, "tree pictures")
        for view, tint in ((0, RED), (1, GREEN)):
            c = cells[view]
            rgb = lib.mean_colour(shot, c["x"] + 20, c["y"] + 20, c["w"] - 40, c["h"] - 40)
            check(hue_is(rgb, tint), "cell %d shows %s, not %s" % (view, rgb, tint))
        idle = cells[2]
        rgb = lib.mean_colour(shot, idle["x"] + 4, idle["y"] + 4, 30, 30)  # the idle picture's ground
        check(abs(rgb[0] - 0x20) < 12 and abs(rgb[1] - 0x30) < 12 and abs(rgb[2] - 0x48) < 12,
              "idle cell shows %s" % (rgb,))
        check(rep.shutdown.get("finalised") == "2" and rep.shutdown.get("tmp_left") == "0",
              "shutdown: %s" % rep.shutdown)
        takes = f.files(".avi")
        check(len(takes) == 2, "takes: %s" % takes)
        for take in takes:
            m = lib.FINAL_NAME.match(os.path.basename(take))
            check(m, "final name %s" % take)
            check(os.path.exists(take[:-4] + ".idx"), "no index beside %s" % take)
            probe = lib.ffprobe_frames(take)
            frames = int(probe.get("nb_read_frames", "0"))
            sim = next(i for i, s in enumerate(sims) if "-%d-" % s.port in take)
            sent = counts[sim].get("video_frames", 0)
            check(probe.get("codec_name") == "h264" and probe.get("width") == "352", "probe %s" % probe)
            # The take holds what came after its start: most of what the device sent.
            check(frames <= sent and frames >= sent * 0.7, "%s: %d frames of %d sent" % (take, frames, sent))
    finally:
        f.close()
        x.close()


SHORT_TAKE = 131072  # takes of this size or less are deleted as short ones


def grown_take(f, size=2 * SHORT_TAKE, timeout=60):
    """Waits until a take being written has grown past size (no short one)."""
    lib.wait_until(lambda: any(os.path.getsize(t) > size for t in f.files(".tmp") if os.path.exists(t)),
                   "a take of more than %d bytes" % size, timeout)


def restart(_):
    """A channel put on a screen and recorded, then the program closed by SIGTERM: no .tmp
    stays, and the next start restores the screen and its recording."""
    x = lib.Xvfb()
    sim = lib.Devsim("--tint", BLUE, "--video", "MJPG")  # big pictures: the takes grow fast
    f = lib.Folder()
    try:
        f.node("--division", "7", "--drive", "D:\\", "--camera", "127.0.0.1:%d" % sim.port)
        run = lib.Run(f, ["--at", "1:drop=0:1:3", "--at", "1.5:rec=3"], display=x)
        run.wait_for(r"cell=3 event=file_start ")
        grown_take(f)  # closed once the take is no short one
        run.signal()
        rep, rc, err = run.finish()
        check(rc == 0, "exit %d %s" % (rc, err[-4000:]))
        check(rep.of("drop", 3) and rep.of("file_start", 3), "drop and record:\n" + rep.text())
        check(rep.shutdown.get("tmp_left") == "0" and rep.shutdown.get("finalised") == "1",
              "after SIGTERM: %s" % rep.shutdown)
        check(not f.files(".tmp"), "tmp left: %s" % f.files(".tmp"))
        # The cells as restored, at the first turn of the event loop; the second take ended
        # (SIGTERM: the window's close) once it is no short one either.
        run = lib.Run(f, ["--at", "0:cells"], display=x)
        run.wait_for(r"event=action name=cells ")
        run.wait_for(r"cell=3 event=file_start ")
        grown_take(f)
        run.signal()
        rep2, rc2, err2 = run.finish()
        check(rc2 == 0, "second run exit %d %s" % (rc2, err2[-4000:]))
        c = rep2.cells[3]
        check(c["state"] == 3 and c["cam"] == 0 and c["ch"] == 1 and c["pos"] == 3, "restored: %s" % c)
        check(rep2.shutdown.get("finalised") == "1", "second run: %s" % rep2.shutdown)
        takes = f.files(".avi")
        check(len(takes) == 2, "two takes: %s" % [(t, os.path.getsize(t)) for t in takes])
        sim.stop()
    finally:
        f.close()
        x.close()


def divisions(_):
    """Every division windowed and full screen on two screen sizes, against the tables."""
    windowed = {
        2: [(30, 82, 359, 239), (390, 82, 360, 239), (30, 322, 359, 240), (390, 322, 360, 240)],
        7: [(30 + 180 * c, 82 + 120 * r, 179, 119) for r in range(4) for c in range(4)],
        4: [(x, y, w, h) for (y, h) in ((82, 159), (242, 160), (403, 159)) for (x, w) in ((30, 239), (270, 240), (511, 240))],
    }

    def full(d, W, H):
        grids = {2: [(0, 0, 2, 2), (2, 0, 4, 2), (0, 2, 2, 4), (2, 2, 4, 4)],
                 7: [(c, r, c + 1, r + 1) for r in range(4) for c in range(4)]}
        out = []
        for x0, y0, x1, y1 in grids[d]:
            l, r, t, b = x0 * W // 4, x1 * W // 4, y0 * H // 4, y1 * H // 4
            out.append((l, t, r - l - (x1 < 4), b - t - (y1 < 4)))
        return out

    for W, H in ((1280, 1024), (1920, 1080)):
        x = lib.Xvfb(W, H)
        f = lib.Folder()
        try:
            f.node("--division", "2", "--map", ",".join(str(v) for v in range(16)))
            acts = []
            t = 1.0
            for d in range(1, 8):
                acts += ["--at", "%.1f:layout=%d" % (t, d), "--at", "%.1f:cells" % (t + 0.3, )]
                t += 0.6
            acts += ["--at", "%.1f:layout=2" % t, "--at", "%.1f:full" % (t + 0.3), "--at", "%.1f:cells" % (t + 0.8),
                     "--at", "%.1f:layout=7" % (t + 1.2), "--at", "%.1f:cells" % (t + 1.6),
                     "--at", "%.1f:normal" % (t + 2.0), "--at", "%.1f:cells" % (t + 2.4)]
            rep, rc, err = lib.manager(f, ["--seconds", "%.1f" % (t + 3)] + acts, display=x)
            check(rc == 0, "exit %d %s" % (rc, err[-4000:]))
            # The cell lines come in blocks of 32, one block per "cells".
            blocks = []
            block = []
            for line in rep.lines:
                if line.startswith("cell="):
                    block.append(dict(re.findall(r"(\w+)=(-?\d+)", line)))
                    if len(block) == 32:
                        blocks.append(block)
                        block = []
            check(len(blocks) >= 11, "cell blocks %d" % len(blocks))
            origin = None
            for d in range(1, 8):
                b = blocks[d - 1]
                shown = [c for c in b[:16] if int(c["pos"]) >= 0 and int(c["w"]) > 0]
                counts = {1: 1, 2: 4, 3: 7, 4: 9, 5: 10, 6: 13, 7: 16}
                check(len(shown) == counts[d], "division %d shows %d" % (d, len(shown)))
                if d in windowed:
                    if origin is None:
                        c0 = next(c for c in b if c["pos"] == "0")
                        origin = (int(c0["x"]) - windowed[d][0][0], int(c0["y"]) - windowed[d][0][1])
                    for c in shown:
                        want = windowed[d][int(c["pos"])]
                        got = (int(c["x"]) - origin[0], int(c["y"]) - origin[1], int(c["w"]), int(c["h"]))
                        check(got == want, "windowed %d pos %s: %s, not %s" % (d, c["pos"], got, want))
            for block, d in ((blocks[7], 2), (blocks[8], 7)):
                for c in block[:16]:
                    if int(c["pos"]) < 0:
                        continue
                    got = (int(c["x"]), int(c["y"]), int(c["w"]), int(c["h"]))
                    want = full(d, W, H)[int(c["pos"])]
                    check(got == want, "full %dx%d division %d pos %s: %s, not %s" % (W, H, d, c["pos"], got, want))
            back = blocks[9]
            c0 = next(c for c in back if c["pos"] == "0")
            check((int(c0["x"]) - origin[0], int(c0["y"]) - origin[1]) == windowed[7][0][:2], "back windowed")
        finally:
            f.close()
            x.close()


def failures(_):
    """A device that goes away and comes back (overlay, reconnect), a wrong password (one
    login, no retry) and a device with no free connection."""
    x = lib.Xvfb()
    gone = lib.Devsim("--tint", RED)
    port = gone.port
    wrong = lib.Devsim("--password", "other")
    full = lib.Devsim("--max-viewers", "0")
    f = lib.Folder()
    try:
        f.node("--division", "2", "--drive", "D:\\", "--camera", "127.0.0.1:%d" % port,
               "--camera", "127.0.0.1:%d" % wrong.port, "--camera", "127.0.0.1:%d" % full.port,
               "--show", "0:1:0", "--show", "1:1:1", "--show", "2:1:2")
        run = lib.Run(f, ["--seconds", "16"], display=x)
        # Away once its picture is on the screen, back once the screen shows it lost.
        run.wait_for(r"cell=0 event=login ok=1")
        gone.kill()
        run.wait_for(r"cell=0 event=overlay ")
        restarted = [lib.Devsim("--tint", RED, port=port)]
        rep, rc, err = run.finish()
        check(rc == 0, "exit %d %s" % (rc, err[-4000:]))
        kinds = [e["kind"] for e in rep.of("overlay", 0)]
        check(kinds and kinds[0] in ("3", "4"), "overlay of the lost device: %s\n%s" % (kinds, rep.text()))
        check(any(e.get("ok") == "1" for e in rep.of("reconnect", 0)), "no reconnect:\n" + rep.text())
        check(rep.cells[0]["state"] == 1 and rep.cells[0]["reconnect"] == 0, "cell 0 at the end: %s" % rep.cells[0])
        check([e["kind"] for e in rep.of("overlay", 1)] == ["1"], "wrong password: %s" % rep.of("overlay", 1))
        check([e["kind"] for e in rep.of("overlay", 2)] == ["5"], "too many viewers: %s" % rep.of("overlay", 2))
        check(rep.cells[1]["reconnect"] == 1 and rep.cells[2]["reconnect"] == 5, "reasons stay")
        w = wrong.stop()
        check(w.get("refused") == 1 and w.get("logins", 0) == 0, "one refused login: %s" % w)
        full.stop()
        for s in restarted:
            s.stop()
    finally:
        f.close()
        x.close()


def monitors(_):
    """Two monitors: the probe's values, the second instance on its own files with its own
    keeper, a third start silent."""
    import json
    f = lib.Folder()
    conf = os.path.join(f.root, "screens.json")
    with open(conf, "w") as out:
        json.dump({"screens": [
            {"name": "a", "x": 0, "y": 0, "width": 1024, "height": 768, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1},
            {"name": "b", "x": 1024, "y": 0, "width": 1280, "height": 1024, "logicalDpi": 96, "logicalBaseDpi": 96,
             "dpr": 1}]}, out)
    platform = "offscreen:configfile=" + conf
    try:
        # Each next start once the one before has its window.
        first = lib.Run(f, ["--seconds", "9"], platform=platform)
        first.wait_for(r"^start ")
        second = lib.Run(f, ["--seconds", "6"], platform=platform)
        second.wait_for(r"^start ")
        rep3, rc3, _ = lib.manager(f, ["--seconds", "2"], platform=platform)  # while both run
        rep1, rc1, _ = first.finish()
        rep2, rc2, _ = second.finish()
        ini = open(os.path.join(f.prog, "QMXManager.ini")).read()
        check(re.search(r"\[MONITOR1\]\s*HANDLE=2", ini) and re.search(r"\[MONITOR2\]\s*HANDLE=1", ini), ini)
        check(rep1.start.get("instance") == "1" and rep1.start.get("monitor") == "2", "first: %s" % rep1.start)
        check(rep2.start.get("instance") == "2" and rep2.start.get("monitor") == "1", "second: %s" % rep2.start)
        check(rc3 == 0 and not rep3.start and not rep3.lines, "third start: %s" % rep3.lines)
        keeper = rep2.of("keeper")
        check(keeper and keeper[0]["what"] == "start" and keeper[0].get("args") == "--instance=2",
              "the second instance's keeper: %s" % keeper)
        check(not rep1.of("keeper")[0].get("args"), "the first instance's keeper has no arguments")
        check(os.path.exists(os.path.join(f.prog, "NodeInfo2.mni")), "the second instance saved NodeInfo2.mni")
        check(rc1 == 0 and rc2 == 0, "exits %d %d" % (rc1, rc2))
    finally:
        f.close()


def wall(_):
    """A recording view dragged off the wall onto the device tree: its take gets its final name,
    the view is free, its channel not shown; a channel of the tree dropped on a screen again."""
    x = lib.Xvfb()
    sim = lib.Devsim("--tint", GREEN, "--video", "MJPG")
    f = lib.Folder()
    try:
        f.node("--division", "2", "--drive", "D:\\", "--camera", "127.0.0.1:%d" % sim.port, "--record", "0:1:1")
        rep, rc, err = lib.manager(f, ["--seconds", "7", "--at", "4:totree=1", "--at", "5:drop=0:1:2"], display=x)
        check(rc == 0, "exit %d %s" % (rc, err[-4000:]))
        check([e["ok"] for e in rep.of("action") if e["name"] == "totree"] == ["1"], "the drag:\n" + rep.text())
        check(rep.cells[1]["state"] == 0 and rep.cells[1]["cam"] == -1, "view 1 after: %s" % rep.cells[1])
        check(rep.cells[2]["state"] == 1 and rep.cells[2]["tree"] == 2, "the channel on view 2: %s" % rep.cells[2])
        takes = f.files(".avi")
        check(len(takes) == 1 and lib.FINAL_NAME.match(os.path.basename(takes[0])), "the take: %s" % takes)
        check(not f.files(".tmp"), "tmp left")
        sim.stop()
    finally:
        f.close()
        x.close()


def mount_tmpfs(path, size):
    os.makedirs(path, exist_ok=True)
    subprocess.run(["mount", "-t", "tmpfs", "-o", "size=" + size, "zptmgr", path], check=True)


def diskfull(_):
    """A tmpfs drive fills up under two takes: every take stops once, one notice."""
    x = lib.Xvfb()
    sims = [lib.Devsim("--tint", t, "--video", "MJPG") for t in (RED, GREEN)]
    f = lib.Folder({"E": None})
    try:
        small = os.path.join(f.root, "small")
        mount_tmpfs(small, "2m")
        f.write_drives({"D": small})
        f.node("--division", "2", "--drive", "D:\\", *sum((["--camera", "127.0.0.1:%d" % s.port] for s in sims), []),
               "--record", "0:1:0", "--record", "1:1:1")
        rep, rc, err = lib.manager(f, ["--seconds", "10"], display=x)
        check(rc == 0, "exit %d %s" % (rc, err[-4000:]))
        check(rep.of("disk_full"), "no disk full:\n" + rep.text())
        notices = [e for e in rep.of("box") if "Disk Storage is full" in e.get("text", "")]
        check(len(notices) == 1, "notices: %s" % notices)
        for v in (0, 1):
            check(rep.cells[v]["state"] == 1, "cell %d still records: %s" % (v, rep.cells[v]))
        check(rep.shutdown.get("finalised") == "0", "nothing left to finalise: %s" % rep.shutdown)
        for s in sims:
            s.stop()
    finally:
        subprocess.run(["umount", "-l", os.path.join(f.root, "small")])
        f.close()
        x.close()


def unmount(_):
    """The drive of one take goes away: that take ends, the other goes on, the keeper starts
    again."""
    x = lib.Xvfb()
    sims = [lib.Devsim("--tint", t) for t in (RED, GREEN)]
    f = lib.Folder({"E": None})
    try:
        big = os.path.join(f.root, "big")
        mount_tmpfs(big, "64m")
        f.write_drives({"D": big})
        # Camera 0 writes to D: (the tmpfs), camera 1 to E: (a plain folder).
        f.node("--division", "2", "--drive", "E:\\", *sum((["--camera", "127.0.0.1:%d" % s.port] for s in sims), []),
               "--record", "0:1:0", "--record", "1:1:1", "--drive-of", "0:D:\\")
        run = lib.Run(f, ["--seconds", "8"], display=x)
        for v in (0, 1):  # the drive goes while both record
            run.wait_for(r"cell=%d event=file_start " % v)
        subprocess.run(["umount", "-l", big])
        rep, rc, err = run.finish()
        check(rc == 0, "exit %d %s" % (rc, err[-4000:]))
        check(rep.of("device_change"), "no drive change:\n" + rep.text())
        check(rep.cells[0]["state"] == 1 and rep.cells[1]["state"] == 3, "states %d %d" % (
            rep.cells[0]["state"], rep.cells[1]["state"]))
        pids = [e["pid"] for e in rep.of("keeper") if e["what"] == "start"]
        check(len(pids) >= 2 and pids[0] != pids[-1], "keeper starts: %s" % pids)
        for s in sims:
            s.stop()
    finally:
        f.close()
        x.close()


def folder(_):
    """The save folder renamed on two drives, rolled back when one cannot take it, refused
    for ".." and while a take runs."""
    x = lib.Xvfb()
    sim = lib.Devsim("--tint", BLUE, "--video", "MJPG")  # big pictures: the take is no short one
    f = lib.Folder({"D": None, "E": None})
    try:
        for d in ("D", "E"):
            os.makedirs(os.path.join(f.drives[d], "save", "2012"))
        os.makedirs(os.path.join(f.drives["E"], "Other"))
        open(os.path.join(f.drives["E"], "Other", "keep.avi"), "w").write("x")
        f.node("--division", "2", "--drive", "D:\\", "--camera", "127.0.0.1:%d" % sim.port, "--show", "0:1:0")
        rep, rc, err = lib.manager(f, ["--seconds", "6", "--at", "1:folder=QMXSave", "--at", "1.5:folder=Other",
                                       "--at", "2:folder=..", "--at", "2.5:rec=0", "--at", "4:folder=Later"],
                                   display=x)
        check(rc == 0, "exit %d %s" % (rc, err[-4000:]))
        results = [(e["name"], e["ok"]) for e in rep.of("folder")]
        check(results == [('"QMXSave"', "1"), ('"Other"', "0"), ('".."', "0"), ('"Later"', "0")], "%s" % results)
        for d in ("D", "E"):
            check(os.path.isdir(os.path.join(f.drives[d], "QMXSave", "2012")), "%s: moved and kept" % d)
            check(not os.path.exists(os.path.join(f.drives[d], "save")), "%s: old name gone" % d)
        check(not os.path.exists(os.path.join(f.drives["D"], "Other")), "D: moved back")
        ini = open(os.path.join(f.prog, "QMXManager.ini")).read()
        check(re.search(r"SAVE_FOLDER=QMXSave", ini), ini)
        check(f.files(".avi", os.path.join(f.drives["D"], "QMXSave")), "the take went into the new folder")
        sim.stop()
    finally:
        f.close()
        x.close()


SCENARIOS = {"live": live, "restart": restart, "divisions": divisions, "failures": failures, "monitors": monitors,
             "diskfull": diskfull, "unmount": unmount, "folder": folder, "wall": wall}


if __name__ == "__main__":
    sys.exit(lib.run_scenario(SCENARIOS, sys.argv[1], sys.argv[2]))
