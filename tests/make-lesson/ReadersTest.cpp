// The lesson maker's readers of word lists, and the texts it derives for the recogniser.
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "DelimitedReader.h"
#include "KvtmlReader.h"
#include "LessonWriter.h"
#include "PhoneMapping.h"

namespace drillbook::maker {
namespace {

using namespace std::literals;

// The header starts with a UTF-8 byte order mark, which must be skipped or the first column would
// not match "answer". Columns are found by name whatever their case or order, and names beginning
// with "wrong" may repeat, each adding to the same list of wrong answers.
TEST(DelimitedReaderTest, ReadsQuotedFieldsAnyColumnOrderAndLineEnds) {
    const std::string csv =
        "\xEF\xBB\xBF"
        "Answer,Wrong A,question,wrong b,Question Sound\r\n"
        "\"Hello, \"\"friend\"\"!\",Bye,How do you greet?,,greet.wav\r\n"
        "\r\n"
        "\"Two\nlines\",,What is it?,Three,\n";
    const std::vector<WordEntry> entries = ReadDelimited(csv, ',');
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].line, 2);
    EXPECT_EQ(entries[0].question, "How do you greet?");
    EXPECT_EQ(entries[0].answer, "Hello, \"friend\"!");
    // The empty "wrong b" field is dropped, so it leaves one wrong answer and not a second, blank
    // one.
    EXPECT_EQ(entries[0].wrongAnswers, std::vector<std::string>{"Bye"});
    EXPECT_EQ(entries[0].questionSound, "greet.wav");
    EXPECT_EQ(entries[1].line, 4);
    EXPECT_EQ(entries[1].answer, "Two\nlines");
    EXPECT_EQ(entries[1].wrongAnswers, std::vector<std::string>{"Three"});

    // With a tab as the separator, a comma is ordinary text and needs no quotes.
    const auto tsv = ReadDelimited("question\tanswer\nA, b?\tC, d\n", '\t');
    ASSERT_EQ(tsv.size(), 1u);
    EXPECT_EQ(tsv[0].question, "A, b?");
    EXPECT_EQ(tsv[0].answer, "C, d");
}

