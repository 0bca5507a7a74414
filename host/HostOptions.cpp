/*
 * Turns the host's command line into a HostOptions, or into a text to print and an exit status.
 * The words go through Qt's command line parser first, then help and version are answered, then
 * single values are checked, and last the combinations of options. The first problem found ends
 * the work, so one run reports one mistake. ParsedOptions::options is filled in on the last step
 * alone; a caller that finds it empty prints the message and stops with exitCode.
 */
#include "HostOptions.h"

#include <QCommandLineParser>
#include <QStringList>

#include <charconv>
#include <system_error>

#include <drillbook/DrillbookVersion.h>

namespace drillbook::host {

// Takes the arguments as main gets them, program name first, and needs no application object. Exit
// status 2 marks a command line that can't be used; help and version leave it at 0.
ParsedOptions ParseHostOptions(const std::vector<std::string>& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        "Drillbook host: shows a Drillbook lesson, or runs it from driver commands.");
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption driver(
        "driver",
        "Run without a person: driver commands on standard input, events on standard "
        "output (offscreen when there is no display).");
    const QCommandLineOption script("script", "Read the driver commands from FILE.", "FILE");
    const QCommandLineOption component("component", "Load the Drillbook component from PATH.",
                                       "PATH");
    const QCommandLineOption recognizer(
        "recognizer",
        "The speech recogniser: scripted (raised by driver commands; the driver's default), "
        "pocketsphinx (the default with a person) or whisper (PocketSphinx judges English "
        "instead when the Whisper model is not there).",
        "scripted|pocketsphinx|whisper");
    const QCommandLineOption log(
        "log",
        "With a person: also write the log, the sounds the tool plays and its message boxes "
        "to FILE, a line each, as they happen.",
        "FILE");
    const QCommandLineOption microphone(
        "microphone",
        "With --driver: the real recogniser listens to the sound server's default source, as "
        "with a person, instead of the files that `say` names (a real recogniser: "
        "pocketsphinx unless --recognizer whisper).");
    const QCommandLineOption seed(
        "seed",
        "Make every random choice of the tool (answer orders, feedback sounds) repeatable: "
        "the same lesson, seed and commands give the same run.",
        "N");
    const QCommandLineOption showLog("show-log",
                                     "Show the log panel from the start (also in the View menu).");
    parser.addOptions({driver, script, component, recognizer, log, microphone, seed, showLog});
    parser.addPositionalArgument(
        "LESSON_DIR",
        "The lesson folder to open (without it, the lesson chooser; needed with --driver).",
        "[LESSON_DIR]");

    QStringList list;
    for (const std::string& argument : arguments) list << QString::fromStdString(argument);
    if (list.isEmpty()) list << "drillbook-host";

    // Before the application exists Qt cannot know the program's name.
    const auto helpText = [&parser] {
        // Without an application object Qt's usage line holds the literal placeholder
        // <executable_name>, which is swapped for the real name here.
        return parser.helpText().replace("<executable_name>", "drillbook-host").toStdString();
    };
    ParsedOptions result;
    // parse() reports a failure by its result, where process() would print and end the program
    // itself. An unknown option or a missing value ends up here.
    if (!parser.parse(list)) {
        result.message = parser.errorText().toStdString() + "\n" + helpText();
        result.exitCode = 2;
        return result;
    }
    // Answered before the values are looked at: "--help --seed x" prints the help with status 0
    // rather than complaining about the seed.
    if (parser.isSet("help")) {
        result.message = helpText();
        return result;
    }
    if (parser.isSet("version")) {
        result.message = "drillbook-host " + std::string(DRILLBOOK_VERSION_STRING) + "\n";
        return result;
    }
    HostOptions options;
    options.driver = parser.isSet(driver);
    // value() gives an empty string for an option that was not given, so empty means "not given"
    // in these text fields and in the checks below.
    options.script = parser.value(script).toStdString();
    options.component = parser.value(component).toStdString();
    options.log = parser.value(log).toStdString();
    options.showLog = parser.isSet(showLog);
    // Without the option the recogniser stays Default, which the microphone check below tells
    // apart from an explicit choice. The names are compared with case: "Whisper" is refused.
    if (parser.isSet(recognizer)) {
        const QString value = parser.value(recognizer);
        if (value == "scripted") {
            options.recognizer = HostOptions::Recognizer::Scripted;
        } else if (value == "pocketsphinx") {
            options.recognizer = HostOptions::Recognizer::PocketSphinx;
        } else if (value == "whisper") {
            options.recognizer = HostOptions::Recognizer::Whisper;
        } else {
            result.message = "--recognizer takes scripted, pocketsphinx or whisper, not " +
                             value.toStdString() + "\n";
            result.exitCode = 2;
            return result;
        }
    }
    options.microphone = parser.isSet(microphone);
    // An explicit "scripted" is a contradiction and is refused, while Default becomes
    // PocketSphinx; an explicit whisper stays as it is.
    if (options.microphone) {
        if (options.recognizer == HostOptions::Recognizer::Scripted) {
            result.message = "--microphone needs the real recogniser, not --recognizer scripted\n";
            result.exitCode = 2;
            return result;
        }
        if (options.recognizer == HostOptions::Recognizer::Default)
            options.recognizer = HostOptions::Recognizer::PocketSphinx;
    }
    if (parser.isSet(seed)) {
        const std::string value = parser.value(seed).toStdString();
        std::uint64_t number = 0;
        // from_chars skips no blanks and takes no sign for an unsigned number. The end pointer
        // must reach the end of the text: "12x" stops at the x and is refused, as is
        // 18446744073709551616, which is one too large and sets the error.
        const auto [end, error] =
            std::from_chars(value.data(), value.data() + value.size(), number);
        if (value.empty() || error != std::errc() || end != value.data() + value.size()) {
            result.message =
                "--seed takes a whole number from 0 to 18446744073709551615, not " + value + "\n";
            result.exitCode = 2;
            return result;
        }
        // The field is optional, so "--seed 0" is a real seed and differs from giving none.
        options.seed = number;
    }
    const QStringList positional = parser.positionalArguments();
    if (positional.size() > 1) {
        result.message = "only one LESSON_DIR may be given\n" + helpText();
        result.exitCode = 2;
        return result;
    }
    if (!positional.isEmpty()) options.lesson = positional.front().toStdString();
    // The combinations are checked once the fields are filled, in this order: "--driver --log f"
    // without a lesson gets the message about --log.
    if (!options.script.empty() && !options.driver) {
        result.message = "--script needs --driver\n";
        result.exitCode = 2;
        return result;
    }
    if (!options.log.empty() && options.driver) {
        result.message = "--log is for runs with a person; the driver writes its events\n";
        result.exitCode = 2;
        return result;
    }
    // A driver run has nobody to pick a lesson, so an empty folder, which otherwise means "let the
    // person choose", is refused.
    if (options.driver && options.lesson.empty()) {
        result.message = "--driver needs a LESSON_DIR\n";
        result.exitCode = 2;
        return result;
    }
    result.options = options;
    return result;
}

}  // namespace drillbook::host
