// A soak run: random but valid learner actions on the sample lesson through drillbook-host
// --driver, seeded so that a failing run can be repeated. Every command must be taken, the
// screen must be idle with its input enabled (or be taken down) after a `wait 1000`, and the
// host must end cleanly (under the sanitizers: no report, no leak).
//
// DRILLBOOK_SOAK_ACTIONS (default 1000) and DRILLBOOK_SOAK_SEED (default 1) choose the run;
// scripts/soak.sh runs the long one.
#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>

#include <chrono>
#include <cstdlib>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "../DriverRun.h"
#include "../host/TestFolders.h"

namespace drillbook::e2e {
namespace {

using drillbook::host::testing_support::TempFolder;

long FromEnvironment(const char* name, long fallback) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0' ? std::strtol(value, nullptr, 10) : fallback;
}

// What the scripted recogniser would be doing, followed from the operations the tool calls
// on it, so that its events come only when a real recogniser could raise them.
struct RecognizerModel {
    bool capturing = false;
    int mode = 0;
    bool playing = false;

    void Follow(const std::vector<std::string>& lines) {
        for (const std::string& line : lines) {
            if (line.rfind("sr Record ", 0) == 0) {
                mode = std::stoi(line.substr(10));
                capturing = mode == 0 || mode == 1;
            } else if (line == "sr Stop" || line == "sr Disconnect") {
                capturing = false;
            } else if (line == "sr PlayBack") {
                playing = true;
            }
        }
    }
};

class Soak {
  public:
    Soak(unsigned seed, const std::string& runtime)
        : random_(seed),
          session_(DRILLBOOK_COMPONENT, DRILLBOOK_SAMPLE_LESSON, {},
                   {{"XDG_RUNTIME_DIR", runtime}}) {}

    // Sends one command; false (with the failure recorded) when the host did not take it.
    bool Send(const std::string& command) {
        const std::vector<std::string> answer = session_.Command(command);
        recognizer_.Follow(answer);
        for (const std::string& line : answer) {
            if (line.rfind("manager NavigateTo", 0) == 0) takenDown_ = true;
        }
        if (!answer.empty() && answer.back() == "ok") return true;
        ADD_FAILURE() << "action " << action_ << ": " << command << " -> "
                      << (answer.empty() ? "no answer" : answer.back()) << "\n"
                      << Tail();
        return false;
    }

    // One random learner action (some take several commands). The slow ones (a long wait,
    // leaving the screen, showing it again) are rarer.
    bool Act(long action) {
        action_ = action;
        static const char* const kToolbar[] = {"Help", "Glossary", "\"Culture Tips\"",
                                               "\"Learning Strategies\""};
        switch (kinds_(random_)) {
            case 0:
                return Send("click question");
            case 1:
                return Send("click answer " + std::to_string(Pick(3)));
            case 2:
                return Send("press background btnCheckBox" + std::to_string(1 + Pick(3)));
            case 3:
                return Send("press background btnNext");
            case 4:
                return Send("press background btnSet" + std::to_string(1 + Pick(3)));
            case 5:
                return Send(Pick(2) ? "mic on" : "mic off");
            case 6:
                return Send(Pick(2) ? "srmode on" : "srmode off");
            case 7:
                return Send(Pick(2) ? "recmode on" : "recmode off");
            case 8:
                return Speak();
            case 9:
                return Send(std::string("press toolbar ") + kToolbar[Pick(4)]);
            case 10:
                return Send(std::string(Pick(2) ? "focus" : "blur") + " nav \"Main Menu\"");
            case 11:
                return Send("playback") && Send("wait " + std::to_string(Pick(300))) &&
                       FinishPlayback();
            case 12:
                return Send("wait " + std::to_string(Pick(1200)));
            case 13:
                return Send("video end");
            case 14:
                return Send("press nav \"Main Menu\"");
            case 15:
                return ShowAgain();
            default:
                return Send("hide") && Send("show");
        }
    }

