#include "LessonWriter.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <stdexcept>

#include <QString>

#include "LessonPictures.h"
#include "PhoneMapping.h"
#include "SpeechDictionary.h"
#include "SpeechSynthesizer.h"

namespace drillbook::maker {
namespace {

namespace fs = std::filesystem;

constexpr int kAnswers = 3;  // the screen's answer buttons
constexpr int kMaxSets = 5;  // the background panel's set buttons
constexpr int kWidth = 640, kHeight = 480;
constexpr int kSetWidth = 150, kSetHeight = 40, kSetTop = 60, kSetStep = 48;
constexpr int kAnswerTop = 164, kAnswerStep = 64, kBox = 36;
const char* const kLanguage = "en-us";  // the recogniser's model
const char* const kVocabulary = "words.txt";

struct Question {
    const WordEntry* entry;
    std::vector<std::string> answers;  // the right one first
    std::string sound;
    std::vector<std::string> answerSounds;
};

void WriteText(const fs::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    if (!out) throw std::runtime_error(path.string() + ": cannot be written");
}

// The right answer, the wrong answers the entry names, then answers of the following
// entries (never one equal to an answer already chosen) up to the screen's three.
std::vector<std::string> AnswersOf(const std::vector<WordEntry>& entries, std::size_t index) {
    const WordEntry& entry = entries[index];
    std::vector<std::string> answers{entry.answer};
    auto add = [&](const std::string& answer) {
        if (answers.size() < kAnswers &&
            std::find(answers.begin(), answers.end(), answer) == answers.end()) {
            answers.push_back(answer);
        }
    };
    for (const std::string& wrong : entry.wrongAnswers) add(wrong);
    for (std::size_t step = 1; step < entries.size() && answers.size() < kAnswers; ++step) {
        add(entries[(index + step) % entries.size()].answer);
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

// A sound file the word list names, copied into audio/ under its own name.
std::string CopiedSound(const std::string& named, const LessonOptions& options,
                        const fs::path& audio, int line) {
    const fs::path source = fs::path(options.inputFolder) / named;
    std::error_code error;
    if (!fs::is_regular_file(source, error)) {
        throw InputError{line, "sound \"" + named + "\" not found beside the word list"};
    }
    fs::copy_file(source, audio / source.filename(), fs::copy_options::overwrite_existing);
    return source.filename().string();
}

std::string Quoted(const std::string& caption) { return "\"" + caption + "\""; }

std::string Settings(const LessonOptions& options, int sets, bool vocabulary) {
    std::ostringstream s;
    s << "# Made by drillbook-make-lesson: every key the tool reads (docs/lesson-format.md).\n"
      << "WIDTH=" << kWidth << "\nHEIGHT=" << kHeight << "\n"
      << "PICTURE=background.png\nInitPic=init.png\n\n"
      << "nav=nav.txt\nnav.left=12\nnav.top=432\nnav.width=124\nnav.height=36\n"
      << "toolbar=toolbar.txt\ntoolbar.left=504\ntoolbar.top=432\ntoolbar.width=128\n"
      << "toolbar.height=36\nhelp=pages/help.html\n\n"
      << "label(0).caption=" << Quoted(options.title) << "\nlabel(0).left=20\nlabel(0).top=14\n"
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
      << "srlang=" << kLanguage << "\nsrmode=true\n"
      << (vocabulary ? std::string("srvocabfile=") + kVocabulary + "\n" : std::string())
      << "maxaudfeedback=2\nrightwav=right\nwrongwav=wrong\nnotunderstoodwav=notunderstood.wav\n\n";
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
    for (int n = 1; n <= sets; ++n) {
        const std::string key = "btnSet" + std::to_string(n) + ".";
        s << key << "left=20\n"
          << key << "top=" << kSetTop + (n - 1) * kSetStep << "\n"
          << key << "picture=set" << n << ".png\n"
          << key << "tooltip=Set " << n << "\n";
    }
    for (int i = 0; i < kAnswers; ++i) {
        const std::string key = "btnCheckBox" + std::to_string(i + 1) + ".";
        s << key << "left=200\n"
          << key << "top=" << kAnswerTop + 8 + i * kAnswerStep << "\n"
          << key << "picture=check.png\n"
          << key << "tooltip=This answer\n";
    }
    s << "btnNext.left=500\nbtnNext.top=364\nbtnNext.picture=next.png\n"
      << "btnNext.tooltip=The next question\n";
    return s.str();
}

std::string Rules(const std::vector<std::vector<Question>>& sets) {
    std::ostringstream r;
    r << "totalset " << sets.size() << "\n";
    for (std::size_t s = 0; s < sets.size(); ++s) {
        r << "set " << s + 1 << "\n";
        for (const Question& q : sets[s]) {
            r << "question " << q.entry->question << "\naudio " << q.sound << "\n";
            for (std::size_t a = 0; a < q.answers.size(); ++a) {
                r << "answer " << q.answers[a] << "\naudio " << q.answerSounds[a] << "\nsrstring "
                  << SpeechStringOf(q.answers[a]) << "\n";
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
    bool written = false;
    std::vector<std::string> notes;
};

VocabularyResult WriteVocabulary(const std::set<std::string>& words, const LessonOptions& options,
                                 SpeechSynthesizer* speech, const fs::path& file) {
    VocabularyResult result;
    const auto dictionary = lint::SpeechDictionary::DictionaryOf(options.modelFolder, kLanguage);
    lint::SpeechDictionary known;
    if (!dictionary || !known.AddFile(*dictionary)) {
        result.notes.push_back("the recogniser has no \"" + std::string(kLanguage) +
                               "\" model here: the speech words are not checked");
        return result;
    }
    std::string entries;
    for (const std::string& word : words) {
        if (known.Knows(word)) continue;
        const auto phones = speech ? ToModelPhones(speech->Phonemes(word)) : std::nullopt;
        if (!phones) {
            result.notes.push_back(
                "speech word \"" + word +
                "\" is not in the recogniser's dictionary: add its pronunciation "
                "to speech/" +
                kVocabulary);
            continue;
        }
        entries += word;
        for (const std::string& phone : *phones) entries += " " + phone;
        entries += "\n";
    }
    if (!entries.empty()) {
        WriteText(file, entries);
        result.written = true;
    }
    return result;
}

}  // namespace

std::string SpeechStringOf(const std::string& answer) {
    const QString text = QString::fromStdString(answer).toLower();
    QString kept;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        const bool inWord =
            i > 0 && i + 1 < text.size() && text[i - 1].isLetter() && text[i + 1].isLetter();
        if (c.isLetterOrNumber() || (c == '\'' && inWord)) {
            kept += c;
        } else {
            kept += ' ';
        }
    }
    return kept.simplified().toStdString();
}

std::vector<std::string> WriteLesson(const std::vector<WordEntry>& entries,
                                     const LessonOptions& options, const std::string& folder) {
    if (options.perSet < 1) throw InputError{0, "--per-set must be at least 1"};
    const std::size_t setCount = (entries.size() + options.perSet - 1) / options.perSet;
    if (setCount > kMaxSets) {
        throw InputError{0, std::to_string(entries.size()) + " questions make " +
                                std::to_string(setCount) + " sets of " +
                                std::to_string(options.perSet) + "; the screen has " +
                                std::to_string(kMaxSets) + " set buttons: use a larger --per-set"};
    }
    const fs::path root(folder);
    for (const char* sub : {"pictures", "scripts/buttons", "audio", "speech", "pages"}) {
        fs::create_directories(root / sub);
    }
    std::unique_ptr<SpeechSynthesizer> speech;
    std::vector<std::string> notes;
    try {
        speech =
            std::make_unique<SpeechSynthesizer>(options.voice.empty() ? "en-us" : options.voice);
    } catch (const std::runtime_error& error) {
        if (!options.voice.empty()) throw;
        notes.push_back(std::string(error.what()) + ": speech words are not spelt out");
    }

    std::vector<std::vector<Question>> sets(setCount);
    std::set<std::string> speechWords;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const WordEntry& entry = entries[i];
        const std::size_t s = i / options.perSet;
        const std::string stem =
            "s" + std::to_string(s + 1) + "q" + std::to_string(sets[s].size() + 1);
        Question q{&entry, AnswersOf(entries, i), stem + ".wav", {}};
        if (!entry.questionSound.empty()) {
            q.sound = CopiedSound(entry.questionSound, options, root / "audio", entry.line);
        }
        for (std::size_t a = 0; a < q.answers.size(); ++a) {
            q.answerSounds.push_back(stem + "a" + std::to_string(a + 1) + ".wav");
            std::istringstream words(SpeechStringOf(q.answers[a]));
            for (std::string word; words >> word;) speechWords.insert(word);
        }
        if (!entry.answerSound.empty()) {
            q.answerSounds[0] = CopiedSound(entry.answerSound, options, root / "audio", entry.line);
        }
        sets[s].push_back(std::move(q));
    }

    const VocabularyResult vocabulary =
        WriteVocabulary(speechWords, options, speech.get(), root / "speech" / kVocabulary);
    notes.insert(notes.end(), vocabulary.notes.begin(), vocabulary.notes.end());
    WriteText(root / "settings.ini",
              Settings(options, static_cast<int>(setCount), vocabulary.written));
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
        pictures::Button((pics / ("set" + std::to_string(n) + ".png")).string(), kSetWidth,
                         kSetHeight, "Set " + std::to_string(n));
    }
    pictures::Cover((pics / "cover.png").string(), kSetWidth, kSetHeight);
    pictures::CheckBox((pics / "check.png").string(), kBox);
    pictures::Button((pics / "next.png").string(), 120, 40, "Next");
    pictures::Button((root / "scripts/buttons/mainmenu.png").string(), 112, 28, "Main Menu");
    pictures::Button((root / "scripts/buttons/help.png").string(), 112, 28, "Help");

    if (options.voice.empty()) {
        notes.push_back(
            "no sounds were made (no --speak): record the files that rules.txt and "
            "settings.ini name into audio/");
        return notes;
    }
    const fs::path audio = root / "audio";
    for (const auto& set : sets) {
        for (const Question& q : set) {
            if (q.entry->questionSound.empty())
                speech->WriteWav(q.entry->question, (audio / q.sound).string());
            for (std::size_t a = 0; a < q.answers.size(); ++a) {
                if (a == 0 && !q.entry->answerSound.empty()) continue;
                speech->WriteWav(q.answers[a], (audio / q.answerSounds[a]).string());
            }
        }
    }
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
