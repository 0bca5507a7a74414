#!/usr/bin/env python3
"""Benchmarks of the host running the sample lesson through its driver, with the real
recogniser (--recognizer pocketsphinx) wherever the host starts.

Start-up and interaction are timed to what a person sees: every program runs on a private X
server (Xvfb) beside a private PulseAudio sound server, as a learner's desktop has one, and
bench_screen_watch polls the screen's pixels and says when what is timed is on it. Start-up
in paired runs (the host, then its reference, alternately), medians:
- the sample lesson ("startup") to its intro video's first frame on the screen, against a bare
  Qt program that plays the same video in a QVideoWidget of the video's size in an MDI
  sub-window (bench_bare_video_window), to the same frame on the screen;
- the sample lesson with its intro skipped ("startup", then "video end") to the painted set
  selection (its photo and first set button on the screen), against a bare Qt program whose
  MDI sub-window shows the lesson's window picture with the same photo and set buttons at the
  same places (bench_bare_mdi_window), to the same pixels;
- the same for a copy of the lesson without its intro video ("startup" only);
- the peak resident memory (ru_maxrss) of the host and of the bare video program, each ended
  once the intro's first frame is on the screen.
How the host's time splits is printed too: to its first answer (the tool configured), to the
end of "startup", to the pixels.

Microphone: from switching the microphone on ("mic on", after "startup" and "press background
btnSet1", the lesson without its intro) to listening (the "ok" of "mic on"; "expect
speech.status 3" then checks that it listens): at once after start-up, while the recogniser may
still be loading, and after a second's wait, when it has loaded; medians. Offscreen.

Speech: from the end of a spoken answer to its verdict, with the real recogniser hearing a
synthesised answer (espeak-ng, trailing silence cut, then 1.5 s of silence) through the
driver's "say": the time from the end of the speech in the sound (taken to start when "say" is
answered) to the "play" of the answer's sound, which follows the verdict; median of several
answers. Offscreen.

Interaction: from writing "press background btnCheckBox1" (a check-box press) to the verdict on
the screen (the answer's right-answer text colour or its wrong-answer background on the
screen's pixels; the box shows checked a frame before); median over the questions of a set.
The feedback sound plays on the sound server meanwhile.

usage: host_benchmarks.py HOST BARE_MDI_WINDOW BARE_VIDEO_WINDOW SCREEN_WATCH LESSON [RUNS]
Prints one line a benchmark with its ratio against the goal."""
import os
import shutil
import signal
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
SPEECH_GOAL_S = 0.2
# The right answer of the sample lesson's first question.
SPOKEN_ANSWER = "at the ticket office"


class Driver:
    """drillbook-host --driver, one command at a time."""

    def __init__(self, host, lesson, options=(), env=None):
        self.start = time.monotonic()
        self.process = subprocess.Popen([host, "--driver", *options, lesson], stdin=subprocess.PIPE,
                                        stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                                        text=True, bufsize=1, env=env)

    def send(self, command):
        self.process.stdin.write(command + "\n")
        self.process.stdin.flush()

    def run(self, command):
        """Seconds from sending the command to its "ok"."""
        sent = time.monotonic()
        self.send(command)
        for line in self.process.stdout:
            if line.startswith("error"):
                sys.exit(f"host benchmark: {command}: {line.strip()}")
            if line.strip() == "ok":
                return time.monotonic() - sent
        sys.exit(f"host benchmark: the host ended during {command}")

    def until_line(self, command, prefix):
        """Seconds from sending the command to the first line that starts with `prefix`."""
        sent = time.monotonic()
        self.send(command)
        for line in self.process.stdout:
            if line.startswith(prefix):
                return time.monotonic() - sent
        sys.exit(f"host benchmark: no {prefix} after {command}")

    def since_start(self):
        return time.monotonic() - self.start

    def close(self):
        """Ends the host; its peak resident memory in bytes."""
        self.process.stdin.close()
        return reaped_peak_memory(self.process)


class Desktop:
    """A private X server and a private PulseAudio sound server with a null sink, and the
    environment of programs that use them."""

    def __enter__(self):
        self.runtime = tempfile.mkdtemp(prefix="drillbook-bench-")
        os.chmod(self.runtime, 0o700)
        read, write = os.pipe()
        self.server = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0",
                                        "1280x1024x24", "-nolisten", "tcp"], pass_fds=(write,),
                                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write)
        with os.fdopen(read) as answer:
            number = answer.readline().strip()
        if not number:
            sys.exit("host benchmark: Xvfb did not start")
        self.env = dict(os.environ, DISPLAY=":" + number, QT_QPA_PLATFORM="xcb",
                        XDG_RUNTIME_DIR=self.runtime)
        self.env.pop("PULSE_SERVER", None)
        subprocess.run(["pulseaudio", "-D", "-n", "--exit-idle-time=-1", "--disallow-exit",
                        "--log-level=error", "--load=module-null-sink sink_name=nullsink",
                        "--load=module-native-protocol-unix"], env=self.env, check=True)
        with open(os.path.join(self.runtime, "pulse", "pid"), encoding="ascii") as pid:
            self.sound_server = int(pid.read())
        return self

    def __exit__(self, *_):
        os.kill(self.sound_server, signal.SIGTERM)
        self.server.terminate()
        self.server.wait()
        # The sound server is not our child: its socket goes when it has ended.
        socket = os.path.join(self.runtime, "pulse", "native")
        for _ in range(50):
            if not os.path.exists(socket):
                break
            time.sleep(0.02)
        shutil.rmtree(self.runtime, ignore_errors=True)


