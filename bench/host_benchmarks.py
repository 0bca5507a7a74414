#!/usr/bin/env python3
"""Benchmarks of the host running the sample lesson, offscreen, through its driver, with the
real recogniser (--recognizer pocketsphinx) wherever the host starts.

Start-up, in paired runs (the host, then its reference, alternately), medians, with how the
host's time splits (to its first answer, once the tool is configured; to the end of "startup";
to the painted set selection):
- to the painted set selection of the sample lesson (the "ok" of "wait 0" after "startup" and
  "video end") against a bare Qt program that plays the lesson's intro video in a QVideoWidget
  in an MDI sub-window to its first frame ("ready");
- the same lesson without its intro video (the "ok" of "wait 0" after "startup") against a bare
  Qt program that opens an MDI window with one sub-window ("ready");
- the peak resident memory (ru_maxrss) of the host with the intro against the bare video
  program's.

Microphone: from switching the microphone on ("mic on", after "startup" and "press background
btnSet1", the lesson without its intro) to listening (the "ok" of "mic on"; "expect
speech.status 3" then checks that it listens): at once after start-up, while the recogniser may
still be loading, and after a second's wait, when it has loaded; medians.

Speech: from the end of a spoken answer to its verdict on screen, with the real recogniser
hearing a synthesised answer (espeak-ng, trailing silence cut, then 1.5 s of silence) through
the driver's "say": the time from the end of the speech in the sound (taken to start when
"say" is answered) to the "play" of the answer's sound, which follows the verdict; median of
several answers.

Interaction: from writing "press background btnCheckBox1" (a check-box press) to the "ok" of
the "wait 0" after it, which has run the event loop once, so the verdict has been painted;
median over the questions of a set. Without a sound server the feedback sound plays nothing.

usage: host_benchmarks.py HOST BARE_MDI_WINDOW BARE_VIDEO_WINDOW LESSON [RUNS]
Prints one line a benchmark with its ratio against the goal."""
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

STARTUP_GOAL = 1.2
NO_INTRO_STARTUP_GOAL = 1.5
MEMORY_GOAL = 1.3
REAL_RECOGNIZER = ["--recognizer", "pocketsphinx"]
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
        """Ends the host; its peak resident memory in bytes."""
        self.process.stdin.close()
        return reaped_peak_memory(self.process)


def reaped_peak_memory(process):
    """Waits for the process to end; its peak resident memory in bytes."""
    _, status, usage = os.wait4(process.pid, 0)
    process.returncode = os.waitstatus_to_exitcode(status)
    return usage.ru_maxrss * 1024


def bare_program(command):
    """Seconds from process start to its "ready", and its peak resident memory in bytes."""
    start = time.perf_counter()
    process = subprocess.Popen(command, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                               text=True)
    ready = process.stdout.readline().strip() == "ready"
    elapsed = time.perf_counter() - start
    memory = reaped_peak_memory(process)
    if not ready:
        sys.exit(f"host benchmark: {command[0]} did not say ready")
    return elapsed, memory


def host_startup(host, lesson, commands):
    """Seconds from process start to the "ok" of each command (the last is the whole start-up),
    and the peak memory."""
    driver = Driver(host, lesson, REAL_RECOGNIZER)
    marks = []
    for command in commands:
        driver.run(command)
        marks.append(driver.since_start())
    return marks, driver.close()


def lesson_without_intro(lesson, folder):
    """A copy of the lesson with no intro video set, so the set selection comes at once."""
    copy = os.path.join(folder, "lesson")
    shutil.copytree(lesson, copy)
    settings = os.path.join(copy, "settings.ini")
    with open(settings, encoding="utf-8") as text:
        lines = [line for line in text if line.partition("=")[0].strip().lower() != "movintro.file"]
    with open(settings, "w", encoding="utf-8") as text:
        text.writelines(lines)
    return copy


def intro_video(lesson):
    with open(os.path.join(lesson, "settings.ini"), encoding="utf-8") as settings:
        for line in settings:
            key, _, value = line.partition("=")
            if key.strip().lower() == "movintro.file":
                return os.path.join(lesson, "anim", value.strip())
    sys.exit("host benchmark: the lesson has no intro video")


