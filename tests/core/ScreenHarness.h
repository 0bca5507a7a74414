#pragma once

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "CallLogMatchers.h"
#include "config/modDrillbook.h"
#include "fakes/FakeControlFactory.h"
#include "screen/frmDrillbook.h"

namespace drillbook::testing {
namespace {

// Names a table row in test output by its `name` instead of its bytes. In the unnamed
// namespace, so that the rows of each test file (declared there too) find it.
template <typename Row>
requires requires(const Row& row) {
    { row.name } -> std::convertible_to<const char*>;
}
void PrintTo(const Row& row, std::ostream* os) { *os << row.name; }

}  // namespace

// Question n of a drill: text "Q<n>", sound "q<n>.wav", answers "A<n>.<k>" with sounds
// "a<n>.<k>.wav" and speech strings "say <n> <k>", shown on the buttons in `order`.
QuestionRecord MakeQuestion(int n, std::vector<std::int16_t> order = {0, 1, 2});

// The lists one after the other: an expected call sequence made of shared pieces.
std::vector<std::string> Join(std::initializer_list<std::vector<std::string>> parts);

// An exercise screen on test doubles with a fresh module state: folders, sound stems, prompts
// and colours are set to recognisable values, the intro video is off and the screen's window
// and controls exist. Every event that the screen raises is written into the shared call log
// as "frmDrillbook>Event(args)".
class ScreenHarness {
  public:
    static constexpr Color kStartColor = 0x000080u;
    static constexpr Color kRightColor = 0x00FF00u;

    ScreenHarness();

    // Appends a set of `questions` questions (numbered on from the existing ones) and counts it
    // in gTotalSets.
    void AddSet(int questions);
    // Start with the default setup, then the log is cleared.
    void StartScreen();
    // A press of the background panel's button.
    void Press(const std::string& button) { fakes.rosBackground->Press(button); }
    void ChooseSet(int n) { Press("btnSet" + std::to_string(n)); }
    // Start, the microphone switched on when `micOn` (recognition mode 1 with the default
    // settings), set `n` chosen; then the log is cleared.
    void StartOnSet(int n, bool micOn);
    // The recogniser's capture has ended (as before its RecordingFinished).
    void EndCapture() { fakes.SR->state &= ~kRecognizerCapturing; }
    // Full paths of `files` inside the audio folder, as the multimedia control plays them.
    std::vector<std::string> InAudioFolder(std::initializer_list<std::string> files) const;

    // The whole log from `mark` on, for failure messages.
    std::string Dump(std::size_t mark = 0) const { return log.Dump(mark); }

    modDrillbook module;
    fakes::FakeControlFactory fakes;
    fakes::CallLog& log = fakes.log;
    frmDrillbook form{module, fakes};
    std::vector<std::pair<std::int32_t, std::string>> errors;
    std::vector<std::string> navigations;
    std::vector<std::string> toolbarPresses;
};

}  // namespace drillbook::testing
