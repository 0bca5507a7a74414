// The lessons under tests/data/broken-lessons/: each is the sample lesson with one thing broken,
// as its case.txt says, run by drillbook-host --driver with the real component, and checked by
// drillbook-lint, which must stay within 300 MB and 5 s on each. None may crash
// the host or draw a sanitizer report; each gives exactly the notices its case lists, the
// other lines and warnings it names, and passes the driver's own expectations that the case
// runs (whether the screen still starts, as far as the notices allow).
//
// case.txt, one directive a line (blank lines and '#' comments aside):
//   remove PATH             delete a file of the lesson
//   write PATH JSON         replace a file with the text of a JSON string ("$OUTSIDE" in it
//                           stands for the folder beside the lesson, as an absolute path)
//   bytes PATH HEX          replace a file with raw bytes
//   append PATH JSON        add the text of a JSON string to the end of a file
//   append-bytes PATH HEX   add raw bytes to the end of a file
//   prepend-bytes PATH HEX  put raw bytes before the start of a file
//   crlf PATH               end every line of a file with CR LF
//   upper-keys PATH         write every settings key (the text before "=") in capitals
//   truncate PATH N         keep only the first N bytes of a file
//   generate PATH KIND N    write a large file: "rules-lines" (the sample's script padded with
//                           ignored lines to N lines), "empty-audio-tags" (a Rules script of
//                           one question and N audio tags without a file name), "sets" (N sets of
//                           one question), "picture" (a plain PNG of N x N pixels), "panel-buttons"
//                           (a panel script of N buttons that share one picture),
//                           "vocabulary-repeats" (a vocabulary of one word of the first set's
//                           phrases N times), "repeated-keys" (the sample's settings and N lines
//                           that repeat N/2 keys), "alternating-warnings" (the sample's settings
//                           and N lines, every other one without "=" and the rest repeating 1000
//                           keys, so that two kinds of warning come in turn), "long-values" (the
//                           sample's settings, four of its texts N bytes long), "long-question"
//                           (the sample's script, its first question's text N bytes long) or
//                           "silent-wav" (N seconds of 44.1 kHz 16-bit stereo)
//   fifo PATH               replace a file with a FIFO, which blocks whoever opens it to read
//   link PATH TARGET        replace a file with a symbolic link to TARGET (absolute, or
//                           "outside/NAME": a file in a folder beside the lesson)
//   outside NAME PATH       copy a file of the lesson to the folder beside it, as NAME
//   sparse PATH N           replace a file with a sparse file of N bytes
//   lesson-folder NAME      the name of the lesson's own folder (it may hold a backslash)
//   trace                   run the host under strace: it may open only the lesson's files, its
//                           private folder's and what it needs to run (TracedOpens.h), and no
//                           target of a link; where strace cannot trace, CI=true fails the case
//   bound MB                the host's peak memory must stay under MB (four times that under
//                           the sanitizers); the peak and the time are printed for every case
//   within SECONDS          the whole run's work (the host's user and system time, which a
//                           loaded machine stretches little) must stay under SECONDS (four
//                           times that under the sanitizers): a generous bound that only a
//                           lesson taking time beyond all reason (work per line that grows with
//                           the file) exceeds
//   lint-within-host N      drillbook-lint's processor time on the lesson must stay under N
//                           times the host's (user and system time of each, measured on the
//                           same lesson in the same test; four times that under the
//                           sanitizers): lint reads what the host reads, so it must not take
//                           work per line beyond the host's
//   option ARGUMENT...      arguments for the host before the lesson folder (--recognizer
//                           pocketsphinx: the real recogniser, which reads the vocabulary)
//   run COMMAND             a driver command, in order
//   notice CODE TEXT        the next ReportError of the list the run must give, in full
//   notices N CODE TEXT     N such ReportErrors in a row
//   expect LINE             a line the transcript must hold, after the previous expected one
//   stderr TEXT             a text the host's standard error must hold
//   stderr-once TEXT        a text the host's standard error must hold exactly once
//   status N                the host's exit status (0 unless given)
#include <gtest/gtest.h>

