// drillbook-lint LESSON_DIR: checks a lesson without running it and prints what is wrong,
// one GCC-style line a finding. Exit status 1 when there is an error, 2 on wrong usage.
#include <malloc.h>

#include <filesystem>
#include <iostream>
#include <string>

#include <QCommandLineParser>
#include <QCoreApplication>

#include "LessonLinter.h"

int main(int argc, char** argv) {
    // A huge lesson's lines and findings are freed in bulk between the checks: giving the
    // memory back to the system each time, only to fault it in again for the next step, costs
    // more than the checks themselves. The heap grows in large steps for the same reason.
    mallopt(M_TRIM_THRESHOLD, 512 << 20);
    mallopt(M_TOP_PAD, 64 << 20);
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
    // Written in large blocks: a huge lesson has a million findings.
    constexpr std::size_t kBlock = 1 << 16;
    std::string block;
    block.reserve(2 * kBlock);
    for (const auto& diagnostic : diagnostics) {
        diagnostic.AppendTo(block);
        block += '\n';
        if (block.size() >= kBlock) {
            std::cout.write(block.data(), static_cast<std::streamsize>(block.size()));
            block.clear();
        }
    }
    std::cout.write(block.data(), static_cast<std::streamsize>(block.size()));
    std::cout.flush();
    return drillbook::lint::HasErrors(diagnostics) ? 1 : 0;
}
