#!/usr/bin/env python3
"""Benchmarks of the host running the sample lesson, offscreen, through its driver.

Start-up: from process start to the sample lesson's set-selection state (the "ok" of
"video end" after "startup") against a bare Qt program that opens an MDI window with one
sub-window ("ready"); medians of several runs, alternating the two programs.

Speech: from the end of a spoken answer to its verdict on screen, with the real recogniser
hearing a synthesised answer (espeak-ng, trailing silence cut, then 1.5 s of silence) through
the driver's "say": the time from the end of the speech in the sound (taken to start when
"say" is answered) to the "play" of the answer's sound, which follows the verdict; median of
several answers.

Interaction: from writing "press background btnCheckBox1" (a check-box press) to the "ok" of
the "wait 0" after it, which has run the event loop once, so the verdict has been painted;
median over the questions of a set. Without a sound server the feedback sound plays nothing.

usage: host_benchmarks.py HOST BARE_MDI_WINDOW LESSON [RUNS]
Prints one line a benchmark with its ratio against the goal."""
import os
import statistics
import subprocess
import sys
import tempfile
import time

STARTUP_GOAL = 1.2
INTERACTION_GOAL_MS = 16.0
SPEECH_GOAL_S = 0.3
# The right answer of the sample lesson's first question.
SPOKEN_ANSWER = "at the ticket office"


class Driver:
    """drillbook-host --driver, one command at a time."""

    def __init__(self, host, lesson, options=()):
        self.start = time.perf_counter()
        self.process = subprocess.Popen([host, "--driver", *options, lesson], stdin=subprocess.PIPE,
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

    def until_line(self, command, prefix):
        """Seconds from sending the command to the first line that starts with `prefix`."""
        sent = time.perf_counter()
        self.process.stdin.write(command + "\n")
        self.process.stdin.flush()
        for line in self.process.stdout:
            if line.startswith(prefix):
                return time.perf_counter() - sent
        sys.exit(f"host benchmark: no {prefix} after {command}")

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


def spoken_answer(folder):
    """A synthesised answer with 1.5 s of silence after it, and the second its speech ends."""
    raw, speech, said = (os.path.join(folder, name) for name in ("raw.wav", "speech.wav", "said.wav"))
    subprocess.run(["espeak-ng", "-v", "en-us", "-s", "150", "-w", raw, SPOKEN_ANSWER], check=True)
    subprocess.run(["sox", raw, "-r", "16000", "-c", "1", "-b", "16", speech, "reverse", "silence",
                    "1", "0.02", "0.5%", "reverse"], check=True)
    subprocess.run(["sox", speech, said, "pad", "0", "1.5"], check=True)
    end = float(subprocess.run(["soxi", "-D", speech], capture_output=True, text=True,
                               check=True).stdout)
    return said, end


def speech(host, lesson, answers):
    with tempfile.TemporaryDirectory() as folder:
        said, speech_end = spoken_answer(folder)
        times = []
        for _ in range(answers):
            driver = Driver(host, lesson, ["--recognizer", "pocketsphinx"])
            for command in ("startup", "video end", "wait 100", "press background btnSet1",
                            "mic on"):
                driver.run(command)
            driver.run("say " + said)
            times.append(driver.until_line("wait 5000", "play") - speech_end)
            driver.close()
    m = statistics.median(times)
    print(f"Speech latency (median of {answers} spoken answers): end of speech to verdict {m:.3f} s = "
          f"{m / SPEECH_GOAL_S:.2f}x the goal of {SPEECH_GOAL_S} s")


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
    speech(host, lesson, 3)


if __name__ == "__main__":
    main()
