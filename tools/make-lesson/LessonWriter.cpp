/*
 * Builds a complete lesson folder from a word list: settings, rules, panel scripts, pictures,
 * vocabulary and sounds. WriteLesson first cleans the list, groups it into sets of questions and
 * gathers the sounds and spoken words in memory, so that a bad list throws before the folder is
 * asked for. Then it writes, the vocabulary ahead of the settings, which must know whether that
 * file exists. SpeechStringOf is the common measure: it decides which answers count as the same,
 * what the srstring lines say and which words reach the vocabulary. The synthesizer holds one
 * voice at a time, so each batch of sounds follows its own SetVoice call.
 */
#include "LessonWriter.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <stdexcept>

#include <QString>

#include "LessonPictures.h"
#include "PhoneMapping.h"
#include "SpeakingTime.h"
#include "SpeechDictionary.h"
#include "SpeechSynthesizer.h"
#include "platform/qt/SafePath.h"

#include <drillbook/lessonfolder/FilesInsideFolder.h>

namespace drillbook::maker {
namespace {

namespace fs = std::filesystem;

constexpr int kAnswers = 3;  // the screen's answer buttons
// Used for the WIDTH and HEIGHT settings and for the two backdrop pictures, which have to agree.
constexpr int kWidth = 640, kHeight = 480;
// Set buttons are 48 apart and 40 high, so the fifth ends at 60 + 4 * 48 + 40 = 292, above the
// prompt at 320. A sixth would end at 340 and run into it, so raising kMaxSets needs a new layout
// here.
constexpr int kSetWidth = 150, kSetHeight = 40, kSetTop = 60, kSetStep = 48;
constexpr int kAnswerTop = 164, kAnswerStep = 64, kBox = 36;
// The settings, the note to the author and the written file all take the name from here, so they
// cannot drift apart.
const char* const kVocabulary = "words.txt";

struct Question {
    // Not owned: it points into WriteLesson's cleaned list, which must outlive the questions and
    // must not be resized while they exist.
    const WordEntry* entry;
    std::vector<std::string> answers;       // the right one first
    std::string sound;                      // empty: the question has no sound
    std::vector<std::string> answerSounds;  // as many as answers; empty: that one has none
};

void WriteText(const fs::path& path, const std::string& text) {
    // Binary mode keeps the line breaks as written on every platform.
    std::ofstream out(path, std::ios::binary);
    out << text;
    // A failed open leaves the stream in its failed state, so this one test reports both a file
    // that could not be opened and a failed write.
    if (!out) throw std::runtime_error(path.string() + ": cannot be written");
}

// A text as one line of the Rules script or the settings: line breaks (a quoted field may
// hold them) and runs of blanks become one blank, and there is none at either end.
std::string OneLine(const std::string& text) {
    return QString::fromStdString(text).simplified().toStdString();
}

// The entries with each text on one line; every answer must give the recogniser a word.
std::vector<WordEntry> OnOneLine(const std::vector<WordEntry>& entries) {
    std::vector<WordEntry> cleaned = entries;
    for (WordEntry& entry : cleaned) {
        entry.question = OneLine(entry.question);
        entry.answer = OneLine(entry.answer);
        if (entry.question.empty()) throw InputError{entry.line, "the question is empty"};
        if (entry.answer.empty()) throw InputError{entry.line, "the answer is empty"};
        // Wrong answers that are blank after cleaning are dropped without an error, unlike a blank
        // question or right answer; AnswersOf can fill the gap from other entries.
        std::vector<std::string> wrong;
        for (const std::string& text : entry.wrongAnswers) {
            if (!OneLine(text).empty()) wrong.push_back(OneLine(text));
        }
        entry.wrongAnswers = std::move(wrong);
        std::vector<std::string> answers{entry.answer};
        answers.insert(answers.end(), entry.wrongAnswers.begin(), entry.wrongAnswers.end());
        for (const std::string& answer : answers) {
            // Text such as "?!" is not empty, yet SpeechStringOf leaves nothing of it. It is
            // refused here, for all the wrong answers named, even those AnswersOf will not use.
            if (SpeechStringOf(answer).empty()) {
                throw InputError{entry.line, "the answer \"" + answer +
                                                 "\" has no word the recogniser could hear"};
            }
        }
    }
    return cleaned;
}

// The right answer, the wrong answers the entry names, then answers of the following
// entries up to the screen's three. No two may be heard as the same words: the recogniser
// could not tell them apart.
std::vector<std::string> AnswersOf(const std::vector<WordEntry>& entries, std::size_t index) {
    const WordEntry& entry = entries[index];
    std::vector<std::string> answers{entry.answer};
    // Looks among the answers chosen so far; it captures the vector by reference, so each answer
    // pushed below counts in the next search. Comparing speech strings makes "Well-known" and
    // "well known" the same answer.
    const auto heardAs = [&](const std::string& answer) {
        return std::find_if(answers.begin(), answers.end(), [&](const std::string& chosen) {
            return SpeechStringOf(chosen) == SpeechStringOf(answer);
        });
    };
    for (const std::string& wrong : entry.wrongAnswers) {
        // Wrong answers beyond the second are ignored, and so are not compared with the others
        // either.
        if (answers.size() == kAnswers) break;
        // A clash the author wrote is an error, while a clash with an answer borrowed from another
        // entry, below, is just passed over.
        if (const auto same = heardAs(wrong); same != answers.end()) {
            throw InputError{entry.line, "wrong answer \"" + wrong + "\" is heard as \"" + *same +
                                             "\": the recogniser cannot tell them apart"};
        }
        answers.push_back(wrong);
    }
    // Walks the list in a circle and stops before coming back to this entry. With 6 entries and
    // index 4 it tries 5, 0, 1, 2 and 3, so the last entries find answers too, and the same list
    // gives the same choice each time.
    for (std::size_t step = 1; step < entries.size() && answers.size() < kAnswers; ++step) {
        const std::string& other = entries[(index + step) % entries.size()].answer;
        if (heardAs(other) == answers.end()) answers.push_back(other);
    }
    if (answers.size() < kAnswers) {
        throw InputError{entry.line, "only " + std::to_string(answers.size()) +
                                         " different answers for this question; the screen "
                                         "shows " +
                                         std::to_string(kAnswers) +
                                         ": name wrong answers or add entries"};
    }
    return answers;
}

// A sound file the word list names, beside it; it is copied into audio/ under its own name.
fs::path NamedSound(const std::string& named, const LessonOptions& options, int line) {
    // Backslashes separate folders, as in the names of a lesson (lists made on Windows).
    const fs::path source = fs::path(options.inputFolder) / platform::PortableName(named);
    // With an error code, a path that cannot be examined gives false instead of a filesystem
    // exception, so the author gets the message with the line of the word list.
    std::error_code error;
    if (!fs::is_regular_file(source, error)) {
        throw InputError{line, "sound \"" + named + "\" not found beside the word list"};
    }
    return source;
}

std::string Quoted(const std::string& caption) { return "\"" + caption + "\""; }

// The feedback sounds a spoken lesson has; a silent one names none, so that the tool plays none.
const char* const kFeedbackKeys =
    "maxaudfeedback=2\nrightwav=right\nwrongwav=wrong\nnotunderstoodwav=notunderstood.wav\n";

// The recogniser's longest utterance: the longest answer at a slow learner's pace, in whole
// seconds, and never below the recogniser's own 2 s.
int UtteranceTimeout(const std::vector<std::vector<Question>>& sets) {
    // Starting at 2 sets the lower bound. A longest answer of 3.2 s is rounded up to 4, since
    // rounding down would cut the speaker off.
    double longest = 2;
    for (const auto& set : sets) {
        for (const Question& q : set) {
            for (const std::string& answer : q.answers) {
                longest = std::max(longest, lint::SlowSpeakingSeconds(SpeechStringOf(answer)));
            }
        }
    }
    return static_cast<int>(std::ceil(longest));
}

// Lays out the screen as key=value lines. The picture names written here must match the files
// WriteLesson draws, and `vocabulary` must be true only if the vocabulary file was written, since
// it decides whether srvocabfile is named.
std::string Settings(const LessonOptions& options, int sets, bool vocabulary,
                     int utteranceTimeout) {
    std::ostringstream s;
    // The covers take their tops from the same constants as the set buttons: 60 + 48 = 108 for set
    // 2 and 60 + 96 = 156 for set 3. Moving the buttons through the constants therefore moves
    // their covers too.
    s << "# Made by drillbook-make-lesson: every key the tool reads (docs/lesson-format.md).\n"
      << "WIDTH=" << kWidth << "\nHEIGHT=" << kHeight << "\n"
      << "PICTURE=background.png\nInitPic=init.png\n\n"
      << "nav=nav.txt\nnav.left=12\nnav.top=432\nnav.width=124\nnav.height=36\n"
      << "toolbar=toolbar.txt\ntoolbar.left=504\ntoolbar.top=432\ntoolbar.width=128\n"
      << "toolbar.height=36\nhelp=pages/help.html\n\n"
      << "label(0).caption=" << Quoted(OneLine(options.title))
      << "\nlabel(0).left=20\nlabel(0).top=14\n"
      << "label(0).fontname=Arial\nlabel(0).fontsize=16\nlabel(0).fontbold=true\n"
      << "label(0).forecolor=rgb(29,51,80)\n\n"
      << "tmranswer.interval=900\n\n"
      << "imgSet2cover.left=20\nimgSet2cover.top=" << kSetTop + kSetStep
      << "\nimgSet2cover.width=" << kSetWidth << "\nimgSet2cover.height=" << kSetHeight
      << "\nimgSet2cover.picture=cover.png\n"
      << "imgSet3cover.left=20\nimgSet3cover.top=" << kSetTop + 2 * kSetStep
      << "\nimgSet3cover.width=" << kSetWidth << "\nimgSet3cover.height=" << kSetHeight
      << "\nimgSet3cover.picture=cover.png\n\n"
      << "lblprompt.left=20\nlblprompt.top=320\nlblprompt.width=160\nlblprompt.height=80\n"
      << "lblprompt.fontname=Arial\nlblprompt.fontsize=11\nlblprompt.fontbold=true\n"
      << "lblprompt.forecolor=rgb(29,51,80)\nlblprompt.textInit=Choose a set+NL+to begin.\n"
      << "lblprompt.textEnd=That was the last question.+NL+Choose another set.\n\n"
      << "btnQues.left=200\nbtnQues.top=84\nbtnQues.width=420\nbtnQues.height=64\n"
      << "btnQues.fontname=Arial\nbtnQues.fontsize=13\nbtnQues.startfontcolor=rgb(29,51,80)\n"
      << "btnQues.hilitecolor=rgb(217,72,15)\n"
      << "lblQuesnum.left=200\nlblQuesnum.top=56\nlblQuesnum.width=200\nlblQuesnum.height=24\n"
      << "lblQuesnum.fontname=Arial\nlblQuesnum.fontsize=11\nlblQuesnum.fontbold=true\n\n"
      << "srinterface.left=200\nsrinterface.top=372\nsrinterface.width=236\n"
      << "srinterface.height=32\nsrinterface.recmodebutenabled=true\n"
      << "srinterface.micswitchTT=Microphone on or off\n"
      << "srinterface.playbackTT=Play back your recording\n"
      << "srinterface.srswitchbutTT=Answer by speaking\n"
      << "srcompare=1\nsrcompare.left=144\nsrcompare.top=408\n"
      << "srcompare.width=352\nsrcompare.height=68\n"
      << "srlang=" << options.language << "\nsrmode=true\nsr.utterancetimeout=" << utteranceTimeout
      << "\n"
      << (vocabulary ? std::string("srvocabfile=") + kVocabulary + "\n" : std::string())
      << (options.voices.Speak() ? kFeedbackKeys : "") << "\n";
    // The tops come out as 164, 228 and 292; with a height of 52, that leaves 12 between two
    // answers.
    for (int i = 0; i < kAnswers; ++i) {
        const std::string key = "btnAnswer(" + std::to_string(i) + ").";
        s << key << "left=248\n"
          << key << "top=" << kAnswerTop + i * kAnswerStep << "\n"
          << key << "width=372\n"
          << key << "height=52\n"
          << key << "fontname=Arial\n"
          << key << "fontsize=12\n"
          << key << "startfontcolor=rgb(29,51,80)\n"
          << key << "hilitecolor=rgb(217,72,15)\n"
          << key << "wrongBGcolor=rgb(255,220,210)\n";
    }
    s << "btnAnswer(2).rightcolor=rgb(0,120,0)\n\n";
    // Buttons are named only for the sets the lesson has, matching the setN.png pictures drawn in
    // WriteLesson.
    for (int n = 1; n <= sets; ++n) {
        const std::string key = "btnSet" + std::to_string(n) + ".";
        s << key << "left=20\n"
          << key << "top=" << kSetTop + (n - 1) * kSetStep << "\n"
          << key << "picture=set" << n << ".png\n"
          << key << "tooltip=Set " << n << "\n";
    }
    for (int i = 0; i < kAnswers; ++i) {
        const std::string key = "btnCheckBox" + std::to_string(i + 1) + ".";
        // The 8 centres the box on its answer: a box of 36 in a row of 52 leaves 16, half of it
        // above. The first box is at 172 and its answer at 164, both centred on 190.
        s << key << "left=200\n"
          << key << "top=" << kAnswerTop + 8 + i * kAnswerStep << "\n"
          << key << "picture=check.png\n"
          << key << "tooltip=This answer\n"
          << key << "visible=false\n";
    }
    // The check boxes and Next show once a set is chosen: before, there is no question.
    s << "btnNext.left=500\nbtnNext.top=364\nbtnNext.picture=next.png\n"
      << "btnNext.tooltip=The next question\nbtnNext.visible=false\n";
    return s.str();
}

// About the size of a question's lines in the Rules script: its texts and their tags, and room
// for the sounds' names.
std::size_t RulesBytes(const Question& q) {
    // An estimate, not a count: each answer is taken twice because it appears as the answer and
    // again as its srstring. A 3-byte question with three 5-byte answers gives 3 + 64 + 3 * (10 +
    // 64) = 289.
    std::size_t bytes = q.entry->question.size() + 64;
    for (const std::string& answer : q.answers) bytes += 2 * answer.size() + 64;
    return bytes;
}

// A sound the lesson has; none is named that is not there.
std::string AudioLine(const std::string& sound) {
    return sound.empty() ? std::string() : "audio " + sound + "\n";
}

// Each text must already be on one line, as OnOneLine leaves it, because a line break inside a
// question or an answer would start a new script line.
std::string Rules(const std::vector<std::vector<Question>>& sets) {
    std::ostringstream r;
    r << "totalset " << sets.size() << "\n";
    for (std::size_t s = 0; s < sets.size(); ++s) {
        r << "set " << s + 1 << "\n";
        for (const Question& q : sets[s]) {
            r << "question " << q.entry->question << "\n" << AudioLine(q.sound);
            // answers and answerSounds are read side by side, so they must have the same length.
            // The right answer comes out first because AnswersOf puts it first.
            for (std::size_t a = 0; a < q.answers.size(); ++a) {
                r << "answer " << q.answers[a] << "\n"
                  << AudioLine(q.answerSounds[a]) << "srstring " << SpeechStringOf(q.answers[a])
                  << "\n";
            }
        }
    }
    return r.str();
}

const char* const kHelpPage =
    "<html><body><h1>How this exercise works</h1>"
    "<p>Choose a set on the left. Listen to the question, then tick the box beside the right "
    "answer, or switch the microphone on and say the answer. Next brings the next question; "
    "Main Menu leaves the exercise.</p></body></html>\n";

// The vocabulary file of the words the recogniser's dictionary lacks, spelt out by espeak-ng
// (no file when there are none: the recogniser refuses an empty one); words espeak-ng cannot
// spell in the model's phones come back for the author.
struct VocabularyResult {
    // Also false when no dictionary could be loaded; Settings then leaves out srvocabfile instead
    // of naming a file that does not exist.
    bool written = false;
    std::vector<std::string> notes;
};

VocabularyResult WriteVocabulary(const std::set<std::string>& words, const LessonOptions& options,
                                 SpeechSynthesizer* speech, const fs::path& file) {
    VocabularyResult result;
    const auto dictionary =
        lint::SpeechDictionary::DictionaryOf(options.modelFolder, options.language);
    lint::SpeechDictionary known;
    // A language without a usable dictionary does not stop the lesson: it is still written, with a
    // note in place of the vocabulary.
    if (!dictionary || !known.AddFile(*dictionary)) {
        result.notes.push_back("PocketSphinx has no \"" + options.language +
                               "\" model here: the speech words are not checked, and no "
                               "vocabulary is written for it");
        return result;
    }
    std::string entries;
    // The set holds each word once, so a word used in many answers gives at most one entry or one
    // note.
    for (const std::string& word : words) {
        // Having no synthesizer and having a word that cannot be spelt in the model's phones end
        // the same way: no phones, and a note only if the dictionary lacks the word as well.
        const auto phones = speech ? ToModelPhones(speech->Phonemes(word)) : std::nullopt;
        if (!phones) {
            if (!known.Knows(word)) {
                result.notes.push_back("speech word \"" + word +
                                       "\" is not in the recogniser's dictionary: add its "
                                       "pronunciation to speech/" +
                                       kVocabulary);
            }
            continue;
        }
        // Joins the phones with single blanks: K, AE and T become "K AE T", and the entry for the
        // word reads "cat K AE T".
        std::string spelt;
        for (const std::string& phone : *phones) spelt += (spelt.empty() ? "" : " ") + phone;
        // A word the dictionary has is spelt out too when espeak-ng says it otherwise: the
        // lesson's own sounds, and speakers who say it that way, are then heard as the word.
        if (!known.Pronounces(word, spelt)) entries += word + " " + spelt + "\n";
    }
    if (!entries.empty()) {
        WriteText(file, entries);
        result.written = true;
    }
    return result;
}

}  // namespace

std::string SpeechStringOf(const std::string& answer) {
    // Working on a QString rather than on bytes lets an accented letter, which takes several bytes
    // in UTF-8, count as one letter.
    const QString text = QString::fromStdString(answer).toLower();
    QString kept;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // Both neighbours must be letters for an apostrophe to stay: "don't" keeps it, "dogs'"
        // becomes "dogs" and "1990's" becomes "1990 s". The bounds are tested first, so neither
        // neighbour is read outside the text.
        const bool inWord =
            i > 0 && i + 1 < text.size() && text[i - 1].isLetter() && text[i + 1].isLetter();
        if (c.isLetterOrNumber() || (c == '\'' && inWord)) {
            kept += c;
        } else {
            // A blank instead of nothing keeps the parts of "well-known" as two words;
            // simplified() then removes the surplus blanks.
            kept += ' ';
        }
    }
    return kept.simplified().toStdString();
}