#include <QBuffer>
#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QStringDecoder>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <QImage>

#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <iostream>

#include "../support/SkipOutsideCi.h"
#include "DriverRun.h"
#include "TracedOpens.h"
#include "host/TestFolders.h"

namespace drillbook::e2e {
namespace {

namespace fs = std::filesystem;
using drillbook::host::testing_support::TempFolder;

const fs::path kCases = DRILLBOOK_BROKEN_LESSONS;
const fs::path kSample = DRILLBOOK_SAMPLE_LESSON;

std::vector<std::string> CaseNames() {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(kCases)) {
        if (fs::exists(entry.path() / "case.txt")) names.push_back(entry.path().filename());
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void WriteFile(const fs::path& file, const std::string& bytes, bool append = false) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary | (append ? std::ios::app : std::ios::trunc)) << bytes;
}

// The text of a JSON string literal; a malformed one fails the test.
std::string JsonText(const std::string& literal) {
    const QJsonDocument document =
        QJsonDocument::fromJson(QByteArray::fromStdString("[" + literal + "]"));
    EXPECT_TRUE(document.isArray() && document.array().at(0).isString())
        << "not a JSON string: " << literal;
    return document.array().at(0).toString().toStdString();
}

std::string HexBytes(const std::string& hex) {
    std::string bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
        bytes += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
    }
    return bytes;
}

std::string Generated(const std::string& kind, long count) {
    std::string text;
    if (kind == "rules-lines") {
        text = ReadFile(kSample / "rules.txt");
        for (long n = std::count(text.begin(), text.end(), '\n'); n < count; ++n) {
            text += "padding line " + std::to_string(n) + "\n";
        }
    } else if (kind == "empty-audio-tags") {
        text = "totalset 1\nset 1\nquestion Where?\nanswer Here\nanswer There\nanswer Nowhere\n";
        for (long n = 0; n < count; ++n) text += "audio \n";
    } else if (kind == "sets") {
        text = "totalset " + std::to_string(count) + "\n";
        for (long n = 1; n <= count; ++n) {
            const std::string s = std::to_string(n);
            text += "set " + s + "\nquestion Question of set " + s + "\naudio s1q1.wav\n" +
                    "answer Right " + s + "\nanswer Wrong " + s + "\nanswer Other " + s + "\n";
        }
    } else if (kind == "picture") {
        QImage image(static_cast<int>(count), static_cast<int>(count), QImage::Format_RGB32);
        image.fill(Qt::white);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        EXPECT_TRUE(image.save(&buffer, "PNG"));
        text = bytes.toStdString();
    } else if (kind == "panel-buttons") {
        for (long n = 0; n < count; ++n) {
            text += "button|b" + std::to_string(n) + "|buttons/mainmenu.png|" +
                    std::to_string(n % 100) + "|" + std::to_string(n / 100 % 100) + "\n";
        }
    } else if (kind == "vocabulary-repeats") {
        // A word of the first set's phrases, so that the recogniser is given it.
        for (long n = 0; n < count; ++n) text += "platform P L AE T F AO R M\n";
    } else if (kind == "repeated-keys") {
        text = ReadFile(kSample / "settings.ini");
        for (long n = 0; n < count; ++n)
            text += "unused" + std::to_string(n % (count / 2)) + "=x\n";
    } else if (kind == "alternating-warnings") {
        text = ReadFile(kSample / "settings.ini");
        for (long n = 0; n < count; n += 2) {
            text += "words only\nunused" + std::to_string(n / 2 % 1000) + "=x\n";
        }
    } else if (kind == "long-values") {
        text = ReadFile(kSample / "settings.ini");
        const std::string value(static_cast<std::size_t>(count), 'x');
        for (const char* key :
             {"btnSet1.tooltip", "btnSet2.tooltip", "btnSet3.tooltip", "btnNextLabelText"}) {
            text += std::string(key) + "=" + value + "\n";
        }
    } else if (kind == "long-question") {
        text = ReadFile(kSample / "rules.txt");
        const std::size_t start = text.find("\nquestion ") + 10;
        text.replace(start, text.find('\n', start) - start,
                     std::string(static_cast<std::size_t>(count), 'x'));
    } else if (kind == "silent-wav") {
        const auto word = [&](std::uint32_t value, int bytes) {
            for (int i = 0; i < bytes; ++i) text += static_cast<char>(value >> (8 * i) & 0xFF);
        };
        const auto dataBytes = static_cast<std::uint32_t>(count * 44100 * 4);
        text += "RIFF";
        word(36 + dataBytes, 4);
        text += "WAVEfmt ";
        word(16, 4);
        word(1, 2);  // PCM
        word(2, 2);  // channels
        word(44100, 4);
        word(44100 * 4, 4);
        word(4, 2);
        word(16, 2);
        text += "data";
        word(dataBytes, 4);
        text.resize(text.size() + dataBytes, '\0');
    } else {
        ADD_FAILURE() << "unknown generator " << kind;
    }
    return text;
}

