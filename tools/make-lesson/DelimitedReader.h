#pragma once

#include <string_view>
#include <vector>

#include "WordEntry.h"

namespace drillbook::maker {

// Reads a word list exported from a spreadsheet: UTF-8 text, fields separated by `separator`
// (',' for CSV, '\t' for TSV), fields in double quotes may hold separators, line breaks and
// doubled quotes. The first row names the columns, in any letter case and order: "question"
// and "answer" are required; every column whose name starts with "wrong" holds a wrong answer;
// "question sound" and "answer sound" name sound files. Throws InputError, at the first entry
// beyond `limit`, at a field longer than kMaxTextBytes and at a row of more fields than the
// header, as soon as it is met.
std::vector<WordEntry> ReadDelimited(std::string_view text, char separator,
                                     const EntryLimit& limit = {});

}  // namespace drillbook::maker