std::vector<std::string> WriteLesson(const std::vector<WordEntry>& list,
                                     const LessonOptions& options, SpeechSynthesizer* speech,
                                     const std::function<std::string()>& folder) {
    // The questions keep pointers into this copy, so it stays unchanged until the function
    // returns.
    const std::vector<WordEntry> entries = OnOneLine(list);
    // Must come before the division below, which would otherwise divide by zero.
    if (options.perSet < 1) throw InputError{0, "--per-set must be at least 1"};
    // Rounds up so that a partly filled last set counts: 11 entries at 5 a set give (11 + 4) / 5 =
    // 3 sets, the last with one question.
    const std::size_t setCount = (entries.size() + options.perSet - 1) / options.perSet;
    if (setCount > kMaxSets) {
        throw InputError{0, std::to_string(entries.size()) + " questions make " +
                                std::to_string(setCount) + " sets of " +
                                std::to_string(options.perSet) + "; the screen has " +
                                std::to_string(kMaxSets) + " set buttons: use a larger --per-set"};
    }
    // From here on, `spoken` implies that `speech` is not null; the later calls through it rely on
    // this.
    if (options.voices.Speak() && speech == nullptr) {
        throw std::runtime_error("no speech synthesiser for the voices");
    }
    std::vector<std::string> notes;

    std::vector<std::vector<Question>> sets(setCount);
    std::set<std::string> speechWords;
    std::vector<fs::path> copies;  // the sounds the word list names
    std::size_t rulesBytes = 0;
    // Only a voice makes the sounds the list does not name.
    const bool spoken = options.voices.Speak();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const WordEntry& entry = entries[i];
        const std::size_t s = i / options.perSet;
        // The size of the set before the push gives the question's number. Entry 7 (counted from
        // 0) at 5 a set falls in set 2 after two others, so its stem is "s2q3" and its sounds are
        // s2q3.wav, s2q3a1.wav and so on.
        const std::string stem =
            "s" + std::to_string(s + 1) + "q" + std::to_string(sets[s].size() + 1);
        Question q{&entry, AnswersOf(entries, i), spoken ? stem + ".wav" : "", {}};
        rulesBytes += RulesBytes(q);
        // Tested while the list is being read, so the error carries the line of the entry that
        // crosses the limit, and nothing has been written yet.
        if (rulesBytes > host::kMaxLessonTextBytes) {
            throw InputError{entry.line, "the Rules script grows beyond the " +
                                             std::to_string(host::kMaxLessonTextBytes) +
                                             " bytes the tool reads here: make two lessons"};
        }
        if (!entry.questionSound.empty()) {
            copies.push_back(NamedSound(entry.questionSound, options, entry.line));
            // The named file replaces the generated name, with its folders dropped, because the
            // copy lies directly in audio/. This also gives a question its sound in a lesson
            // without voices.
            q.sound = copies.back().filename().string();
        }
        for (std::size_t a = 0; a < q.answers.size(); ++a) {
            q.answerSounds.push_back(spoken ? stem + "a" + std::to_string(a + 1) + ".wav" : "");
            // Splits the same string that Rules writes as srstring, so the vocabulary is checked
            // against exactly the words the recogniser is given.
            std::istringstream words(SpeechStringOf(q.answers[a]));
            for (std::string word; words >> word;) speechWords.insert(word);
        }
        if (!entry.answerSound.empty()) {
            copies.push_back(NamedSound(entry.answerSound, options, entry.line));
            // Index 0 is the right answer, the one a list entry can name a sound for. The element
            // exists only once the loop above has filled answerSounds.
            q.answerSounds[0] = copies.back().filename().string();
        }
        sets[s].push_back(std::move(q));
    }

    // The list makes a lesson: only now is anything written.
    const fs::path root(folder());
    // The folders must exist before any file goes into them; create_directories also makes scripts
    // on the way to scripts/buttons and accepts folders that are already there.
    for (const char* sub : {"pictures", "scripts/buttons", "audio", "speech", "pages"}) {
        fs::create_directories(root / sub);
    }
    for (const fs::path& source : copies) {
        fs::copy_file(source, root / "audio" / source.filename(),
                      fs::copy_options::overwrite_existing);
    }

    // The answers' words as their voice says them: the recogniser hears the lesson's sounds.
    if (spoken) speech->SetVoice(options.voices.answers);
    const VocabularyResult vocabulary =
        WriteVocabulary(speechWords, options, speech, root / "speech" / kVocabulary);
    notes.insert(notes.end(), vocabulary.notes.begin(), vocabulary.notes.end());
    // Needs the result of WriteVocabulary, so it cannot move above that call.
    WriteText(root / "settings.ini", Settings(options, static_cast<int>(setCount),
                                              vocabulary.written, UtteranceTimeout(sets)));
    WriteText(root / "rules.txt", Rules(sets));
    WriteText(root / "scripts" / "nav.txt",
              "# The navigation panel: Main Menu leaves the exercise.\n"
              "button|Main Menu|buttons/mainmenu.png|6|4|0|0|0|Back to the list of lessons\n");
    WriteText(root / "scripts" / "toolbar.txt",
              "# The toolbar: Help opens pages/help.html.\n"
              "button|Help|buttons/help.png|8|4|0|0|0|How this exercise works\n");
    WriteText(root / "pages" / "help.html", kHelpPage);

    const fs::path pics = root / "pictures";
    pictures::Backdrop((pics / "background.png").string(), kWidth, kHeight, true);
    pictures::Backdrop((pics / "init.png").string(), kWidth, kHeight, false);
    for (std::size_t n = 1; n <= setCount; ++n) {
        // Drawn at the size Settings gives the covers, so that a cover hides its button
        // completely.
        pictures::Button((pics / ("set" + std::to_string(n) + ".png")).string(), kSetWidth,
                         kSetHeight, "Set " + std::to_string(n));
    }
    pictures::Cover((pics / "cover.png").string(), kSetWidth, kSetHeight);
    pictures::CheckBox((pics / "check.png").string(), kBox);
    pictures::Button((pics / "next.png").string(), 120, 40, "Next");
    // These two go under scripts/buttons, since nav.txt and toolbar.txt in scripts name them as
    // buttons/mainmenu.png and buttons/help.png.
    pictures::Button((root / "scripts/buttons/mainmenu.png").string(), 112, 28, "Main Menu");
    pictures::Button((root / "scripts/buttons/help.png").string(), 112, 28, "Help");

    // Everything below uses `speech`, which may be null without voices, so a silent lesson has to
    // end here.
    if (!spoken) {
        notes.push_back(
            "no sounds were made (no --speak): the lesson is silent but for the sounds the word "
            "list names; make it again with --speak, or record sounds into audio/ and name them "
            "with audio lines in rules.txt");
        return notes;
    }
    const fs::path audio = root / "audio";
    speech->SetVoice(options.voices.questions);
    // All questions are spoken first and all answers after them, so the voice is switched once for
    // each group and not for each sound.
    for (const auto& set : sets) {
        for (const Question& q : set) {
            // A sound the list names is already in audio/ under q.sound; speaking the question as
            // well would overwrite it.
            if (q.entry->questionSound.empty())
                speech->WriteWav(q.entry->question, (audio / q.sound).string());
        }
    }
    speech->SetVoice(options.voices.answers);
    for (const auto& set : sets) {
        for (const Question& q : set) {
            for (std::size_t a = 0; a < q.answers.size(); ++a) {
                // Only the right answer can have a sound of its own. An answer borrowed from
                // another entry is spoken here even if that entry names a sound for it, because
                // AnswersOf takes over only its text.
                if (a == 0 && !q.entry->answerSound.empty()) continue;
                speech->WriteWav(q.answers[a], (audio / q.answerSounds[a]).string());
            }
        }
    }
    speech->SetVoice(options.voices.feedback);
    // These names belong with kFeedbackKeys, which has "right" and "wrong" with a maxaudfeedback
    // of 2 and gives notunderstood.wav in full; a change to one list needs the same change in the
    // other.
    const std::pair<const char*, const char*> feedback[] = {
        {"right1.wav", "Right!"},
        {"right2.wav", "Well done!"},
        {"wrong1.wav", "Not quite."},
        {"wrong2.wav", "No, try again."},
        {"notunderstood.wav", "Sorry, I did not understand."}};
    for (const auto& [file, text] : feedback) speech->WriteWav(text, (audio / file).string());
    return notes;
}

}  // namespace drillbook::maker