    // After `wait 1000` the screen is idle: input enabled, or the screen taken down. A running
    // intro video is given the rest of its length first.
    bool CheckIdle() {
        if (!FinishPlayback() || !Send("wait 1000")) return false;
        QJsonObject state = State();
        if (state["video"].toObject()["visible"].toBool()) {
            if (!Send("wait 2500")) return false;
            state = State();
        }
        const bool enabled = state["window"].toObject()["enabled"].toBool();
        const bool down = !state["question"].toObject()["visible"].toBool() &&
                          !state["prompt"].toObject()["visible"].toBool() &&
                          !state["speech"].toObject()["visible"].toBool();
        if (enabled || down) return true;
        ADD_FAILURE() << "action " << action_ << ": idle with input disabled\n"
                      << QJsonDocument(state).toJson().toStdString() << Tail();
        return false;
    }

    int Finish() {
        Send("shutdown");
        Send("release");
        return session_.Finish();
    }

  private:
    int Pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(random_); }

    QJsonObject State() {
        return QJsonDocument::fromJson(QByteArray::fromStdString(session_.Dump())).object();
    }

    // The learner says something while the recogniser listens: its events in the order a
    // real recogniser raises them, a result only in recognition mode.
    bool Speak() {
        if (!recognizer_.capturing) return Send("wait 100");
        static const char* const kPhrases[] = {"\"at the ticket office\"", "\"on the platform\"",
                                               "\"in the waiting room\"", "\"good morning\"",
                                               "\"\""};
        const int mode = recognizer_.mode;
        const bool silent = Pick(5) == 0;
        if (!silent &&
            !(Send("sr speechstarted") && Send("sr audiolevel " + std::to_string(Pick(100))))) {
            return false;
        }
        recognizer_.capturing = false;
        if (!Send(std::string("sr recordingfinished 2 ") + (silent ? "3" : "0"))) return false;
        if (mode != 1) return true;
        const int status = Pick(4) == 0 ? 0 : 1;
        return Send("sr result " + std::to_string(status) + " " + kPhrases[Pick(5)]);
    }

    bool FinishPlayback() {
        if (!recognizer_.playing) return true;
        recognizer_.playing = false;
        return Send("sr playbackfinished");
    }

    bool ShowAgain() {
        if (!takenDown_) return Send("wait 50");
        takenDown_ = false;
        return Send("show");
    }

    std::string Tail() const {
        const std::vector<std::string>& lines = session_.Lines();
        std::ostringstream text;
        for (std::size_t i = lines.size() > 40 ? lines.size() - 40 : 0; i < lines.size(); ++i) {
            text << lines[i] << "\n";
        }
        return text.str();
    }

    std::mt19937 random_;
    // The weights of the actions of Act, in its order.
    std::discrete_distribution<int> kinds_{10, 10, 10, 8, 6, 6, 4, 4, 10, 3, 3, 3, 4, 1, 1, 2, 1};
    DriverSession session_;
    RecognizerModel recognizer_;
    bool takenDown_ = false;
    long action_ = 0;
};

TEST(Soak, RandomLearnerActionsLeaveTheScreenWorking) {
    const long actions = FromEnvironment("DRILLBOOK_SOAK_ACTIONS", 1000);
    const auto seed = static_cast<unsigned>(FromEnvironment("DRILLBOOK_SOAK_SEED", 1));
    const long checkEvery = 250;
    TempFolder runtime;
    Soak soak(seed, runtime.Path().string());
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(soak.Send("startup"));
    long done = 0;
    for (; done < actions; ++done) {
        if (!soak.Act(done)) break;
        if ((done + 1) % checkEvery == 0 && !soak.CheckIdle()) break;
    }
    EXPECT_EQ(done, actions) << "seed " << seed;
    EXPECT_TRUE(soak.CheckIdle()) << "seed " << seed;
    EXPECT_EQ(soak.Finish(), 0) << "seed " << seed << ": the host did not end cleanly";
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("soak: %ld actions, seed %u, %.1f s\n", done, seed, seconds);
}

}  // namespace
}  // namespace drillbook::e2e
