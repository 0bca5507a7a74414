// The two files of a language that the recogniser reads itself: the phones in the acoustic
// model's definition, and the pronunciation dictionary that words are looked up in.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "../audio/ScratchFolder.h"
#include "platform/recognizer/LanguageModels.h"
#include "platform/recognizer/ModelDefinition.h"
#include "platform/recognizer/PronunciationDictionary.h"
#include "platform/recognizer/PronunciationFile.h"

namespace drillbook::platform {
namespace {

// A function that returns a value cannot use ASSERT, so a missing model is recorded as a failure
// and an empty Location goes back to the caller, whose own ASSERT on reading it then ends the
// test.
LanguageModels::Location English() {
    const std::optional<LanguageModels::Location> location =
        LanguageModels::Find(LanguageModels::ModelFolder(""), "en-us");
    EXPECT_TRUE(location) << "the English model is installed";
    return location.value_or(LanguageModels::Location{});
}

class ModelFiles : public ::testing::Test {
  protected:
    std::string Write(const std::string& name, const std::string& text) const {
        const std::string path = scratch_ / name;
        // The temporary stream closes at the end of this statement, so the file is complete before
        // its path is returned. Binary mode keeps the carriage return and the absent last line end
        // of the test texts as they are.
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    const testing::ScratchFolder scratch_{"drillbook-model-files"};
};

TEST_F(ModelFiles, TheEnglishModelsWordPhonesAreThePhonesItsDictionaryUses) {
    const LanguageModels::Location english = English();
    const std::optional<std::set<std::string>> phones =
        ModelDefinition::WordPhones(english.acousticModel);
    ASSERT_TRUE(phones);
    const std::optional<PronunciationFile::Contents> dictionary =
        PronunciationFile::Read(english.dictionary);
    ASSERT_TRUE(dictionary);
    std::set<std::string> used;
    // Each entry holds its phones as one string separated by blanks. Splitting them into a set
    // drops the repeats, so the comparison below fails both for a phone the dictionary never uses
    // and for one the model lacks.
    for (const PronunciationFile::Entry& entry : dictionary->entries) {
        std::istringstream in(entry.phones);
        for (std::string phone; in >> phone;) used.insert(phone);
    }
    EXPECT_EQ(*phones, used);
}

TEST_F(ModelFiles, AModelDefinitionInTextFormGivesItsBasePhonesButSilenceAndFillers) {
    // The header announces four base phones and two triphones. Of the four base rows, +NSN+ and
    // SIL carry the filler attribute and drop out, which leaves AA and B. The last row has
    // neighbours in its second and third columns, so it is a triphone and must not add anything.
    Write("mdef",
          "0.3\n4 n_base\n2 n_tri\n#\n# Columns definitions\n"
          "#base lft  rt p attrib tmat      ... state id's ...\n"
          "+NSN+ - - - filler 0 0 1 2 N\nAA - - - n/a 1 3 4 5 N\nSIL - - - filler 2 6 7 8 N\n"
          "B - - - n/a 3 9 10 11 N\nAA B B b n/a 1 12 13 14 N\n");
    EXPECT_EQ(ModelDefinition::WordPhones(scratch_.Path().string()),
              (std::set<std::string>{"AA", "B"}));
}

TEST_F(ModelFiles, AMissingOrUnreadableModelDefinitionGivesNoPhones) {
    EXPECT_FALSE(ModelDefinition::WordPhones(scratch_.Path().string())) << "no mdef";
    // Three ways to be unreadable: a text that stops after four letters, a count that is no
    // number, and a count of 3 followed by a single phone row.
    for (const char* text : {"BMDF", "0.3\nmany n_base\n", "0.3\n3 n_base\nAA - - - n/a 0\n"}) {
        Write("mdef", text);
        EXPECT_FALSE(ModelDefinition::WordPhones(scratch_.Path().string())) << text;
    }
}

struct LookupRow {
    const char* name;
    const char* word;
    std::vector<std::string> pronunciations;
};

TEST_F(ModelFiles, ADictionaryGivesEveryPronunciationOfAWordInTheFilesOrder) {
    // The variants of hello are spread over the file, with other words between them and one in
    // capitals, so a lookup that stopped at the first match or compared case would lose some of
    // them.
    const std::string path = Write("words.dict",
                                   "hello HH AH L OW\nworld W ER L D\nHello(2) HH EH L OW\n\n"
                                   "  spaced\t S P EY  S T \r\nlonely\nhell HH EH L\n"
                                   "hello(3) HH AH L OW W\nzebra Z IY B R AH");
    const auto dictionary = PronunciationDictionary::Open(path);
    ASSERT_TRUE(dictionary);
    ASSERT_TRUE(dictionary->Index());
    const std::vector<LookupRow> rows{
        {"variants in order, whatever their case",
         "hello",
         {"HH AH L OW", "HH EH L OW", "HH AH L OW W"}},
        {"a word asked for in capitals", "HELLO", {"HH AH L OW", "HH EH L OW", "HH AH L OW W"}},
        {"blanks and a carriage return around the phones", "spaced", {"S P EY S T"}},
        {"a line without phones", "lonely", {}},
        {"a word that is only the start of others", "hel", {}},
        {"the last line without its line end", "zebra", {"Z IY B R AH"}},
        {"a word not there", "missing", {}},
    };
    for (const LookupRow& row : rows) {
        EXPECT_EQ(dictionary->Pronunciations(row.word), row.pronunciations) << row.name;
    }
}

TEST_F(ModelFiles, TheEnglishDictionaryLooksUpWhatReadingItWholeGives) {
    const LanguageModels::Location english = English();
    const std::optional<PronunciationFile::Contents> whole =
        PronunciationFile::Read(english.dictionary);
    ASSERT_TRUE(whole);
    const auto dictionary = PronunciationDictionary::Open(english.dictionary);
    ASSERT_TRUE(dictionary);
    ASSERT_TRUE(dictionary->Index());
    std::map<std::string, std::vector<std::string>> expected;
    for (const PronunciationFile::Entry& entry : whole->entries) {
        // Entries are appended as they are read, so each list keeps the order of the file, which
        // is the order a lookup has to give.
        expected[entry.word].push_back(entry.phones);
    }
    // Every 97th word, with all its pronunciations.
    std::size_t i = 0;
    for (const auto& [word, pronunciations] : expected) {
        // Takes the words at positions 0, 97, 194 and so on in the sorted map, which spreads the
        // sample over the whole alphabet.
        if (i++ % 97 != 0) continue;
        ASSERT_EQ(dictionary->Pronunciations(word), pronunciations) << word;
    }
}

TEST_F(ModelFiles, ADictionaryThatCannotBeOpenedIsNone) {
    EXPECT_EQ(PronunciationDictionary::Open(scratch_ / "missing.dict"), nullptr);
}

}  // namespace
}  // namespace drillbook::platform
