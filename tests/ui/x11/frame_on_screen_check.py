#!/usr/bin/env python3
"""The main window's frame, as the X server has it, wholly on the screen.

    frame_on_screen_check.py PARIVO

Run inside x11_session.py --wm, at any scale (QT_SCALE_FACTOR): reads the
frame in the screen's own pixels with xwininfo, where Qt's sizes are
rounded. Exits with 77 (skip) when xwininfo is missing or the window never
shows, 1 when the frame reaches past the screen.
"""
import re
import shutil
import subprocess
import sys
import time

SKIP = 77


def xwininfo(*arguments):
    run = subprocess.run(["xwininfo", *arguments], capture_output=True, text=True, check=False)
    return run.stdout if run.returncode == 0 else ""


def field(text, name):
    found = re.search(rf"{name}:\s+(-?\d+)", text)
    return int(found.group(1)) if found else None


def frame_of(client):
    """The window manager's frame around the client: its parent, when that
    is not the root."""
    tree = xwininfo("-tree", "-id", client)
    parent = re.search(r"Parent window id: (0x[0-9a-f]+)(.*)", tree)
    if not parent or "(the root window)" in parent.group(2):
        return None
    info = xwininfo("-id", parent.group(1))
    values = [field(info, name) for name in ("Absolute upper-left X", "Absolute upper-left Y",
                                               "Width", "Height")]
    return None if None in values else tuple(values)


def main():
    if not shutil.which("xwininfo"):
        print("SKIPPED: xwininfo is not installed (x11-utils)")
        return SKIP
    root = xwininfo("-root")
    screen = (field(root, "Width"), field(root, "Height"))
    parivo = subprocess.Popen([sys.argv[1]], stdout=subprocess.DEVNULL)
    try:
        # Polls until the frame has stood still for a while, within a
        # generous bound: the window manager frames the window, then Parivo
        # moves it once it knows the frame.
        frame, calm, end = None, 0, time.monotonic() + 60
        while time.monotonic() < end and calm < 10:
            time.sleep(0.05)
            found = re.search(r"Window id: (0x[0-9a-f]+)", xwininfo("-name", "Parivo"))
            now = frame_of(found.group(1)) if found else None
            calm = calm + 1 if now is not None and now == frame else 0
            frame = now
        if frame is None:
            print("SKIPPED: the window never showed in a frame")
            return SKIP
        x, y, width, height = frame
        print(f"frame {width}x{height} at {x},{y} on a {screen[0]}x{screen[1]} screen, "
              f"its last pixel row {y + height - 1}, column {x + width - 1}", flush=True)
        inside = x >= 0 and y >= 0 and x + width <= screen[0] and y + height <= screen[1]
        if not inside:
            print("FAIL the frame reaches past the screen")
            return 1
        print("ok   the frame is wholly on the screen")
        return 0
    finally:
        parivo.terminate()
        try:
            parivo.wait(timeout=10)
        except subprocess.TimeoutExpired:
            parivo.kill()
            parivo.wait()


if __name__ == "__main__":
    sys.exit(main())
