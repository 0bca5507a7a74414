#!/usr/bin/env python3
"""End of utterance over a whole spoken drill: the host runs the sample lesson offscreen with
a real recogniser (--recognizer pocketsphinx, or the one named), and the right answer of every question of
every set is said through the driver's "say" (espeak-ng, American English, 150 words a
minute), with Next between the questions and a set button between the sets, as a learner
goes. For each answer: the time from the end of its speech (the sound taken to start when
"say" is answered; its end is the last sample above a whisper) to the "play" of the answer's
sound, which follows the verdict. Prints the median and the 90th percentile of all answers,
and the medians of the first answer of the drill and of the later ones, against the goal.

usage: drill_speech_latency.py HOST LESSON [--quick] [--recognizer pocketsphinx|whisper]
(--quick: the first set only)"""
import os
import statistics
import struct
import subprocess
import sys
import tempfile
import time
import wave

GOAL_S = 0.2
# The right answer of each question, as the sample's Rules script says it.
SETS = [["at the ticket office", "excuse me where is the station", "to platform four"],
        ["a coffee please", "could we have the bill please", "an apple"],
        ["three fifteen", "tuesday", "good night sleep well"]]


def synthesised(folder, index, text):
    raw = os.path.join(folder, f"raw{index}.wav")
    said = os.path.join(folder, f"said{index}.wav")
    subprocess.run(["espeak-ng", "-v", "en-us", "-s", "150", "-w", raw, text], check=True)
    subprocess.run(["sox", "-q", raw, "-r", "16000", "-b", "16", "-c", "1", said], check=True)
    with wave.open(said) as sound:
        count = sound.getnframes()
        samples = struct.unpack(f"<{count}h", sound.readframes(count))
    last = max(i for i, sample in enumerate(samples) if abs(sample) > 300)
    return said, (last + 1) / 16000.0


class Driver:
    def __init__(self, host, lesson, runtime, recognizer):
        env = dict(os.environ, XDG_RUNTIME_DIR=runtime, QT_QPA_PLATFORM="offscreen")
        self.process = subprocess.Popen(
            [host, "--driver", "--recognizer", recognizer, lesson], stdin=subprocess.PIPE,
            stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, env=env, text=True, bufsize=1)

    def run(self, command):
        """The lines the command printed, each with the time it was read."""
        self.process.stdin.write(command + "\n")
        self.process.stdin.flush()
        lines = []
        while True:
            line = self.process.stdout.readline()
            if not line:
                raise RuntimeError(f"the host ended during {command!r}")
            line = line.rstrip("\n")
            lines.append((time.monotonic(), line))
            if line == "ok" or line.startswith("error"):
                return lines

    def close(self):
        self.process.stdin.close()
        self.process.wait()


def main():
    host, lesson, options = sys.argv[1], sys.argv[2], sys.argv[3:]
    sets = SETS[:1] if "--quick" in options else SETS
    recognizer = "pocketsphinx"
    if "--recognizer" in options:
        recognizer = options[options.index("--recognizer") + 1]
    latencies = []
    with tempfile.TemporaryDirectory() as folder:
        answers = [[synthesised(folder, f"{s}{q}", text) for q, text in enumerate(texts)]
                   for s, texts in enumerate(sets)]
        driver = Driver(host, lesson, folder, recognizer)
        for command in ("startup", "video end", "mic on"):
            driver.run(command)
        for s, questions in enumerate(answers):
            driver.run(f"press background btnSet{s + 1}")
            for q, (said, speech_end) in enumerate(questions):
                if q > 0:
                    driver.run("press background btnNext")
                driver.run("wait 300")
                start = driver.run(f"say \"{said}\"")[-1][0]
                verdict = None
                deadline = time.monotonic() + 10
                while verdict is None and time.monotonic() < deadline:
                    verdict = next((t for t, line in driver.run("wait 10")
                                    if line.startswith("play ")), None)
                if verdict is None:
                    raise RuntimeError(f"no verdict on set {s + 1} question {q + 1}")
                latencies.append(verdict - start - speech_end)
                # The answer's feedback ends before the learner goes on.
                driver.run("wait 1000")
        driver.close()
    ordered = sorted(latencies)
    median = statistics.median(ordered)
    p90 = ordered[min(len(ordered) - 1, round(0.9 * (len(ordered) - 1)))]
    later = statistics.median(latencies[1:]) if len(latencies) > 1 else float("nan")
    print(f"Speech latency over a whole drill ({recognizer}, {len(latencies)} answers): end of "
          f"speech to "
          f"verdict median {median:.3f} s, 90th percentile {p90:.3f} s (first answer "
          f"{latencies[0]:.3f} s, later ones median {later:.3f} s) = {median / GOAL_S:.2f}x the "
          f"goal of {GOAL_S} s")


if __name__ == "__main__":
    main()
