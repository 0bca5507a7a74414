#!/usr/bin/env python3
"""Benchmarks of the host running the sample lesson, offscreen, through its driver.

Start-up: from process start to the sample lesson's set-selection state (the "ok" of
"video end" after "startup") against a bare Qt program that opens an MDI window with one
sub-window ("ready"); medians of several runs, alternating the two programs.

Interaction: from writing "press background btnCheckBox1" (a check-box press) to the "ok" of
the "wait 0" after it, which has run the event loop once, so the verdict has been painted;
median over the questions of a set. Without a sound server the feedback sound plays nothing.

usage: host_benchmarks.py HOST BARE_MDI_WINDOW LESSON [RUNS]
Prints one line a benchmark with its ratio against the goal."""
import os
import statistics
import subprocess
import sys
import time

STARTUP_GOAL = 1.2
INTERACTION_GOAL_MS = 16.0


class Driver:
    """drillbook-host --driver, one command at a time."""

    def __init__(self, host, lesson):
        self.start = time.perf_counter()
        self.process = subprocess.Popen([host, "--driver", lesson], stdin=subprocess.PIPE,
                                        stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                                        text=True, bufsize=1)

    def run(self, command):
        """Seconds from sending the command to its "ok"."""
        sent = time.perf_counter()
        self.process.stdin.write(command + "\n")
        self.process.stdin.flush()
        for line in self.process.stdout:
            if line.startswith("error"):
                sys.exit(f"host benchmark: {command}: {line.strip()}")
            if line.strip() == "ok":
                return time.perf_counter() - sent
        sys.exit(f"host benchmark: the host ended during {command}")

    def since_start(self):
        return time.perf_counter() - self.start

    def close(self):
        self.process.stdin.close()
        self.process.wait()


def bare_window(program):
    """Seconds from process start to its "ready"."""
    start = time.perf_counter()
    process = subprocess.Popen([program], stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                               text=True)
    ready = process.stdout.readline().strip() == "ready"
    elapsed = time.perf_counter() - start
    process.wait()
    if not ready:
        sys.exit("host benchmark: the bare MDI window did not say ready")
    return elapsed


def startup(host, bare, lesson, runs):
    tool, started, reference = [], [], []
    for _ in range(runs):
        driver = Driver(host, lesson)
        driver.run("startup")
        started.append(driver.since_start())
        driver.run("video end")
        tool.append(driver.since_start())
        driver.close()
        reference.append(bare_window(bare))
    t, s, r = (statistics.median(x) for x in (tool, started, reference))
    print(f"Start-up (median of {runs}): sample lesson to set selection {t * 1000:.0f} ms "
          f"(of which to the end of startup {s * 1000:.0f} ms) / bare MDI window {r * 1000:.0f} ms "
          f"= {t / r:.2f}x (goal <= {STARTUP_GOAL}x)")


def interaction(host, lesson, questions):
    driver = Driver(host, lesson)
    for command in ("startup", "video end", "wait 100", "press background btnSet1"):
        driver.run(command)
    times = []
    for _ in range(questions):
        pressed = driver.run("press background btnCheckBox1")
        painted = driver.run("wait 0")
        times.append(pressed + painted)
        # The answer's feedback ends with the answer timer; then the next question.
        driver.run("wait 900")
        driver.run("press background btnNext")
    driver.close()
    m = statistics.median(times) * 1000
    print(f"Interaction (median of {questions} check-box presses): press to verdict painted "
          f"{m:.1f} ms = {m / INTERACTION_GOAL_MS:.2f}x the goal of {INTERACTION_GOAL_MS:.0f} ms")


def main():
    host, bare, lesson = sys.argv[1:4]
    runs = int(sys.argv[4]) if len(sys.argv) > 4 else 11
    os.environ.setdefault("QT_QPA_PLATFORM", "offscreen")
    startup(host, bare, lesson, runs)
    interaction(host, lesson, 3)


if __name__ == "__main__":
    main()
