#pragma once

// The learner's side of a spoken drill on the sample lesson, shared by the drills with the
// scripted recogniser and with the real one through the microphone.

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdio>
#include <string>
#include <vector>

#include "../DriverRun.h"

namespace drillbook::e2e {

// One question of the sample: what its right answer (answer 1) and its answer 2 are said as.
struct SampleQuestion {
    const char* text;
    const char* right;
    const char* wrong;
};

inline const std::vector<std::vector<SampleQuestion>>& SampleSets() {
    static const std::vector<std::vector<SampleQuestion>> sets = {
        {{"Where do you buy a train ticket?", "at the ticket office", "on the platform"},
         {"How do you ask for the way?", "excuse me where is the station", "give me the station"},
         {"The train leaves from platform four. Where do you go?", "to platform four",
          "to platform two"}},
        {{"What do you say to order a coffee?", "a coffee please", "coffee is hot"},
         {"How do you ask for the bill?", "could we have the bill please",
          "where is the bill going"},
         {"Which one is a fruit?", "an apple", "a potato"}},
        {{"It is a quarter past three. What time is it?", "three fifteen", "three forty five"},
         {"Which day comes after Monday?", "tuesday", "sunday"},
         {"How do you say good night?", "good night sleep well", "good morning sleep well"}}};
    return sets;
}

// A sentence that is no answer to any question of the sample.
inline const char* const kOutOfGrammar = "the cat is sleeping on the sofa";

inline std::vector<std::string> SoundsOf(const std::vector<std::string>& lines) {
    std::vector<std::string> sounds;
    for (const std::string& line : lines) {
        if (line.rfind("play ", 0) == 0) sounds.push_back(line);
    }
    return sounds;
}

inline bool StartsWith(const std::string& text, const std::string& prefix) {
    return text.rfind(prefix, 0) == 0;
}

// How many utterances a real recogniser may judge otherwise than said, as its accuracy allows;
// none for exact verdicts. Nothing is ever taken for another question's answer.
struct MisjudgedBounds {
    // Wrong answers not understood, or taken for another wrong answer of the question, instead
    // of judged as said: the learner is still not told they are right (see ExpectJudged).
    std::size_t wrongRejected = 0;
    // Sentences that are no answer taken for an answer of the question on screen (see
    // ExpectNotUnderstood).
    std::size_t noAnswerTaken = 0;
    // Wrong answers and sentences that are no answer judged right (see ExpectJudged,
    // ExpectNotUnderstood).
    std::size_t takenForRight = 0;
    // Right answers not understood (see ExpectJudged).
    std::size_t rightRejected = 0;
};

class SpokenDrill {
  public:
    virtual ~SpokenDrill() = default;

  protected:
    virtual DriverSession& Session() = 0;
    // Says `text` and returns the sounds its verdict played (nothing when none came).
    virtual std::vector<std::string> Say(const std::string& text) = 0;

    QJsonObject State() {
        return QJsonDocument::fromJson(QByteArray::fromStdString(Session().Dump())).object();
    }
    std::string Question() {
        return State()["question"].toObject()["caption"].toString().toStdString();
    }

    // Starts the tool, ends the intro video, chooses set 1 and switches the microphone on.
    void Begin() {
        Session().Command("startup");
        Session().Command("video end");
        Session().Command("press background btnSet1");
        Session().Command("mic on");
    }
    // Lets the answer's feedback end.
    void LetTheFeedbackEnd() { Session().Command("wait 800"); }

