#!/usr/bin/env python3
"""Start-up benchmark: time from process start to the sample lesson's set-selection state,
as drillbook-host's driver reports it (the "ok" of "video end" after "startup"), against a bare
Qt program that opens an MDI window with one sub-window ("ready"). Medians of several runs,
alternating the two programs, offscreen. Prints one line with the ratio against the goal."""
import os
import statistics
import subprocess
import sys
import time

GOAL = 1.2


def time_until(command, stdin_text, done, marks=None):
    """Seconds from starting `command` until done(line, oks) holds for a line of its output;
    the time of each "ok" goes to `marks`."""
    start = time.perf_counter()
    process = subprocess.Popen(command, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                               stderr=subprocess.DEVNULL, text=True)
    if stdin_text is not None:
        process.stdin.write(stdin_text)
        process.stdin.flush()
    elapsed = None
    oks = 0
    for line in process.stdout:
        if line.strip() == "ok":
            oks += 1
            if marks is not None:
                marks.append(time.perf_counter() - start)
        if done(line.strip(), oks):
            elapsed = time.perf_counter() - start
            break
    process.stdin.close()
    process.stdout.read()
    process.wait()
    if elapsed is None:
        sys.exit(f"startup benchmark: {command[0]} never reached its state")
    return elapsed


def main():
    host, bare, lesson = sys.argv[1:4]
    runs = int(sys.argv[4]) if len(sys.argv) > 4 else 11
    os.environ.setdefault("QT_QPA_PLATFORM", "offscreen")
    tool, started, reference = [], [], []
    for _ in range(runs):
        marks = []
        tool.append(time_until([host, "--driver", lesson], "startup\nvideo end\n",
                               lambda line, oks: oks == 2, marks))
        started.append(marks[0])
        reference.append(time_until([bare], None, lambda line, oks: line == "ready"))
    t, s, r = (statistics.median(x) for x in (tool, started, reference))
    print(f"Start-up (median of {runs}): sample lesson to set selection {t * 1000:.0f} ms "
          f"(of which to the end of startup {s * 1000:.0f} ms) / bare MDI window {r * 1000:.0f} ms "
          f"= {t / r:.2f}x (goal <= {GOAL}x)")


if __name__ == "__main__":
    main()