class Watch:
    """bench_screen_watch on the desktop, ready once it has what it compares with."""

    def __init__(self, watcher, desktop, what):
        self.env, self.what = desktop.env, " ".join(what)
        self.process = subprocess.Popen([watcher, *what], stdout=subprocess.PIPE,
                                        stderr=subprocess.DEVNULL, text=True, env=self.env)
        if self.process.stdout.readline().strip() != "watching":
            sys.exit(f"host benchmark: bench_screen_watch {self.what} did not start")

    def seen(self):
        """The monotonic time at which it saw what it watched for."""
        line = self.process.stdout.readline().split()
        self.process.wait()
        if len(line) != 2 or line[0] != "seen":
            sys.exit(f"host benchmark: the screen never showed what was watched for ({self.what})")
        return float(line[1])


def reaped_peak_memory(process):
    """Waits for the process to end; its peak resident memory in bytes."""
    _, status, usage = os.wait4(process.pid, 0)
    process.returncode = os.waitstatus_to_exitcode(status)
    return usage.ru_maxrss * 1024


def settings(lesson):
    """The lesson's settings, keys in lower case."""
    values = {}
    with open(os.path.join(lesson, "settings.ini"), encoding="utf-8") as text:
        for line in text:
            key, _, value = line.partition("=")
            values[key.strip().lower()] = value.strip()
    return values


class FirstScreen:
    """What the sample lesson's set selection shows: its window picture, the photo and the set
    buttons, with the pictures that say it is painted."""

    def __init__(self, lesson):
        values = settings(lesson)
        pictures = os.path.join(lesson, "pictures")
        self.intro = os.path.join(lesson, "anim", values["movintro.file"])
        self.intro_size = [values["movintro.width"], values["movintro.height"]]
        self.bare_arguments = [os.path.join(pictures, values["picture"])]
        shown = [("picture", "imgphoto")] + [("button", f"btnset{n}") for n in (1, 2, 3)]
        for kind, control in shown:
            self.bare_arguments += [kind, values[control + ".left"], values[control + ".top"],
                                    os.path.join(pictures, values[control + ".picture"])]
        # The photo shows with the set selection only; the first set button is under the intro.
        self.painted = [os.path.join(pictures, values[c + ".picture"])
                        for c in ("imgphoto", "btnset1")]


def bare_program(command, watch):
    """Seconds from process start to what `watch` waits for, and the peak resident memory in
    bytes of the program, ended then."""
    start = time.monotonic()
    process = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                               env=watch.env)
    seen = watch.seen()
    process.terminate()
    return seen - start, reaped_peak_memory(process)


def host_startup(host, lesson, commands, watch):
    """Seconds from process start to the "ok" of each command and to what `watch` waits for,
    and the peak memory of the host, ended then."""
    driver = Driver(host, lesson, REAL_RECOGNIZER, watch.env)
    marks = []
    for command in commands:
        driver.run(command)
        marks.append(driver.since_start())
    marks.append(watch.seen() - driver.start)
    return marks, driver.close()


def lesson_without_intro(lesson, folder):
    """A copy of the lesson with no intro video set, so the set selection comes at once."""
    copy = os.path.join(folder, "lesson")
    shutil.copytree(lesson, copy)
    settings_file = os.path.join(copy, "settings.ini")
    with open(settings_file, encoding="utf-8") as text:
        lines = [line for line in text if line.partition("=")[0].strip().lower() != "movintro.file"]
    with open(settings_file, "w", encoding="utf-8") as text:
        text.writelines(lines)
    return copy


class Watching:
    """Watches started on one desktop with one watcher program."""

    def __init__(self, watcher, desktop):
        self.watcher, self.desktop = watcher, desktop

    def __call__(self, *what):
        return Watch(self.watcher, self.desktop, what)


