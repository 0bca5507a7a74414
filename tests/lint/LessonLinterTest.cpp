/*
 * Checks the lesson linter by the exact text of its findings. A table row names a change to a good
 * lesson; the test copies that lesson into a temporary folder, applies the change, lints the copy
 * and compares the findings with the row's list in order. A second table does the same for the
 * lesson's language, with and without a Whisper model. The last tests run the built command
 * through a shell and look at its exit status and output. The tests share nothing but the good
 * lesson, which they only read, so they can run in any order.
 */
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "../support/SkipOutsideCi.h"
#include "LessonLinter.h"
#include "platform/recognizer/LanguageModels.h"
#include "platform/recognizer/WhisperModelFolder.h"

namespace drillbook::lint {
namespace {

namespace fs = std::filesystem;

// A copy of the good test lesson in a temporary folder, to break one thing in.
class LessonCopy {
  public:
    // The process id keeps test processes that run side by side apart, and the name keeps apart
    // two copies alive in one process, such as "exit-warning" and "exit-error". Process 4242 and
    // row "nothing" give drillbook-lint-4242-nothing.
    explicit LessonCopy(const std::string& name)
        : folder_(fs::temp_directory_path() /
                  ("drillbook-lint-" + std::to_string(::getpid()) + "-" + name)) {
        // A run that was killed may have left a folder under the same process id. The copy below
        // throws on a file that already exists, while removing a folder that is not there is no
        // error.
        fs::remove_all(folder_);
        fs::copy(fs::path(DRILLBOOK_LINT_DATA) / "good", folder_, fs::copy_options::recursive);
    }
    // Removing the tree takes a symbolic link away without following it, so rows that link to
    // /dev/zero or to the lesson's own pictures need no cleaning up of their own.
    ~LessonCopy() { fs::remove_all(folder_); }

