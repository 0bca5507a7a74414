#!/usr/bin/python3
"""A screen reader asking a program about its window, from a process of its own over the AT-SPI
bus: ask_window_size.py PID finds the program's first window and prints "ready"; then, for
each line it reads, it asks the program where that window is and prints the window's width
and height ("640 480") as the program answers, until its input ends. Each question is a call
to the program (extents are never cached), so the answer comes only when the program's
user-interface thread gives it."""
import sys
import time

import pyatspi


def window_of(pid):
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.get_process_id() == pid and app.childCount > 0:
            return app.getChildAtIndex(0)
    return None


def main():
    pid = int(sys.argv[1])
    window = None
    deadline = time.monotonic() + 30
    while window is None and time.monotonic() < deadline:
        window = window_of(pid)
        if window is None:
            time.sleep(0.1)
    if window is None:
        return 1
    print("ready", flush=True)
    for _ in sys.stdin:
        extents = window.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        print("%d %d" % (extents.width, extents.height), flush=True)
    return 0


sys.exit(main())
