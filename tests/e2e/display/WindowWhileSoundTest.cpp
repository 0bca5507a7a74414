// The window while the exercise plays a sound to its end: the sample lesson on a private X
// display, its first question's sound made long, the question clicked as a person clicks it.
// While the sound plays the input stays off, yet the window answers a screen reader in another
// process and lays itself out after a resize, as it does when nothing plays; a click given
// meanwhile is not taken later. A seeded run with the sounds in real time gives the stored
// transcript, so nothing of the exercise runs in another order.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "AccessibilityBus.h"
#include "DriverRun.h"
#include "ScreenOnDisplay.h"
#include "TestSounds.h"

extern char** environ;

namespace drillbook::e2e {
namespace {

using namespace std::chrono_literals;

// How soon the window must answer while a sound plays: as soon as a person notices.
constexpr auto kPromptly = 100ms;
// Long enough for every check to be made while it plays, on a loaded machine too.
constexpr double kLongSoundSeconds = 6.0;
const char kHostTitle[] = "Drillbook";

// A screen reader in a process of its own (ask_window_size.py) that asks the host where its
// window is, on demand.
class WindowAsker {
  public:
    explicit WindowAsker(pid_t program) {
        int toReader[2];
        int fromReader[2];
        if (::pipe2(toReader, O_CLOEXEC) != 0) return;
        if (::pipe2(fromReader, O_CLOEXEC) != 0) {
            ::close(toReader[0]);
            ::close(toReader[1]);
            return;
        }
        const std::string script = std::string(DRILLBOOK_E2E_DISPLAY_DIR) + "/ask_window_size.py";
        const std::string pid = std::to_string(program);
        char* argv[] = {const_cast<char*>("/usr/bin/python3"), const_cast<char*>(script.c_str()),
                        const_cast<char*>(pid.c_str()), nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, toReader[0], STDIN_FILENO);
        posix_spawn_file_actions_adddup2(&actions, fromReader[1], STDOUT_FILENO);
        if (posix_spawn(&process_, argv[0], &actions, nullptr, argv, environ) != 0) process_ = 0;
        posix_spawn_file_actions_destroy(&actions);
        ::close(toReader[0]);
        ::close(fromReader[1]);
        to_ = toReader[1];
        from_ = fromReader[0];
    }
    ~WindowAsker() {
        if (to_ >= 0) ::close(to_);
        if (process_ > 0 && !Line(5s)) ::kill(process_, SIGKILL);
        if (process_ > 0) ::waitpid(process_, nullptr, 0);
        if (from_ >= 0) ::close(from_);
    }
    WindowAsker(const WindowAsker&) = delete;
    WindowAsker& operator=(const WindowAsker&) = delete;

    // Whether the reader found the host's window.
    bool Ready() { return process_ > 0 && Line(30s) == "ready"; }

    // Asks once; the window's size as the host answered it within `limit`.
    std::optional<QSize> Ask(std::chrono::milliseconds limit) {
        // An answer that came too late to an earlier question is not this one's.
        while (answered_ < asked_ && Line(10s)) ++answered_;
        ++asked_;
        if (::write(to_, "?\n", 2) != 2) return std::nullopt;
        const std::optional<std::string> line = Line(limit);
        if (!line) return std::nullopt;
        ++answered_;
        std::istringstream in(*line);
        int width = 0;
        int height = 0;
        if (!(in >> width >> height)) return std::nullopt;
        return QSize(width, height);
    }

  private:
    // The reader's next line, when it comes within `limit`.
    std::optional<std::string> Line(std::chrono::milliseconds limit) {
        const auto end = std::chrono::steady_clock::now() + limit;
        for (;;) {
            if (const std::size_t at = pending_.find('\n'); at != std::string::npos) {
                std::string line = pending_.substr(0, at);
                pending_.erase(0, at + 1);
                return line;
            }
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                end - std::chrono::steady_clock::now());
            pollfd readable{from_, POLLIN, 0};
            if (left.count() <= 0 || ::poll(&readable, 1, static_cast<int>(left.count())) <= 0) {
                return std::nullopt;
            }
            char chunk[256];
            const ssize_t count = ::read(from_, chunk, sizeof chunk);
            if (count <= 0) return std::nullopt;
            pending_.append(chunk, static_cast<std::size_t>(count));
        }
    }

