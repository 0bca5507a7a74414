// drillbook-lint LESSON_DIR: checks a lesson without running it and prints what is wrong,
// one GCC-style line a finding. Exit status 1 when there is an error, 2 on wrong usage.
#include <filesystem>
#include <iostream>

#include <QCommandLineParser>
#include <QCoreApplication>

#include "LessonLinter.h"

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName("drillbook-lint");
    QCoreApplication::setApplicationVersion(DRILLBOOK_VERSION);
    QCommandLineParser parser;
    parser.setApplicationDescription(
        "Checks a Drillbook lesson folder without running it and prints each finding as\n"
        "FILE:LINE: error|warning: MESSAGE. Exit status: 0 no errors, 1 errors, 2 wrong usage.");
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    parser.addPositionalArgument("LESSON_DIR", "the lesson folder (settings.ini, rules.txt, ...)");
    if (!parser.parse(QCoreApplication::arguments())) {
        std::cerr << "drillbook-lint: " << parser.errorText().toStdString() << "\n"
                  << parser.helpText().toStdString();
        return 2;
    }
    if (parser.isSet(help)) {
        std::cout << parser.helpText().toStdString();
        return 0;
    }
    if (parser.isSet(version)) {
        std::cout << "drillbook-lint " DRILLBOOK_VERSION "\n";
        return 0;
    }
    const QStringList arguments = parser.positionalArguments();
    if (arguments.size() != 1) {
        std::cerr << parser.helpText().toStdString();
        return 2;
    }
    const std::string lesson = arguments.front().toStdString();
    // As the host: a lesson that is no folder (missing, a file, a loop of links) is refused.
    std::error_code error;
    if (!std::filesystem::is_directory(lesson, error)) {
        std::cerr << "drillbook-lint: " << lesson << ": not a lesson folder"
                  << (error ? " (" + error.message() + ")" : std::string()) << "\n";
        return 2;
    }
    const auto diagnostics = drillbook::lint::LintLesson(lesson, {});
    for (const auto& diagnostic : diagnostics) std::cout << diagnostic.ToString() << '\n';
    return drillbook::lint::HasErrors(diagnostics) ? 1 : 0;
}
