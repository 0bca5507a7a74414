// drillbook-host: shows a Drillbook lesson in an MDI window, or runs it from driver commands.
#include <QApplication>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>

#include <drillbook/lessonfolder/StaleRecordings.h>
#include "ComponentLibrary.h"
#include "Driver.h"
#include "HostOptions.h"
#include "HostWindow.h"
#include "LessonManager.h"
#include "TerminationSignals.h"

namespace {

using drillbook::host::HostOptions;

// The folder of the running executable, where a built tree keeps the component too.
std::string HostExecutableFolder() {
    // With an error code the call does not throw; a failed read gives an empty path and so an
    // empty folder name.
    std::error_code error;
    return std::filesystem::read_symlink("/proc/self/exe", error).parent_path().string();
}

bool HasDisplay() {
    return std::getenv("DISPLAY") != nullptr || std::getenv("WAYLAND_DISPLAY") != nullptr;
}

// The component reads its choice of recogniser from the environment.
void ChooseRecognizer(const HostOptions& options) {
    const bool scripted =
        options.recognizer == HostOptions::Recognizer::Scripted ||
        (options.driver && options.recognizer == HostOptions::Recognizer::Default);
    const char* chosen = scripted                                                 ? "scripted"
                         : options.recognizer == HostOptions::Recognizer::Whisper ? "whisper"
                                                                                  : "pocketsphinx";
    ::setenv("DRILLBOOK_RECOGNIZER", chosen, 1);
    // Without a person the real recogniser hears only the files that `say` names (the
    // variable set, even empty, asks for that), unless it is to hear the microphone.
    if (options.microphone) {
        ::unsetenv("DRILLBOOK_SR_CAPTURE_WAV");
    } else if (options.driver && !scripted) {
        ::setenv("DRILLBOOK_SR_CAPTURE_WAV", "", 0);
    }
}

// The component seeds its random choices from the environment.
void ChooseSeed(const HostOptions& options) {
    // A given seed replaces an inherited DRILLBOOK_SEED; without one, the inherited value stays in
    // force.
    if (options.seed) ::setenv("DRILLBOOK_SEED", std::to_string(*options.seed).c_str(), 1);
}

}  // namespace

int main(int argc, char** argv) {
    const drillbook::host::ParsedOptions parsed =
        drillbook::host::ParseHostOptions(std::vector<std::string>(argv, argv + argc));
    if (!parsed.options) {
        std::fputs(parsed.message.c_str(), parsed.exitCode == 0 ? stdout : stderr);
        return parsed.exitCode;
    }
    const HostOptions& options = *parsed.options;
    if (options.driver && !HasDisplay() && std::getenv("QT_QPA_PLATFORM") == nullptr) {
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    }
    ChooseRecognizer(options);
    ChooseSeed(options);
    drillbook::host::RemoveStaleRecordings();

    const std::vector<std::string> componentCandidates =
        options.component.empty()
            ? drillbook::host::ComponentLibrary::DefaultCandidates(HostExecutableFolder())
            : std::vector<std::string>{options.component};
    std::optional<drillbook::host::ComponentLibrary> component;
    try {
        component.emplace(componentCandidates);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "drillbook-host: %s\n", e.what());
        return 2;
    }

    QApplication app(argc, argv);
    QApplication::setApplicationName("drillbook-host");

    std::optional<std::string> lessonFolder;
    if (!options.lesson.empty()) {
        try {
            lessonFolder = drillbook::host::LessonManager::CanonicalLessonFolder(options.lesson);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "drillbook-host: %s\n", e.what());
            return 2;
        }
    }
    drillbook::host::HostWindow window(*component, !options.driver, options.showLog);
    window.show();
    // Logging out or Ctrl+C closes the window as Quit does: the tool shuts down and its
    // recording goes.
    drillbook::host::TerminationSignals endingSignals;
    QObject::connect(&endingSignals, &drillbook::host::TerminationSignals::Received, &window,
                     &QWidget::close);

    if (!options.driver) {
        if (!options.log.empty()) {
            if (!window.SetLogFile(QString::fromStdString(options.log))) {
                std::fprintf(stderr, "drillbook-host: cannot write %s\n", options.log.c_str());
                return 2;
            }
            component->SetEventSink(
                [](const char* line, void* context) {
                    static_cast<drillbook::host::HostWindow*>(context)->LogToolEvent(line);
                },
                &window);
        }
        if (lessonFolder) {
            if (window.OpenLesson(*lessonFolder)) window.StartTool();
        } else {
            window.ChooseLesson();
        }
        const int status = QApplication::exec();
        window.CloseLesson();
        component->SetEventSink(nullptr, nullptr);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return status;
    }

    int input = STDIN_FILENO;
    if (!options.script.empty()) {
        input = ::open(options.script.c_str(), O_RDONLY | O_CLOEXEC);
        if (input < 0) {
            std::fprintf(stderr, "drillbook-host: cannot read %s: %s\n", options.script.c_str(),
                         std::strerror(errno));
            return 2;
        }
    }
    const HostOptions::Recognizer recognizer =
        options.recognizer == HostOptions::Recognizer::Default ? HostOptions::Recognizer::Scripted
                                                               : options.recognizer;
    drillbook::host::Driver driver(window, *component, *lessonFolder, recognizer,
                                   options.microphone, input, std::cout);
    window.OpenLesson(*lessonFolder);
    const int status = QApplication::exec();
    window.CloseLesson();
    // The tool's widgets go with deleteLater; let them go before the application does.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return status;
}