    // The answer said plays its own sound and then the verdict's.
    void ExpectJudged(const std::string& said, const std::string& answerSound, bool right,
                      const std::string& where) {
        const std::vector<std::string> sounds = Say(said);
        ++said_;
        const std::string question = answerSound.substr(0, answerSound.find('a'));
        if (sounds == kNotUnderstood &&
            (right ? bounds_.rightRejected : bounds_.wrongRejected) > 0) {
            (right ? rightRejected_ : wrongRejected_)
                .push_back(where + ": \"" + said + "\" was not understood");
            LetTheFeedbackEnd();
            return;
        }
        if (!right && bounds_.wrongRejected > 0 && sounds.size() == 2 &&
            sounds[0] != "play \"audio/" + answerSound + "\"" &&
            StartsWith(sounds[0], "play \"audio/" + question + "a") &&
            StartsWith(sounds[1], "play \"audio/wrong")) {
            wrongRejected_.push_back(where + ": \"" + said + "\" gave " + sounds[0]);
            LetTheFeedbackEnd();
            return;
        }
        if (!right && TakenForRight(sounds, said, question, where)) return;
        ASSERT_EQ(sounds.size(), 2u) << where << ": \"" << said << "\"\n" << Session().Transcript();
        EXPECT_EQ(sounds[0], "play \"audio/" + answerSound + "\"") << where;
        EXPECT_TRUE(StartsWith(sounds[1], right ? "play \"audio/right" : "play \"audio/wrong"))
            << where << ": " << sounds[1];
        LetTheFeedbackEnd();
    }
    void ExpectNotUnderstood(const std::string& said, const std::string& where,
                             const std::string& question) {
        const std::vector<std::string> sounds = Say(said);
        ++said_;
        if (TakenForRight(sounds, said, question, where)) return;
        if (sounds != kNotUnderstood && bounds_.noAnswerTaken > 0) {
            // Taken for an answer: only ever one of the question on screen (`question`: "s1q2").
            EXPECT_TRUE(sounds.size() == 2 &&
                        StartsWith(sounds[0], "play \"audio/" + question + "a"))
                << where << ": \"" << said << "\"\n"
                << Session().Transcript();
            noAnswerTaken_.push_back(where + ": \"" + said + "\" gave " +
                                     (sounds.empty() ? "nothing" : sounds[0]));
            LetTheFeedbackEnd();
            return;
        }
        EXPECT_EQ(sounds, kNotUnderstood) << where << ": \"" << said << "\"\n"
                                          << Session().Transcript();
        if (FeedbackTextStays()) {
            EXPECT_EQ(State()["speech"].toObject()["feedback"].toString(), "Not Understood")
                << where;
        }
        LetTheFeedbackEnd();
    }
    // When a bound allows it, whether what is not the right answer was judged right, as an
    // answer of the question on screen (`question`: "s1q2"); it is then counted.
    bool TakenForRight(const std::vector<std::string>& sounds, const std::string& said,
                       const std::string& question, const std::string& where) {
        if (bounds_.takenForRight == 0 || sounds.size() != 2 ||
            !StartsWith(sounds[0], "play \"audio/" + question + "a") ||
            !StartsWith(sounds[1], "play \"audio/right")) {
            return false;
        }
        takenForRight_.push_back(where + ": \"" + said + "\" was judged right");
        LetTheFeedbackEnd();
        return true;
    }
    // The utterances judged otherwise than said: printed, and each kind within its bound.
    void ExpectMisjudgedWithinBounds() const {
        const struct {
            const char* what;
            const std::vector<std::string>& named;
            std::size_t bound;
        } kinds[] = {
            {"right answers not understood", rightRejected_, bounds_.rightRejected},
            {"wrong answers not understood or taken for another wrong one", wrongRejected_,
             bounds_.wrongRejected},
            {"sentences that are none taken for an answer", noAnswerTaken_, bounds_.noAnswerTaken},
            {"judged right that are not the right answer", takenForRight_, bounds_.takenForRight},
        };
        std::size_t count = 0;
        std::string summary, named;
        for (const auto& kind : kinds) {
            count += kind.named.size();
            summary += ", " + std::to_string(kind.named.size()) + " " + kind.what + " (at most " +
                       std::to_string(kind.bound) + " may be)";
            for (const std::string& line : kind.named) named += "  " + line + "\n";
        }
        std::printf("%zu of %d utterances judged otherwise than said%s\n%s", count, said_,
                    summary.c_str(), named.c_str());
        for (const auto& kind : kinds) EXPECT_LE(kind.named.size(), kind.bound) << named;
    }
    static std::string AnswerSound(int set, int question, int answer) {
        return "s" + std::to_string(set + 1) + "q" + std::to_string(question + 1) + "a" +
               std::to_string(answer + 1) + ".wav";
    }
    void ExpectRight(int set, int question, const std::string& where) {
        ExpectJudged(SampleSets()[set][question].right, AnswerSound(set, question, 0), true, where);
    }

