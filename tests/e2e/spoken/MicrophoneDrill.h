#pragma once

// The learner's side of a drill with the real recogniser through the real microphone path: the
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
#include <string>
#include <vector>

#include "../DriverRun.h"
#include "../host/TestFolders.h"
#include "SampleAnswers.h"
#include "SinkRecorder.h"

extern char** environ;

namespace drillbook::e2e {

class MicrophoneDrill : protected SpokenDrill {
  protected:
    // With `keepErrors` the host's standard error is kept for Errors(), else it goes to the
    // test's own; `recognizer` names the real recogniser (empty: the host's default).
    explicit MicrophoneDrill(bool keepErrors = false, const std::string& recognizer = {})
        : session_(DRILLBOOK_COMPONENT, DRILLBOOK_SAMPLE_LESSON, Arguments(recognizer), {},
                   keepErrors ? ErrorFile() : std::string()) {}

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
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (sounds.empty() && std::chrono::steady_clock::now() < deadline) {
            sounds = SoundsOf(session_.Command("wait 200"));
        }
        waitpid(speaker, nullptr, 0);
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

    // A WAV of `text` said by an American English voice, made once per text.
    std::string Spoken(const std::string& text) {
        auto found = spoken_.find(text);
        if (found != spoken_.end()) return found->second;
        const std::string file =
            (scratch_.Path() / ("said" + std::to_string(spoken_.size()) + ".wav")).string();
        const std::string command = "espeak-ng -v en-us -s 150 -w '" + file + "' '" + text + "'";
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

    static std::vector<std::string> Arguments(const std::string& recognizer) {
        if (recognizer.empty()) return {"--microphone"};
        return {"--microphone", "--recognizer", recognizer};
    }
    std::string ErrorFile() const { return (scratch_.Path() / "errors.txt").string(); }

    host::testing_support::TempFolder scratch_;
    std::map<std::string, std::string> spoken_;
    DriverSession session_;
};

}  // namespace drillbook::e2e
