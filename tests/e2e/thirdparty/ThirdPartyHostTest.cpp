// A host that someone outside the project wrote from the installed SDK and its documentation
// alone (THIRD_PARTY_HOST), used by a person on a private X server: lessons opened by its
// folder dialog, a question answered, "Main Menu" and its chooser cancelled, a second lesson
// chosen there, closed, and the program quit. THIRD_PARTY_SAMPLE is the installed sample
// lesson, which the person has copied into their home folder.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>

#include "HostProcess.h"
#include "SampleOnScreen.h"
#include "XvfbDisplay.h"

namespace drillbook::e2e {
namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds;

constexpr char kHostTitle[] = "Third-party host";
constexpr char kChooserTitle[] = "Choose a lesson";
constexpr char kSecondTitle[] = "The second lesson";
// The sample's set selection shows its prompt in this colour.
const QRgb kPromptColor = qRgb(29, 51, 80);

std::string Variable(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

template <typename Done>
bool WaitUntil(Done done, milliseconds limit = milliseconds(20000)) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(milliseconds(30));
    }
    return true;
}

bool IsEmptyFolder(const fs::path& folder) {
    return fs::is_directory(folder) && fs::directory_iterator(folder) == fs::directory_iterator();
}

class ThirdPartyHostTest : public ::testing::Test {
  protected:
    void SetUp() override {
        host_ = Variable("THIRD_PARTY_HOST");
        sample_ = Variable("THIRD_PARTY_SAMPLE");
        ASSERT_TRUE(fs::is_regular_file(host_)) << "THIRD_PARTY_HOST names no program";
        ASSERT_TRUE(fs::is_regular_file(sample_ / "settings.ini"))
            << "THIRD_PARTY_SAMPLE names no lesson";
        ASSERT_FALSE(display_.Name().empty()) << "cannot start Xvfb";
        char folder[] = "/tmp/drillbook-third-party-XXXXXX";
        ASSERT_NE(::mkdtemp(folder), nullptr);
        scratch_ = folder;
        // The host's temporary folder, which it must leave as empty as it found it.
        fs::create_directory(scratch_ / "tmp");
        // The person's home folder, where the folder dialog starts, with two lessons: the
        // installed sample, and the sample under another title without its intro.
        home_ = scratch_ / "home";
        fs::create_directory(home_);
        fs::copy(sample_, home_ / "sample", fs::copy_options::recursive);
        fs::copy(sample_, home_ / "second", fs::copy_options::recursive);
        std::ifstream in(home_ / "second/settings.ini");
        std::string settings;
        for (std::string line; std::getline(in, line);) {
            if (line.rfind("movIntro.", 0) != 0) settings += line + "\n";
        }
        in.close();
        std::ofstream(home_ / "second/settings.ini")
            << settings << "title=" << kSecondTitle << "\n";
        picture_ = QImage(QString::fromStdString((sample_ / "pictures/background.png").string()));
        ASSERT_FALSE(picture_.isNull());
    }

    void TearDown() override {
        if (::testing::Test::HasFailure() && process_) {
            std::cerr << "the host's output:\n"
                      << process_->Output() << "its errors:\n"
                      << process_->Errors();
            display_.Screenshot().save(QString::fromStdString((scratch_ / "screen.png").string()));
            std::cerr << "the screen: " << (scratch_ / "screen.png").string() << "\n";
            return;
        }
        std::error_code error;
        if (!scratch_.empty()) fs::remove_all(scratch_, error);
    }

    std::optional<QRect> Window(const std::string& title) const {
        return display_.WindowRect(title);
    }
    // Clicks the window where it shows nothing to click, which gives it the keyboard, and types
    // a key there once it has it.
    bool KeyInWindow(const std::string& title, const char* key, const char* held = nullptr) {
        std::optional<QRect> window;
        if (!WaitUntil([&] { return (window = Window(title)).has_value(); })) return false;
        // The top of the main window is its menu bar, never the tool.
        display_.Click(window->topLeft() + QPoint(window->width() - 20, 10));
        if (!WaitUntil([&] { return display_.HasKeyboard(title); })) return false;
        display_.Key(key, held);
        return true;
    }
    // Chooses the folder `name` in the folder the host's folder dialog shows by typing its name.
    // (Qt's dialog may put the name of a folder that a path typed so far leads to in place of
    // the text, when the keys come before it has listed that folder; a name in the folder it
    // shows stays the same.)
    bool ChooseInDialog(const std::string& name) {
        if (!WaitUntil([&] { return Window(kChooserTitle).has_value(); })) return false;
        // The dialog takes the keyboard as it shows.
        if (!WaitUntil([&] { return display_.HasKeyboard(kChooserTitle); })) return false;
        display_.Type(name);
        display_.Key("Return");
        return WaitUntil([&] { return !Window(kChooserTitle); });
    }
    // Finds the tool's window on the screen and waits for its set selection.
    bool WaitForSetSelection() {
        std::optional<QPoint> found;
        if (!WaitUntil([&] { return (found = FindTool(display_.Screenshot(), picture_)); })) {
            return false;
        }
        origin_ = *found;
        return WaitUntil([&] { return CountColor(Shot(), sample::kPrompt, kPromptColor) > 20; });
    }
    QImage Shot() const { return display_.Screenshot().copy(QRect(origin_, sample::kToolSize)); }
    void Click(const QRect& control) { display_.Click(origin_ + control.center()); }
    // Starts the first set and answers its first question with the first check box: the
    // verdict, right or wrong, shows on the answer.
    void AnswerAQuestion() {
        const QImage selection = Shot();
        Click(sample::kSet1);
        ASSERT_TRUE(WaitUntil([&] {
            return Shot().copy(sample::kCheckBoxes[0]) != selection.copy(sample::kCheckBoxes[0]);
        })) << "the set's first question did not show";
        // Inside the box's border, where its tick shows.
        const QRect tick = sample::kCheckBoxes[0].adjusted(7, 7, -7, -7);
        const QImage unticked = Shot().copy(tick);
        Click(sample::kCheckBoxes[0]);
        const QRect answer = sample::kAnswers[0];
        ASSERT_TRUE(WaitUntil([&] {
            const QImage shot = Shot();
            return CountColor(shot, answer, qRgb(47, 143, 91)) > 20 ||
                   CountColor(shot, answer, qRgb(240, 200, 200)) > answer.width() * 10;
        })) << "no verdict on the answer";
        // The screen takes the next click once the verdict's sound has ended and the box is up.
        ASSERT_TRUE(WaitUntil([&] { return Shot().copy(tick) == unticked; }))
            << "the verdict did not end";
    }

