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
#include "SampleOnScreen.h"
#include "XvfbDisplay.h"

namespace drillbook::e2e {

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

}  // namespace drillbook::e2e
