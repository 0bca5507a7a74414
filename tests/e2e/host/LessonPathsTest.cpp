/*
 * Checks three helpers of the host: finding and reading files inside a lesson folder, shortening
 * lesson paths in trace lines, and quoting and unquoting JSON strings. The folder tests build real
 * trees with links, a FIFO and a sub-folder below a TempFolder, because the answers depend on what
 * the file system holds and not only on how a path is spelled. The other tests work on strings
 * alone. Nearly all of them are tables whose row name is printed on a failure.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

#include <drillbook/lessonfolder/FilesInsideFolder.h>

#include "JsonText.h"
#include "LessonPaths.h"
#include "TestFolders.h"

namespace drillbook::host {
namespace {

using testing_support::TempFolder;

TEST(ResolveInsideFolder, OpensFilesOfTheLessonAndNothingOutsideIt) {
    TempFolder temp;
    // Only a path so far: the first Write below creates the lesson folder as the parent of its
    // file, so the writes have to come before the links.
    const auto lesson = temp.Path() / "lesson";
    temp.Write("lesson/help/help.html", "<p>help</p>");
    temp.Write("secret.html", "<p>not the lesson's</p>");
    // This folder's path starts with the same characters as the lesson's, so a plain text
    // comparison that leaves out the separator would take it for the inside of the lesson.
    temp.Write("lesson-secret/secret.png", "not the lesson's");
    // By its own path this link lies in the lesson; only following it shows that it leads out. The
    // second link is followed too, but its target is inside.
    std::filesystem::create_symlink(temp.Path() / "secret.html", lesson / "link.html");
    std::filesystem::create_symlink(lesson / "help" / "help.html", lesson / "inner.html");

    // The file exists, so the absolute path is refused for where it points and not because nothing
    // is there. Joining a folder and an absolute path with the / operator gives the absolute path
    // alone.
    const std::string outside = (temp.Path() / "secret.html").string();
    struct Row {
        const char* name;
        std::string relative;
        bool inside;
    } rows[] = {{"a file in a sub-folder", "help/help.html", true},
                {"a detour that comes back", "help/../help/help.html", true},
                {"a link that stays inside", "inner.html", true},
                {"a climb out of the folder", "../secret.html", false},
                {"a climb out from a sub-folder", "help/../../secret.html", false},
                {"a folder beside it whose name starts with the lesson's",
                 "../lesson-secret/secret.png", false},
                {"an absolute path", outside, false},
                {"a link that leads out", "link.html", false},
                {"a missing file", "help/none.html", false},
                {"the folder itself", ".", false},
                {"nothing", "", false}};
    for (const Row& row : rows) {
        const auto resolved = ResolveInsideFolder(lesson, row.relative);
        EXPECT_EQ(resolved.has_value(), row.inside) << row.name;
    }
    // The path handed back is the canonical one, with the detour through .. resolved, not the
    // spelling that was asked for.
    EXPECT_EQ(ResolveInsideFolder(lesson, "help/../help/help.html"),
              std::filesystem::canonical(lesson / "help" / "help.html"));
}

TEST(ReadFileInsideFolder, ReadsOnlyRegularFilesOfTheLessonUpToTheirBound) {
    TempFolder temp;
    const auto lesson = temp.Path() / "lesson";
    temp.Write("lesson/settings.ini", "WIDTH=640\n");
    temp.Write("secret.ini", "not the lesson's");
    std::filesystem::create_symlink(temp.Path() / "secret.ini", lesson / "outside.ini");
    std::filesystem::create_symlink("/dev/zero", lesson / "zero.ini");
    // Opening a FIFO for reading waits until somebody opens it for writing, and nobody does here.
    // A reader that opened the file before looking at its kind would hang this test.
    ASSERT_EQ(::mkfifo((lesson / "fifo.ini").c_str(), 0600), 0);
    std::filesystem::create_directories(lesson / "folder.ini");

    // The settings text "WIDTH=640\n" is 10 bytes long, so a bound of 10 lets it through and a
    // bound of 9 refuses it.
    struct Row {
        const char* name;
        std::string relative;
        std::uint64_t maxBytes;
        // Empty: the file is read; otherwise the reason given starts so.
        std::string why;
    } rows[] = {
        {"a file of the lesson", "settings.ini", 1024, ""},
        {"a file exactly as long as the bound", "settings.ini", 10, ""},
        {"a file longer than the bound", "settings.ini", 9,
         "10 bytes, more than the 9 such a file may have"},
        {"a link that leads out", "outside.ini", 1024,
         "it lies outside the lesson (" + (temp.Path() / "secret.ini").string() + ")"},
        {"a climb out of the folder", "../secret.ini", 1024,
         "it lies outside the lesson (" + (temp.Path() / "secret.ini").string() + ")"},
        {"a missing file", "none.ini", 1024, "no such file in the lesson"},
        // Each of these would block the reader or never end.
        {"a FIFO", "fifo.ini", 1024, "it is a FIFO"},
        {"a link to a device", "zero.ini", 1024, "it lies outside the lesson (/dev/zero)"},
        {"a folder", "folder.ini", 1024, "it is a folder"},
        {"the lesson folder itself", ".", 1024, "it is the lesson folder itself"},
    };
    for (const Row& row : rows) {
        // Declared anew for each row, so a reason from the row before cannot linger; a successful
        // read has to leave it empty.
        std::string why;
        const auto bytes = ReadFileInsideFolder(lesson, row.relative, row.maxBytes, why);
        EXPECT_EQ(bytes.has_value(), row.why.empty()) << row.name;
        EXPECT_EQ(why, row.why) << row.name;
        if (bytes) {
            EXPECT_EQ(*bytes, "WIDTH=640\n") << row.name;
        }
    }
}

// The folder is passed with its closing slash, which keeps /l/sample2/ from matching /l/sample/.
// Only quoted strings that start with the folder are shortened, and a string without its closing
// quote leaves the line as it was.
TEST(RelativizeTraceLine, ShortensPathsInsideTheLessonOnly) {
    struct Row {
        const char* name;
        std::string line;
        std::string expected;
    } rows[] = {
        {"a sound of the lesson", "play \"/l/sample/audio/q1.wav\"", "play \"audio/q1.wav\""},
        {"a vocabulary file", "sr LoadVocabulary \"/l/sample/speech/v.txt\"",
         "sr LoadVocabulary \"speech/v.txt\""},
        {"a path elsewhere", "play \"/tmp/x.wav\"", "play \"/tmp/x.wav\""},
        {"a sibling folder with the same start", "play \"/l/sample2/a.wav\"",
         "play \"/l/sample2/a.wav\""},
        {"a text that is no path", "sr AddPhrase \"ticket office\"",
         "sr AddPhrase \"ticket office\""},
        {"escapes kept", "play \"/l/sample/audio/say \\\"hi\\\".wav\"",
         "play \"audio/say \\\"hi\\\".wav\""},
        {"no strings", "sr Record 1", "sr Record 1"},
        {"a broken string left alone", "play \"/l/sample/a", "play \"/l/sample/a"},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(RelativizeTraceLine(row.line, "/l/sample/"), row.expected) << row.name;
    }
}

TEST(JsonText, QuotesWhatItUnquotes) {
    // The text with a zero byte needs its length of 8 given, since a string made from the bare
    // literal would end at that byte.
    const std::string texts[] = {"",
                                 "plain",
                                 "two words",
                                 "quote \" and \\ backslash",
                                 "line\nbreak\ttab\r",
                                 std::string("nul\0byte", 8),
                                 "caf\xC3\xA9 \xF0\x9F\x98\x80"};
    for (const std::string& text : texts) {
        const std::string quoted = JsonQuote(text);
        std::size_t end = 0;
        EXPECT_EQ(JsonUnquote(quoted, 0, end), text) << quoted;
        // On success, end is the position just after the closing quote, here the length of the
        // whole literal.
        EXPECT_EQ(end, quoted.size());
    }
}

TEST(JsonText, ReadsTheLiteralWhereItStandsAndRefusesWhatJsonDoesNot) {
    struct Row {
        const char* name;
        std::string text;
        std::size_t pos;
        std::optional<std::string> decoded;
        std::size_t end;
    };
    // In the first row the literal starts at 4 and is 5 characters long, so end is 9. The
    // surrogate row has two quotes and three escapes of 6 characters: 2 + 18 = 20. On a refusal,
    // end is still the 0 it held before the call.
    const Row rows[] = {
        {"a literal among words", "say \"a b\" next", 4, "a b", 9},
        {"an escaped quote does not end it", R"("a\"b" c)", 0, "a\"b", 6},
        {"every short escape", R"("\"\\\/\b\f\n\r\t")", 0, "\"\\/\b\f\n\r\t", 18},
        {"a \\u escape and a surrogate pair", R"("\u00e9\ud83d\ude00")", 0,
         "\xC3\xA9\xF0\x9F\x98\x80", 20},
        {"not at a quote", "say \"a\"", 0, std::nullopt, 0},
        {"unterminated", R"("abc)", 0, std::nullopt, 0},
        {"a raw tab", "\"a\tb\"", 0, std::nullopt, 0},
        {"an unknown escape", R"("a\qb")", 0, std::nullopt, 0},
        {"a short \\u escape", R"("\u12")", 0, std::nullopt, 0},
        {"a lone high surrogate", R"("\ud800x")", 0, std::nullopt, 0},
        {"a lone low surrogate", R"("\udc00")", 0, std::nullopt, 0},
        {"a high surrogate before another escape", R"("\ud800\u0041")", 0, std::nullopt, 0},
        {"bytes that are not UTF-8", "\"caf\xE9\"", 0, std::nullopt, 0},
    };
    for (const Row& row : rows) {
        std::size_t end = 0;
        EXPECT_EQ(JsonUnquote(row.text, row.pos, end), row.decoded) << row.name;
        EXPECT_EQ(end, row.end) << row.name;
    }
}

TEST(JsonText, QuotesBytesThatAreNotUtf8AsReplacementCharacters) {
    struct Row {
        const char* name;
        std::string text;
        std::string decoded;
    };
    // EF BF BD is the replacement character U+FFFD in UTF-8. The literals around b are split
    // because b is a hex digit and would otherwise be read as part of the \x80 escape.
    const Row rows[] = {
        {"a Latin-1 letter", "caf\xE9", "caf\xEF\xBF\xBD"},
        {"a lone continuation byte",
         "a\x80"
         "b",
         "a\xEF\xBF\xBD"
         "b"},
        {"a cut sequence at the end", "x\xC3", "x\xEF\xBF\xBD"},
    };
    for (const Row& row : rows) {
        const std::string quoted = JsonQuote(row.text);
        std::size_t end = 0;
        // Here the round trip does not give back the input: quoting has already replaced the bad
        // byte, so the literal itself can be read by JsonUnquote, which refuses bytes that are not
        // UTF-8.
        EXPECT_EQ(JsonUnquote(quoted, 0, end), row.decoded) << row.name << ": " << quoted;
    }
}

}  // namespace
}  // namespace drillbook::host
