#pragma once

// The learner's side of a drill with a real recogniser through the real microphone path: the
// host runs with --microphone on the test's sound server, whose null sink's monitor is the
// default source, and each answer (synthesised with espeak-ng) is played into that sink.

#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "../DriverRun.h"
#include "../host/TestFolders.h"
#include "SampleAnswers.h"
#include "SinkRecorder.h"

extern char** environ;

namespace drillbook::e2e {

// A real recogniser as the host is told to use it, and what it may misjudge.
struct RealRecognizer {
    const char* name;
    std::vector<std::string> arguments;
    // Whisper judges: each verdict comes with the driver's trace line "sr whisper ...".
    bool whisper;
    MisjudgedBounds bounds;
    // The Whisper model (DRILLBOOK_SR_WHISPER_MODEL); empty: the recogniser's default.
    std::string whisperModel = {};
};

inline void PrintTo(const RealRecognizer& recognizer, std::ostream* os) { *os << recognizer.name; }

class MicrophoneDrill : protected SpokenDrill {
  protected:
    // `lesson` drilled with `recognizer`, the learner speaking in espeak-ng's `voice`. With
    // `keepErrors` the host's standard error is kept for Errors(), else it goes to the test's own.
    MicrophoneDrill(const std::string& lesson, const RealRecognizer& recognizer, std::string voice,
                    bool keepErrors = false)
        : voice_(std::move(voice)),
          whisper_(recognizer.whisper),
          session_(DRILLBOOK_COMPONENT, lesson, recognizer.arguments, EnvironmentOf(recognizer),
                   keepErrors ? ErrorFile() : std::string()) {
        bounds_ = recognizer.bounds;
    }

    // The sample in American English, judged by the recogniser named (empty: the host's default).
    explicit MicrophoneDrill(bool keepErrors = false, const std::string& recognizer = {})
        : MicrophoneDrill(DRILLBOOK_SAMPLE_LESSON,
                          {"", Arguments(recognizer), recognizer == "whisper", {}}, "en-us",
                          keepErrors) {}

    DriverSession& Session() override { return session_; }

    std::vector<std::string> Say(const std::string& text) override {
        const std::string file = Spoken(text);
        if (file.empty()) return {"espeak-ng could not say " + text};
        // Said only once the recogniser listens again after the last verdict: on a loaded
        // machine the capture may restart after the sentence would have ended.
        AwaitListening();
        char* argv[] = {const_cast<char*>("paplay"), const_cast<char*>(file.c_str()), nullptr};
        pid_t speaker = 0;
        if (posix_spawnp(&speaker, "paplay", nullptr, nullptr, argv, environ) != 0) {
            return {"paplay did not start"};
        }
        std::vector<std::string> sounds;
        bool traced = false;
        // Only ends a hang: under the sanitizers on a loaded machine Whisper took up to 11 s for
        // one decoding, and a sentence it rejects is decoded again as its capture goes on.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(90);
        while (sounds.empty() && std::chrono::steady_clock::now() < deadline) {
            const std::vector<std::string> lines = session_.Command("wait 200");
            for (const std::string& line : lines) {
                traced = traced || StartsWith(line, "sr whisper ");
            }
            sounds = SoundsOf(lines);
        }
        waitpid(speaker, nullptr, 0);
        // An answer is judged by the recogniser the host was told to use, not by a fallback.
        if (sounds.size() == 2 && StartsWith(sounds[0], "play \"audio/s")) {
            EXPECT_EQ(traced, whisper_)
                << "\"" << text
                << "\": " << (whisper_ ? "no verdict of Whisper's" : "a verdict of Whisper's");
        }
        return sounds;
    }

    // Waits, for at most 20 s, until the speech panel shows the recogniser listening.
    bool AwaitListening() {
        const auto listening = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (State()["speech"].toObject()["status"].toInt() != 3) {
            if (std::chrono::steady_clock::now() >= listening) return false;
            session_.Command("wait 50");
        }
        return true;
    }

    // The verdict's sound goes into the sink the microphone hears: the recogniser hears it as
    // the start of speech, which clears the feedback text at a moment the test cannot know.
    bool FeedbackTextStays() const override { return false; }

    // The recogniser ends playback itself; the screen is given back then.
    void EndPlayback() override {
        for (int i = 0; i < 50 && !State()["window"].toObject()["enabled"].toBool(); ++i) {
            session_.Command("wait 200");
        }
    }

    // A WAV of `text` said by the learner's voice, made once per text.
    std::string Spoken(const std::string& text) {
        auto found = spoken_.find(text);
        if (found != spoken_.end()) return found->second;
        const std::string file =
            (scratch_.Path() / ("said" + std::to_string(spoken_.size()) + ".wav")).string();
        std::string quoted;
        for (const char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
        const std::string command =
            "espeak-ng -v " + voice_ + " -s 150 -w '" + file + "' '" + quoted + "'";
        if (std::system(command.c_str()) != 0) return {};
        return spoken_[text] = file;
    }

    // The sound of `text` as the microphone hears it: 16 kHz mono.
    std::vector<std::int16_t> SpokenSamples(const std::string& text) {
        const std::string raw = Spoken(text) + ".raw";
        const std::string command =
            "sox '" + Spoken(text) + "' -t raw -r 16000 -c 1 -b 16 -e signed-integer '" + raw + "'";
        if (std::system(command.c_str()) != 0) return {};
        return SinkRecorder::ReadRaw(raw);
    }

    // What the host wrote to its standard error so far.
    std::string Errors() const {
        std::ifstream in(ErrorFile());
        return {std::istreambuf_iterator<char>(in), {}};
    }

    static std::map<std::string, std::string> EnvironmentOf(const RealRecognizer& recognizer) {
        if (recognizer.whisperModel.empty()) return {};
        return {{"DRILLBOOK_SR_WHISPER_MODEL", recognizer.whisperModel}};
    }
    static std::vector<std::string> Arguments(const std::string& recognizer) {
        if (recognizer.empty()) return {"--microphone"};
        return {"--microphone", "--recognizer", recognizer};
    }
    std::string ErrorFile() const { return (scratch_.Path() / "errors.txt").string(); }

    const std::string voice_;
    const bool whisper_;
    host::testing_support::TempFolder scratch_;
    std::map<std::string, std::string> spoken_;
    DriverSession session_;
};

}  // namespace drillbook::e2e
