#!/usr/bin/env python3
"""Runs one command in an X session of its own: a virtual screen (Xvfb),
optionally a window manager (openbox) and a session D-Bus with the
accessibility bus, and HOME and the XDG folders in a temporary folder.

    x11_session.py [--screen WxHxD] [--wm] [--bus] -- COMMAND...

Exits with the command's exit code, or with 77 (a skip for CTest) with a
message when a piece of the session is missing or will not start here.
Everything it starts is ended before it returns.
"""
import argparse
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

SKIP = 77


def skip(message):
    print(f"SKIPPED: {message}", flush=True)
    sys.exit(SKIP)


def wait_for(condition, attempts=100, pause=0.05):
    """Polls a condition a bounded number of times; True once it holds."""
    for _ in range(attempts):
        if condition():
            return True
        time.sleep(pause)
    return False


def start_xvfb(screen, started):
    if not shutil.which("Xvfb"):
        skip("Xvfb is not installed (scripts/install-deps.sh installs it)")
    read_end, write_end = os.pipe()
    xvfb = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write_end), "-screen", "0", screen, "-nolisten", "tcp",
         "-noreset"],
        pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
        start_new_session=True)
    started.append(xvfb)
    os.close(write_end)
    number = b""
    with os.fdopen(read_end, "rb") as pipe:
        while not number.endswith(b"\n"):
            chunk = pipe.read(1)
            if not chunk:
                break
            number += chunk
    if not number.strip().isdigit():
        skip("Xvfb did not start")
    return ":" + number.strip().decode()


def start_bus(env, started):
    if not shutil.which("dbus-daemon"):
        skip("dbus-daemon is not installed")
    if not os.path.exists("/usr/libexec/at-spi-bus-launcher"):
        skip("at-spi2-core is not installed")
    bus = subprocess.Popen(
        ["dbus-daemon", "--session", "--nofork", "--print-address=1"],
        stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, env=env, start_new_session=True)
    started.append(bus)
    address = bus.stdout.readline().decode().strip()
    if not address:
        skip("the session D-Bus did not start")
    env["DBUS_SESSION_BUS_ADDRESS"] = address
    # Qt's bridge talks to the accessibility bus whether or not a screen
    # reader has asked for it.
    env["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1"
    env["NO_AT_BRIDGE"] = "0"
    # Asking for its address starts the accessibility bus, as a screen
    # reader's session does: Qt's bridge turns active only once it runs,
    # so a program that is not read over the bus still sends its events.
    if shutil.which("dbus-send"):
        try:
            subprocess.run(["dbus-send", "--session", "--dest=org.a11y.Bus", "--print-reply",
                            "/org/a11y/bus", "org.a11y.Bus.GetAddress"],
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, env=env,
                           timeout=10, check=False)
        except subprocess.TimeoutExpired:
            print("note: the accessibility bus did not answer", flush=True)


def start_wm(env, home, started):
    if not shutil.which("openbox"):
        skip("openbox is not installed (scripts/install-deps.sh installs it)")
    ready = os.path.join(home, "wm-ready")
    wm = subprocess.Popen(
        ["openbox", "--sm-disable", "--startup", f"touch {ready}"],
        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, env=env, start_new_session=True)
    started.append(wm)
    if not wait_for(lambda: os.path.exists(ready), attempts=200):
        skip("openbox did not start")


def become_subreaper():
    """Orphans of the session (the accessibility bus a bus starts, say) are
    handed to this process, which reaps them at the end."""
    try:
        import ctypes

        ctypes.CDLL(None, use_errno=True).prctl(36, 1, 0, 0, 0)  # PR_SET_CHILD_SUBREAPER
    except (OSError, AttributeError):
        pass


def reap_orphans():
    for _ in range(100):
        try:
            pid, _ = os.waitpid(-1, os.WNOHANG)
        except ChildProcessError:
            return
        if pid == 0:
            time.sleep(0.05)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--screen", default="1280x1024x24")
    parser.add_argument("--wm", action="store_true")
    parser.add_argument("--bus", action="store_true")
    parser.add_argument("command", nargs="+")
    args = parser.parse_args()

    become_subreaper()
    started = []
    with tempfile.TemporaryDirectory(prefix="parivo-x11-") as home:
        env = dict(os.environ)
        for name in ("WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "DBUS_SESSION_BUS_ADDRESS"):
            env.pop(name, None)
        env.update(HOME=home, XDG_CONFIG_HOME=os.path.join(home, "config"),
                   XDG_STATE_HOME=os.path.join(home, "state"),
                   XDG_RUNTIME_DIR=os.path.join(home, "runtime"), QT_QPA_PLATFORM="xcb")
        os.makedirs(env["XDG_RUNTIME_DIR"], mode=0o700)
        try:
            env["DISPLAY"] = start_xvfb(args.screen, started)
            if args.bus:
                start_bus(env, started)
            if args.wm:
                start_wm(env, home, started)
            sys.stdout.flush()
            return subprocess.call(args.command, env=env)
        finally:
            # Each piece runs in a process group of its own, with what it
            # started: the bus, for one, starts the accessibility bus.
            for process in reversed(started):
                try:
                    os.killpg(process.pid, signal.SIGTERM)
                except ProcessLookupError:
                    pass
            for process in reversed(started):
                try:
                    process.wait(timeout=5)
                except subprocess.TimeoutExpired:
                    os.killpg(process.pid, signal.SIGKILL)
                    process.wait()
            reap_orphans()


if __name__ == "__main__":
    sys.exit(main())