// A text with CR LF line ends (`crlf`), or with every key before its "=" in capitals.
std::string Transformed(const std::string& text, bool crlf) {
    std::string out;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        if (!crlf) {
            const std::size_t equals = line.find('=');
            const bool comment = !line.empty() && (line[0] == '#' || line[0] == ';');
            if (equals != std::string::npos && !comment) {
                std::transform(line.begin(), line.begin() + static_cast<long>(equals), line.begin(),
                               [](unsigned char c) { return std::toupper(c); });
            }
        }
        out += line + (crlf ? "\r\n" : "\n");
    }
    return out;
}

// What a case does and expects, read from its case.txt while the lesson is being changed.
struct Case {
    std::vector<std::string> commands;
    std::vector<std::string> notices;
    std::vector<std::string> lines;
    std::vector<std::string> warnings;
    std::vector<std::string> onceWarnings;
    std::vector<std::string> arguments;
    int status = 0;
    bool trace = false;
    long boundMegabytes = 0;
    double withinSeconds = 0;
    double lintWithinHost = 0;
    // What the host must never open: the targets of the links made.
    std::vector<std::string> forbidden;
};

// The lesson's own folder name, from a case's "lesson-folder" directive ("lesson" otherwise).
std::string LessonFolderName(const fs::path& file) {
    std::istringstream directives(ReadFile(file));
    std::string line;
    while (std::getline(directives, line)) {
        if (line.rfind("lesson-folder ", 0) == 0) return line.substr(line.find(' ') + 1);
    }
    return "lesson";
}