    pid_t process_ = 0;
    int to_ = -1;
    int from_ = -1;
    std::string pending_;
    int asked_ = 0;
    int answered_ = 0;
};

class WindowWhileSound : public ScreenOnDisplay {
  protected:
    // The bottom of the host's window, where its status bar and the scroll bar of its MDI
    // area are drawn once it has laid itself out at `size`.
    QImage Bottom(const QSize& size) const {
        const std::optional<QRect> window = display_.WindowRect(kHostTitle);
        if (!window) return {};
        return display_.Screenshot(QRect(window->x(), window->bottom() - 40, size.width(), 40));
    }
    // The play lines of the host's log after the lines already read.
    std::vector<std::string> PlayLines() const {
        std::vector<std::string> plays;
        const std::vector<std::string> log = host_->Log();
        for (std::size_t i = logRead_; i < log.size(); ++i) {
            if (log[i].find("play \"") != std::string::npos) plays.push_back(log[i]);
        }
        return plays;
    }
};

TEST_F(WindowWhileSound, TheWindowAnswersAReaderAndFollowsAResizeWhileTheInputWaits) {
    AccessibilityBus bus;
    ASSERT_FALSE(bus.Address().empty()) << "no accessibility bus";
    ::setenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1", 1);
    LessonCopy lesson;
    ASSERT_TRUE(testing::WriteTone(lesson.Folder() + "/audio/s1q1.wav", kLongSoundSeconds,
                                   {22050, 1, SF_FORMAT_WAV | SF_FORMAT_PCM_16}));
    Start(lesson.Folder());
    ::unsetenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON");
    if (HasFatalFailure()) return;
    WindowAsker reader(host_->Pid());
    ASSERT_TRUE(reader.Ready()) << "the reader never found the host's window";
    const std::optional<QRect> full = display_.WindowRect(kHostTitle);
    ASSERT_TRUE(full);
    ASSERT_EQ(reader.Ask(10s), full->size());

    const QImage question = ToolShot().copy(sample::kQuestion);
    Click(sample::kSet1);
    ASSERT_TRUE(WaitForShot(
        [&](const QImage& shot) { return shot.copy(sample::kQuestion) != question; }, 5000))
        << "the set's first question never showed";
    const std::optional<Heard> heard = ClickAndListen(sample::kQuestion, "play \"audio/s1q1.wav\"");
    ASSERT_TRUE(heard);
    // Well inside the sound.
    std::this_thread::sleep_for(300ms);

    EXPECT_EQ(reader.Ask(kPromptly), full->size())
        << "a screen reader's question was not answered while the sound played";
    // The input is off: the box beside the first answer does not take the click, now or after.
    Click(sample::kCheckBoxes[0]);
    // A window smaller than the tool: the host shows the scroll bars of its MDI area above its
    // status bar. What its bottom shows soon after the resize, to be held against what it shows
    // when the sound has ended and it has settled.
    const QSize small(600, 440);
    ASSERT_TRUE(display_.ResizeWindow(kHostTitle, small.width(), small.height()));
    const auto resized = std::chrono::steady_clock::now();
    std::vector<QImage> soon;
    while (std::chrono::steady_clock::now() < resized + kPromptly) soon.push_back(Bottom(small));
    EXPECT_LT(std::chrono::steady_clock::now(), heard->ends)
        << "the checks took longer than the sound";

    WaitUntilEnded(*heard);
    QImage settled = Bottom(small);
    ASSERT_TRUE(WaitUntil([&] {
        std::this_thread::sleep_for(500ms);
        const QImage again = Bottom(small);
        return std::exchange(settled, again) == again;
    }));
    EXPECT_TRUE(std::find(soon.begin(), soon.end(), settled) != soon.end())
        << "the window was not laid out at its new size while the sound played: " << SaveScreen();
    EXPECT_EQ(PlayLines(), std::vector<std::string>{})
        << "the click given while the sound played was taken later";
    // The window takes input again.
    EXPECT_TRUE(ClickAndListen(sample::kQuestion, "play \"audio/s1q1.wav\""));
}

std::string ReadText(const std::string& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The stored seeded walk through the sample lesson, with every sound taking its real time:
// the events the driver sees come in the same order as with sounds that take none.
TEST(SeededRunWithSounds, RepeatsTheStoredTranscript) {
    const std::string data = std::string(DRILLBOOK_TEST_DATA) + "/seeded-run/";
    std::vector<std::string> stored;
    std::istringstream in(ReadText(data + "transcript.txt"));
    for (std::string line; std::getline(in, line);) stored.push_back(line);
    ASSERT_FALSE(stored.empty());
    const DriverRun run = RunDriver(DRILLBOOK_COMPONENT, DRILLBOOK_SAMPLE_LESSON,
                                    ReadText(data + "commands.txt"), {"--seed", "20261223"});
    EXPECT_EQ(run.exitCode, 0) << run.Transcript();
    EXPECT_EQ(run.lines, stored) << run.Transcript();
}

}  // namespace
}  // namespace drillbook::e2e
