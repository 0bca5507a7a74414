// A whole lesson as the tool receives it: a settings file and a Rules script read by the
// host's readers, then the tool's Init and Startup on test doubles of the window and its
// controls, followed by a few learner actions. This reaches every settings value through the
// conversion the configuration gives it, with the geometry, counts and lists it feeds.
// Input: <settings file> "\n%%\n" <Rules script> "\n%%\n" <actions, one byte each>.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <string_view>

#include <drillbook/lessonfolder/LessonFileReaders.h>
#include "fakes/FakeControlFactory.h"
#include "fakes/FakeToolManager.h"
#include "support/Errors.h"
#include "tool/CDrillbook.h"

using namespace drillbook;

namespace {

constexpr std::string_view kSeparator = "\n%%\n";
constexpr std::size_t kMostActions = 64;
// Buttons of the navigation panel and the toolbar that the screen and the host know.
constexpr const char* kPanelButtons[] = {"Main Menu", "Help", "Culture Tips", "Learning Strategies",
                                         "Glossary"};
// The background panel's buttons, which the settings add when their picture exists.
constexpr const char* kBackgroundButtons[] = {"btnSet1",      "btnSet2",      "btnSet3",
                                              "btnSet4",      "btnSet5",      "btnCheckBox1",
                                              "btnCheckBox2", "btnCheckBox3", "btnNext"};

// The text before the next separator; `rest` keeps what follows it.
std::string_view TakeSection(std::string_view& rest) {
    const std::size_t end = rest.find(kSeparator);
    const std::string_view section = rest.substr(0, end);
    rest =
        end == std::string_view::npos ? std::string_view() : rest.substr(end + kSeparator.size());
    return section;
}

// What the host does with a call that fails towards it: it tells the person and goes on.
template <typename Call>
void HostCall(Call call) {
    try {
        call();
    } catch (const std::exception&) {
    }
}

// Whether the learner can reach the window at all: it is shown and takes input.
bool WindowTakesInput(const fakes::FakeControlFactory& controls) {
    return controls.Form != nullptr && controls.Form->visible && controls.Form->enabled;
}

// Raises a control's event as the platform's event dispatch does: a failure that a handler
// without a trap of its own lets through stops there, reported, and the screen goes on.
// Anything else escaping, and every memory or undefined-behaviour error, still stops the run.
template <typename Event>
void Dispatch(Event event) {
    try {
        event();
    } catch (const Failure&) {
    }
}

// Clicks a choice button the way its widget does: only when it is shown and clickable. The
// click handlers have nothing that may fail on these controls (a button with no answer or
// question behind it plays nothing), so a failure escaping one stops the run.
void Click(fakes::FakeChoiceButton* button) {
    if (button != nullptr && button->visible && button->clickable) button->Click();
}

// Presses one of the background panel's buttons that is there and not switched off.
void PressBackground(fakes::FakeButtonPanel* panel, std::uint8_t choice) {
    if (panel == nullptr || panel->buttonOrder.empty()) return;
    const std::string name = panel->buttonOrder[choice % panel->buttonOrder.size()];
    const auto state = panel->states.find(name);
    if (panel->buttons.count(name) == 0 ||
        (state != panel->states.end() && state->second == ButtonState::Off)) {
        return;
    }
    Dispatch([&] { panel->Press(name); });
}

// Whether the recogniser's last capture was in recognition mode (1) rather than record mode.
bool RecognitionMode(const fakes::CallLog& log) {
    const auto& entries = log.Entries();
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        if (it->rfind("SR.Record(", 0) == 0) return it->size() >= 3 && (*it)[it->size() - 2] == '1';
    }
    return false;
}

