#pragma once

#include <gtest/gtest.h>

#include <QImage>
#include <QPoint>
#include <QRect>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "PersonHost.h"
#include "XvfbDisplay.h"

namespace drillbook::e2e {

// The sample lesson's controls, in pixels of the tool's window (its settings.ini).
namespace sample {
inline const QRect kSet1(20, 120, 150, 36);
inline const QRect kSet2(20, 170, 150, 36);
inline const QRect kSet3(20, 220, 150, 36);
inline const QRect kQuestion(380, 56, 236, 64);
inline const QRect kAnswers[] = {{420, 140, 196, 48}, {420, 200, 196, 48}, {420, 260, 196, 48}};
inline const QRect kCheckBoxes[] = {{384, 149, 30, 30}, {384, 209, 30, 30}, {384, 269, 30, 30}};
inline const QRect kNext(516, 320, 100, 34);
inline const QRect kMainMenu(16, 16, 110, 32);
inline const QRect kVideo(24, 100, 320, 240);
inline const QRect kPrompt(178, 280, 180, 60);
inline const QRect kPhoto(178, 118, 184, 138);
inline const QRect kSpeechPanel(380, 372, 236, 32);
// The toolbar's buttons, at the panel's (8, 428).
inline const QRect kHelp(12, 434, 90, 32);
inline const QRect kGlossary(380, 434, 90, 32);
}  // namespace sample

// Where the tool's window lies on the screen: the place whose left and top edges show the
// window's picture (the sample's picture is a vertical gradient, so the edges fix the place).
std::optional<QPoint> FindTool(const QImage& screen, const QImage& picture);

// A copy of the sample lesson in a folder of the test's own, its settings changed.
class LessonCopy {
  public:
    LessonCopy();
    ~LessonCopy();
    const std::string& Folder() const { return folder_; }
    // Drops every setting whose key starts with `prefix` (any letter case).
    void DropSettings(const std::string& prefix);
    void SetSetting(const std::string& key, const std::string& value);

  private:
    std::string folder_;
};

// The host started by a person on a private X display, with the tool's window found on the
// screen by its picture, and the person's mouse and eyes in the tool's own pixels.
class ScreenOnDisplay : public ::testing::Test {
  protected:
    // Starts the host on `lesson`, with `arguments` after the lesson's, and waits until the set
    // buttons are offered.
    void Start(const std::string& lesson = DRILLBOOK_SAMPLE_LESSON,
               const std::vector<std::string>& arguments = {});

    QPoint OnScreen(QPoint inTool) const { return origin_ + inTool; }
    void Click(const QRect& control) { display_.Click(OnScreen(control.center())); }
    void Click(QPoint inTool) { display_.Click(OnScreen(inTool)); }
    // Saves the whole screen among the test artifacts, for a failure's report; the file's path.
    std::string SaveScreen() const;
    // What the tool's window shows now, 640 x 480.
    QImage ToolShot() const;
    // Waits for a log line with `text` after the lines already read; fails the test when none
    // comes.
    bool ExpectLogLine(const std::string& text);
    // A sound the tool began to play: the file (in the lesson) and when it will have ended.
    struct Heard {
        std::string file;
        std::chrono::steady_clock::time_point ends;
    };
    // Clicks `control` and expects it to play a sound whose log line contains `played`.
    std::optional<Heard> ClickAndListen(const QRect& control, const std::string& played);
    // Expects the tool to play a sound whose log line contains `played`.
    std::optional<Heard> ExpectSound(const std::string& played);
    // Waits until the sound has ended and the screen takes input again.
    static void WaitUntilEnded(const Heard& heard);
    // Both: false when no sound was played.
    bool ClickAndHear(const QRect& control, const std::string& played);
    // Waits until `done` holds; false when it never did.
    template <typename Done>
    static bool WaitUntil(Done done, int limitMs = 15000) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
        do {
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(30));
        } while (std::chrono::steady_clock::now() < end);
        return false;
    }
    // Waits until `done` holds for the tool's window; false when it never did.
    template <typename Done>
    bool WaitForShot(Done done, int limitMs = 15000) const {
        return WaitUntil([&] { return done(ToolShot()); }, limitMs);
    }

    XvfbDisplay display_;
    std::unique_ptr<PersonHost> host_;
    QPoint origin_;
    std::size_t logRead_ = 0;
    std::string lesson_;
};

// The pixels of `image` in `rect` that are exactly `color`.
int CountColor(const QImage& image, const QRect& rect, QRgb color);

}  // namespace drillbook::e2e