Case Prepare(const fs::path& file, const fs::path& lesson, const fs::path& outside) {
    Case result;
    std::istringstream directives(ReadFile(file));
    std::string line;
    while (std::getline(directives, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream words(line);
        std::string verb, path;
        words >> verb;
        std::string rest;
        const auto restOfLine = [&] {
            std::getline(words >> std::ws, rest);
            return rest;
        };
        if (verb == "run") {
            result.commands.push_back(restOfLine());
        } else if (verb == "notice") {
            result.notices.push_back("manager ReportError " + restOfLine());
        } else if (verb == "notices") {
            std::size_t count = 0;
            words >> count;
            result.notices.insert(result.notices.end(), count,
                                  "manager ReportError " + restOfLine());
        } else if (verb == "expect") {
            result.lines.push_back(restOfLine());
        } else if (verb == "stderr") {
            result.warnings.push_back(restOfLine());
        } else if (verb == "stderr-once") {
            result.onceWarnings.push_back(restOfLine());
        } else if (verb == "option") {
            for (std::string argument; words >> argument;) result.arguments.push_back(argument);
        } else if (verb == "status") {
            words >> result.status;
        } else if (verb == "trace") {
            result.trace = true;
        } else if (verb == "bound") {
            words >> result.boundMegabytes;
        } else if (verb == "within") {
            words >> result.withinSeconds;
        } else if (verb == "lint-within-host") {
            words >> result.lintWithinHost;
        } else if (verb == "lesson-folder") {
            continue;
        } else if (words >> path; verb == "remove") {
            EXPECT_TRUE(fs::remove(lesson / path)) << "no file " << path;
        } else if (verb == "write") {
            std::string text = JsonText(restOfLine());
            for (std::size_t at; (at = text.find("$OUTSIDE")) != std::string::npos;) {
                text.replace(at, 8, outside.string());
            }
            WriteFile(lesson / path, text);
        } else if (verb == "append") {
            WriteFile(lesson / path, JsonText(restOfLine()), true);
        } else if (verb == "bytes") {
            WriteFile(lesson / path, HexBytes(restOfLine()));
        } else if (verb == "append-bytes") {
            WriteFile(lesson / path, HexBytes(restOfLine()), true);
        } else if (verb == "prepend-bytes") {
            WriteFile(lesson / path, HexBytes(restOfLine()) + ReadFile(lesson / path));
        } else if (verb == "crlf" || verb == "upper-keys") {
            WriteFile(lesson / path, Transformed(ReadFile(lesson / path), verb == "crlf"));
        } else if (verb == "truncate") {
            long size = 0;
            words >> size;
            fs::resize_file(lesson / path, static_cast<std::uintmax_t>(size));
        } else if (verb == "fifo") {
            fs::remove(lesson / path);
            EXPECT_EQ(::mkfifo((lesson / path).c_str(), 0600), 0) << path;
        } else if (verb == "link") {
            std::string target = restOfLine();
            if (target.rfind("outside/", 0) == 0) target = (outside / target.substr(8)).string();
            fs::remove(lesson / path);
            fs::create_symlink(target, lesson / path);
            result.forbidden.push_back(fs::weakly_canonical(target).string());
        } else if (verb == "outside") {
            fs::copy_file(lesson / restOfLine(), outside / path);
        } else if (verb == "sparse") {
            std::uintmax_t size = 0;
            words >> size;
            fs::remove(lesson / path);
            WriteFile(lesson / path, "");
            fs::resize_file(lesson / path, size);
        } else if (verb == "generate") {
            std::string kind;
            long count = 0;
            words >> kind >> count;
            WriteFile(lesson / path, Generated(kind, count));
        } else {
            ADD_FAILURE() << "unknown directive: " << line;
        }
    }
    return result;
}

// A line is valid UTF-8 when decoding it loses nothing.
bool IsUtf8(const std::string& line) {
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString text = decoder(QByteArray::fromStdString(line));
    return !decoder.hasError();
}

bool HoldsInOrder(const std::vector<std::string>& transcript,
                  const std::vector<std::string>& expected) {
    auto at = transcript.begin();
    for (const std::string& line : expected) {
        at = std::find(at, transcript.end(), line);
        if (at == transcript.end()) return false;
        ++at;
    }
    return true;
}

class BrokenLesson : public testing::TestWithParam<std::string> {};

// Whether strace can trace a program here (a container may forbid ptrace).
bool StraceWorks() {
    static const bool works = std::system("strace -qq -e trace=none true >/dev/null 2>&1") == 0;
    return works;
}

// What GNU time measured of the program it ran (the host, or the lesson checker) as its own
// child: a fork of this test process would count this process's memory too.
struct HostUsage {
    // The peak resident size; -1 when none was measured.
    long peakMegabytes = -1;
    // User and system time: the work the host did, which a loaded machine stretches far less
    // than the time on the clock.
    double cpuSeconds = -1;
};

// The format of kUsageFormat: the peak resident size in kilobytes, user and system seconds.
constexpr char kUsageFormat[] = "%M %U %S";

HostUsage ReadUsage(const fs::path& file) {
    // The figures are the last line; a line on the host's exit status may come before it.
    std::istringstream lines(ReadFile(file));
    std::string line;
    HostUsage usage;
    while (std::getline(lines, line)) {
        if (line.empty() || !std::isdigit(static_cast<unsigned char>(line[0]))) continue;
        std::istringstream figures(line);
        long kilobytes = 0;
        double user = 0;
        double system = 0;
        if (figures >> kilobytes >> user >> system) {
            usage = {kilobytes / 1024, user + system};
        }
    }
    return usage;
}

// The case's lesson in `folder`: a copy of the sample lesson, changed as case.txt says, with
// the folder beside it; and what the case expects.
struct PreparedCase {
    fs::path lesson;
    fs::path outside;
    Case expected;
};

PreparedCase PrepareCase(const std::string& name, const TempFolder& folder) {
    const fs::path caseFile = kCases / name / "case.txt";
    PreparedCase prepared{
        folder.Path() / LessonFolderName(caseFile), folder.Path() / "outside", {}};
    fs::create_directories(prepared.outside);
    fs::copy(kSample, prepared.lesson, fs::copy_options::recursive);
    prepared.expected = Prepare(caseFile, prepared.lesson, prepared.outside);
    return prepared;
}

// The driver's commands of a case, one a line.
std::string DriverInput(const Case& expected) {
    std::string input;
    for (const std::string& command : expected.commands) input += command + "\n";
    return input;
}

TEST_P(BrokenLesson, IsHandledWithItsNoticesAndWithoutACrash) {
    TempFolder folder;
    TempFolder runtime;
    const PreparedCase prepared = PrepareCase(GetParam(), folder);
    const fs::path& lesson = prepared.lesson;
    const Case& expected = prepared.expected;
    const std::string input = DriverInput(expected);

    const fs::path traceLog = folder.Path() / "openat.log";
    const fs::path usageFile = folder.Path() / "usage.txt";
    std::vector<std::string> wrapper{"/usr/bin/time", "-f", kUsageFormat, "-o", usageFile.string()};
    const bool traced = expected.trace && StraceWorks();
    if (expected.trace && !traced) {
        // CI installs strace where it can trace: a trace case that cannot run there fails.
        if (ci::Running()) {
            ADD_FAILURE() << "strace cannot trace programs here";
        } else {
            std::cout << GetParam() << ": not traced, strace cannot trace programs here\n";
        }
    }
    if (traced) {
        const std::vector<std::string> strace{"strace", "-f",
                                              "-qq",    "-y",
                                              "-e",     "trace=openat",
                                              "-e",     "status=successful",
                                              "-o",     traceLog.string()};
        wrapper.insert(wrapper.end(), strace.begin(), strace.end());
    }
    std::map<std::string, std::string> environment{{"XDG_RUNTIME_DIR", runtime.Path().string()}};
    // LeakSanitizer cannot work under ptrace; the untraced cases check for leaks.
    if (const char* asan = std::getenv("ASAN_OPTIONS"); traced && asan != nullptr) {
        environment["ASAN_OPTIONS"] = std::string(asan) + ":detect_leaks=0";
    }
    // Only a hung host is killed: the largest lessons take minutes on the clock under the
    // sanitizers on a machine loaded several times over (179 s for 42 s of work was seen).
#if defined(__SANITIZE_ADDRESS__)
    constexpr int kTimeoutMs = 900000;
#else
    constexpr int kTimeoutMs = 300000;
#endif
    const auto started = std::chrono::steady_clock::now();
    const DriverRun run = RunDriverUnder(wrapper, DRILLBOOK_COMPONENT, lesson.string(), input,
                                         expected.arguments, environment, kTimeoutMs);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    const HostUsage usage = ReadUsage(usageFile);
    const long peak = usage.peakMegabytes;
    std::cout << GetParam() << ": peak " << peak << " MB, " << usage.cpuSeconds << " s of work, "
              << seconds << " s on the clock\n";
#if defined(__SANITIZE_ADDRESS__)
    constexpr long kFactor = 4;
#else
    constexpr long kFactor = 1;
#endif
    if (expected.boundMegabytes > 0) {
        EXPECT_GE(peak, 0) << "no peak measured";
        EXPECT_LT(peak, expected.boundMegabytes * kFactor) << run.Transcript();
    }
    if (expected.withinSeconds > 0) {
        EXPECT_GE(usage.cpuSeconds, 0) << "no time measured";
        EXPECT_LT(usage.cpuSeconds, expected.withinSeconds * kFactor) << run.Transcript();
    }
    if (traced) {
        const std::vector<std::string> opened = OpenedFiles(traceLog);
        EXPECT_FALSE(opened.empty()) << "no trace in " << traceLog;
        const TraceAllowList allowed(
            {lesson, runtime.Path(), fs::path(DRILLBOOK_COMPONENT).parent_path()});
        for (const std::string& file : opened) {
            EXPECT_TRUE(allowed.Allows(file)) << "opened " << file;
            for (const std::string& target : expected.forbidden) {
                EXPECT_NE(file, target) << "opened " << file;
            }
        }
    }

    EXPECT_EQ(run.exitCode, expected.status) << run.Transcript();
    for (const char* report : {"ERROR: AddressSanitizer", "ERROR: LeakSanitizer",
                               "runtime error:", "terminate called"}) {
        EXPECT_EQ(run.errors.find(report), std::string::npos) << run.Transcript();
    }
    EXPECT_EQ(run.Starting("manager ReportError"), expected.notices) << run.Transcript();
    EXPECT_TRUE(HoldsInOrder(run.lines, expected.lines)) << run.Transcript();
    // Whatever bytes the lesson holds, the transcript's JSON texts are UTF-8.
    for (const std::string& line : run.lines) EXPECT_TRUE(IsUtf8(line)) << line;
    for (const std::string& warning : expected.warnings) {
        EXPECT_NE(run.errors.find(warning), std::string::npos) << "no warning " << warning << "\n"
                                                               << run.Transcript();
    }
    for (const std::string& warning : expected.onceWarnings) {
        const std::size_t first = run.errors.find(warning);
        EXPECT_NE(first, std::string::npos) << "no warning " << warning << "\n" << run.Transcript();
        EXPECT_EQ(run.errors.find(warning, first + 1), std::string::npos)
            << "warned more than once: " << warning;
    }
    // The learner's recording never outlives the run.
    const fs::path recordings = runtime.Path() / "drillbook";
    EXPECT_TRUE(!fs::exists(recordings) || fs::is_empty(recordings))
        << "a recording was left behind";
}

// A run of drillbook-lint under GNU time, its output read as it comes.
struct LintRun {
    bool finished = false;
    int exitCode = -1;
    std::string output;
    HostUsage usage;
};

LintRun RunLint(const fs::path& lesson, const fs::path& figuresFile, int timeoutMs) {
    QProcess lint;
    lint.setProcessChannelMode(QProcess::MergedChannels);
    lint.start("/usr/bin/time",
               {"-f", kUsageFormat, "-o", QString::fromStdString(figuresFile.string()),
                DRILLBOOK_LINT, QString::fromStdString(lesson.string())});
    LintRun run;
    run.finished = lint.waitForFinished(timeoutMs);
    if (!run.finished) lint.kill();
    run.exitCode = lint.exitCode();
    run.output = lint.readAll().toStdString();
    run.usage = ReadUsage(figuresFile);
    return run;
}

// The host's processor time on the case's lesson, run as the case's other test runs it.
double HostSeconds(const PreparedCase& prepared, const fs::path& figuresFile, int timeoutMs) {
    TempFolder runtime;
    const DriverRun run = RunDriverUnder(
        {"/usr/bin/time", "-f", kUsageFormat, "-o", figuresFile.string()}, DRILLBOOK_COMPONENT,
        prepared.lesson.string(), DriverInput(prepared.expected), prepared.expected.arguments,
        {{"XDG_RUNTIME_DIR", runtime.Path().string()}}, timeoutMs);
    EXPECT_EQ(run.exitCode, prepared.expected.status) << run.Transcript();
    return ReadUsage(figuresFile).cpuSeconds;
}

// drillbook-lint on the case's lesson: it reads what the host reads, as the host reads it, so it
// stays within the bounds a lesson tool needs on any lesson, and ends with a verdict.
TEST_P(BrokenLesson, IsCheckedWithinBoundsByTheLessonChecker) {
    TempFolder folder;
    const PreparedCase prepared = PrepareCase(GetParam(), folder);
    const fs::path& lesson = prepared.lesson;
#if defined(__SANITIZE_ADDRESS__)
    constexpr long kFactor = 4;
    // A million findings are two million small strings, each with AddressSanitizer's redzones
    // and a turn in its quarantine: 1221 to 1240 MB for 281 MB in the plain build, which holds
    // the bound itself.
    constexpr long kMemoryFactor = 5;
#else
    constexpr long kFactor = 1;
    constexpr long kMemoryFactor = 1;
#endif
    constexpr long kBoundMegabytes = 300;
    constexpr double kWithinSeconds = 5;
    // Its processor time (user and system) is bounded, which a loaded machine does not
    // lengthen; a run that blocks (on a FIFO) uses none and is caught by the wait's end.
    const fs::path figuresFile = folder.Path() / "lint-figures.txt";
    const int timeoutMs = static_cast<int>(kWithinSeconds * kFactor * 4000);
    const LintRun lint = RunLint(lesson, figuresFile, timeoutMs);
    const long peak = lint.usage.peakMegabytes;
    const double seconds = lint.usage.cpuSeconds;
    const std::string& output = lint.output;
    std::cout << GetParam() << ": drillbook-lint peak " << peak << " MB, " << seconds
              << " s of processor time\n";
    ASSERT_TRUE(lint.finished) << "drillbook-lint did not end";
    if (const double factor = prepared.expected.lintWithinHost; factor > 0) {
        // The least of three runs of each: a loaded machine stretches a run's work a little
        // and never shortens it, so the least is nearest to the work itself.
        double lintSeconds = seconds;
        double hostSeconds = HostSeconds(prepared, folder.Path() / "host-figures.txt",
                                         300000 * static_cast<int>(kFactor));
        for (int again = 0; again < 2; ++again) {
            lintSeconds =
                std::min(lintSeconds, RunLint(lesson, figuresFile, timeoutMs).usage.cpuSeconds);
            hostSeconds =
                std::min(hostSeconds, HostSeconds(prepared, folder.Path() / "host-figures.txt",
                                                  300000 * static_cast<int>(kFactor)));
        }
        std::cout << GetParam() << ": drillbook-lint " << lintSeconds << " s, the host "
                  << hostSeconds << " s of processor time: " << lintSeconds / hostSeconds
                  << " times\n";
        EXPECT_GT(hostSeconds, 0) << "no time measured of the host";
        EXPECT_GE(lintSeconds, 0) << "no time measured of drillbook-lint";
        EXPECT_LT(lintSeconds, hostSeconds * factor * static_cast<double>(kFactor));
    }
    EXPECT_GE(peak, 0) << "no peak measured";
    EXPECT_LT(peak, kBoundMegabytes * kMemoryFactor);
    EXPECT_GE(seconds, 0) << "no time measured";
    EXPECT_LT(seconds, kWithinSeconds * kFactor);
    // 0: no errors, 1: errors found; a crash or a refusal of the lesson folder is neither.
    EXPECT_TRUE(lint.exitCode == 0 || lint.exitCode == 1) << lint.exitCode << "\n"
                                                          << output.substr(0, 4000);
    for (const char* report : {"ERROR: AddressSanitizer", "ERROR: LeakSanitizer",
                               "runtime error:", "terminate called"}) {
        EXPECT_EQ(output.find(report), std::string::npos) << output.substr(0, 4000);
    }
}

INSTANTIATE_TEST_SUITE_P(Corpus, BrokenLesson, testing::ValuesIn(CaseNames()),
                         [](const testing::TestParamInfo<std::string>& info) {
                             std::string name = info.param;
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

}  // namespace
}  // namespace drillbook::e2e
