// A whole drill answered by speech on the sample lesson, through drillbook-host --driver: every
// question of every set through Next and set changes, and the learner's other actions between
// answers (a click, a checked box, record mode, playback, Main Menu and Show again). The
// scripted recogniser judges what is heard against the phrases in force, as the real one does.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <string>
#include <vector>

#include "../DriverRun.h"
#include "../host/TestFolders.h"
#include "SampleAnswers.h"

namespace drillbook::e2e {
namespace {

using drillbook::host::testing_support::TempFolder;

class ScriptedSpokenDrill : public testing::Test, protected SpokenDrill {
  protected:
    ScriptedSpokenDrill()
        : session_(DRILLBOOK_COMPONENT, DRILLBOOK_SAMPLE_LESSON, {},
                   {{"XDG_RUNTIME_DIR", runtime_.Path().string()}}) {}

    DriverSession& Session() override { return session_; }
    std::vector<std::string> Say(const std::string& text) override {
        return SoundsOf(session_.Command("sr hear \"" + text + "\""));
    }

    TempFolder runtime_;
    DriverSession session_;
};

TEST_F(ScriptedSpokenDrill, EveryQuestionOfEverySetIsJudgedAsSaid) {
    Begin();
    AnswerEverySet();
    EXPECT_EQ(Session().Finish(), 0) << Session().Transcript();
}

TEST_F(ScriptedSpokenDrill, SpokenAnswersStayRightAfterEveryOtherActionOfTheLearner) {
    Begin();
    AnswerAfterEveryOtherAction();
    EXPECT_EQ(Session().Finish(), 0) << Session().Transcript();
}

}  // namespace
}  // namespace drillbook::e2e
