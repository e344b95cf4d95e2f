#!/usr/bin/env python3
"""The wait box's own time-out while 16 views stream from devsim (the resolution choice never
answered): the gallery's campanel page on the manager's real main window, five runs, the
elapsed time of each (target 8.5 +-0.1 s)."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "manager", "app", "tests"))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "mgrgallery"))
import e2e_lib as lib  # noqa: E402
import dialog_pages_test as pages  # noqa: E402


def main():
    lib.BIN = os.path.abspath(sys.argv[1])
    if not lib.private_namespace():
        print("wait box with 16 views: skipped (needs root for a private /dev/shm)")
        return 0
    x = lib.Xvfb()
    f = lib.Folder()
    sim = lib.Devsim("--video", "MJPG", "--max-viewers", "20")
    times = []
    try:
        f.node("--division", "7")
        for _ in range(5):
            rc, lines, _ = pages.gallery(f, x, "pleasewait", "--device", "127.0.0.1:%d" % sim.port, "--views", "16",
                                         timeout=120)
            ms = pages.lines_of(lines, "elapsed")
            views = [v for v in pages.lines_of(lines, "view") if v.get("state") in ("1", "3")]
            if ms:
                times.append((int(ms[-1]["elapsed_ms"]), len(views)))
    finally:
        sim.stop()
        f.close()
        x.close()
    if not times:
        print("wait box with 16 views: no run ended")
        return 1
    worst = max(abs(t - 8500) for t, _ in times)
    print("wait box with %s views streaming: %s ms (target 8500 +-100; worst off by %d ms)" %
          ("/".join(str(v) for _, v in times), " ".join(str(t) for t, _ in times), worst))
    return 0


if __name__ == "__main__":
    sys.exit(main())
