// drillbook-make-lesson as a teacher runs it: the lessons it writes pass the checker.
#include <cctype>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <sndfile.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "LessonLinter.h"

namespace drillbook::maker {
namespace {

namespace fs = std::filesystem;

// The build defines this folder. The tests take words.csv, french.csv and animals.kvtml from it as
// input; lists made for a single test go into its Scratch folder instead.
const fs::path kData = DRILLBOOK_MAKER_DATA;

// A folder that lives as long as the object. The process id keeps test processes that run side by
// side apart, and the name keeps folders within one process apart. Two live objects with the same
// name would share a folder, and the second constructor would empty it under the first, so names
// must differ between objects alive together.
class Scratch {
  public:
    explicit Scratch(const std::string& name)
        : path_(fs::temp_directory_path() /
                ("drillbook-maker-" + std::to_string(::getpid()) + "-" + name)) {
        // Process ids come round again, so a run that was killed may have left a folder of this
        // name. Removing it first makes the new one start empty.
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    ~Scratch() { fs::remove_all(path_); }
    const fs::path& Path() const { return path_; }
    // The stream is a temporary that ends with the statement, so the text is flushed and the file
    // closed before the path is returned and a command can read it. Binary mode keeps line ends
    // and odd bytes exactly as the test wrote them.
    fs::path Write(const std::string& name, const std::string& text) const {
        std::ofstream(path_ / name, std::ios::binary) << text;
        return path_ / name;
    }

  private:
    fs::path path_;
};

// The status stays -1 when the command could not be started or the shell did not exit normally,
// which no test expects. The output holds standard output and standard error together, in the
// order they arrived.
struct Made {
    int status = -1;
    std::string output;
};

// Runs the maker with `arguments`, through the command `wrapper` (env(1), time(1)) when given.
Made MakeLesson(const std::string& arguments, const std::string& wrapper = "") {
    // The shell parses this line, so paths and arguments with spaces or line breaks must come
    // already quoted. Both arms of the conditional become a std::string, which lets the literals
    // after it be joined with +. The redirection at the end sends error messages into the same
    // pipe as the normal output.
    const std::string command =
        (wrapper.empty() ? "" : wrapper + " ") + DRILLBOOK_MAKE_LESSON + " " + arguments + " 2>&1";
    Made made;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) return made;
    // Reading to the end of the output before pclose keeps the command from blocking on a full
    // pipe. A line longer than the buffer arrives in pieces, which += joins again.
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) made.output += buffer;
    const int status = ::pclose(pipe);
    // pclose gives a wait status, not the exit code: on Linux an exit with 2 comes back as 512,
    // which WEXITSTATUS turns into 2 again. A shell that reports a signal as 128 plus its number
    // still gives a status no test accepts.
    made.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return made;
}

// Within single quotes the shell leaves spaces, backslashes and dollar signs alone. The path
// itself must not contain a single quote, which would end the quoting early.
std::string Quoted(const fs::path& path) { return "'" + path.string() + "'"; }

// Runs the checker inside the test process and turns its findings into text in the order it gives
// them, so that a failed comparison shows the messages themselves. An empty list means the checker
// had nothing to say, not even a warning.
std::vector<std::string> Findings(const fs::path& lesson) {
    std::vector<std::string> lines;
    for (const auto& d : lint::LintLesson(lesson.string(), {})) lines.push_back(d.ToString());
    return lines;
}

// A file that cannot be opened reads as an empty string. A search that must find something then
// fails, while a search that must find nothing says nothing about whether the file exists.
std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Gives 0 for a file that is missing or not a sound, so a comparison with a real rate fails. The
// SF_INFO must be zeroed before opening for reading, as libsndfile requires. A unique_ptr does not
// call its deleter on null, so sf_close is not reached after a failed open.
int SampleRate(const fs::path& wav) {
    SF_INFO info{};
    const std::unique_ptr<SNDFILE, int (*)(SNDFILE*)> file(sf_open(wav.c_str(), SFM_READ, &info),
                                                           sf_close);
    return file ? info.samplerate : 0;
}

TEST(MakeLessonTest, ASpokenLessonFromACsvFilePassesTheChecker) {
    const Scratch scratch("csv-spoken");
    // Only the path is named here. The folder does not exist yet, so the command has to create it.
    const fs::path lesson = scratch.Path() / "lesson";
    const Made made = MakeLesson("--title 'Everyday English' --per-set 2 --speak en-us " +
                                 Quoted(kData / "words.csv") + " " + Quoted(lesson));
    ASSERT_EQ(made.status, 0) << made.output;
    EXPECT_EQ(Findings(lesson), std::vector<std::string>{});
    const std::string rules = Read(lesson / "rules.txt");
    EXPECT_TRUE(rules.starts_with("totalset 2\nset 1\nquestion Where do you buy a ticket?\n"))
        << rules;
    // The name s1q2a1 stands for set 1, question 2, answer 1. The line shown to the learner keeps
    // its capitals and marks, while the srstring line has the same words in lower case without
    // them.
    EXPECT_NE(rules.find("answer Hello, my friend!\naudio s1q2a1.wav\nsrstring hello my friend\n"),
              std::string::npos)
        << rules;
    EXPECT_NE(Read(lesson / "settings.ini").find("label(0).caption=\"Everyday English\"\n"),
              std::string::npos);
    // A question without wrong answers gets two of the other entries' right answers.
    std::istringstream lines(rules.substr(rules.find("question What colour is the sky?")));
    // The stream begins at the question, and the loop stops at three answers, so those of a later
    // question are not taken in. The 7 is the length of "answer ". If the question were absent,
    // find would give npos and substr would throw, which fails the test.
    std::vector<std::string> answers;
    for (std::string line; std::getline(lines, line) && answers.size() < 3;) {
        if (line.starts_with("answer ")) answers.push_back(line.substr(7));
    }
    EXPECT_EQ(answers,
              (std::vector<std::string>{"Blue", "At the ticket office", "Hello, my friend!"}));
    // One sound of an answer and one of the feedback are opened, which shows that both kinds were
    // really written as readable sound files at the same rate.
    EXPECT_EQ(SampleRate(lesson / "audio" / "s1q1a1.wav"), 16000);
    EXPECT_EQ(SampleRate(lesson / "audio" / "right1.wav"), 16000);
}

// One word list to be made into a lesson without --speak. The name serves both as the test's
// suffix and as part of its Scratch folder, so it must be unique and hold only letters, digits and
// underscores, as GoogleTest asks of test names.
struct SilentList {
    const char* name;
    const char* file;
    const char* options;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// type. Without it a failing row would be shown as raw bytes, here pointer values, instead of its
// name.
void PrintTo(const SilentList& row, std::ostream* os) { *os << row.name; }

class SilentLessonTest : public ::testing::TestWithParam<SilentList> {};

TEST_P(SilentLessonTest, NamesNoSoundItHasNotAndPassesTheChecker) {
    const SilentList& list = GetParam();
    const Scratch scratch(std::string("silent-") + list.name);
    const fs::path lesson = scratch.Path() / "lesson";
    const Made made = MakeLesson(std::string(list.options) + " " + Quoted(kData / list.file) + " " +
                                 Quoted(lesson));
    ASSERT_EQ(made.status, 0) << made.output;
    EXPECT_NE(made.output.find("note: no sounds were made"), std::string::npos) << made.output;
    // The audio folder must exist and be empty: is_empty throws for a missing path, which fails
    // the test too.
    EXPECT_TRUE(fs::is_empty(lesson / "audio"));
    EXPECT_EQ(Findings(lesson), std::vector<std::string>{});
    // The leading line break ties the match to the start of a line, so a question or answer that
    // merely contains the word "audio" does not count.
    EXPECT_EQ(Read(lesson / "rules.txt").find("\naudio "), std::string::npos);
    EXPECT_EQ(Read(lesson / "settings.ini").find("wav="), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Lists, SilentLessonTest,
                         ::testing::Values(SilentList{"Csv", "words.csv", ""},
                                           SilentList{"Kvtml", "animals.kvtml",
                                                      "--question-lang de --answer-lang en"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Sounds are written to files only: no sound server is asked, so none leaves its files in
// the home or temporary folder (as a client of one does without XDG_RUNTIME_DIR).
TEST(MakeLessonTest, NoSoundServerIsAsked) {
    // One round without speech and one with it. The second option string ends in a space because
    // the quoted list follows it directly.
    for (const std::string voice : {"", "--speak en-us "}) {
        // Declared inside the loop, the folder is removed at the end of each round, so the second
        // round can use the same name and still begins empty.
        const Scratch scratch("no-server");
        const fs::path home = scratch.Path() / "home", temporary = scratch.Path() / "tmp";
        fs::create_directories(home);
        fs::create_directories(temporary);
        // With both variables unset and the home and temporary folders pointed at new empty ones,
        // a file left behind by a sound client can only have come from this run.
        const Made made = MakeLesson(
            voice + Quoted(kData / "words.csv") + " " + Quoted(scratch.Path() / "lesson"),
            "env -u XDG_RUNTIME_DIR -u PULSE_SERVER HOME=" + Quoted(home) +
                " TMPDIR=" + Quoted(temporary));
        ASSERT_EQ(made.status, 0) << voice << made.output;
        EXPECT_TRUE(fs::is_empty(home)) << voice;
        // The home folder must stay wholly empty, but here only names beginning with "pulse" fail;
        // other temporary files are no concern of this test.
        for (const auto& entry : fs::directory_iterator(temporary)) {
            EXPECT_FALSE(entry.path().filename().string().starts_with("pulse")) << voice;
        }
    }
}

TEST(MakeLessonTest, SoundsTheListNamesAreCopiedIntoTheLesson) {
    const Scratch scratch("sounds");
    fs::create_directories(scratch.Path() / "recorded");
    for (const char* name : {"recorded/ticket.wav", "office.wav"}) {
        // For writing, libsndfile needs rate, channels and format filled in before the file is
        // opened.
        SF_INFO info{};
        info.samplerate = 16000;
        info.channels = 1;
        info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
        // The handle is closed at the end of each round, which completes the WAV header before the
        // command reads the file.
        const std::unique_ptr<SNDFILE, int (*)(SNDFILE*)> file(
            sf_open((scratch.Path() / name).c_str(), SFM_WRITE, &info), sf_close);
        ASSERT_TRUE(file) << name;
        // 1600 samples at 16000 Hz are a tenth of a second, enough for a valid file.
        const std::vector<short> samples(1600, 1000);
        sf_write_short(file.get(), samples.data(), static_cast<sf_count_t>(samples.size()));
    }
    // The list names its sounds relative to its own folder. In the file the first name has one
    // backslash, the Windows separator, and must still find recorded/ticket.wav. The lesson then
    // holds both sounds directly in its audio folder, without the subfolder.
    const fs::path list = scratch.Write(
        "sounds.csv",
        "question,answer,question sound,answer sound\n"
        "Where do you buy a ticket?,At the ticket office,recorded\\ticket.wav,office.wav\n"
        "What colour is the sky?,Blue,,\nHow are you?,Fine,,\n");
    const fs::path lesson = scratch.Path() / "lesson";
    const Made made = MakeLesson(Quoted(list) + " " + Quoted(lesson));
    ASSERT_EQ(made.status, 0) << made.output;
    EXPECT_EQ(SampleRate(lesson / "audio" / "ticket.wav"), 16000);
    EXPECT_EQ(SampleRate(lesson / "audio" / "office.wav"), 16000);
    const std::string rules = Read(lesson / "rules.txt");
    EXPECT_TRUE(
        rules.starts_with("totalset 1\nset 1\nquestion Where do you buy a ticket?\n"
                          "audio ticket.wav\nanswer At the ticket office\n"
                          "audio office.wav\n"))
        << rules;
    // The question with sounds lacks those of its wrong answers; the others are silent.
    EXPECT_EQ(Findings(lesson),
              (std::vector<std::string>{"rules.txt:8: warning: answer has no audio line",
                                        "rules.txt:10: warning: answer has no audio line"}));
}

TEST(MakeLessonTest, ASpokenLessonFromAKvtmlFilePassesTheChecker) {
    const Scratch scratch("kvtml");
    const fs::path lesson = scratch.Path() / "lesson";
    // One language is given by its locale and the other by its English name, so both ways of
    // naming a language are covered.
    const Made made = MakeLesson("--speak en-us --question-lang de --answer-lang English " +
                                 Quoted(kData / "animals.kvtml") + " " + Quoted(lesson));
    ASSERT_EQ(made.status, 0) << made.output;
    EXPECT_EQ(Findings(lesson), std::vector<std::string>{});
    const std::string rules = Read(lesson / "rules.txt");
    EXPECT_TRUE(
        rules.starts_with("totalset 1\nset 1\nquestion der Hund\naudio s1q1.wav\n"
                          "answer the dog\n"))
        << rules;
    EXPECT_EQ(rules.find("Pferd"), std::string::npos) << "an entry without English is skipped";
    // No --title is given here, yet the lesson still needs a caption that names what it teaches.
    EXPECT_NE(Read(lesson / "settings.ini").find("label(0).caption=\"Animals in German\"\n"),
              std::string::npos);
}

// Counts sample frames, so sounds can be compared by length whatever their bytes are. A file that
// cannot be opened gives -1, which differs from the 0 of an empty sound.
long Frames(const fs::path& wav) {
    SF_INFO info{};
    const std::unique_ptr<SNDFILE, int (*)(SNDFILE*)> file(sf_open(wav.c_str(), SFM_READ, &info),
                                                           sf_close);
    return file ? static_cast<long>(info.frames) : -1;
}

// Each part of a lesson is read in a voice of its language, or the one given for it.
TEST(MakeLessonTest, QuestionsAnswersAndFeedbackAreReadInTheirOwnVoices) {
    const Scratch scratch("voices");
    // EXPECT_EQ is used because the ASSERT macros return from the function without a value, which
    // does not compile in a lambda that returns the output. A failed run is therefore recorded and
    // the test goes on.
    const auto make = [&](const std::string& name, const std::string& options, const char* list) {
        const Made made =
            MakeLesson(options + " " + Quoted(kData / list) + " " + Quoted(scratch.Path() / name));
        EXPECT_EQ(made.status, 0) << name << "\n" << made.output;
        return made.output;
    };
    const char* const kvtml = "animals.kvtml";
    const std::string languages = "--question-lang de --answer-lang en ";
    struct Row {
        std::string name, options;
        const char* list;
        std::string questions, answers, feedback;  // the voices expected
    };
    // The first row shows that the languages of a KVTML file win over --speak, and that the
    // feedback follows the questions' language. The second shows that a voice given for one part
    // wins over both. In the third only the answers change, and questions and feedback stay with
    // --speak.
    const std::vector<Row> rows = {
        {"languages", "--speak en-us " + languages, kvtml, "de", "en", "de"},
        {"own_voices",
         "--speak en-us --question-voice en-us --answer-voice de --feedback-voice en " + languages,
         kvtml, "en-us", "de", "en"},
        {"csv_answers_in_french", "--speak en-us --answer-voice fr", "words.csv", "en-us", "fr",
         "en-us"},
    };
    for (const Row& row : rows) {
        const std::string output = make(row.name, row.options, row.list);
        EXPECT_NE(output.find("note: voices: " + row.questions + " reads the questions, " +
                              row.answers + " the answers, " + row.feedback + " the feedback\n"),
                  std::string::npos)
            << row.name << "\n"
            << output;
        // The first sound made, the first question's, is as long as in a lesson wholly in its
        // voice (espeak-ng's later sounds vary by a few samples with what it said before).
        const std::string whole = row.name + "-whole";
        // The voice is given twice because --speak alone would give way to the language of a KVTML
        // file's questions. The "-whole" suffix keeps this lesson in a folder of its own beside
        // the one it is compared with.
        make(whole, "--speak " + row.questions + " --question-voice " + row.questions, row.list);
        const long frames = Frames(scratch.Path() / row.name / "audio/s1q1.wav");
        EXPECT_EQ(frames, Frames(scratch.Path() / whole / "audio/s1q1.wav")) << row.name;
    }
}

// The lesson's "srlang" names the language its answers are spoken in: --speech-lang, else the
// answers' locale of a KVTML file, else the recogniser's English.
TEST(MakeLessonTest, TheAnswersSpokenLanguageIsWrittenForTheRecognizer) {
    const Scratch scratch("answer-language");
    // The single question brings two wrong answers of its own, so the lesson needs no other rows
    // to borrow from. The cells are separated by tabs and contain letters outside ASCII.
    const fs::path tsv = scratch.Write("words.tsv",
                                       "question\tanswer\twrong 1\twrong 2\n"
                                       "Wie heißt du?\tIch heiße Anna\tIch bin müde\tGuten Tag\n");
    const std::string kvtml = Quoted(kData / "animals.kvtml");
    struct Row {
        const char* name;
        std::string arguments;
        const char* srlang;
    };
    // A language given with --speech-lang is written as it was typed, so "German" stays a name,
    // and it wins over the file's locale, as en-gb does in the last row. Without it "--answer-lang
    // English" is written as the locale en, and a CSV list falls back to en-us.
    const std::vector<Row> rows = {
        {"csv", Quoted(kData / "words.csv"), "en-us"},
        {"csv_in_french", "--speech-lang fr " + Quoted(kData / "french.csv"), "fr"},
        {"tsv_by_english_name", "--speech-lang German " + Quoted(tsv), "German"},
        {"kvtml_answers_in_english", "--question-lang de --answer-lang English " + kvtml, "en"},
        {"kvtml_answers_in_german", "--question-lang en --answer-lang de " + kvtml, "de"},
        {"kvtml_language_given", "--question-lang de --answer-lang en --speech-lang en-gb " + kvtml,
         "en-gb"},
    };
    for (const Row& row : rows) {
        const fs::path lesson = scratch.Path() / row.name;
        const Made made = MakeLesson(row.arguments + " " + Quoted(lesson));
        ASSERT_EQ(made.status, 0) << row.name << "\n" << made.output;
        const std::string settings = Read(lesson / "settings.ini");
        // The line breaks on both sides make the whole line match. Without the last one, an
        // expected "en" would also be found in "srlang=en-us".
        EXPECT_NE(settings.find(std::string("\nsrlang=") + row.srlang + "\n"), std::string::npos)
            << row.name << "\n"
            << settings;
    }
}

TEST(MakeLessonTest, FieldsOverSeveralLinesBecomeOneLineOfTheScript) {
    const Scratch scratch("lines");
    // The script has one item per line, so a line break left inside a field would start a line of
    // its own. Breaks and runs of spaces become one space and the ends are trimmed: "  At
    // the\r\nticket office " becomes "At the ticket office", and "Fine,   thanks" becomes "Fine,
    // thanks".
    const fs::path list = scratch.Write(
        "lines.csv",
        "question,answer,wrong\n\"Where do you\nbuy a ticket?\",\"  At the\r\nticket office \","
        "\"On the\n bus\"\nWhat colour is the sky?,Blue,\nHow are you?,\"Fine,   thanks\",\n");
    const fs::path lesson = scratch.Path() / "lesson";
    // The title also has a line break, which reaches the command as part of one argument because
    // it stands inside single quotes.
    const Made made =
        MakeLesson("--speak en-us --title 'Travel\nwords' " + Quoted(list) + " " + Quoted(lesson));
    ASSERT_EQ(made.status, 0) << made.output;
    EXPECT_EQ(Findings(lesson), std::vector<std::string>{});
    const std::string rules = Read(lesson / "rules.txt");
    EXPECT_TRUE(
        rules.starts_with("totalset 1\nset 1\nquestion Where do you buy a ticket?\n"
                          "audio s1q1.wav\nanswer At the ticket office\naudio s1q1a1.wav\n"
                          "srstring at the ticket office\nanswer On the bus\n"))
        << rules;
    EXPECT_NE(rules.find("\nanswer Fine, thanks\n"), std::string::npos) << rules;
    EXPECT_NE(Read(lesson / "settings.ini").find("label(0).caption=\"Travel words\"\n"),
              std::string::npos);
}

// The recogniser takes an utterance as long as the longest answer takes a slow learner.
TEST(MakeLessonTest, SentenceAnswersCanBeSaidToTheirEnd) {
    const Scratch scratch("sentences");
    // The first answer is the longest with nine words, which makes 5.4 seconds, written as 6. The
    // other answers, of three words and one, must not lower the value.
    const fs::path list = scratch.Write(
        "sentences.csv",
        "question,answer\nWhere is the station?,It is next to the big old market square\n"
        "What time is it?,Ten past four\nHow are you?,Fine\n");
    const fs::path lesson = scratch.Path() / "lesson";
    const Made made = MakeLesson(Quoted(list) + " " + Quoted(lesson));
    ASSERT_EQ(made.status, 0) << made.output;
    // Nine words at 0.6 s.
    EXPECT_NE(Read(lesson / "settings.ini").find("\nsr.utterancetimeout=6\n"), std::string::npos);
    EXPECT_EQ(Findings(lesson), std::vector<std::string>{});
}

TEST(MakeLessonTest, WordsTheDictionaryLacksOrSaysOtherwiseAreSpeltOutForTheRecognizer) {
    const Scratch scratch("vocabulary");
    // Three answers for three cases: a word the dictionary does not have, one it has with the same
    // sounds, and one it has with other sounds.
    const fs::path list =
        scratch.Write("odd.csv",
                      "question,answer\nWhich word is made up?,Zorblat\nWhat colour is grass?,"
                      "Green\nWhat animal barks?,A dog\n");
    const fs::path lesson = scratch.Path() / "lesson";
    const Made made = MakeLesson("--speak en-us " + Quoted(list) + " " + Quoted(lesson));
    ASSERT_EQ(made.status, 0) << made.output;
    EXPECT_EQ(Findings(lesson), std::vector<std::string>{});
    const std::string words = Read(lesson / "speech" / "words.txt");
    // The line break put in front lets an entry on the very first line match as well. Only the
    // first sound of the made-up word is checked, while "dog" is compared to the end of its line.
    EXPECT_NE(("\n" + words).find("\nzorblat Z "), std::string::npos) << words;
    // The dictionary says "dog" D AO G, espeak-ng D AA G: the lesson's own sound of "A dog"
    // must be heard as the word. "green" both say G R IY N.
    EXPECT_NE(("\n" + words).find("\ndog D AA G\n"), std::string::npos) << words;
    // A word on which both agree needs no entry, so it must not appear at all.
    EXPECT_EQ(words.find("green"), std::string::npos) << words;
}

// Status 1 means the word list cannot be used, and its message starts with the file and line.
// Status 2 means the command was called wrongly, and its message starts with the program's name.
// Help and version end with 0.
TEST(MakeLessonTest, ExitStatusTellsBadInputFromWrongUsage) {
    const Scratch scratch("status");
    const fs::path bad = scratch.Write("bad.csv", "question,answer\nOne?,Yes\nTwo?,\n");
    const fs::path out = scratch.Path() / "out";
    struct Row {
        std::string name, arguments;
        int status;
        std::string output;  // what a line of the output starts with
    };
    const std::vector<Row> rows = {
        {"bad row", Quoted(bad) + " " + Quoted(out), 1, bad.string() + ":3: the answer is empty"},
        {"too few answers",
         Quoted(scratch.Write("two.csv", "question,answer\nA?,B\nC?,D\n")) + " " + Quoted(out), 1,
         (scratch.Path() / "two.csv").string() + ":2: only 2 different answers"},
        {"not UTF-8",
         Quoted(scratch.Write("latin1.csv", "question,answer\nCaf\xE9?,Yes\nB?,No\nC?,Maybe\n")) +
             " " + Quoted(out),
         1,
         (scratch.Path() / "latin1.csv").string() +
             ":2: byte 0xE9 (byte 4 of the line) is not UTF-8: save the word list as UTF-8"},
        {"a character that shows as nothing",
         Quoted(scratch.Write("invisible.csv", "question,answer,hint\u200B\nA?,Yes\n")) + " " +
             Quoted(out),
         1,
         (scratch.Path() / "invisible.csv").string() +
             ":1: unknown column \"hint<U+200B>\" (known: question, answer, wrong..., question "
             "sound, answer sound)"},
        {"an answer without a word to say",
         Quoted(scratch.Write("marks.csv", "question,answer\nA?,Yes\nB?,No\nC?,?!\n")) + " " +
             Quoted(out),
         1,
         (scratch.Path() / "marks.csv").string() +
             ":4: the answer \"?!\" has no word the recogniser could hear"},
        {"a wrong answer heard as the right one",
         Quoted(scratch.Write("alike.csv",
                              "question,answer,wrong\nA?,Yes!,yes.\nB?,No,\nC?,Maybe,\n")) +
             " " + Quoted(out),
         1,
         (scratch.Path() / "alike.csv").string() +
             ":2: wrong answer \"yes.\" is heard as \"Yes!\": the recogniser cannot tell them "
             "apart"},
        {"a sound the list names is missing",
         Quoted(scratch.Write(
             "sounds.csv", "question,answer,question sound\nA?,Yes,a.wav\nB?,No,\nC?,Maybe,\n")) +
             " " + Quoted(out),
         1,
         (scratch.Path() / "sounds.csv").string() +
             ":2: sound \"a.wav\" not found beside the word list"},
        {"a voice espeak-ng does not have",
         "--speak no-such-voice " + Quoted(kData / "words.csv") + " " + Quoted(out), 2,
         "drillbook-make-lesson: --speak no-such-voice: espeak-ng has no voice \"no-such-voice\""},
        {"languages for a CSV file",
         "--question-lang de " + Quoted(kData / "words.csv") + " " + Quoted(out), 2,
         "drillbook-make-lesson: --question-lang and --answer-lang choose the languages of a "
         ".kvtml file; a .csv file has its questions and answers in columns"},
        {"a spoken language no recogniser takes",
         "--speech-lang 'Old Norse' " + Quoted(kData / "words.csv") + " " + Quoted(out), 2,
         "drillbook-make-lesson: --speech-lang Old Norse: no language a recogniser takes"},
        {"a spoken language that would add a settings line",
         "--speech-lang 'fr\nsrmode=false' " + Quoted(kData / "words.csv") + " " + Quoted(out), 2,
         "drillbook-make-lesson: --speech-lang fr<U+000A>srmode=false: no language a recogniser "
         "takes"},
        {"no arguments", "", 2, "drillbook-make-lesson: INPUT and OUTPUT_DIR are needed"},
        {"unknown option", "--colour " + Quoted(bad) + " " + Quoted(out), 2,
         "drillbook-make-lesson: Unknown option 'colour'."},
        {"per set not a number", "--per-set many " + Quoted(bad) + " " + Quoted(out), 2,
         "drillbook-make-lesson: --per-set needs a number above 0"},
        {"not a word list", Quoted(scratch.Write("notes.txt", "")) + " " + Quoted(out), 2,
         "drillbook-make-lesson: " + (scratch.Path() / "notes.txt").string() +
             ": not a .csv, .tsv or .kvtml file"},
        {"help", "--help", 0, "Usage: "},
        {"version", "--version", 0, "drillbook-make-lesson " DRILLBOOK_VERSION "\n"},
    };
    for (const Row& row : rows) {
        const Made made = MakeLesson(row.arguments);
        EXPECT_EQ(made.status, row.status) << row.name << "\n" << made.output;
        // Putting a line break in front of both strings makes the expected text match only at the
        // start of a line, the first one included. Other lines may come before it.
        EXPECT_NE(("\n" + made.output).find("\n" + row.output), std::string::npos)
            << row.name << "\n"
            << made.output;
        // All rows name the same output folder, so checking it after each one also makes sure that
        // the next row starts without it. ASSERT is not used, so one bad row does not hide the
        // others.
        EXPECT_FALSE(fs::exists(out)) << row.name << ": something was written";
    }
}

TEST(MakeLessonTest, AFolderThatIsNotEmptyIsWrittenOnlyWithForce) {
    const Scratch scratch("force");
    const fs::path lesson = scratch.Path() / "lesson";
    fs::create_directories(lesson);
    // The file is closed at the end of the statement, so the folder is not empty by the time the
    // first command looks at it.
    std::ofstream(lesson / "notes.txt") << "the teacher's own notes\n";
    const std::string arguments = Quoted(kData / "words.csv") + " " + Quoted(lesson);
    // The same arguments run twice. The first run must change nothing and name the option that
    // would allow it; the second adds the lesson and still keeps the file that was there.
    const Made refused = MakeLesson(arguments);
    EXPECT_EQ(refused.status, 2) << refused.output;
    EXPECT_NE(refused.output.find("--force"), std::string::npos) << refused.output;
    EXPECT_FALSE(fs::exists(lesson / "settings.ini"));
    const Made forced = MakeLesson("--force " + arguments);
    EXPECT_EQ(forced.status, 0) << forced.output;
    EXPECT_TRUE(fs::exists(lesson / "settings.ini"));
    EXPECT_TRUE(fs::exists(lesson / "notes.txt"));
}

// Links planted in the folder lead nowhere: each is replaced by the lesson's own file or
// folder, and what they pointed to outside is left as it was.
TEST(MakeLessonTest, ForceNeverFollowsALinkInTheFolder) {
    const Scratch scratch("planted");
    const fs::path lesson = scratch.Path() / "lesson", outside = scratch.Path() / "outside";
    fs::create_directories(lesson / "scripts");
    fs::create_directories(outside / "pictures");
    fs::create_directories(outside / "buttons");
    const fs::path victim = scratch.Write("victim.txt", "the teacher's own file\n");
    // Each kind of link would show a different harm if it were followed: a link to a file would
    // overwrite the victim, one to a folder would fill that folder, and the last one, whose target
    // does not exist, would create a new file outside.
    fs::create_symlink(victim, lesson / "settings.ini");
    fs::create_symlink(victim, lesson / "rules.txt");
    fs::create_symlink(outside / "pictures", lesson / "pictures");
    fs::create_symlink(outside / "buttons", lesson / "scripts" / "buttons");
    fs::create_symlink(outside / "missing.txt", lesson / "scripts" / "nav.txt");
    const Made made = MakeLesson("--force " + Quoted(kData / "words.csv") + " " + Quoted(lesson));
    ASSERT_EQ(made.status, 0) << made.output;
    EXPECT_EQ(Read(victim), "the teacher's own file\n");
    EXPECT_TRUE(fs::is_empty(outside / "pictures"));
    EXPECT_TRUE(fs::is_empty(outside / "buttons"));
    EXPECT_FALSE(fs::exists(outside / "missing.txt"));
    for (const char* name : {"settings.ini", "rules.txt", "pictures/set1.png", "scripts/nav.txt",
                             "scripts/buttons/help.png"}) {
        // symlink_status looks at the entry itself. With the plain status a link left in place
        // would pass as the regular file it points to.
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(lesson / name))) << name;
    }
    // The check above follows links in the folders along the path, so the folder itself needs a
    // check of its own.
    EXPECT_FALSE(fs::is_symlink(lesson / "pictures"));
    EXPECT_EQ(Findings(lesson), std::vector<std::string>{});
    // No name with a leading dot may remain directly in the lesson folder, so any working file or
    // folder of that kind has to be gone when the command ends.
    for (const auto& entry : fs::directory_iterator(lesson)) {
        EXPECT_FALSE(entry.path().filename().string().starts_with(".")) << "left " << entry.path();
    }
}

// A target that is no folder is refused with a sentence, and left as it was.
TEST(MakeLessonTest, ForceRefusesATargetThatIsNoFolder) {
    const Scratch scratch("not-a-folder");
    const fs::path file = scratch.Write("lesson.txt", "notes\n");
    const fs::path dangling = scratch.Path() / "dangling";
    fs::create_symlink(scratch.Path() / "nowhere", dangling);
    // The two rows need different sentences: a plain file is named as a file, while a link without
    // a target is shown together with where it points.
    const std::vector<std::pair<fs::path, std::string>> rows = {
        {file, file.string() + ": is a file, not a folder; name a folder for the lesson\n"},
        {dangling, dangling.string() + ": is a symbolic link to " +
                       (scratch.Path() / "nowhere").string() +
                       ", which does not exist; name a folder for the lesson\n"},
    };
    for (const auto& [target, message] : rows) {
        const Made made =
            MakeLesson("--force " + Quoted(kData / "words.csv") + " " + Quoted(target));
        EXPECT_EQ(made.status, 2) << made.output;
        EXPECT_TRUE(made.output.ends_with("drillbook-make-lesson: " + message)) << made.output;
    }
    EXPECT_EQ(Read(file), "notes\n");
    // exists follows links, but this path is the target itself, so it shows that nothing was
    // created through the dangling link.
    EXPECT_FALSE(fs::exists(scratch.Path() / "nowhere"));
}

// Word lists no lesson can be made from, or only one the tool would refuse or cut: each is
// refused at the line where that shows, within the bounds of any run on any list (300 MB,
// 5 s; four times that under the sanitizers, and a generous bound, not a timing).
struct HugeList {
    const char* name;
    const char* file;
    // A function rather than a string, so that a list of many megabytes is built only when its own
    // test runs, not when the table is set up.
    std::function<std::string()> text;
    const char* options;
    std::string message;  // after "FILE:"
};

void PrintTo(const HugeList& row, std::ostream* os) { *os << row.name; }

std::string Csv(std::size_t rows, const std::string& cell = "") {
    std::string text = "question,answer\n";
    for (std::size_t n = 1; n <= rows; ++n) {
        text += "Question " + std::to_string(n) + "?,Answer " + std::to_string(n) + cell + "\n";
    }
    return text;
}

std::string Kvtml(std::size_t entries, const std::string& declarations, const std::string& text) {
    std::string xml = "<?xml version=\"1.0\"?>\n" + declarations +
                      "<kvtml version=\"2.0\"><identifiers>\n"
                      "<identifier id=\"0\"><locale>de</locale></identifier>\n"
                      "<identifier id=\"1\"><locale>en</locale></identifier>\n"
                      "</identifiers><entries>\n";
    for (std::size_t n = 0; n < entries; ++n) {
        xml += "<entry id=\"" + std::to_string(n) + "\"><translation id=\"0\"><text>Frage " +
               std::to_string(n) + "</text></translation><translation id=\"1\"><text>" + text +
               std::to_string(n) + "</text></translation></entry>\n";
    }
    return xml + "</entries></kvtml>\n";
}

// An entity of 4000 characters, used 10000 times in one text: 40 MB from a file of 40 KB.
std::string Repeated() {
    return "<!DOCTYPE kvtml [\n<!ENTITY e \"" + std::string(4000, 'x') + "\">\n]>\n";
}

// Entities that expand each into ten of the one before: "&e6;" is a million of "&e0;".
std::string Laughs() {
    std::string dtd = "<!DOCTYPE kvtml [\n<!ENTITY e0 \"laugh \">\n";
    for (int n = 1; n <= 6; ++n) {
        dtd += "<!ENTITY e" + std::to_string(n) + " \"";
        for (int i = 0; i < 10; ++i) dtd += "&e" + std::to_string(n - 1) + ";";
        dtd += "\">\n";
    }
    return dtd + "]>\n";
}

class HugeListTest : public ::testing::TestWithParam<HugeList> {};

TEST_P(HugeListTest, IsRefusedAtItsLineWithinBounds) {
    const HugeList& row = GetParam();
    const Scratch scratch(std::string("huge-") + row.name);
    const fs::path list = scratch.Write(row.file, row.text());
    const fs::path peak = scratch.Path() / "peak.txt";
    // The clock starts after the list has been written, so building a large text does not count
    // against the time limit.
    const auto started = std::chrono::steady_clock::now();
    // GNU time writes the peak memory in kilobytes to its own file, which keeps the figure out of
    // the command's output, and it passes the command's exit status on.
    const Made made = MakeLesson(
        std::string(row.options) + " " + Quoted(list) + " " + Quoted(scratch.Path() / "lesson"),
        "/usr/bin/time -f %M -o " + Quoted(peak));
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
#if defined(__SANITIZE_ADDRESS__)
    // GCC defines the macro under the address sanitizer, which makes a program larger and slower.
    // The limits are then 1200 MB and 20 seconds.
    constexpr long kFactor = 4;
#else
    constexpr long kFactor = 1;
#endif
    std::istringstream figures(Read(peak));
    // Stays -1 if no figure is found, so the check for a value above 0 fails instead of a missing
    // measurement passing as a small one.
    long kilobytes = -1;
    for (std::string line; std::getline(figures, line);) {
        // When the command ends with an error, as it must here, GNU time first writes a sentence
        // about the exit status, so only a line that begins with a digit is the figure. The cast
        // is needed because isdigit is undefined for negative char values.
        if (!line.empty() && std::isdigit(static_cast<unsigned char>(line[0]))) {
            kilobytes = std::stol(line);
        }
    }
    std::cout << row.name << ": peak " << kilobytes / 1024 << " MB, " << seconds << " s\n";
    // The output is cut to 2000 characters in failure messages, since it could repeat a cell of
    // megabytes.
    EXPECT_EQ(made.status, 1) << made.output.substr(0, 2000);
    EXPECT_NE(made.output.find(list.string() + ":" + row.message), std::string::npos)
        << made.output.substr(0, 2000);
    EXPECT_GT(kilobytes, 0);
    EXPECT_LT(kilobytes / 1024, 300 * kFactor);
    EXPECT_LT(seconds, 5.0 * kFactor);
    EXPECT_FALSE(fs::exists(scratch.Path() / "lesson"));
}

// The 6554 is 32767 questions divided by five sets, rounded up. The larger --per-set values lift
// the limit of five sets out of the way, so that the limit on the whole lesson is met instead:
// five sets of 200000 would hold the million rows, and five of 20000 the hundred thousand entries.
INSTANTIATE_TEST_SUITE_P(
    Lists, HugeListTest,
    ::testing::Values(
        HugeList{"million_rows", "rows.csv", [] { return Csv(1000000); }, "",
                 "27: more than 25 questions: 5 sets of 5 (--per-set); use a larger --per-set, "
                 "up to 6554"},
        HugeList{"million_rows_in_large_sets", "rows.csv", [] { return Csv(1000000); },
                 "--per-set 200000",
                 "32769: more than 32767 questions: a lesson has at most that many"},
        HugeList{"hundred_thousand_entries", "entries.kvtml",
                 [] { return Kvtml(100000, "", "A "); }, "--per-set 20000",
                 "65540: more than 65534 entries: a lesson has at most 32767 questions"},
        HugeList{"cell_of_ten_megabytes", "cell.csv",
                 [] { return Csv(3, std::string(10000000, 'x')); }, "",
                 "2: a field of more than 16368 bytes: the tool cuts a longer question or answer"},
        HugeList{"entity_repeated_to_megabytes", "repeated.kvtml",
                 [] {
                     std::string uses;
                     // Ten thousand references of three characters each, so the list itself stays
                     // small while one text would grow to 40 MB.
                     for (int n = 0; n < 10000; ++n) uses += "&e;";
                     return Kvtml(3, Repeated(), uses);
                 },
                 "",
                 "4: the file declares the entity \"e\": a KVTML file needs none; write the text "
                 "in its place"},
        HugeList{"entities_nested_to_megabytes", "laughs.kvtml",
                 [] { return Kvtml(3, Laughs(), "&e6; "); }, "",
                 "10: the file declares the entity \"e0\": a KVTML file needs none; write the "
                 "text in its place"},
        HugeList{"external_entity", "external.kvtml",
                 [] {
                     return Kvtml(3, "<!DOCTYPE kvtml [<!ENTITY decoy SYSTEM \"/etc/passwd\">]>\n",
                                  "Say &decoy; ");
                 },
                 "",
                 "2: the file declares the entity \"decoy\", an external one, whose text is not "
                 "read: a KVTML file needs none; write the text in its place"},
        HugeList{"kvtml_text_of_ten_megabytes", "text.kvtml",
                 [] { return Kvtml(3, "", std::string(10000000, 'x')); }, "",
                 "6: a text of more than 16368 characters: the tool cuts a longer question or "
                 "answer"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace drillbook::maker