    std::string Folder() const { return folder_.string(); }
    // A file that cannot be opened reads as an empty string, with no failure reported. Replace
    // still notices, as it then finds nothing to replace; Append would start a new file.
    std::string Read(const std::string& file) const {
        std::ifstream in(folder_ / file);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    void Write(const std::string& file, const std::string& text) const {
        // The stream is a temporary, so the file is flushed and closed by the end of this
        // statement and the linter sees the whole text. Earlier content is cut off, and bytes such
        // as 0xE9 go out unchanged.
        std::ofstream(folder_ / file, std::ios::binary) << text;
    }
    // Replaces the first occurrence of `from`; the row is wrong when there is none.
    void Replace(const std::string& file, const std::string& from, const std::string& to) const {
        // Only the first match changes, so `from` must be long enough to hit the right line: "set
        // 1" alone would match inside "totalset 1", which is why a row writes "\nset 1\n".
        std::string text = Read(file);
        const std::size_t at = text.find(from);
        // An ASSERT leaves only the function it stands in, and that function must return void. The
        // row is marked as failed and the file stays as it was, but the test goes on to lint it.
        ASSERT_NE(at, std::string::npos) << from;
        Write(file, text.replace(at, from.size(), to));
    }
    void Append(const std::string& file, const std::string& line) const {
        // The file must end with a newline, or the new text would join its last line. `line` may
        // hold several lines split by "\n"; the newline after the last one is added here.
        Write(file, Read(file) + line + "\n");
    }
    // fs::remove returns false when there was no such file, so a mistyped name fails the row
    // instead of leaving the lesson whole.
    void Remove(const std::string& file) const { ASSERT_TRUE(fs::remove(folder_ / file)); }
    // Puts a symbolic link to `target` in the place of a file, or a FIFO when `target` is empty.
    void ReplaceByLinkOrFifo(const std::string& file, const std::string& target) const {
        // The name has to be free first: mkfifo and create_symlink both refuse a path that exists.
        Remove(file);
        if (target.empty()) {
            ASSERT_EQ(::mkfifo((folder_ / file).c_str(), 0600), 0);
        } else {
            // A relative target would be resolved from the folder of the link, not from the
            // working directory, so the rows pass absolute paths.
            fs::create_symlink(target, folder_ / file);
        }
    }
    // Moves a file of the lesson, into a new subfolder if need be.
    void Move(const std::string& from, const std::string& to) const {
        // Does nothing when the folder exists already, so several files can be moved into one
        // subfolder, as with audio/sub.
        fs::create_directories((folder_ / to).parent_path());
        fs::rename(folder_ / from, folder_ / to);
    }

  private:
    // The object owns this folder and deletes it at its end. Pass a LessonCopy by reference: a
    // copied object would delete the same folder while the first one still needs it. The methods
    // are const because they change files, not this path.
    fs::path folder_;
};

// The linter's default options, used wherever a test does not care about them. LessonLanguageTest
// fills in its own, to choose the Whisper model.
LintOptions Options() { return {}; }

// Keeps the linter's order, since the tests compare position by position, and turns each finding
// into the text that the tables spell out.
std::vector<std::string> Lines(const std::vector<Diagnostic>& diagnostics) {
    std::vector<std::string> lines;
    for (const Diagnostic& d : diagnostics) lines.push_back(d.ToString());
    return lines;
}

// `name` serves as the folder's suffix and as the test's name, so it must be unique in the table
// and made of letters, digits and underscores only.
struct BrokenLesson {
    const char* name;
    std::function<void(const LessonCopy&)> breakIt;
    // Every finding, in order; one ending in "..." matches any finding that starts with it.
    std::vector<std::string> expected;
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name where it shows the
// parameter. Without it the output would hold the raw bytes of the struct.
void PrintTo(const BrokenLesson& row, std::ostream* os) { *os << row.name; }

class BrokenLessonTest : public ::testing::TestWithParam<BrokenLesson> {};

TEST_P(BrokenLessonTest, ReportsWhatIsBroken) {
    const BrokenLesson& row = GetParam();
    const LessonCopy lesson(row.name);
    row.breakIt(lesson);
    // The copy is altered before this call and stays alive until the test ends, so the linter
    // reads files that no longer change.
    const std::vector<std::string> found = Lines(LintLesson(lesson.Folder(), Options()));
    // Must be an ASSERT: the loop indexes `expected` by the position in `found`, which would run
    // past its end if there were more findings than expected. An unexpected extra finding
    // therefore fails a row just as a missing one does.
    ASSERT_EQ(found.size(), row.expected.size()) << ::testing::PrintToString(found);
    for (std::size_t i = 0; i < found.size(); ++i) {
        const std::string& want = row.expected[i];
        // The three dots are cut off before the comparison, for endings that depend on a library
        // or on the machine. "scripts/nav.txt:3: error: ..." thus checks file, line and severity
        // but not the wording.
        if (want.ends_with("...")) {
            EXPECT_TRUE(found[i].starts_with(want.substr(0, want.size() - 3))) << found[i];
        } else {
            EXPECT_EQ(found[i], want);
        }
    }
}

// Line numbers in the expected texts follow from the good lesson's layout. Its rules.txt has 13
// lines and its settings.ini 18, so an appended line is reported as 14 or 19. A line added to
// either file of the good lesson shifts these numbers throughout the table. An empty list means
// that the change must bring no finding at all.
const BrokenLesson kBrokenLessons[] = {
    {"nothing", [](const LessonCopy&) {}, {}},
    // The Rules script, with the parser's own notices.
    {"question_without_text",
     [](const LessonCopy& l) {
         // The tag and its space stay, only the text goes. The second finding is on the next line,
         // where reading stops, so nothing is reported about the lines after it.
         l.Replace("rules.txt", "question Where is the station?", "question ");
     },
     {"rules.txt:3: warning: QUESTION has no text in RUles script",
      "rules.txt:4: error: the tool cannot use this line and stops reading the script here "
      "(\"Invalid Rules\")"}},
    {"answer_before_any_question",
     [](const LessonCopy& l) { l.Replace("rules.txt", "\nset 1\n", "\nset 1\nanswer Early\n"); },
     {"rules.txt:3: error: the tool cannot use this line and stops reading the script here "
      "(\"Invalid Rules\")"}},
    {"totalset_not_a_number",
     [](const LessonCopy& l) { l.Replace("rules.txt", "totalset 1", "totalset one"); },
     {"rules.txt:1: error: the tool cannot use this line and stops reading the script here "
      "(\"Invalid Rules\")"}},
    {"unknown_tag_with_suggestion",
     [](const LessonCopy& l) { l.Replace("rules.txt", "audio a2.wav", "audoi a2.wav"); },
     {"rules.txt:8: warning: answer has no audio line",
      "rules.txt:9: warning: unknown tag \"audoi\": the tool ignores this line; did you mean "
      "\"audio\"?"}},
    {"question_sound_line_mistyped",
     [](const LessonCopy& l) { l.Replace("rules.txt", "audio q1.wav", "audoi q1.wav"); },
     {"rules.txt:3: warning: question has no audio line before its first answer, so the tool plays "
      "audio/a1.wav (line 6), meant for an answer, as the question's sound; line 4 (\"audoi "
      "q1.wav\") is ignored",
      "rules.txt:4: warning: unknown tag \"audoi\": the tool ignores this line; did you mean "
      "\"audio\"?"}},
    {"rules_in_latin_1",
     [](const LessonCopy& l) { l.Replace("rules.txt", "answer Over there", "answer L\xE0-bas"); },
     {"rules.txt:5: warning: byte 0xE0 (byte 9 of the line) is not UTF-8: the tool shows it as "
      "\"\xEF\xBF\xBD\"; save the file as UTF-8"}},
    {"resource_line_names_a_missing_page",
     [](const LessonCopy& l) { l.Append("rules.txt", "resupdate Help, pages/missing.html"); },
     {"rules.txt:14: error: resource \"pages/missing.html\": not found"}},
    {"caption_beyond_what_the_tool_keeps",
     [](const LessonCopy& l) {
         // "question " is 9 bytes, so the line comes to 9 + 20000 = 20009 bytes, above the 16384
         // that are kept.
         l.Replace("rules.txt", "question Where is the station?",
                   "question " + std::string(20000, 'x'));
     },
     {"rules.txt:3: warning: the line is 20009 bytes; only the first 16384 are kept"}},
    {"tag_without_value",
     [](const LessonCopy& l) { l.Append("rules.txt", "resopen "); },
     {"rules.txt:14: warning: RESOPEN script tag found with no ButtonID."}},
    {"no_question_at_all",
     [](const LessonCopy& l) { l.Write("rules.txt", "totalset 1\nset 1\n"); },
     {"rules.txt:2: error: the script has no question line; the tool cannot start"}},
    {"last_question_without_answer",
     [](const LessonCopy& l) { l.Append("rules.txt", "question Why?"); },
     {"rules.txt:14: error: the last question (line 14) has no answer line; the tool cannot "
      "start"}},
    {"fewer_answers_than_buttons",
     [](const LessonCopy& l) {
         // Takes out the third answer with its sound and speech lines in one piece. Leaving the
         // audio or srstring line behind would attach it to the answer before and change the
         // findings.
         l.Replace("rules.txt",
                   "answer At the drillbookish\naudio a3.wav\nsrstring at the drillbookish\n", "");
     },
     {"rules.txt:3: error: question has 2 answers; the screen has 3 answer buttons"}},
    {"more_answers_than_buttons",
     [](const LessonCopy& l) {
         // A complete fourth answer, with a phrase of its own, so that the number of answers is
         // the only thing to report. Too many answers is a warning, where too few is an error, and
         // both are placed on the question's line.
         l.Append("rules.txt", "answer Near the park\naudio a2.wav\nsrstring near the park");
     },
     {"rules.txt:3: warning: question has 4 answers; the screen shows 3: the right one and a "
      "random choice of the others"}},
    {"answer_without_audio_or_speech",
     [](const LessonCopy& l) {
         l.Replace("rules.txt", "audio a2.wav\nsrstring near the bank\n", "");
     },
     {"rules.txt:8: warning: answer has no audio line",
      "rules.txt:8: warning: answer has no srstring line"}},
    // A question without any sound line is silent, not short of one.
    {"question_and_answers_without_sounds",
     [](const LessonCopy& l) {
         for (const char* line :
              {"audio q1.wav\n", "audio a1.wav\n", "audio a2.wav\n", "audio a3.wav\n"}) {
             // Each call reads and rewrites the file, so the four lines go one after another. The
             // sound files stay in the folder, and the empty list shows that files no line names
             // are not reported.
             l.Replace("rules.txt", line, "");
         }
     },
     {}},
    // At a slow learner's 0.6 s a word, against the recogniser's longest utterance (2 s unless
    // the settings say otherwise).
    {"phrase_longer_than_the_longest_utterance",
     [](const LessonCopy& l) {
         // Six words at 0.6 s make 3.6 s, above the limit of 2 s. The phrase it replaces has three
         // words, 1.8 s, which is why the good lesson passes.
         l.Replace("rules.txt", "srstring near the bank", "srstring near the bank by the station");
     },
     {"rules.txt:10: warning: phrase \"near the bank by the station\" takes about 3.6 s to say at "
      "a slow learner's pace, longer than the 2 s the recogniser listens to one answer "
      "(sr.utterancetimeout): it is cut off"}},
    {"long_phrase_within_a_longer_utterance_timeout",
     [](const LessonCopy& l) {
         l.Replace("rules.txt", "srstring near the bank", "srstring near the bank by the station");
         // The same 3.6 s phrase as in the row before now fits into 4 s, which shows that the
         // limit is read from the settings.
         l.Append("settings.ini", "sr.utterancetimeout=4");
     },
     {}},
    {"answers_heard_as_the_same_words",
     [](const LessonCopy& l) {
         // Differs from the first answer's "over there" only in its capital and its exclamation
         // mark, neither of which counts. The later answer gets the warning, and the text names
         // the line of the earlier one.
         l.Replace("rules.txt", "srstring near the bank", "srstring Over there!");
     },
     {"rules.txt:8: warning: answer's srstring \"Over there!\" is heard as the same words as the "
      "answer's on line 5: the recogniser cannot tell them apart"}},
    {"set_without_questions",
     [](const LessonCopy& l) {
         // Set 2 now starts right after set 1 and takes over the question, so set 1 is the empty
         // one. The total is raised to 2 along with it; otherwise the row would also report that
         // totalset disagrees with the set lines.
         l.Replace("rules.txt", "totalset 1\nset 1\n", "totalset 2\nset 1\nset 2\n");
     },
     {"rules.txt:2: error: set has no question",
      "rules.txt:3: error: set 2 has no set button: the learner cannot choose it "
      "(\"btnSet2.picture\" "
      "is not set)"}},
    {"totalset_disagrees",
     [](const LessonCopy& l) { l.Replace("rules.txt", "totalset 1", "totalset 3"); },
     {"rules.txt:1: error: \"totalset\" is 3 but the script has 1 set lines"}},
    {"no_rules_file",
     [](const LessonCopy& l) { l.Remove("rules.txt"); },
     {"rules.txt: error: not found or not readable (\"Missing Rules\")"}},
    // Files the script names.
    {"question_audio_missing",
     [](const LessonCopy& l) { l.Remove("audio/q1.wav"); },
     {"rules.txt:4: error: audio/q1.wav: not found"}},
    {"answer_audio_not_a_sound",
     [](const LessonCopy& l) { l.Write("audio/a1.wav", "RIFF?"); },
     {"rules.txt:6: error: audio/a1.wav: is not a sound libsndfile can read..."}},
    // Speech strings against the recogniser's dictionary and the vocabulary file.
    {"speech_word_unknown",
     [](const LessonCopy& l) {
         // Only the made-up word is reported; "over" beside it is in the dictionary and stays
         // silent.
         l.Replace("rules.txt", "srstring over there", "srstring over zzyzxq");
     },
     {"rules.txt:7: warning: speech word \"zzyzxq\" is neither in the \"en-us\" dictionary nor in "
      "the lesson's vocabulary file"}},
    // The recogniser drops the punctuation around a phrase's words and their letter case.
    {"speech_words_with_capitals_and_punctuation",
     [](const LessonCopy& l) {
         // "drillbookish" is known from the vocabulary file alone, so this shows that the lookup
         // there, too, drops the full stop.
         l.Replace("rules.txt", "srstring at the drillbookish", "srstring At the drillbookish.");
     },
     {}},
    {"vocabulary_file_missing",
     [](const LessonCopy& l) { l.Remove("speech/words.txt"); },
     {"settings.ini:10: error: speech/words.txt: not found",
      "rules.txt:13: warning: speech word \"drillbookish\" is neither in the \"en-us\" dictionary "
      "nor in the lesson's vocabulary file"}},
    {"vocabulary_file_without_entries",
     [](const LessonCopy& l) { l.Write("speech/words.txt", ""); },
     {"settings.ini:10: error: speech/words.txt: has no entry: the recogniser refuses it and "
      "switches spoken answers off",
      "rules.txt:13: warning: speech word \"drillbookish\" is neither in the \"en-us\" dictionary "
      "nor in the lesson's vocabulary file"}},
    {"language_by_its_english_name",
     [](const LessonCopy& l) { l.Replace("settings.ini", "srlang=en-us", "srlang=English"); },
     {}},
    {"language_without_a_model",
     [](const LessonCopy& l) { l.Replace("settings.ini", "srlang=en-us", "srlang=klingon"); },
     {"settings.ini:9: warning: no installed recogniser can judge answers spoken in \"klingon\": "
      "PocketSphinx has no acoustic model of it in ..."}},
    {"vocabulary_line_without_phones",
     [](const LessonCopy& l) { l.Append("speech/words.txt", "thereabouts"); },
     {"settings.ini:10: warning: speech/words.txt:2: ..."}},
    // The settings.
    {"window_width_beyond_what_the_tool_uses",
     [](const LessonCopy& l) { l.Replace("settings.ini", "WIDTH=640", "WIDTH=5000"); },
     {"settings.ini:16: warning: WIDTH 5000 is outside the window sizes the tool uses (16 to "
      "4096 pixels); the window is cut to them"}},
    {"unknown_key_with_suggestion",
     [](const LessonCopy& l) { l.Append("settings.ini", "tmranswer.intervall=5"); },
     {"settings.ini:19: warning: unknown key \"tmranswer.intervall\"; did you mean "
      "\"tmranswer.interval\"?"}},
    // A key for the host's lesson chooser, not for the tool.
    {"lesson_title_for_the_host",
     [](const LessonCopy& l) { l.Append("settings.ini", "title=Trains and stations"); },
     {}},
    {"unknown_key_unlike_any",
     [](const LessonCopy& l) { l.Append("settings.ini", "colour=blue"); },
     {"settings.ini:19: warning: unknown key \"colour\""}},
    {"value_that_does_not_convert",
     [](const LessonCopy& l) { l.Replace("settings.ini", "btnQues.left=380", "btnQues.left=far"); },
     {"settings.ini:8: warning: value \"far\" of \"btnQues.left\" has no effect: it is not a "
      "number "
      "or yes/no value the tool can read, so the key counts as not set"}},
    {"line_without_equals",
     [](const LessonCopy& l) { l.Append("settings.ini", "srmode"); },
     {"settings.ini:19: warning: no \"=\" in this line; it is ignored"}},
    {"required_panel_script_key_missing",
     [](const LessonCopy& l) { l.Replace("settings.ini", "toolbar=toolbar.txt\n", ""); },
     {"settings.ini: error: \"toolbar\" is missing or empty: it names the toolbar's panel script "
      "in "
      "scripts/, without which the tool does not start",
      "settings.ini: warning: the configuration stops early, so unknown keys are not checked"}},
    {"required_key_empty",
     [](const LessonCopy& l) { l.Replace("settings.ini", "nav=nav.txt", "nav="); },
     {"settings.ini: warning: the configuration stops early, so unknown keys are not checked",
      "settings.ini:4: error: \"nav\" is missing or empty: it names the navigation panel's panel "
      "script in scripts/, without which the tool does not start"}},
    // Keys read only under a condition, values that count for nothing, and why.
    {"key_read_only_with_the_buttons_picture",
     [](const LessonCopy& l) { l.Append("settings.ini", "btnSet4.tooltip=Fourth set"); },
     {"settings.ini:19: warning: key \"btnSet4.tooltip\" has no effect: the tool reads it only "
      "when \"btnSet4.picture\" is set, and it is not"}},
    {"next_label_without_a_next_button",
     [](const LessonCopy& l) { l.Append("settings.ini", "btnNextLabelText=Next"); },
     {"settings.ini:19: warning: key \"btnNextLabelText\" has no effect: the tool reads it only "
      "when \"btnNext.picture\" is set, and it is not"}},
    {"next_button_place_without_a_next_button",
     [](const LessonCopy& l) { l.Append("settings.ini", "btnNext.left=500"); },
     {"settings.ini:19: warning: value \"500\" of \"btnNext.left\" has no effect: the tool uses it "
      "only when \"btnNext.picture\" is set, and it is not"}},
    {"caption_after_a_gap_in_the_numbers",
     [](const LessonCopy& l) { l.Append("settings.ini", "label(1).caption=\"Second\""); },
     {"settings.ini:19: warning: key \"label(1).caption\" has no effect: the tool reads it only "
      "when \"label(0).caption\" is set, and it is not"}},
    {"set_button_shown_by_the_script",
     [](const LessonCopy& l) { l.Append("settings.ini", "btnSet1.visible=true"); },
     {"settings.ini:19: warning: \"btnSet1.visible\" has no effect: rules.txt's \"totalset\" "
      "decides whether set buttons 1 to 3 show"}},
    {"value_a_later_key_overrides",
     [](const LessonCopy& l) {
         l.Append("settings.ini", "btnAnswer(0).left=342");
         l.Append("settings.ini", "btnAnswer(1).left=342");
         l.Append("settings.ini", "btnAnswer(0).rightcolor=rgb(1,2,3)");
         l.Append("settings.ini", "btnAnswer(1).rightcolor=rgb(4,5,6)");
     },
     {"settings.ini:21: warning: value \"rgb(1,2,3)\" of \"btnAnswer(0).rightcolor\" has no "
      "effect: \"btnAnswer(1).rightcolor\" (line 22) decides instead"}},
    {"colour_written_as_hex",
     [](const LessonCopy& l) { l.Append("settings.ini", "lblprompt.forecolor=#FF0000"); },
     {"settings.ini:19: warning: colour value \"#FF0000\" of \"lblprompt.forecolor\" is not "
      "written rgb(r,g,b); the tool reads it as rgb(0,0,0)"}},
    {"colour_written_as_a_name",
     [](const LessonCopy& l) { l.Append("settings.ini", "lblprompt.forecolor=red"); },
     {"settings.ini:19: warning: colour value \"red\" of \"lblprompt.forecolor\" is not written "
      "rgb(r,g,b); the tool reads it as rgb(0,0,0)"}},
    {"colour_with_four_parts",
     [](const LessonCopy& l) { l.Append("settings.ini", "lblprompt.forecolor=rgb(1,2,3,4)"); },
     {"settings.ini:19: warning: colour value \"rgb(1,2,3,4)\" of \"lblprompt.forecolor\" has 4 "
      "parts, not the three r, g, b; the tool reads it as rgb(0,0,0)"}},
    {"colour_part_above_255",
     [](const LessonCopy& l) { l.Append("settings.ini", "lblprompt.forecolor=rgb(300,0,0)"); },
     {"settings.ini:19: warning: colour value \"rgb(300,0,0)\" of \"lblprompt.forecolor\" has a "
      "part above 255 (300); the tool reads it as rgb(255,0,0)"}},
    {"colour_part_not_a_whole_number",
     [](const LessonCopy& l) { l.Append("settings.ini", "lblprompt.forecolor=rgb(0,12.5,0)"); },
     {"settings.ini:19: warning: colour value \"rgb(0,12.5,0)\" of \"lblprompt.forecolor\" has a "
      "part \"12.5\" that is not a whole number from 0 to 255; the tool reads it as "
      "rgb(0,12,0)"}},
    {"caption_without_quotes",
     [](const LessonCopy& l) { l.Append("settings.ini", "label(0).caption=Colours and Animals"); },
     {"settings.ini:19: warning: caption value \"Colours and Animals\" of \"label(0).caption\" "
      "loses its first and last characters (the screen shows \"olours and Animal\"): write it in "
      "quotes"}},
    {"settings_in_latin_1",
     [](const LessonCopy& l) { l.Append("settings.ini", "label(0).caption=\"Caf\xE9\""); },
     {"settings.ini:19: warning: byte 0xE9 (byte 22 of the line) is not UTF-8: the tool shows it "
      "as "
      "\"\xEF\xBF\xBD\"; save the file as UTF-8"}},
    // Lessons written on Windows separate folders with backslashes, as the tool takes them.
    {"files_named_with_backslashes",
     [](const LessonCopy& l) {
         // Each kind of file the lesson names is moved into a subfolder and named with a single
         // backslash: pictures, a panel script, the vocabulary, feedback sounds and a question's
         // sound. A kind for which the separator was not handled would show up here as a file not
         // found.
         l.Move("pictures/photo.png", "pictures/sub/photo.png");
         l.Replace("settings.ini", "imgPhoto.picture=photo.png", "imgPhoto.picture=sub\\photo.png");
         l.Move("pictures/init.png", "pictures/sub/init.png");
         l.Replace("settings.ini", "InitPic=init.png", "InitPic=sub\\init.png");
         // Two keys name init.png, so both must follow the move; the one left behind would be
         // reported as missing.
         l.Replace("settings.ini", "btnSet1.picture=init.png", "btnSet1.picture=sub\\init.png");
         l.Move("scripts/nav.txt", "scripts/sub/nav.txt");
         l.Replace("settings.ini", "nav=nav.txt", "nav=sub\\nav.txt");
         l.Move("speech/words.txt", "speech/sub/words.txt");
         l.Replace("settings.ini", "srvocabfile=words.txt", "srvocabfile=sub\\words.txt");
         l.Move("audio/right1.wav", "audio/sub/right1.wav");
         l.Move("audio/right2.wav", "audio/sub/right2.wav");
         // The value is only the start of a file name. With maxaudfeedback=2 the sounds are
         // right1.wav and right2.wav, so both were moved and the subfolder goes before the common
         // part.
         l.Replace("settings.ini", "rightwav=right", "rightwav=sub\\right");
         l.Move("audio/q1.wav", "audio/sub/q1.wav");
         l.Replace("rules.txt", "audio q1.wav", "audio sub\\q1.wav");
     },
     {}},
    // The screen the learner gets.
    {"navigation_without_main_menu",
     [](const LessonCopy& l) { l.Replace("scripts/nav.txt", "|Main Menu|", "|Menu|"); },
     {"settings.ini:4: error: scripts/nav.txt has no \"Main Menu\" button: the learner cannot "
      "leave the exercise"}},
    {"set_without_a_set_button",
     [](const LessonCopy& l) { l.Replace("settings.ini", "btnSet1.picture=init.png\n", ""); },
     {"rules.txt:2: error: set 1 has no set button: the learner cannot choose it "
      "(\"btnSet1.picture\" is not set)"}},
    {"set_button_without_a_set_or_a_cover",
     [](const LessonCopy& l) { l.Append("settings.ini", "btnSet2.picture=init.png"); },
     {"settings.ini:19: error: set button \"btnSet2\" has no set in rules.txt and no cover hides "
      "it: "
      "pressing it shows \"Invalid subscript.\""}},
    {"set_button_without_a_set_under_its_cover",
     [](const LessonCopy& l) {
         l.Append("settings.ini", "btnSet2.picture=init.png");
         // The cover is all that sets this row apart from the one before, where the same button
         // without a set is an error.
         l.Append("settings.ini", "imgSet2cover.picture=init.png");
     },
     {}},
    {"width_that_does_not_convert_hides_controls",
     [](const LessonCopy& l) {
         // The number at the front is not used: text after it makes the whole value count as not
         // set. The window is then 438 pixels wide rather than 600.
         l.Replace("settings.ini", "WIDTH=640", "WIDTH=600 # pixels");
         l.Append("settings.ini", "btnCheckBox1.picture=init.png");
         // At 500 the check box starts to the right of the 272 pixel wide background panel, as
         // btnQues at 380 does. The error names both controls but stands on the line of WIDTH,
         // which caused it.
         l.Append("settings.ini", "btnCheckBox1.left=500");
     },
     {"settings.ini:16: warning: value \"600 # pixels\" of \"WIDTH\" has no effect: it is not a "
      "number or yes/no value the tool can read, so the key counts as not set",
      "settings.ini:16: error: the window is 438 x 480 pixels, its background panel 272 x 480 at "
      "(0,0): btnQues, btnCheckBox1 lie wholly or partly outside, where the learner cannot see "
      "or click them"}},
    // Files named by the panel scripts and resources.
    {"panel_script_line_malformed",
     [](const LessonCopy& l) { l.Append("scripts/nav.txt", "button|Back|x"); },
     {"scripts/nav.txt:3: error: ..."}},
    {"panel_script_button_larger_than_its_panel",
     [](const LessonCopy& l) { l.Replace("scripts/nav.txt", "||2|2|36|26", "||4|4"); },
     {"scripts/nav.txt:2: warning: button \"Main Menu\" (96 x 28 at 4,4) does not fit its panel "
      "(40 x 30): the panel cuts it"}},
    {"panel_script_picture_missing",
     [](const LessonCopy& l) { l.Append("scripts/nav.txt", "button|Back|back.png|2|2|30|20"); },
     {"scripts/nav.txt:3: error: picture \"back.png\" of button \"Back\": not found"}},
    {"toolbar_resource_missing",
     [](const LessonCopy& l) { l.Append("settings.ini", "help=pages/help.html"); },
     {"settings.ini:19: error: resource \"pages/help.html\": not found"}},
    // The lesson's own files are read as the host reads them: regular files only, so that
    // none blocks (a FIFO) or never ends (a device), and a folder is not taken for an empty file.
    {"settings_file_that_is_a_folder",
     [](const LessonCopy& l) { l.ReplaceByLinkOrFifo("settings.ini", l.Folder() + "/pictures"); },
     {"settings.ini: error: cannot be read: it is a folder"}},
    {"settings_file_that_is_a_fifo",
     [](const LessonCopy& l) { l.ReplaceByLinkOrFifo("settings.ini", ""); },
     {"settings.ini: error: cannot be read: it is a FIFO"}},
    {"settings_file_linked_to_a_device",
     [](const LessonCopy& l) { l.ReplaceByLinkOrFifo("settings.ini", "/dev/zero"); },
     {"settings.ini: error: cannot be read: it lies outside the lesson (/dev/zero)"}},
    {"rules_file_that_is_a_folder",
     [](const LessonCopy& l) { l.ReplaceByLinkOrFifo("rules.txt", l.Folder() + "/pictures"); },
     {"rules.txt: error: cannot be read: it is a folder (\"Missing Rules\")"}},
    {"no_settings_file",
     [](const LessonCopy& l) { l.Remove("settings.ini"); },
     {"settings.ini: error: not found or not readable"}},
    // Files the settings name.
    {"picture_missing",
     [](const LessonCopy& l) { l.Remove("pictures/photo.png"); },
     {"settings.ini:5: error: pictures/photo.png: not found"}},
    {"picture_that_does_not_load",
     [](const LessonCopy& l) { l.Write("pictures/background.png", "not a picture"); },
     {"settings.ini:2: error: pictures/background.png: does not load as a picture..."}},
    {"panel_picture_that_does_not_load",
     [](const LessonCopy& l) { l.Write("pictures/init.png", "not a picture"); },
     {"settings.ini:15: error: pictures/init.png: does not load as a picture..."}},
    {"panel_script_missing",
     [](const LessonCopy& l) { l.Remove("scripts/nav.txt"); },
     {"settings.ini:4: error: scripts/nav.txt: not found"}},
    {"numbered_feedback_sound_missing",
     [](const LessonCopy& l) { l.Remove("audio/wrong2.wav"); },
     {"settings.ini:13: error: audio/wrong2.wav: not found"}},
    {"feedback_sounds_beyond_those_present",
     [](const LessonCopy& l) { l.Replace("settings.ini", "maxaudfeedback=2", "maxaudfeedback=3"); },
     {"settings.ini:12: error: audio/right3.wav: not found",
      "settings.ini:13: error: audio/wrong3.wav: not found"}},
    // The voice comparison's keys, each with an effect of its own; a place that is no number
    // is one that does not convert.
    {"voice_comparison_keys",
     [](const LessonCopy& l) {
         l.Append("settings.ini",
                  "srcompare=1\nsrcompare.left=20\nsrcompare.top=30\nsrcompare.width=300\n"
                  "srcompare.height=80\nsrcompare.modelcolor=rgb(1,2,3)\n"
                  "srcompare.answercolor=rgb(4,5,6)\nsrcompare.backcolor=rgb(7,8,9)");
     },
     {}},
    {"voice_comparison_width_not_a_number",
     [](const LessonCopy& l) { l.Append("settings.ini", "srcompare=1\nsrcompare.width=wide"); },
     {"settings.ini:20: warning: value \"wide\" of \"srcompare.width\" has no effect: it is not "
      "a number or yes/no value the tool can read, so the key counts as not set"}},
    {"not_understood_sound_missing",
     [](const LessonCopy& l) { l.Remove("audio/notunderstood.wav"); },
     {"settings.ini:14: error: audio/notunderstood.wav: not found"}},
};

// Names the tests after their rows, as in Lessons/BrokenLessonTest.ReportsWhatIsBroken/nothing,
// instead of by index, so one row can be picked with a filter. GoogleTest refuses duplicate names
// and characters other than letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Lessons, BrokenLessonTest, ::testing::ValuesIn(kBrokenLessons),
                         [](const auto& info) { return std::string(info.param.name); });

// Whether a recogniser can judge the answers in the lesson's language, with the Whisper model
// in the hub's cache (the tests' openai/whisper-tiny) or without one.
constexpr char kNoWhisperModel[] = "/nonexistent/whisper-model";

struct LessonLanguage {
    const char* name;
    // Put into settings.ini as it stands, so the rows can try codes ("fr", "pt_BR") as well as
    // English names ("French").
    const char* srlang;
    // True points the linter at the cached model, which must then be on the machine; false points
    // it at a path that does not exist.
    bool whisperModel;
    // The warning's text after "settings.ini:9: warning: "; empty: no finding.
    std::string expected;
};

void PrintTo(const LessonLanguage& row, std::ostream* os) { *os << row.name; }

class LessonLanguageTest : public ::testing::TestWithParam<LessonLanguage> {};

// Changes nothing but the value of srlang. The answers keep their English words, and no row
// expects a finding about them, so the language is judged separately from the vocabulary.
TEST_P(LessonLanguageTest, IsWarnedOfWhenNoInstalledRecognizerJudgesIt) {
    const LessonLanguage& row = GetParam();
    const LessonCopy lesson(row.name);
    lesson.Replace("settings.ini", "srlang=en-us", std::string("srlang=") + row.srlang);
    LintOptions options;
    // A fixed path that does not exist makes the rows without a model give the same result on
    // machines that have one in their cache.
    options.whisperModel = row.whisperModel ? "openai/whisper-tiny" : kNoWhisperModel;
    // Without the model, the linter's answer would be about a missing model and not about the
    // language. Rows that do not use it go on regardless.
    if (row.whisperModel && !platform::WhisperModelFolder::Find(options.whisperModel)) {
        DRILLBOOK_SKIP_OUTSIDE_CI("openai/whisper-tiny is not in the Hugging Face cache");
    }
    const std::vector<std::string> found = Lines(LintLesson(lesson.Folder(), options));
    if (row.expected.empty()) {
        EXPECT_EQ(found, std::vector<std::string>{});
    } else {
        // The folder depends on how PocketSphinx is installed, so the test asks for it rather than
        // spelling it out.
        const std::string sphinxModels = platform::LanguageModels::ModelFolder("");
        // The message has two halves, one for each recogniser, and the row supplies the second.
        // For "klingon" it ends with ", and the Whisper model openai/whisper-tiny does not know
        // it; the learner cannot answer by speaking".
        EXPECT_EQ(found, std::vector<std::string>{
                             "settings.ini:9: warning: no installed recogniser can judge answers "
                             "spoken in \"" +
                             std::string(row.srlang) +
                             "\": PocketSphinx has no acoustic model of it in " + sphinxModels +
                             ", and " + row.expected + "; the learner cannot answer by speaking"});
    }
}

// English needs no Whisper model, as PocketSphinx suffices. "fr" appears with and without the
// model, so the pair shows that Whisper alone makes the difference there.
const LessonLanguage kLessonLanguages[] = {
    {"english_by_pocketsphinx", "en-us", false, ""},
    {"english_by_either", "English", true, ""},
    {"french_by_whisper", "fr", true, ""},
    {"french_by_its_english_name", "French", true, ""},
    {"portuguese_of_brazil_by_whisper", "pt_BR", true, ""},
    {"french_without_a_whisper_model", "fr", false,
     "no Whisper model is in /nonexistent/whisper-model"},
    {"esperanto_which_whisper_does_not_know", "eo", true,
     "the Whisper model openai/whisper-tiny does not know it"},
    {"klingon_by_name", "klingon", true, "the Whisper model openai/whisper-tiny does not know it"},
};

INSTANTIATE_TEST_SUITE_P(Languages, LessonLanguageTest, ::testing::ValuesIn(kLessonLanguages),
                         [](const auto& info) { return std::string(info.param.name); });

// Warnings are let through, and all findings are printed on failure to show the error in its
// context.
TEST(SampleLessonTest, HasNoErrors) {
    const auto found = LintLesson(DRILLBOOK_SAMPLE_LESSON, Options());
    EXPECT_FALSE(HasErrors(found)) << ::testing::PrintToString(Lines(found));
}

struct CommandResult {
    // Stays -1 when the command could not be started or was ended by a signal. No test expects -1,
    // so both cases fail.
    int status = -1;
    std::string output;
};

// The arguments go through a shell as they are, so the caller must quote a path.
CommandResult RunLint(const std::string& arguments) {
    // popen reads standard output only; the redirection brings the error messages into the same
    // text.
    const std::string command = std::string(DRILLBOOK_LINT_BINARY) + " " + arguments + " 2>&1";
    CommandResult result;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) return result;
    // The size limits one read, not the output: a longer line arrives in pieces of up to 511
    // characters, which are joined again below.
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) result.output += buffer;
    // Called after the output has been read to its end, so the command is not cut off while
    // writing. It waits for the command and returns a wait status, which has to be unpacked before
    // it can be compared.
    const int status = ::pclose(pipe);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

// The single quotes keep a path with spaces in one argument; the path itself must not contain a
// single quote.
int ExitStatus(const std::string& lesson) { return RunLint("'" + lesson + "'").status; }

// Covers the three statuses a calling script can rely on: 0 for no finding or warnings only, 1 for
// an error in the lesson, 2 when the path is no lesson folder.
TEST(LintCommandTest, ExitStatusTellsErrorsFromWarnings) {
    EXPECT_EQ(ExitStatus(std::string(DRILLBOOK_LINT_DATA) + "/good"), 0);
    const LessonCopy warned("exit-warning");
    warned.Append("settings.ini", "colour=blue");
    EXPECT_EQ(ExitStatus(warned.Folder()), 0);
    const LessonCopy broken("exit-error");
    // A missing question sound is an error, as the row "question_audio_missing" shows, while the
    // unknown key above is only a warning.
    broken.Remove("audio/q1.wav");
    EXPECT_EQ(ExitStatus(broken.Folder()), 1);
    EXPECT_EQ(ExitStatus(broken.Folder() + "/no-such-folder"), 2);
}

// What is not a lesson folder is refused as the host refuses it, a loop of links too.
TEST(LintCommandTest, ALessonThatIsNoFolderIsRefused) {
    const LessonCopy lesson("not-a-folder");
    const fs::path loop = fs::path(lesson.Folder()) / "loop";
    // The link points at itself, so following it never reaches a file and the system gives up with
    // the error expected below.
    fs::create_symlink(loop, loop);
    const std::string file = lesson.Folder() + "/settings.ini";
    // The second part is the system's reason, in brackets. It is empty for settings.ini, which can
    // be looked up without an error and is merely not a folder.
    for (const auto& [path, why] : std::vector<std::pair<std::string, std::string>>{
             {loop.string(), " (Too many levels of symbolic links)"},
             {file, ""},
             {lesson.Folder() + "/missing", " (No such file or directory)"}}) {
        const CommandResult result = RunLint("'" + path + "'");
        EXPECT_EQ(result.status, 2) << path;
        // Compares the whole output, so the command must print this one line and nothing more, on
        // either stream.
        EXPECT_EQ(result.output, "drillbook-lint: " + path + ": not a lesson folder" + why + "\n");
    }
}

TEST(LintCommandTest, HelpAndVersionAnswerWithoutALesson) {
    const CommandResult help = RunLint("--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.output.find("Usage:"), std::string::npos) << help.output;
    EXPECT_NE(help.output.find("LESSON_DIR"), std::string::npos) << help.output;
    const CommandResult version = RunLint("--version");
    EXPECT_EQ(version.status, 0);
    // DRILLBOOK_VERSION has to be a string literal, since the compiler joins it with the literals
    // on either side.
    EXPECT_EQ(version.output, "drillbook-lint " DRILLBOOK_VERSION "\n");
    const CommandResult unknown = RunLint("--no-such-option");
    // A wrong option shares status 2 with a path that is no lesson, which keeps 1 for errors found
    // in a lesson.
    EXPECT_EQ(unknown.status, 2);
    EXPECT_NE(unknown.output.find("no-such-option"), std::string::npos) << unknown.output;
}

}  // namespace
}  // namespace drillbook::lint