def startup(host, bare_mdi, bare_video, lesson, runs, watching):
    mib = 1024 * 1024
    screen = FirstScreen(lesson)
    with tempfile.TemporaryDirectory() as folder:
        plain = lesson_without_intro(lesson, folder)
        figures = {}

        def add(name, value):
            figures.setdefault(name, []).append(value)

        for _ in range(runs):
            # The first "wait 0" is answered once the host has configured the tool
            # (IToolTalk_Init); "startup" ends after the screen's Start.
            for case, path, commands, shown in (
                    ("intro", lesson, ("wait 0", "startup"), [screen.intro]),
                    ("skipped", lesson, ("wait 0", "startup", "video end"), screen.painted),
                    ("plain", plain, ("wait 0", "startup"), screen.painted)):
                marks, memory = host_startup(host, path, commands, watching("shows", *shown))
                add(case + "Ready", marks[0])
                add(case + "Startup", marks[1])
                add(case, marks[-1])
                if case == "intro":
                    add("toolMemory", memory)
                    t, m = bare_program([bare_video, screen.intro, *screen.intro_size],
                                        watching("shows", screen.intro))
                    add("video", t)
                    add("videoMemory", m)
                else:
                    add(case + "Mdi", bare_program([bare_mdi, *screen.bare_arguments],
                                                   watching("shows", *screen.painted))[0])
    f = {name: statistics.median(values) for name, values in figures.items()}
    for case, name, shown in (("intro", "sample lesson", "intro's first frame"),
                              ("skipped", "intro skipped", "set selection"),
                              ("plain", "without intro", "set selection")):
        print(f"Start-up split (medians of {runs}), {name}: configured (the host's first answer) "
              f"at {f[case + 'Ready'] * 1000:.0f} ms, started (\"startup\" answered) at "
              f"{f[case + 'Startup'] * 1000:.0f} ms, {shown} on the screen at "
              f"{f[case] * 1000:.0f} ms")
    print(f"Start-up (median of {runs}, real recogniser): sample lesson to the intro's first "
          f"frame on the screen {f['intro'] * 1000:.0f} ms / bare video window to the same "
          f"{f['video'] * 1000:.0f} ms = {f['intro'] / f['video']:.2f}x (goal <= {STARTUP_GOAL}x)")
    for case, name in (("skipped", "with the intro skipped"), ("plain", "without intro")):
        print(f"Start-up {name} (median of {runs}, real recogniser): to the painted set "
              f"selection {f[case] * 1000:.0f} ms / bare MDI window with the same picture, "
              f"photo and buttons {f[case + 'Mdi'] * 1000:.0f} ms = "
              f"{f[case] / f[case + 'Mdi']:.2f}x (goal <= {NO_INTRO_STARTUP_GOAL}x)")
    print(f"Peak memory (median of {runs}, real recogniser, to the intro's first frame): sample "
          f"lesson {f['toolMemory'] / mib:.1f} MiB / bare video window "
          f"{f['videoMemory'] / mib:.1f} MiB = {f['toolMemory'] / f['videoMemory']:.2f}x "
          f"(goal <= {MEMORY_GOAL}x)")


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


def verdict_colours(lesson):
    """The bench_screen_watch arguments that wait for a verdict on an answer: the right answer's
    text colour or the wrong answer's background, on more pixels than a stray few."""
    values = settings(lesson)
    arguments = ["gains"]
    for key in ("btnanswer(2).rightcolor", "btnanswer(0).wrongbgcolor"):
        arguments += [values[key].removeprefix("rgb(").removesuffix(")"), "20"]
    return arguments


def interaction(host, lesson, questions, watching):
    verdict = verdict_colours(lesson)
    driver = Driver(host, lesson, env=watching.desktop.env)
    for command in ("startup", "video end", "wait 100", "press background btnSet1", "wait 300"):
        driver.run(command)
    times = []
    for _ in range(questions):
        watch = watching(*verdict)
        pressed = time.monotonic()
        # Its "ok" comes once the feedback sound has played.
        driver.run("press background btnCheckBox1")
        times.append(watch.seen() - pressed)
        # The answer's feedback ends with the answer timer; then the next question.
        driver.run("wait 900")
        driver.run("press background btnNext")
        driver.run("wait 300")
    driver.close()
    m = statistics.median(times) * 1000
    print(f"Interaction (median of {questions} check-box presses, sound server running): press "
          f"to verdict on the screen {m:.1f} ms = {m / INTERACTION_GOAL_MS:.2f}x the goal of "
          f"{INTERACTION_GOAL_MS:.0f} ms")


def main():
    host, bare_mdi, bare_video, watcher = sys.argv[1:5]
    # The bare programs take the lesson's files by absolute path.
    lesson = os.path.abspath(sys.argv[5])
    runs = int(sys.argv[6]) if len(sys.argv) > 6 else 11
    with Desktop() as desktop:
        watching = Watching(watcher, desktop)
        startup(host, bare_mdi, bare_video, lesson, runs, watching)
        interaction(host, lesson, 3, watching)
    os.environ["QT_QPA_PLATFORM"] = "offscreen"
    os.environ.pop("DISPLAY", None)
    microphone(host, lesson, max(1, runs // 2))
    speech(host, lesson, 3)


if __name__ == "__main__":
    main()