def startup(host, bare_mdi, bare_video, lesson, runs):
    mib = 1024 * 1024
    video = intro_video(lesson)
    with tempfile.TemporaryDirectory() as folder:
        plain = lesson_without_intro(lesson, folder)
        figures = {name: [] for name in ("tool", "video", "toolMemory", "videoMemory", "plain",
                                         "mdi", "toolReady", "toolStartup", "plainReady",
                                         "plainStartup")}
        for _ in range(runs):
            # The first "wait 0" is answered once the host has configured the tool
            # (IToolTalk_Init); "startup" ends after the screen's Start.
            marks, m = host_startup(host, lesson, ("wait 0", "startup", "video end", "wait 0"))
            figures["toolReady"].append(marks[0])
            figures["toolStartup"].append(marks[1])
            figures["tool"].append(marks[-1])
            figures["toolMemory"].append(m)
            t, m = bare_program([bare_video, video])
            figures["video"].append(t)
            figures["videoMemory"].append(m)
            marks, _ = host_startup(host, plain, ("wait 0", "startup", "wait 0"))
            figures["plainReady"].append(marks[0])
            figures["plainStartup"].append(marks[1])
            figures["plain"].append(marks[-1])
            figures["mdi"].append(bare_program([bare_mdi])[0])
    f = {name: statistics.median(values) for name, values in figures.items()}
    for case, name in (("tool", "sample lesson"), ("plain", "without intro")):
        print(f"Start-up split (medians of {runs}), {name}: configured (the host's first answer) "
              f"at {f[case + 'Ready'] * 1000:.0f} ms, started (\"startup\" answered) at "
              f"{f[case + 'Startup'] * 1000:.0f} ms, painted set selection at "
              f"{f[case] * 1000:.0f} ms")
    print(f"Start-up (median of {runs}, real recogniser): sample lesson to painted set selection "
          f"{f['tool'] * 1000:.0f} ms / bare video window to first frame {f['video'] * 1000:.0f} ms "
          f"= {f['tool'] / f['video']:.2f}x (goal <= {STARTUP_GOAL}x)")
    print(f"Start-up without intro (median of {runs}, real recogniser): to painted set selection "
          f"{f['plain'] * 1000:.0f} ms / bare MDI window {f['mdi'] * 1000:.0f} ms "
          f"= {f['plain'] / f['mdi']:.2f}x (goal <= {NO_INTRO_STARTUP_GOAL}x)")
    print(f"Peak memory (median of {runs}, real recogniser): sample lesson "
          f"{f['toolMemory'] / mib:.1f} MiB / bare video window {f['videoMemory'] / mib:.1f} MiB "
          f"= {f['toolMemory'] / f['videoMemory']:.2f}x (goal <= {MEMORY_GOAL}x)")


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


def microphone(host, lesson, runs):
    with tempfile.TemporaryDirectory() as folder:
        said, _ = spoken_answer(folder)
        plain = lesson_without_intro(lesson, folder)
        early, loaded = [], []
        for _ in range(runs):
            for times, settle in ((early, ()), (loaded, ("wait 1000",))):
                driver = Driver(host, plain, REAL_RECOGNIZER)
                for command in ("say " + said, "startup", *settle, "press background btnSet1"):
                    driver.run(command)
                times.append(driver.run("mic on"))
                driver.run("expect speech.status 3")
                driver.close()
    e, l = (statistics.median(x) * 1000 for x in (early, loaded))
    print(f"Microphone (median of {runs}, real recogniser): switched on at once after start-up, "
          f"listening after {e:.1f} ms; after the recogniser has loaded, {l:.1f} ms")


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
    host, bare_mdi, bare_video, lesson = sys.argv[1:5]
    runs = int(sys.argv[5]) if len(sys.argv) > 5 else 11
    os.environ.setdefault("QT_QPA_PLATFORM", "offscreen")
    startup(host, bare_mdi, bare_video, lesson, runs)
    microphone(host, lesson, max(1, runs // 2))
    interaction(host, lesson, 3)
    speech(host, lesson, 3)


if __name__ == "__main__":
    main()
