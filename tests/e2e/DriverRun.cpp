/*
 * Starts the host program as a child process in driver mode and collects what it prints, in two
 * ways. A one-shot run writes its whole input, closes it and splits the output once the process
 * has ended. A session keeps the process open, writes one command at a time and reads until the
 * line that ends the answer. Both build their command line and environment with the same two
 * helpers. In a session, raw output gathers in partial_ and moves to lines_ one complete line at a
 * time, both while a command is answered and after the host exits.
 */
#include "DriverRun.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>

#include <signal.h>

namespace drillbook::e2e {

std::vector<std::string> DriverRun::Starting(const std::string& prefix) const {
    std::vector<std::string> found;
    for (const std::string& line : lines) {
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test that does not scan the line.
        if (line.rfind(prefix, 0) == 0) found.push_back(line);
    }
    return found;
}

int DriverRun::Find(const std::string& line, int from) const {
    for (int i = from; i < static_cast<int>(lines.size()); ++i) {
        if (lines[i] == line) return i;
    }
    return -1;
}

std::string DriverRun::Transcript() const {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text + "--- stderr:\n" + errors;
}

namespace {

QStringList DriverArguments(const std::string& component, const std::string& lesson,
                            const std::vector<std::string>& arguments) {
    QStringList args{"--driver", "--component", QString::fromStdString(component)};
    for (const std::string& argument : arguments) args << QString::fromStdString(argument);
    args << QString::fromStdString(lesson);
    return args;
}

QProcessEnvironment DriverEnvironment(const std::map<std::string, std::string>& environment) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    // Under LeakSanitizer: Qt Multimedia's GStreamer backend keeps process-wide state whose
    // allocations are known only by the libraries on their stacks, which the fast unwinder
    // cuts off before the suppressions can see them.
    if (env.contains("ASAN_OPTIONS")) {
        env.insert("ASAN_OPTIONS", env.value("ASAN_OPTIONS") + ":fast_unwind_on_malloc=0");
    }
    // These come last because insert replaces an existing value: a caller can swap offscreen for
    // xcb, and an ASAN_OPTIONS given here replaces the extended one above.
    for (const auto& [name, value] : environment) {
        env.insert(QString::fromStdString(name), QString::fromStdString(value));
    }
    return env;
}

}  // namespace

long Occurrences(const std::string& text, const std::string& part) {
    long count = 0;
    // Moving on by one character counts overlapping matches: "aa" occurs twice in "aaa", at 0 and
    // 1.
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++count;
    }
    return count;
}

DriverRun RunDriver(const std::string& component, const std::string& lesson,
                    const std::string& input, const std::vector<std::string>& arguments,
                    const std::map<std::string, std::string>& environment) {
    constexpr int kTimeoutMs = 60000;
    return RunDriverUnder({}, component, lesson, input, arguments, environment, kTimeoutMs);
}

DriverRun RunDriverUnder(const std::vector<std::string>& wrapper, const std::string& component,
                         const std::string& lesson, const std::string& input,
                         const std::vector<std::string>& arguments,
                         const std::map<std::string, std::string>& environment, int timeoutMs) {
    QProcess process;
    process.setProcessEnvironment(DriverEnvironment(environment));
    QStringList command;
    for (const std::string& word : wrapper) command << QString::fromStdString(word);
    command << DRILLBOOK_HOST_EXECUTABLE << DriverArguments(component, lesson, arguments);
    // The first word is the program: the wrapper's if there is one, otherwise the host. start
    // takes the list by reference, so it sees the list with that word already removed.
    process.start(command.takeFirst(), command);
    DriverRun run;
    // A failed start leaves exitCode at -1 with no lines and no errors, unlike a timeout, which
    // leaves its text in errors.
    if (!process.waitForStarted(10000)) return run;
    process.write(QByteArray::fromStdString(input));
    process.closeWriteChannel();
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        // Waits for the killed process to end, so that its exit status and the output it wrote
        // before the kill can be read below.
        process.waitForFinished();
        run.errors = "timed out\n";
    }
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    const QString out = QString::fromUtf8(process.readAllStandardOutput());
    // Blank lines are dropped, so indexes into lines count only non-empty ones; a session keeps
    // blank lines.
    for (const QString& line : out.split('\n', Qt::SkipEmptyParts)) {
        run.lines.push_back(line.toStdString());
    }
    // Appends, so that the timeout text stays ahead of the host's own errors.
    run.errors += QString::fromUtf8(process.readAllStandardError()).toStdString();
    return run;
}

