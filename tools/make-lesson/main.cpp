// drillbook-make-lesson: writes a complete lesson folder from a word list (CSV, TSV or KVTML).
// Exit status: 0 made, 1 bad input ("file:line: message"), 2 wrong usage or a refused folder.
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <stdexcept>

#include <QCommandLineParser>
#include <QGuiApplication>

#include <drillbook/lessonfolder/FilesInsideFolder.h>

#include "AnswerLanguage.h"
#include "DelimitedReader.h"
#include "KvtmlReader.h"
#include "LessonVoices.h"
#include "LessonWriter.h"
#include "OutputFolder.h"
#include "SpeechSynthesizer.h"
#include "VisibleText.h"

namespace {

namespace fs = std::filesystem;
using namespace drillbook::maker;

// The usage text; it is printed before the application object exists, which would name the
// program.
std::string HelpText(const QCommandLineParser& parser) {
    return parser.helpText().replace("<executable_name>", "drillbook-make-lesson").toStdString();
}

// Returns the exit status as well as printing, so that main can leave with "return Usage(...)"
// wherever it finds the command line wrong.
int Usage(const QCommandLineParser& parser, const std::string& problem) {
    std::cerr << "drillbook-make-lesson: " << problem << "\n" << HelpText(parser);
    return 2;
}

// Folds the extension, so that "Words.CSV" is taken as ".csv". The cast to unsigned char is needed
// because std::tolower is undefined for negative values, which bytes above 127 have where char is
// signed.
std::string Lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace

// Settles what the command line alone can decide first, then the voices and the output folder, and
// only then reads the word list. A wrong option or a refused folder therefore ends the run with
// status 2 before the input is opened. The lesson is written last and committed once it is
// complete.
int main(int argc, char** argv) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        "Writes a complete Drillbook lesson folder from a word list: a CSV or TSV file with a\n"
        "header row (question, answer, wrong..., question sound, answer sound) or a KVTML 2\n"
        "vocabulary file. Exit status: 0 made, 1 bad input, 2 wrong usage.");
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption title("title", "the lesson's title", "TEXT");
    const QCommandLineOption perSet("per-set", "questions per set (5)", "N", "5");
    const QCommandLineOption speak(
        "speak",
        "synthesise every sound with espeak-ng: this voice reads what no voice below and no "
        "language of a KVTML file decides",
        "VOICE");
    const QCommandLineOption questionVoice(
        "question-voice", "the voice of the questions (KVTML: their language's voice)", "VOICE");
    const QCommandLineOption answerVoice(
        "answer-voice", "the voice of the answers (KVTML: their language's voice)", "VOICE");
    const QCommandLineOption feedbackVoice(
        "feedback-voice",
        "the voice of the right, wrong and not-understood sounds (the questions')", "VOICE");
    const QCommandLineOption questionLang("question-lang", "KVTML: the questions' language", "ID");
    const QCommandLineOption answerLang("answer-lang", "KVTML: the answers' language", "ID");
    const QCommandLineOption speechLang(
        "speech-lang",
        "the language the answers are spoken in, the lesson's \"srlang\" (en-us, fr, de, "
        "French, ...; default: a KVTML file's answer language, else en-us)",
        "LANG");
    const QCommandLineOption force("force", "write into an OUTPUT_DIR that is not empty");
    parser.addOptions({title, perSet, speak, questionVoice, answerVoice, feedbackVoice,
                       questionLang, answerLang, speechLang, force});
    parser.addPositionalArgument("INPUT", "INPUT.csv, INPUT.tsv or INPUT.kvtml");
    parser.addPositionalArgument("OUTPUT_DIR", "the lesson folder to write");
    // The arguments are converted by hand because no application object exists yet to supply them.
    // parse() reports a mistake by returning false, whereas process() would end the program itself
    // with its own exit status.
    QStringList commandLine;
    for (int i = 0; i < argc; ++i) commandLine << QString::fromLocal8Bit(argv[i]);
    if (!parser.parse(commandLine)) {
        return Usage(parser, parser.errorText().toStdString());
    }
    // parse() does not act on these two options. They are answered before the positional arguments
    // are counted, so that "--help" alone is enough.
    if (parser.isSet("help")) {
        std::cout << HelpText(parser);
        return 0;
    }
    if (parser.isSet("version")) {
        std::cout << "drillbook-make-lesson " DRILLBOOK_VERSION "\n";
        return 0;
    }
    const QStringList arguments = parser.positionalArguments();
    if (arguments.size() != 2) return Usage(parser, "INPUT and OUTPUT_DIR are needed");
    // toInt clears the flag for text such as "abc" and for a number too large for an int. Without
    // the option, value() gives the default "5", which passes.
    bool isNumber = false;
    const int questionsPerSet = parser.value(perSet).toInt(&isNumber);
    if (!isNumber || questionsPerSet < 1) return Usage(parser, "--per-set needs a number above 0");

    const fs::path input = arguments[0].toStdString();
    const fs::path output = arguments[1].toStdString();
    const std::string kind = Lower(input.extension().string());
    if (kind != ".csv" && kind != ".tsv" && kind != ".kvtml") {
        return Usage(parser, input.string() + ": not a .csv, .tsv or .kvtml file");
    }
    if (kind != ".kvtml" && (parser.isSet(questionLang) || parser.isSet(answerLang))) {
        return Usage(parser,
                     "--question-lang and --answer-lang choose the languages of a .kvtml "
                     "file; a " +
                         kind +
                         " file has its questions and answers in columns (--speech-lang names "
                         "the language the answers are spoken in)");
    }
    // Empty when the option is absent. The check asks isSet first, so that leaving the option out
    // is not taken for a language nobody accepts.
    const std::string spokenIn = parser.value(speechLang).toStdString();
    if (parser.isSet(speechLang) && !AnswerLanguage::Accepted(spokenIn)) {
        return Usage(parser, "--speech-lang " + VisibleText(spokenIn) +
                                 ": no language a recogniser takes (en-us, fr, de, French, ...)");
    }
    // One synthesiser for the whole run (espeak-ng cannot be started twice in one process):
    // the sounds with --speak, the speech words' phonemes with or without it.
    VoiceRequest voices{parser.value(speak).toStdString(),
                        parser.value(questionVoice).toStdString(),
                        parser.value(answerVoice).toStdString(),
                        parser.value(feedbackVoice).toStdString(),
                        {},
                        {}};
    // Stays null when espeak-ng cannot start and no voice was asked for; the run then goes on
    // without speech, and every later use has to allow for null.
    std::unique_ptr<SpeechSynthesizer> speech;
    try {
        speech = std::make_unique<SpeechSynthesizer>("en-us");
    } catch (const std::runtime_error& failure) {
        if (voices.AnyVoice()) return Usage(parser, failure.what());
        std::cout << "note: " << failure.what() << ": speech words are not spelt out\n";
    }
    std::vector<std::string> voiceNotes;
    if (speech) {
        // The voices named are checked before anything is read; those of the list's languages
        // once it is read.
        try {
            // The chosen voices are dropped here; the call matters for the exception it throws on
            // a bad name. The choice that counts is made after the input is read, when the
            // languages are known.
            ChooseVoices(voices, *speech, voiceNotes);
        } catch (const std::runtime_error& failure) {
            return Usage(parser, failure.what());
        }
    }
    std::unique_ptr<OutputFolder> folder;
    try {
        folder = std::make_unique<OutputFolder>(output, parser.isSet(force));
    } catch (const FolderRefused& refused) {
        std::cerr << "drillbook-make-lesson: " << refused.what() << "\n";
        return 2;
    }
    // Pictures are drawn off screen; no display is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt picks its platform plugin while this object is constructed, so the variable has to be set
    // before it. A value already in the environment is kept.
    QGuiApplication application(argc, argv);
    // Binary mode hands over the bytes unchanged, with no translation of line ends.
    std::ifstream in(input, std::ios::binary);
    if (!in) {
        std::cerr << input.string() << ": cannot be read\n";
        return 1;
    }
    // No lesson's Rules script is larger than the tool reads, nor its word list.
    std::string text(drillbook::host::kMaxLessonTextBytes + 1, '\0');
    // The buffer is one byte longer than the limit, which tells a file of exactly the limit from a
    // larger one without reading the rest. A shorter file makes read() fail at its end, but
    // gcount() still gives the bytes that arrived, and the string is cut to them.
    text.resize(static_cast<std::size_t>(
        in.read(text.data(), static_cast<std::streamsize>(text.size())).gcount()));
    if (text.size() > drillbook::host::kMaxLessonTextBytes) {
        std::cerr << input.string() << ": more than " << drillbook::host::kMaxLessonTextBytes
                  << " bytes: no lesson the tool reads is made from a larger word list\n";
        return 1;
    }
    // Widened before multiplying, because a large --per-set times kMaxSets could overflow an int.
    const std::size_t questions =
        std::min<std::size_t>(kMaxQuestions, static_cast<std::size_t>(questionsPerSet) * kMaxSets);
    // The advice depends on which bound applies: once kMaxQuestions is the limit, a larger
    // --per-set gains nothing. The figure suggested is rounded up to the smallest set size that
    // reaches kMaxQuestions. If kMaxSets were 100, that would be 328, since 327 * 100 = 32700
    // falls short of 32767.
    const EntryLimit limit{questions,
                           questions == kMaxQuestions
                               ? "more than " + std::to_string(kMaxQuestions) +
                                     " questions: a lesson has at most that many"
                               : "more than " + std::to_string(questions) +
                                     " questions: " + std::to_string(kMaxSets) + " sets of " +
                                     std::to_string(questionsPerSet) +
                                     " (--per-set); use a larger --per-set, up to " +
                                     std::to_string((kMaxQuestions + kMaxSets - 1) / kMaxSets)};

    LessonOptions options;
    options.perSet = questionsPerSet;
    // Empty when INPUT is a bare file name such as "words.csv".
    options.inputFolder = input.parent_path().string();
    try {
        std::vector<WordEntry> entries;
        if (kind == ".kvtml") {
            Vocabulary vocabulary = ReadKvtml(text, parser.value(questionLang).toStdString(),
                                              parser.value(answerLang).toStdString(), limit);
            // A file without a title leaves the default in place. --title is applied further down,
            // after both kinds of input, and so wins over the file's own.
            if (!vocabulary.title.empty()) options.title = vocabulary.title;
            voices.questionLocale = vocabulary.questionLocale;
            voices.answerLocale = vocabulary.answerLocale;
            options.language = AnswerLanguage::Of(spokenIn, vocabulary.answerLocale);
            entries = std::move(vocabulary.entries);
        } else {
            entries = ReadDelimited(text, kind == ".csv" ? ',' : '\t', limit);
            // A delimited file names no language, so there is no locale to fall back on.
            options.language = AnswerLanguage::Of(spokenIn, {});
        }
        if (parser.isSet(title)) options.title = parser.value(title).toStdString();
        // Clears what the first ChooseVoices call noted, since the second call goes over the same
        // request again, now with the locales of a KVTML file filled in.
        voiceNotes.clear();
        if (speech) options.voices = ChooseVoices(voices, *speech, voiceNotes);
        if (options.voices.Speak()) {
            voiceNotes.push_back("voices: " + options.voices.questions + " reads the questions, " +
                                 options.voices.answers + " the answers, " +
                                 options.voices.feedback + " the feedback");
        }
        // The folder is passed as a callback, so WritingFolder() runs only when WriteLesson asks
        // for it. The synthesiser stays owned here and the pointer may be null.
        const std::vector<std::string> notes =
            WriteLesson(entries, options, speech.get(), [&] { return folder->WritingFolder(); });
        // Reached only when WriteLesson returned normally; an exception skips it. The notes are
        // printed afterwards, so a run that fails here does not report on a lesson that was not
        // made.
        folder->Commit();
        for (const std::string& note : voiceNotes) std::cout << "note: " << note << "\n";
        for (const std::string& note : notes) std::cout << "note: " << note << "\n";
    } catch (const FolderRefused& refused) {
        // Caught ahead of std::exception so that a refused folder keeps status 2, also when the
        // refusal comes during writing.
        std::cerr << "drillbook-make-lesson: " << refused.what() << "\n";
        return 2;
    } catch (const InputError& bad) {
        std::cerr << input.string() << ":" << (bad.line > 0 ? std::to_string(bad.line) + ":" : "")
                  << " " << VisibleText(bad.message) << "\n";
        return 1;
    } catch (const std::exception& failure) {
        // Other failures while reading or writing, such as a sound file that cannot be written,
        // end here with status 1.
        std::cerr << "drillbook-make-lesson: " << failure.what() << "\n";
        return 1;
    }
    std::cout << "wrote the lesson " << output.string() << "\n";
    return 0;
}
