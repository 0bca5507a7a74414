/*
 * Prepares what the screen tests share: question records whose texts carry their question and
 * answer numbers, a module state with recognisable settings, and a form wired to fakes. The form's
 * three events go both into plain vectors and into the shared call log, so a test can check them
 * alone or in sequence with control calls. Sets are added before the screen is started, and the
 * start helpers clear the log last, which leaves only the entries of the action under test.
 */
#include "ScreenHarness.h"

namespace drillbook::testing {

QuestionRecord MakeQuestion(int n, std::vector<std::int16_t> order) {
    QuestionRecord q;
    const std::string id = std::to_string(n);
    q.Text = "Q" + id;
    q.Audio = "q" + id + ".wav";
    // The number of answers follows the given order, but the texts keep their unshuffled index.
    // With n 0 and order {2, 0, 1}, Answers is A0.0, A0.1, A0.2 and only AnswerOrder holds the
    // shuffle.
    for (int k = 0; k < static_cast<int>(order.size()); ++k) {
        const std::string answer = id + "." + std::to_string(k);
        q.Answers.push_back("A" + answer);
        q.AnswerAudio.push_back("a" + answer + ".wav");
        q.SrStrings.push_back("say " + id + " " + std::to_string(k));
    }
    q.AnswerOrder = std::move(order);
    return q;
}

std::vector<std::string> Join(std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> all;
    for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

ScreenHarness::ScreenHarness() {
    module.gAudioPath = "/lesson/audio/";
    module.gScriptPath = "/lesson/scripts/";
    module.gSpeechPath = "/lesson/speech/";
    module.gRecordFile = "/tmp/drill/rec.wav";
    module.gInitPic = "/lesson/pictures/init.bmp";
    module.gSrLang = "en-us";
    module.gSrMode = true;
    module.gRightWav = "right";
    module.gWrongWav = "wrong";
    module.gNotUnderstoodWav = "huh.wav";
    module.gMaxAudFeedback = 1;
    module.gPromptTextInit = "Choose a set";
    module.gPromptTextEnd = "That was the last question";
    module.gAnswerRightColor = kRightColor;

    form.NotifyError = [this](std::int32_t code, const std::string& message) {
        errors.emplace_back(code, message);
        log.Add("frmDrillbook>NotifyError(" + std::to_string(code) + "," + message + ")");
    };
    form.NavigationClicked = [this](const std::string& name) {
        navigations.push_back(name);
        log.Add("frmDrillbook>NavigationClicked(" + name + ")");
    };
    form.ToolbarClicked = [this](const std::string& name) {
        toolbarPresses.push_back(name);
        log.Add("frmDrillbook>ToolbarClicked(" + name + ")");
    };

    // The controls have to exist before the settings below are written to them.
    form.Controls();
    fakes.Orvmovie->enabled = false;
    // The answer timer's interval is configured from its setting before the screen starts.
    fakes.tmrAnswer->interval = 300;
    for (fakes::FakeChoiceButton* button : fakes.btnAnswer) button->startFontColor = kStartColor;
}

void ScreenHarness::AddSet(int questions) {
    SetRecord set;
    set.FirstQuestion = static_cast<std::int16_t>(module.gQuestions.size());
    for (int i = 0; i < questions; ++i) {
        module.gQuestions.push_back(MakeQuestion(static_cast<int>(module.gQuestions.size())));
    }
    // Both bounds are inclusive: a second set of 2 questions gets 2 and 3. A set of 0 questions
    // would end one below its first.
    set.LastQuestion = static_cast<std::int16_t>(module.gQuestions.size() - 1);
    module.gSets.push_back(set);
    module.gTotalSets = static_cast<std::int16_t>(module.gSets.size());
}

void ScreenHarness::StartScreen() {
    form.Start();
    log.Clear();
}

void ScreenHarness::StartOnSet(int n, bool micOn) {
    form.Start();
    // The microphone goes on before the set is chosen, so the set begins with the screen already
    // in its listening mode.
    if (micOn) fakes.SpeechPanel->FlipMic(true);
    ChooseSet(n);
    log.Clear();
}

std::vector<std::string> ScreenHarness::InAudioFolder(
    std::initializer_list<std::string> files) const {
    std::vector<std::string> paths;
    for (const std::string& file : files) paths.push_back(module.gAudioPath + file);
    return paths;
}

}  // namespace drillbook::testing