    // Every question of every set: the right answer, a wrong one, a sentence that is none;
    // Next between the questions, a set button between the sets.
    void AnswerEverySet() {
        const auto& sets = SampleSets();
        for (std::size_t s = 0; s < sets.size(); ++s) {
            if (s > 0) Session().Command("press background btnSet" + std::to_string(s + 1));
            for (std::size_t q = 0; q < sets[s].size(); ++q) {
                if (q > 0) Session().Command("press background btnNext");
                const std::string where =
                    "set " + std::to_string(s + 1) + " question " + std::to_string(q + 1);
                ASSERT_EQ(Question(), sets[s][q].text) << where;
                ExpectRight(static_cast<int>(s), static_cast<int>(q), where);
                ExpectJudged(sets[s][q].wrong,
                             AnswerSound(static_cast<int>(s), static_cast<int>(q), 1), false,
                             where);
                ExpectNotUnderstood(kOutOfGrammar, where,
                                    "s" + std::to_string(s + 1) + "q" + std::to_string(q + 1));
            }
        }
        ExpectMisjudgedWithinBounds();
    }

    // A right answer after each of the learner's other actions on set 1's first question.
    void AnswerAfterEveryOtherAction() {
        ExpectRight(0, 0, "at first");
        Session().Command("click answer 0");
        ExpectRight(0, 0, "after a click on an answer");
        Session().Command("press background btnCheckBox1");
        LetTheFeedbackEnd();
        ExpectRight(0, 0, "after a checked box");
        // Record mode on and off switches the microphone off; the learner switches it on.
        Session().Command("recmode on");
        Session().Command("recmode off");
        Session().Command("mic on");
        ExpectRight(0, 0, "after record mode on and off");
        Session().Command("playback");
        Session().Command("wait 300");
        EndPlayback();
        ExpectRight(0, 0, "after playback");

        // The host hides the tool and shows it again: the microphone shows off, truly.
        Session().Command("press nav \"Main Menu\"");
        Session().Command("wait 800");
        Session().Command("show");
        Session().Command("video end");
        EXPECT_FALSE(State()["speech"].toObject()["micOn"].toBool()) << Session().Transcript();
        Session().Command("mic on");
        // On the set selection no answer is on screen: the last run's answer is none.
        const std::vector<std::string> sounds = Say(SampleSets()[0][0].right);
        for (const std::string& sound : sounds) {
            EXPECT_FALSE(StartsWith(sound, "play \"audio/s")) << sound << "\n"
                                                              << Session().Transcript();
        }
        LetTheFeedbackEnd();
        Session().Command("press background btnSet2");
        ExpectRight(1, 0, "after Main Menu and Show again");
        Session().Command("hide");
        Session().Command("show");
        Session().Command("video end");
        EXPECT_FALSE(State()["speech"].toObject()["micOn"].toBool()) << "after Hide and Show";
        Session().Command("mic on");
        Session().Command("press background btnSet3");
        ExpectRight(2, 0, "after Hide and Show");
        ExpectMisjudgedWithinBounds();
    }
    // Whether the feedback text still shows once the verdict's sound has been played.
    virtual bool FeedbackTextStays() const { return true; }
    // The scripted recogniser is told when playback ends; the real one says so itself.
    virtual void EndPlayback() { Session().Command("sr playbackfinished"); }

    // What a real recogniser may misjudge; nothing for exact verdicts.
    MisjudgedBounds bounds_;

  private:
    const std::vector<std::string> kNotUnderstood = {"play \"audio/notunderstood.wav\""};
    int said_ = 0;
    std::vector<std::string> rightRejected_;
    std::vector<std::string> wrongRejected_;
    std::vector<std::string> noAnswerTaken_;
    std::vector<std::string> takenForRight_;
};

}  // namespace drillbook::e2e
