/*
 * Starts the host on a display, finds its window and turns what it shows and logs into checks.
 * Start must succeed first: it sets the window's place, which clicks and shots are relative to,
 * and the lesson folder, where sound files are looked up. After that the checks move one shared
 * position forward through the log, and a sound's end is reckoned from the moment its line was
 * seen plus the file's length.
 */
#include "ScreenOnDisplay.h"

#include <stdlib.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

namespace drillbook::e2e {
namespace {

namespace fs = std::filesystem;

// The unsigned char matters: tolower is undefined for negative char values, which bytes above 127
// can be.
std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

}  // namespace

LessonCopy::LessonCopy() {
    char folder[] = "/tmp/drillbook-lesson-XXXXXX";
    if (::mkdtemp(folder) == nullptr) return;
    // The lesson goes one level below the temporary folder, so the destructor removes the parent.
    // When mkdtemp fails, folder_ stays empty and nothing is removed.
    folder_ = std::string(folder) + "/lesson";
    fs::copy(DRILLBOOK_SAMPLE_LESSON, folder_, fs::copy_options::recursive);
}

LessonCopy::~LessonCopy() {
    std::error_code error;
    if (!folder_.empty()) fs::remove_all(fs::path(folder_).parent_path(), error);
}

// Collects the remaining lines in memory and closes the file before opening it for writing, which
// truncates it.
void LessonCopy::DropSettings(const std::string& prefix) {
    const std::string file = folder_ + "/settings.ini";
    std::ifstream in(file);
    std::ostringstream kept;
    std::string line;
    while (std::getline(in, line)) {
        if (Lower(line).rfind(Lower(prefix), 0) != 0) kept << line << '\n';
    }
    in.close();
    std::ofstream(file) << kept.str();
}

void LessonCopy::SetSetting(const std::string& key, const std::string& value) {
    // The "=" limits the match to the whole key: setting `a` leaves `ab=3` in place.
    DropSettings(key + "=");
    std::ofstream(folder_ + "/settings.ini", std::ios::app) << key << '=' << value << '\n';
}

// How long the WAV file plays: its data chunk's size over its byte rate.
std::chrono::milliseconds SoundLength(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    char header[12];
    if (!file.read(header, sizeof header)) return {};
    const auto number = [](const char* bytes, int size) {
        std::uint32_t value = 0;
        // Little-endian, so the last byte is the highest: 44 AC 00 00 gives 44100.
        for (int i = size - 1; i >= 0; --i)
            value = value << 8 | static_cast<unsigned char>(bytes[i]);
        return value;
    };
    std::uint32_t byteRate = 0;
    char chunk[8];
    while (file.read(chunk, sizeof chunk)) {
        const std::uint32_t size = number(chunk + 4, 4);
        if (std::string(chunk, 4) == "fmt ") {
            std::string format(size, '\0');
            if (!file.read(format.data(), size) || size < 12) return {};
            byteRate = number(format.data() + 8, 4);
        } else if (std::string(chunk, 4) == "data") {
            // 88200 bytes at 44100 bytes a second give 2000 ms; 1000ull makes the product 64-bit.
            // A data chunk that comes before the format gives zero.
            return byteRate == 0 ? std::chrono::milliseconds()
                                 : std::chrono::milliseconds(1000ull * size / byteRate);
        } else {
            // Chunks are padded to an even length: a size of 5 skips 6 bytes.
            file.seekg(size + (size & 1), std::ios::cur);
        }
    }
    return {};
}

void ScreenOnDisplay::Start(const std::string& lesson, const std::vector<std::string>& arguments) {
    lesson_ = lesson;
    ASSERT_FALSE(display_.Name().empty()) << "cannot start Xvfb";
    host_ = std::make_unique<PersonHost>(display_.Name(), lesson, arguments);
    const QImage picture(QString::fromStdString(lesson + "/pictures/background.png"));
    ASSERT_FALSE(picture.isNull());
    std::optional<QPoint> found;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // A host that has exited ends the wait early.
    while (!found && std::chrono::steady_clock::now() < end && host_->Running()) {
        found = FindTool(display_.Screenshot(), picture);
        if (!found) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ASSERT_TRUE(found) << "the tool's window never showed\n" << host_->LogText();
    origin_ = *found;
    // The set selection starts when the prompt shows (in its colour, rgb(29, 51, 80)).
    ASSERT_TRUE(WaitForShot([&](const QImage& shot) {
        return CountColor(shot, sample::kPrompt, qRgb(29, 51, 80)) > 20;
    })) << "the set selection never started\n"
        << host_->LogText() << "the screen: " << SaveScreen();
}

std::string ScreenOnDisplay::SaveScreen() const {
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    fs::create_directories(DRILLBOOK_TEST_ARTIFACTS);
    // The name is fixed for each test, so a later save replaces an earlier one.
    const std::string path = std::string(DRILLBOOK_TEST_ARTIFACTS) + "/display-" +
                             test->test_suite_name() + "." + test->name() + ".png";
    display_.Screenshot().save(QString::fromStdString(path));
    return path;
}

QImage ScreenOnDisplay::ToolShot() const {
    return display_.Screenshot().copy(QRect(origin_, sample::kToolSize));
}

bool ScreenOnDisplay::ExpectLogLine(const std::string& text) {
    const int at = host_->WaitForLine(text, logRead_);
    EXPECT_GE(at, 0) << "no log line with " << text << " after line " << logRead_ << ":\n"
                     << host_->LogText() << "the screen: " << SaveScreen();
    if (at < 0) return false;
    // The next search begins after this line, so one line never satisfies two calls; ExpectSound
    // reads it back at logRead_ - 1.
    logRead_ = static_cast<std::size_t>(at) + 1;
    return true;
}

}  // namespace drillbook::e2e

namespace drillbook::e2e {

std::optional<ScreenOnDisplay::Heard> ScreenOnDisplay::ClickAndListen(const QRect& control,
                                                                      const std::string& played) {
    Click(control);
    return ExpectSound(played);
}

std::optional<ScreenOnDisplay::Heard> ScreenOnDisplay::ExpectSound(const std::string& played) {
    if (!ExpectLogLine(played)) return std::nullopt;
    // Taken before the log is read again, so that reading doesn't push the end later.
    const auto seen = std::chrono::steady_clock::now();
    const std::string line = host_->Log().at(logRead_ - 1);
    const std::size_t open = line.find('"');
    const std::size_t close = line.rfind('"');
    // Without a quoted file name the sound counts as ended now.
    if (open == std::string::npos || close <= open) return Heard{{}, seen};
    const std::string file = line.substr(open + 1, close - open - 1);
    return Heard{file, seen + SoundLength(lesson_ + "/" + file)};
}

// Sleeps to a point in time, so whatever the test did since ExpectSound counts towards the wait.
void ScreenOnDisplay::WaitUntilEnded(const Heard& heard) {
    // The sound plays in real time; the handler gives the screen back right after it.
    std::this_thread::sleep_until(heard.ends + std::chrono::milliseconds(400));
}

bool ScreenOnDisplay::ClickAndHear(const QRect& control, const std::string& played) {
    const std::optional<Heard> heard = ClickAndListen(control, played);
    if (heard) WaitUntilEnded(*heard);
    return heard.has_value();
}

}  // namespace drillbook::e2e
