#include "LessonLinter.h"

#include <algorithm>
#include <filesystem>
#include <numeric>
#include <optional>
#include <sstream>
#include <utility>

#include <drillbook/lessonfolder/FilesInsideFolder.h>
#include <drillbook/lessonfolder/LessonFileReaders.h>
#include "ConfigurationDryRun.h"
#include "FileCheck.h"
#include "PanelScriptCheck.h"
#include "RecognizerLanguageCheck.h"
#include "RulesCheck.h"
#include "ScreenCheck.h"
#include "SettingsCheck.h"
#include "SpeakingTime.h"
#include "SpeechDictionary.h"
#include "Utf8Check.h"
#include "platform/recognizer/PhraseGrammar.h"

namespace drillbook::lint {
namespace {

const std::string kSettingsFile = "settings.ini";
const std::string kRulesFile = "rules.txt";

// A lesson file as the host reads it: a regular file inside the lesson, of bounded size; when
// it cannot be, the finding says why.
std::optional<std::string> ReadLessonFile(const std::string& lesson, const std::string& name,
                                          std::string& problem) {
    std::string why;
    std::optional<std::string> text =
        host::ReadFileInsideFolder(lesson, name, host::kMaxLessonTextBytes, why);
    std::error_code error;
    problem = std::filesystem::exists(std::filesystem::symlink_status(lesson + name, error))
                  ? "cannot be read: " + why
                  : "not found or not readable";
    return text;
}

// Sorts findings by file (in descending order) and line, those alike in the order found,
// without a second copy of them: a script of a million lines may have a million findings.
void SortInPlace(std::vector<Diagnostic>& found) {
    std::vector<std::size_t> order(found.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        const Diagnostic &x = found[a], &y = found[b];
        if (x.file != y.file) return x.file > y.file;
        return x.line != y.line ? x.line < y.line : a < b;
    });
    // Position i takes the finding at order[i]: each cycle of the permutation is walked once.
    for (std::size_t start = 0; start < order.size(); ++start) {
        if (order[start] == start) continue;
        Diagnostic held = std::move(found[start]);
        std::size_t at = start;
        while (order[at] != start) {
            found[at] = std::move(found[order[at]]);
            const std::size_t next = order[at];
            order[at] = at;
            at = next;
        }
        found[at] = std::move(held);
        order[at] = at;
    }
}

// The host's folder layout of a lesson.
LessonFolders FoldersOf(const std::string& lesson) {
    // Plain joining: `lesson` must already end with its separator, which LintLesson sees to.
    return {lesson + "pictures/", lesson + "scripts/", lesson + "audio/", lesson + "speech/",
            lesson + "anim/"};
}

class Linter {
  public:
    Linter(std::string lesson, const LintOptions& options)
        : lesson_(std::move(lesson)), options_(options), folders_(FoldersOf(lesson_)) {}

    std::vector<Diagnostic> Run();

  private:
    void Report(const std::string& file, int line, Severity severity, const std::string& text) {
        found_.push_back({file, line, severity, text});
    }
    // Room for `count` more findings and a few for the checks that follow: a vector of a million
    // findings that doubles holds both its old and its new array at once.
    void ReserveFor(std::size_t count) {
        found_.reserve(found_.size() + count + count / 16 + 1024);
    }
    // The settings line of the key (one the tool reads) whose value is `value`.
    int SettingsLineOfValue(const std::string& value) const;
    void CheckSoundFile(const std::string& file, int line, const std::string& name);
    void CheckFeedbackSounds();
    void CheckSpeechWords(const std::vector<LineValue>& speechStrings);
    void CheckLanguageJudged();
    void CheckSpeakingTime(const std::vector<LineValue>& speechStrings);
    void CheckPanelScripts();
    void CheckResource(const std::string& file, int line, const std::string& resource);
    void CheckLayout();
    void Add(std::vector<Diagnostic> diagnostics) {
        ReserveFor(diagnostics.size());
        for (Diagnostic& d : diagnostics) found_.push_back(std::move(d));
    }
    int LineOfKey(const std::string& key) const {
        const auto it = settings_.keyLines.find(key);
        return it == settings_.keyLines.end() ? 0 : it->second;
    }