// What the recogniser posts when a capture ends: the end with its reason, then in recognition
// mode the result: a phrase of one of the lesson's answers after an utterance, nothing
// understood after a capture without speech.
void Hear(fakes::FakeControlFactory& controls, const modDrillbook& module, std::uint8_t choice) {
    fakes::FakeSpeechRecognizer* sr = controls.SR;
    if (sr == nullptr || (sr->state & kRecognizerCapturing) == 0) return;
    const bool recognising = RecognitionMode(controls.log);
    const std::int32_t reason = choice % 4;
    sr->state &= ~kRecognizerCapturing;
    Dispatch([&] { sr->RaiseRecordingFinished(reason, 0); });
    if (!recognising || controls.SR == nullptr) return;
    std::string phrase;
    if (reason != 3 && !module.gQuestions.empty()) {
        const QuestionRecord& q = module.gQuestions[choice % module.gQuestions.size()];
        if (!q.SrStrings.empty()) phrase = q.SrStrings[(choice / 4) % q.SrStrings.size()];
    }
    Dispatch([&] { controls.SR->RaiseRecognitionResult(phrase.empty() ? 0 : 1, phrase); });
}

// One learner action or host operation, chosen by `code`; `argument` picks among several.
// The learner acts only on what is shown and enabled.
void Act(CDrillbook& tool, fakes::FakeControlFactory& controls, const modDrillbook& module,
         std::uint8_t code, std::uint8_t argument) {
    const bool reachable = WindowTakesInput(controls);
    fakes::FakeSpeechPanel* speech = controls.SpeechPanel;
    const bool speechReachable = reachable && speech != nullptr && speech->visible;
    switch (code % 12) {
        case 0:
            if (reachable) Click(controls.btnAnswer[argument % 3]);
            break;
        case 1:
            if (reachable) Click(controls.btnQues);
            break;
        case 2:
            if (reachable) PressBackground(controls.rosBackground, argument);
            break;
        case 3:
            if (controls.tmrAnswer) Dispatch([&] { controls.tmrAnswer->Tick(); });
            break;
        case 4:
            if (controls.tmrExit) Dispatch([&] { controls.tmrExit->Tick(); });
            break;
        case 5:
            HostCall([&] { tool.IToolTalk_Hide(); });
            HostCall([&] { tool.IToolTalk_Show(); });
            break;
        case 6:
            HostCall([&] {
                tool.IToolTalk_Move(argument * 37.0f - 4000.0f, std::nullopt, argument * 90.0f,
                                    std::nullopt);
            });
            break;
        case 7:
            if (speechReachable) Dispatch([&] { speech->FlipMic(!speech->micOn); });
            break;
        case 8:
            if (speechReachable && speech->srModeEnabled) {
                Dispatch([&] { speech->FlipSrMode(!speech->srMode); });
            }
            break;
        case 9:
            if (speechReachable && speech->playBackEnabled) {
                Dispatch([&] { speech->PressPlayBack(); });
            }
            break;
        case 10:
            Hear(controls, module, argument);
            break;
        case 11:
            if (reachable && controls.rosNav && controls.rosToolbar) {
                const bool nav = argument % 2 == 0;
                const std::string name = kPanelButtons[(argument / 2) % std::size(kPanelButtons)];
                Dispatch([&] { (nav ? controls.rosNav : controls.rosToolbar)->Press(name); });
            }
            break;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    const std::string_view settingsText = TakeSection(rest);
    const std::string_view rulesText = TakeSection(rest);
    const std::string_view actions = rest.substr(0, 2 * kMostActions);

    modDrillbook module;
    fakes::FakeControlFactory controls;
    fakes::FakeToolManager manager{controls.log};
    manager.settings = host::ReadSettingsText(settingsText, "settings.ini").settings;
    // The pictures that the background buttons name are in the lesson, so that the learner can
    // choose a set and reach the questions.
    for (const char* button : kBackgroundButtons) {
        const auto picture = manager.settings->Item(std::string(button) + ".picture");
        if (picture) controls.system.AddFile(manager.picturePath + *picture);
    }
    *manager.rules = host::ReadRulesText(rulesText);
    const WindowHandle host = controls.system.NewWindow("Host");
    CDrillbook tool(module, controls);

    bool ready = false;
    HostCall([&] { ready = tool.IToolTalk_Init(&manager, "drill-1", host); });
    if (ready) HostCall([&] { tool.IToolTalk_Startup(); });
    for (std::size_t i = 0; ready && i + 1 < actions.size(); i += 2) {
        Act(tool, controls, module, static_cast<std::uint8_t>(actions[i]),
            static_cast<std::uint8_t>(actions[i + 1]));
    }
    HostCall([&] { tool.IToolTalk_Shutdown(); });
    return 0;
}
