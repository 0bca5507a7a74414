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

#include "fakes/FakeControlFactory.h"
#include "fakes/FakeToolManager.h"
#include "host/LessonFileReaders.h"
#include "support/Errors.h"
#include "tool/CDrillbook.h"

using namespace drillbook;

namespace {

constexpr std::string_view kSeparator = "\n%%\n";
constexpr std::size_t kMostActions = 64;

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

// Raises a control's event as the platform's event dispatch does. A failure that a handler
// without a trap of its own lets through (a question with fewer answers than answer buttons
// gives "Invalid subscript." on a click of the extra button) must not reach the toolkit's event
// loop; the dispatch reports it and the screen goes on. Anything else escaping, and every
// memory or undefined-behaviour error, still stops the run.
template <typename Event>
void Dispatch(Event event) {
    try {
        event();
    } catch (const Failure&) {
    }
}

// Clicks a choice button the way its widget does: only when it is shown and clickable.
void Click(fakes::FakeChoiceButton* button) {
    if (button != nullptr && button->visible && button->clickable) {
        Dispatch([&] { button->Click(); });
    }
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

// One learner action or host operation, chosen by `code`; `argument` picks among several.
// The learner acts only on what is shown and enabled.
void Act(CDrillbook& tool, fakes::FakeControlFactory& controls, std::uint8_t code,
         std::uint8_t argument) {
    const bool reachable = WindowTakesInput(controls);
    switch (code % 7) {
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
    *manager.rules = host::ReadRulesText(rulesText);
    const WindowHandle host = controls.system.NewWindow("Host");
    CDrillbook tool(module, controls);

    bool ready = false;
    HostCall([&] { ready = tool.IToolTalk_Init(&manager, "drill-1", host); });
    if (ready) HostCall([&] { tool.IToolTalk_Startup(); });
    for (std::size_t i = 0; ready && i + 1 < actions.size(); i += 2) {
        Act(tool, controls, static_cast<std::uint8_t>(actions[i]),
            static_cast<std::uint8_t>(actions[i + 1]));
    }
    HostCall([&] { tool.IToolTalk_Shutdown(); });
    return 0;
}
