/*
 * Turns an exported table into word entries, stopping with an InputError at the first fault it
 * meets. ReadDelimited rules out UTF-16 and then other bytes that are not UTF-8 before it calls
 * Rows. Rows walks the text once, character by character, and gives back the header and the entry
 * rows, each with the line it starts on. ReadDelimited then maps the header's names to column
 * numbers and reads the later rows through that mapping.
 */
#include "DelimitedReader.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <string>

#include "Utf8Check.h"

namespace drillbook::maker {
namespace {

struct Row {
    int line = 0;
    std::vector<std::string> fields;
};

// Only spaces and tabs go. Once a first character is found a last one exists too, so the length
// needs no check: a space, "a b" and a tab have them at 1 and 3, which keeps 3 characters.
std::string Trimmed(const std::string& text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

std::string Lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Splits the text into rows of fields, RFC 4180 style, refusing at once what no lesson can
// hold: a row beyond the header and `limit` entries, a field too long, more fields than the
// header has.
std::vector<Row> Rows(std::string_view text, char separator, const EntryLimit& limit) {
    // Left in place, the byte order mark would become part of the first column's name, which would
    // then be refused as unknown.
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    std::vector<Row> rows;
    Row row{1, {}};
    std::string field;
    bool quoted = false, wasQuoted = false;
    int line = 1;
    std::size_t extraFields = 0;  // of the row, beyond the header's: counted, not kept
    // The header is split while rows is still empty, so its fields are all kept and set the width
    // for the later rows. Quoted fields keep their outer spaces, others lose them.
    auto endField = [&] {
        if (!rows.empty() && row.fields.size() == rows.front().fields.size()) {
            ++extraFields;
        } else {
            row.fields.push_back(wasQuoted ? field : Trimmed(field));
        }
        field.clear();
        wasQuoted = false;
    };
    auto endRow = [&] {
        if (extraFields > 0) {
            throw InputError{row.line, std::to_string(row.fields.size() + extraFields) +
                                           " fields; the header has " +
                                           std::to_string(row.fields.size())};
        }
        // A blank line comes out as one empty field and is skipped, and so is the empty rest after
        // a final line break.
        if (row.fields.size() == 1 && row.fields[0].empty()) return;
        // rows holds the header too, so with a limit of 2 the third entry finds 3 rows and is
        // refused.
        if (rows.size() > limit.entries) throw InputError{row.line, limit.beyond};
        rows.push_back(std::move(row));
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (field.size() > kMaxTextBytes) {
            throw InputError{row.line, "a field of more than " + std::to_string(kMaxTextBytes) +
                                           " bytes: the tool cuts a longer question or answer"};
        }
        if (quoted) {
            // A doubled quote stands for one and must be tested before the closing quote: "say
            // ""hi""" becomes say "hi".
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
                field += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                if (c == '\n') ++line;
                field += c;
            }
        } else if (c == '"' && Trimmed(field).empty()) {
            field.clear();
            quoted = wasQuoted = true;
        } else if (c == separator) {
            endField();
        } else if (c == '\n' || c == '\r') {
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            endField();
            endRow();
            row = Row{++line, {}};
        } else {
            field += c;
        }
    }
    if (quoted) throw InputError{row.line, "a quoted field is not closed"};
    endField();
    endRow();
    return rows;
}

// The byte order of a UTF-16 text: its byte order mark, or without one the NUL byte beside
// the first character (the header row starts with a letter).
std::optional<std::string> Utf16Order(std::string_view text) {
    if (text.starts_with("\xFF\xFE")) return "little-endian";
    if (text.starts_with("\xFE\xFF")) return "big-endian";
    // Without a mark, exactly one NUL in the first two bytes gives the order away: q then NUL is
    // little-endian, NUL then q big-endian.
    if (text.size() < 2 || (text[0] == '\0') == (text[1] == '\0')) return std::nullopt;
    return text[1] == '\0' ? "little-endian" : "big-endian";
}

}  // namespace

std::vector<WordEntry> ReadDelimited(std::string_view text, char separator,
                                     const EntryLimit& limit) {
    // This goes before the UTF-8 check, because UTF-16 without a mark passes there when its
    // characters are ASCII: NUL is a valid UTF-8 byte.
    if (const auto order = Utf16Order(text)) {
        throw InputError{0, "the word list is UTF-16 (" + *order + "): save it as UTF-8"};
    }
    // The lesson's files are UTF-8: another encoding would show as replacement characters.
    if (const auto bad = lint::NonUtf8Bytes(text); !bad.empty()) {
        throw InputError{bad.front().line,
                         lint::Describe(bad.front()) + ": save the word list as UTF-8"};
    }
    const std::vector<Row> rows = Rows(text, separator, limit);
    if (rows.empty()) throw InputError{0, "the file is empty: no header row"};
    std::optional<std::size_t> question, answer, questionSound, answerSound;
    std::vector<std::size_t> wrong;
    const Row& header = rows.front();
    for (std::size_t c = 0; c < header.fields.size(); ++c) {
        const std::string name = Lower(header.fields[c]);
        if (name == "question")
            question = c;
        else if (name == "answer")
            answer = c;
        else if (name.starts_with("wrong"))
            wrong.push_back(c);
        else if (name == "question sound")
            questionSound = c;
        else if (name == "answer sound")
            answerSound = c;
        else if (!name.empty()) {
            throw InputError{header.line, "unknown column \"" + header.fields[c] +
                                              "\" (known: question, answer, wrong..., question "
                                              "sound, answer sound)"};
        }
    }
    if (!question || !answer) {
        throw InputError{header.line,
                         "the header row needs the columns \"question\" and \"answer\""};
    }
    std::vector<WordEntry> entries;
    for (auto row = rows.begin() + 1; row != rows.end(); ++row) {
        const auto field = [&](std::optional<std::size_t> column) {
            // An absent column and a row shorter than the header both read as empty text, so a
            // short row is refused below only when its question or answer is missing.
            return column && *column < row->fields.size() ? row->fields[*column] : std::string();
        };
        WordEntry entry{row->line, field(question),      field(answer),
                        {},        field(questionSound), field(answerSound)};
        if (entry.question.empty()) throw InputError{row->line, "the question is empty"};
        if (entry.answer.empty()) throw InputError{row->line, "the answer is empty"};
        for (std::size_t c : wrong) {
            const std::string w = field(c);
            if (w.empty()) continue;
            if (w == entry.answer) {
                throw InputError{row->line, "wrong answer \"" + w + "\" is the right answer"};
            }
            entry.wrongAnswers.push_back(w);
        }
        entries.push_back(std::move(entry));
    }
    if (entries.empty()) throw InputError{header.line, "no rows after the header"};
    return entries;
}

}  // namespace drillbook::maker