    // Must stay declared before `folders_`: members are initialised in this order, and the folders
    // are built from this string after the constructor moved the argument into it.
    std::string lesson_;
    // Only a reference: the options must outlive the linter, which LintLesson uses within a single
    // expression.
    const LintOptions& options_;
    LessonFolders folders_;
    host::SettingsFileContents settings_;
    DryRun run_;
    std::vector<Diagnostic> found_;
};

// Searches backwards from a value to its line, for values that come out of the dry run without
// their key. Keys are tried in the order the tool looked them up, so when two keys hold the same
// value the first one with a line in the file wins. Without a match the result is 0.
int Linter::SettingsLineOfValue(const std::string& value) const {
    for (const std::string& key : run_.keysRead) {
        if (settings_.settings->Item(key) != value) continue;
        const auto it = settings_.keyLines.find(key);
        if (it != settings_.keyLines.end()) return it->second;
    }
    return 0;
}

void Linter::CheckSoundFile(const std::string& file, int line, const std::string& name) {
    // Backslashes in the name are converted for the check only; the message shows the name as the
    // lesson wrote it.
    if (auto problem = CheckSound(InLesson(folders_.audio + name, lesson_))) {
        Report(file, line, Severity::Error, "audio/" + name + ": " + *problem);
    }
}

// A right or wrong answer plays the stem followed by a number from 1 to "maxaudfeedback"
// (1 when it is 0) and ".wav"; a spoken answer not understood plays its sound as named.
void Linter::CheckFeedbackSounds() {
    const modDrillbook& m = run_.module;
    const int variants = std::max<int>(1, m.gMaxAudFeedback);
    for (const std::string& stem : {m.gRightWav, m.gWrongWav}) {
        if (stem.empty()) continue;
        for (int n = 1; n <= variants; ++n) {
            // The settings hold the bare stem, so the line is looked up by the stem and not by the
            // numbered file. With the stem "yes" and 3 variants, yes1.wav, yes2.wav and yes3.wav
            // are checked and all reported on the stem's line.
            CheckSoundFile(kSettingsFile, SettingsLineOfValue(stem),
                           stem + std::to_string(n) + ".wav");
        }
    }
    if (!m.gNotUnderstoodWav.empty()) {
        CheckSoundFile(kSettingsFile, SettingsLineOfValue(m.gNotUnderstoodWav),
                       m.gNotUnderstoodWav);
    }
}

void Linter::CheckSpeechWords(const std::vector<LineValue>& speechStrings) {
    const modDrillbook& m = run_.module;
    SpeechDictionary words;
    if (!m.gSrVocabFile.empty()) {
        const std::string shown = "speech/" + m.gSrVocabFile;
        const int line = SettingsLineOfValue(m.gSrVocabFile);
        const std::string file = InLesson(folders_.speech + m.gSrVocabFile, lesson_);
        if (auto problem = CheckReadable(file)) {
            Report(kSettingsFile, line, Severity::Error, shown + ": " + *problem);
        } else if (const auto problems = words.AddFile(file)) {
            for (const std::string& p : *problems) {
                Report(kSettingsFile, line, Severity::Warning, shown + ":" + p);
            }
            // The recogniser refuses a vocabulary that adds no word.
            if (words.Count() == 0) {
                Report(kSettingsFile, line, Severity::Error,
                       shown +
                           ": has no entry: the recogniser refuses it and switches spoken "
                           "answers off");
            }
        }
    }
    // Without a language the recogniser's dictionary is unknown: the words are not checked.
    if (m.gSrLang.empty() || speechStrings.empty()) return;
    const auto dictionary = SpeechDictionary::DictionaryOf(options_.modelFolder, m.gSrLang);
    // Without PocketSphinx's model of the language there are no words to check: Whisper takes
    // any, and CheckLanguageJudged says when neither recogniser judges the language.
    if (!dictionary) return;
    if (!words.AddFile(*dictionary)) {
        Report(kSettingsFile, SettingsLineOfValue(m.gSrLang), Severity::Warning,
               "the recogniser's dictionary of \"" + m.gSrLang +
                   "\" cannot be read; speech words are not checked");
        return;
    }
    for (const LineValue& speech : speechStrings) {
        // The words as the recogniser takes them from the phrase (punctuation around them dropped).
        for (const std::string& word : platform::PhraseGrammar::Words(speech.value)) {
            if (words.Knows(word)) continue;
            Report(kRulesFile, speech.line, Severity::Warning,
                   "speech word \"" + word + "\" is neither in the \"" + m.gSrLang +
                       "\" dictionary nor in the lesson's vocabulary file");
        }
    }
}

void Linter::CheckLanguageJudged() {
    const std::string& language = run_.module.gSrLang;
    if (language.empty()) return;
    if (auto finding = RecognizerLanguageCheck::NoneJudges(language, options_.modelFolder,
                                                           options_.whisperModel)) {
        Report(kSettingsFile, SettingsLineOfValue(language), Severity::Warning, *finding);
    }
}

// The recogniser ends an utterance at sr.utterancetimeout from its start: a phrase a slow
// learner cannot finish by then is cut off, and its rest is heard as another answer.
void Linter::CheckSpeakingTime(const std::vector<LineValue>& speechStrings) {
    const double timeout = run_.utteranceTimeout;
    if (timeout <= 0) return;
    for (const LineValue& speech : speechStrings) {
        const double seconds = SlowSpeakingSeconds(speech.value);
        if (seconds <= timeout) continue;
        std::ostringstream message;
        message << "phrase \"" << speech.value << "\" takes about " << seconds
                << " s to say at a slow learner's pace, longer than the " << timeout
                << " s the recogniser listens to one answer (sr.utterancetimeout): it is cut off";
        Report(kRulesFile, speech.line, Severity::Warning, message.str());
    }
}

void Linter::CheckPanelScripts() {
    // Loops over addresses, so that the body can tell which of the two members it has even when
    // both hold the same path.
    for (const std::string* script : {&run_.navScript, &run_.toolbarScript}) {
        if (script->empty()) continue;
        const std::string shown = Relative(*script, lesson_);
        const std::string panelName = script == &run_.navScript ? "rosNav" : "rosToolbar";
        // The panel's size comes from the dry run's layout, and the script's buttons are measured
        // against it.
        int width = 0, height = 0;
        for (const PlacedControl& control : run_.layout.windowControls) {
            if (control.name != panelName) continue;
            width = control.width;
            height = control.height;
        }
        const std::string file = InLesson(*script, lesson_);
        PanelScriptFindings findings =
            CheckPanelScript(file, folders_.scripts, shown, width, height);
        Add(std::move(findings.diagnostics));
        // Only "Main Menu" takes the screen down; the other buttons go to the host.
        const auto& names = findings.buttonNames;
        // An unreadable script yields no button names, so without the readability test it would
        // also be reported as lacking its button. The line lookup strips the scripts folder, as
        // the setting holds the name without it: "scripts/nav.txt" in the message is looked up as
        // "nav.txt".
        if (script == &run_.navScript && CheckReadable(file) == std::nullopt &&
            std::find(names.begin(), names.end(), "Main Menu") == names.end()) {
            Report(kSettingsFile, SettingsLineOfValue(Relative(*script, folders_.scripts)),
                   Severity::Error,
                   shown + " has no \"Main Menu\" button: the learner cannot leave the exercise");
        }
    }
}

// The host opens a resource as a file of the lesson; folders may be separated by backslashes.
void Linter::CheckResource(const std::string& file, int line, const std::string& resource) {
    if (auto problem = CheckReadable(InLesson(lesson_ + resource, lesson_))) {
        Report(file, line, Severity::Error, "resource \"" + resource + "\": " + *problem);
    }
}

// Puts the controls that stick out into a single finding, because they share one cause, the
// window's size.
void Linter::CheckLayout() {
    const std::vector<std::string> outside = ControlsOutside(run_.layout);
    if (outside.empty()) return;
    const ScreenLayout& layout = run_.layout;
    std::string names;
    for (const std::string& name : outside) names += (names.empty() ? "" : ", ") + name;
    const PlacedControl& panel = layout.background;
    // Points at the width setting when the file has one, else at the height setting, else at the
    // file as a whole.
    Report(kSettingsFile, LineOfKey("WIDTH") != 0 ? LineOfKey("WIDTH") : LineOfKey("HEIGHT"),
           Severity::Error,
           "the window is " + std::to_string(layout.windowWidth) + " x " +
               std::to_string(layout.windowHeight) + " pixels, its background panel " +
               std::to_string(panel.width) + " x " + std::to_string(panel.height) + " at (" +
               std::to_string(panel.left) + "," + std::to_string(panel.top) + "): " + names +
               " lie wholly or partly outside, where the learner cannot see or click them");
}

std::vector<Diagnostic> Linter::Run() {
    std::string problem;
    if (const auto text = ReadLessonFile(lesson_, kSettingsFile, problem)) {
        Add(CheckUtf8(*text, kSettingsFile));
        settings_ = host::ReadSettingsText(*text, kSettingsFile);
        // The reader's warnings become findings at once: a file of a million lines may have a
        // million, held once. Each key may give a finding of the settings' check too.
        ReserveFor(settings_.warnings.size() + settings_.settings->Count());
        for (std::string& warning : settings_.warnings) {
            found_.push_back(FromReaderWarning(std::move(warning), kSettingsFile));
        }
        std::vector<std::string>().swap(settings_.warnings);
    } else {
        settings_.settings = std::make_shared<SettingsCollection>();
        Report(kSettingsFile, 0, Severity::Error, problem);
    }
    run_ = RunConfiguration(*settings_.settings, folders_);
    if (settings_.settings->Count() > 0) {
        CheckSettings(settings_, folders_, run_, kSettingsFile, lesson_, found_);
        CheckFeedbackSounds();
        CheckPanelScripts();
        for (const std::string& resource : run_.toolbarResources) {
            CheckResource(kSettingsFile, SettingsLineOfValue(resource), resource);
        }
        if (run_.loaded) CheckLayout();
    }

    std::vector<LineValue> speechStrings;
    if (auto text = ReadLessonFile(lesson_, kRulesFile, problem)) {
        Add(CheckUtf8(*text, kRulesFile));
        std::vector<std::string> warnings;
        const RulesCollection rules = host::ReadRulesText(*text, kRulesFile, warnings);
        text.reset();  // the lines hold it all
        // Each line may give a finding of the script's check too.
        ReserveFor(warnings.size() + rules.size());
        for (std::string& warning : warnings) {
            found_.push_back(FromReaderWarning(std::move(warning), kRulesFile));
        }
        RulesFindings rulesFound = CheckRules(rules, run_.answerButtons, kRulesFile, found_);
        for (const LineValue& resource : rulesFound.resources) {
            CheckResource(kRulesFile, resource.line, resource.value);
        }
        if (run_.loaded) {
            Add(CheckSetButtons(run_, rulesFound.setLines, kRulesFile, kSettingsFile,
                                settings_.keyLines));
        }
        for (const LineValue& audio : rulesFound.audioFiles) {
            CheckSoundFile(kRulesFile, audio.line, audio.value);
        }
        speechStrings = std::move(rulesFound.speechStrings);
    } else {
        Report(kRulesFile, 0, Severity::Error, problem + " (\"Missing Rules\")");
    }
    CheckSpeechWords(speechStrings);
    CheckLanguageJudged();
    CheckSpeakingTime(speechStrings);

    SortInPlace(found_);
    return std::move(found_);  // the findings are the result: not copied
}

}  // namespace

std::vector<Diagnostic> LintLesson(const std::string& lessonFolder, const LintOptions& options) {
    // Paths are made by appending to this string, so "lessons/one" has to become "lessons/one/".
    std::string folder = lessonFolder;
    if (folder.empty() || folder.back() != '/') folder += '/';
    return Linter(folder, options).Run();
}

// Warnings alone, or an empty list, give false.
bool HasErrors(const std::vector<Diagnostic>& diagnostics) {
    return std::any_of(diagnostics.begin(), diagnostics.end(),
                       [](const Diagnostic& d) { return d.severity == Severity::Error; });
}

}  // namespace drillbook::lint