// Defined here so that the header needs no Qt; the destructor has to come after it, where the type
// is complete.
struct DriverSession::Process {
    QProcess process;
};

DriverSession::DriverSession(const std::string& component, const std::string& lesson,
                             const std::vector<std::string>& arguments,
                             const std::map<std::string, std::string>& environment,
                             const std::string& errorFile)
    : process_(std::make_unique<Process>()) {
    process_->process.setProcessEnvironment(DriverEnvironment(environment));
    // The host's warnings go to the test's own error stream or a file, so they cannot fill a
    // pipe.
    if (errorFile.empty()) {
        process_->process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    } else {
        process_->process.setStandardErrorFile(QString::fromStdString(errorFile));
    }
    process_->process.start(DRILLBOOK_HOST_EXECUTABLE,
                            DriverArguments(component, lesson, arguments));
    process_->process.waitForStarted(10000);
}

DriverSession::~DriverSession() {
    // Still running when a test returned early or the wait for the exit timed out.
    if (process_->process.state() != QProcess::NotRunning) {
        process_->process.kill();
        process_->process.waitForFinished();
    }
}

std::vector<std::string> DriverSession::Command(const std::string& line) {
    QProcess& process = process_->process;
    process.write(QByteArray::fromStdString(line + "\n"));
    std::vector<std::string> answer;
    while (true) {
        std::size_t end;
        // Uses up buffered text before waiting for more. A read may end mid-line: from "ok\nsta"
        // the answer ends at "ok", and "sta" waits for the next call.
        while ((end = partial_.find('\n')) != std::string::npos) {
            std::string printed = partial_.substr(0, end);
            partial_.erase(0, end + 1);
            lines_.push_back(printed);
            answer.push_back(printed);
            if (printed == "ok" || printed.rfind("error ", 0) == 0) return answer;
        }
        // The 30 seconds apply to each wait for new output, not to the whole command. Lines
        // already read for this answer are not returned but stay in lines_ for the transcript.
        if (!process.waitForReadyRead(30000)) return {};
        partial_ += process.readAllStandardOutput().toStdString();
    }
}

std::string DriverSession::Dump() {
    for (const std::string& line : Command("dump")) {
        if (line.rfind("state ", 0) == 0) return line.substr(6);
    }
    return {};
}

int DriverSession::Finish() {
    process_->process.closeWriteChannel();
    return AwaitExit();
}

// A host that handles the signal and exits normally gives its own exit code; one that the signal
// terminates gives -1.
int DriverSession::Signal(int signal) {
    ::kill(static_cast<pid_t>(process_->process.processId()), signal);
    return AwaitExit();
}

int DriverSession::AwaitExit() {
    QProcess& process = process_->process;
    // On a timeout the host is left running for the destructor to kill.
    if (!process.waitForFinished(30000)) return -1;
    // Collects what the host printed after its last answer. A final piece without a newline stays
    // in partial_ and does not appear in the transcript.
    partial_ += process.readAllStandardOutput().toStdString();
    std::size_t end;
    while ((end = partial_.find('\n')) != std::string::npos) {
        lines_.push_back(partial_.substr(0, end));
        partial_.erase(0, end + 1);
    }
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

std::string DriverSession::Transcript() const {
    std::string text;
    for (const std::string& line : lines_) text += line + "\n";
    return text;
}

}  // namespace drillbook::e2e