struct BadList {
    const char* name;
    std::string_view text;
    int line;
    const char* message;
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name in place of its raw
// bytes.
void PrintTo(const BadList& row, std::ostream* os) { *os << row.name; }

class BadListTest : public ::testing::TestWithParam<BadList> {};

// FAIL() leaves the test when nothing is thrown, so a list that is wrongly accepted cannot pass
// unnoticed.
TEST_P(BadListTest, NamesTheLineAndTheFault) {
    try {
        ReadDelimited(GetParam().text, ',');
        FAIL() << "read without complaint";
    } catch (const InputError& error) {
        EXPECT_EQ(error.line, GetParam().line);
        EXPECT_EQ(error.message, GetParam().message);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, BadListTest,
    ::testing::Values(
        BadList{"empty", "", 0, "the file is empty: no header row"},
        BadList{"no_answer_column", "question,wrong\nA,B\n", 1,
                "the header row needs the columns \"question\" and \"answer\""},
        BadList{"unknown_column", "question,answer,hint\n", 1,
                "unknown column \"hint\" (known: question, answer, wrong..., question sound, "
                "answer sound)"},
        BadList{"only_a_header", "question,answer\n", 1, "no rows after the header"},
        BadList{"empty_answer", "question,answer\nA,B\nC,\n", 3, "the answer is empty"},
        BadList{"too_many_fields", "question,answer\nA,B,C\n", 2, "3 fields; the header has 2"},
        BadList{"wrong_answer_is_the_right_one", "question,answer,wrong\nA,B,B\n", 2,
                "wrong answer \"B\" is the right answer"},
        BadList{"quote_not_closed", "question,answer\nA,\"B\n", 2, "a quoted field is not closed"},
        BadList{"not_utf8", "question,answer\nA,B\nCaf\xE9,D\n", 3,
                "byte 0xE9 (byte 4 of the line) is not UTF-8: save the word list as UTF-8"},
        BadList{"utf16_with_its_mark", "\xFF\xFEq\0,\0a\0\n\0"sv, 0,
                "the word list is UTF-16 (little-endian): save it as UTF-8"},
        BadList{"utf16_without_a_mark", "q\0u\0e\0s\0,\0a\0\n\0"sv, 0,
                "the word list is UTF-16 (little-endian): save it as UTF-8"},
        BadList{"utf16_big_endian_without_a_mark", "\0q\0u\0,\0a\0\n"sv, 0,
                "the word list is UTF-16 (big-endian): save it as UTF-8"}),
    [](const auto& info) { return std::string(info.param.name); });

const char* const kVocabulary = R"(<?xml version="1.0" encoding="UTF-8"?>
<kvtml version="2.0">
  <information><title>Colours</title></information>
  <identifiers>
    <identifier id="0"><name>French</name><locale>fr</locale></identifier>
    <identifier id="1"><name>English</name><locale>en</locale></identifier>
  </identifiers>
  <entries>
    <entry id="0"><translation id="0"><text>rouge</text></translation>
      <translation id="1"><text>red</text></translation></entry>
    <entry id="1"><translation id="1"><text>green</text></translation></entry>
    <entry id="2"><translation id="0"><text> bleu </text></translation>
      <translation id="1"><comment>a note</comment><text>blue</text></translation></entry>
  </entries>
</kvtml>
)";

TEST(KvtmlReaderTest, TakesQuestionsAndAnswersFromTheChosenLanguages) {
    // The same two languages are picked in three ways: by default, where empty names take the
    // first two in the file, by locale, and by a mix of name and id.
    for (const auto& [question, answer] : std::vector<std::pair<std::string, std::string>>{
             {"", ""}, {"fr", "en"}, {"French", "1"}}) {
        const Vocabulary vocabulary = ReadKvtml(kVocabulary, question, answer);
        EXPECT_EQ(vocabulary.title, "Colours");
        ASSERT_EQ(vocabulary.entries.size(), 2u) << question;  // "green" has no French
        EXPECT_EQ(vocabulary.entries[0].question, "rouge");
        EXPECT_EQ(vocabulary.entries[0].answer, "red");
        // The blanks around " bleu " are trimmed, and the comment element before "blue" is passed
        // over.
        EXPECT_EQ(vocabulary.entries[1].question, "bleu");
        EXPECT_EQ(vocabulary.entries[1].answer, "blue");
        EXPECT_EQ(vocabulary.entries[1].line, 12);
    }
    // Direction follows the arguments and not the order of languages in the file.
    const Vocabulary reversed = ReadKvtml(kVocabulary, "en", "fr");
    EXPECT_EQ(reversed.entries[0].question, "red");
    EXPECT_EQ(reversed.entries[0].answer, "rouge");
}

TEST(KvtmlReaderTest, RefusesWhatItCannotUse) {
    // Each expectation is the start of "line: message". The unclosed entry gives only "4: ",
    // because the rest is the XML parser's own wording and only the line of the mismatched tag
    // matters.
    const std::vector<std::pair<std::string, std::string>> rows = {
        {"<html/>", "1: not a KVTML file: the root element is not <kvtml>"},
        {"<kvtml version=\"1.0\"/>", "1: KVTML version \"1.0\"; only version 2 is read"},
        {"<kvtml version=\"2.0\">\n<entries>\n<entry>\n</entries>", "4: "},
        // A Latin-1 byte in a file that says it is UTF-8 is no "not a KVTML file".
        {"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<kvtml version=\"2.0\" title=\"caf\xE9\"/>",
         "1: Encountered incorrectly encoded content."},
    };
    for (const auto& [xml, want] : rows) {
        try {
            ReadKvtml(xml, "", "");
            // ADD_FAILURE does not return, so the remaining rows are still tried.
            ADD_FAILURE() << xml;
        } catch (const InputError& error) {
            EXPECT_TRUE((std::to_string(error.line) + ": " + error.message).starts_with(want))
                << error.line << ": " << error.message;
        }
    }
    try {
        ReadKvtml(kVocabulary, "de", "en");
        ADD_FAILURE() << "no German in the file";
    } catch (const InputError& error) {
        // The message lists each language as id, locale and name, which are the three forms a
        // caller may pass.
        EXPECT_EQ(error.message,
                  "no language \"de\"; the file has 0 (fr, French), 1 (en, English)");
    }
}

TEST(SpeechStringTest, IsTheAnswerInLowerCaseWithoutPunctuation) {
    // An apostrophe inside a word stays, as in "don't", but quotes around a word go. A dash
    // standing alone vanishes and runs of blanks shrink to one, so "stop - go" becomes "stop go".
    // Accented letters are kept.
    const std::vector<std::pair<std::string, std::string>> rows = {
        {"Hello, my friend!", "hello my friend"},
        {"Don't stop - go on.", "don't stop go on"},
        {"'Quoted'", "quoted"},
        {"Café  AU lait", "café au lait"},
    };
    for (const auto& [answer, speech] : rows) EXPECT_EQ(SpeechStringOf(answer), speech) << answer;
}

TEST(PhoneMappingTest, TurnsEspeakIpaIntoTheModelsPhones) {
    using Phones = std::vector<std::string>;
    // Stress marks are dropped, and a sound written with several symbols must be matched whole:
    // "dʒ" gives JH, "eɪ" gives EY and "ɑː" gives AA. Different symbols may share a phone, as "ə"
    // and "ʌ" both give AH.
    const std::vector<std::pair<std::string, Phones>> rows = {
        {"bˈɛɾɚ", {"B", "EH", "T", "ER"}},  {"stˈeɪʃən", {"S", "T", "EY", "SH", "AH", "N"}},
        {"dʒˈʌmp", {"JH", "AH", "M", "P"}}, {"kˈɑːɹ", {"K", "AA", "R"}},
        {"θˈɪŋz", {"TH", "IH", "NG", "Z"}},
    };
    for (const auto& [ipa, phones] : rows) {
        const auto mapped = ToModelPhones(ipa);
        // The result must be checked before it is dereferenced, since a failed mapping holds no
        // value.
        ASSERT_TRUE(mapped) << ipa;
        EXPECT_EQ(*mapped, phones) << ipa;
    }
    // A word that cannot be mapped yields no result at all, not a partial list.
    EXPECT_FALSE(ToModelPhones("ʁˈuːʒ")) << "the French r has no English phone";
    // A stress mark alone leaves no phones, which also counts as failure and not as an empty list.
    EXPECT_FALSE(ToModelPhones("ˈ"));
}

}  // namespace
}  // namespace drillbook::maker