    XvfbDisplay display_;
    fs::path host_;
    fs::path sample_;
    fs::path scratch_;
    fs::path home_;
    QImage picture_;
    QPoint origin_;
    std::unique_ptr<HostProcess> process_;
};

TEST_F(ThirdPartyHostTest, APersonOpensDrillsAndClosesLessonsAndNothingIsLeft) {
    const std::vector<unsigned long> before = display_.TopLevelWindows();
    const fs::path recordings = fs::path(Variable("XDG_RUNTIME_DIR")) / "drillbook";
    process_ = std::make_unique<HostProcess>(
        host_.string(), display_.Name(),
        std::vector<std::string>{"TMPDIR=" + (scratch_ / "tmp").string(), "HOME=" + home_.string()},
        scratch_.string());
    ASSERT_TRUE(process_->Started());

    // Lesson > Open (Ctrl+O) and the sample's folder typed into the dialog.
    ASSERT_TRUE(KeyInWindow(kHostTitle, "o", "Control_L")) << "the host's window never showed";
    ASSERT_TRUE(ChooseInDialog("sample")) << "the folder dialog did not take the sample";
    EXPECT_TRUE(process_->WaitForLine("open " + (home_ / "sample").string()));
    ASSERT_TRUE(WaitForSetSelection()) << "the sample's set selection never showed";
    EXPECT_TRUE(Window(std::string(kHostTitle) + " - Drillbook sample lesson"));
    AnswerAQuestion();

    // "Main Menu", the chooser cancelled: the tool's screen starts again and takes clicks.
    const int announced = process_->Count("manager ResourceCommand Help 1 pages/help.html");
    Click(sample::kMainMenu);
    ASSERT_TRUE(process_->WaitForLine("manager NavigateTo Main Menu"));
    ASSERT_TRUE(WaitUntil([&] { return display_.HasKeyboard(kChooserTitle); }))
        << "no chooser has the keyboard after Main Menu";
    display_.Key("Escape");
    ASSERT_TRUE(WaitUntil([&] { return !Window(kChooserTitle); }));
    EXPECT_TRUE(
        process_->WaitForLine("manager ResourceCommand Help 1 pages/help.html", announced + 1))
        << "the screen did not start again";
    ASSERT_TRUE(WaitForSetSelection()) << "the set selection did not come back";
    AnswerAQuestion();
    EXPECT_EQ(process_->Count("manager ToolShutDown"), 0);

    // "Main Menu" again, and the second lesson chosen.
    Click(sample::kMainMenu);
    ASSERT_TRUE(process_->WaitForLine("manager NavigateTo Main Menu", 2));
    ASSERT_TRUE(ChooseInDialog("second")) << "the chooser did not take the second lesson";
    EXPECT_TRUE(process_->WaitForLine("open " + (home_ / "second").string()));
    EXPECT_TRUE(process_->WaitForLine("manager ToolShutDown"));
    EXPECT_TRUE(WaitUntil([&] { return Window(std::string(kHostTitle) + " - " + kSecondTitle); }))
        << "the host's title does not name the second lesson";
    ASSERT_TRUE(WaitForSetSelection()) << "the second lesson's set selection never showed";

    // Lesson > Close (Ctrl+W): the tool shuts down and its window goes.
    ASSERT_TRUE(KeyInWindow(kHostTitle, "w", "Control_L"));
    EXPECT_TRUE(process_->WaitForLine("manager ToolShutDown", 2));
    EXPECT_TRUE(WaitUntil([&] { return !FindTool(display_.Screenshot(), picture_); }))
        << "the tool's window stayed on the screen";
    EXPECT_TRUE(WaitUntil([&] { return display_.ShownWindows().size() == 1; }))
        << "windows besides the host's are shown";

    // Lesson > Quit (Ctrl+Q).
    ASSERT_TRUE(KeyInWindow(kHostTitle, "q", "Control_L"));
    EXPECT_EQ(process_->WaitForExit(milliseconds(20000)), 0);
    std::vector<unsigned long> after = display_.TopLevelWindows();
    std::vector<unsigned long> left;
    std::sort(after.begin(), after.end());
    std::vector<unsigned long> sortedBefore = before;
    std::sort(sortedBefore.begin(), sortedBefore.end());
    std::set_difference(after.begin(), after.end(), sortedBefore.begin(), sortedBefore.end(),
                        std::back_inserter(left));
    EXPECT_TRUE(left.empty()) << left.size() << " windows of the host are left";
    EXPECT_TRUE(IsEmptyFolder(scratch_ / "tmp")) << "the host left files in its TMPDIR";
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(recordings, error)) {
        EXPECT_NE(entry.path().extension(), ".wav") << entry.path() << " is left";
    }
    EXPECT_EQ(process_->Errors().find("drillbook: error"), std::string::npos) << process_->Errors();
}

}  // namespace
}  // namespace drillbook::e2e
