#include "platform/recognizer/PronunciationDictionary.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cctype>
#include <limits>
#include <string_view>

namespace drillbook::platform {
namespace {

// Index holds a buffer of this size on its stack, so a larger value needs more stack on the thread
// that runs it.
constexpr std::size_t kChunk = 64 * 1024;
// The longest line a lookup reads; dictionary lines are far shorter.
constexpr std::size_t kLongestLine = 4096;

// The carriage return counts as blank so that files with CRLF line ends do not carry it into the
// last phone.
bool Blank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// The word of a dictionary line's first field: lowered, a variant's "(2)" dropped.
std::string_view BaseWord(std::string_view field) {
    // "read(2)" opens at 4 and gives "read". A field that starts with the bracket is kept whole,
    // or its word would be empty. Case is left as it is; Hash and Lowered see to that.
    const auto open = field.find('(');
    if (open != std::string_view::npos && open > 0 && field.back() == ')') {
        field = field.substr(0, open);
    }
    return field;
}

// FNV-1a over the lowered letters.
std::uint32_t Hash(std::string_view word) {
    std::uint32_t hash = 2166136261U;
    for (const char c : word) {
        // Lowering here lets Index hash a field as it stands in the file and still meet the
        // lowered word of a lookup.
        hash ^= static_cast<unsigned char>(std::tolower(static_cast<unsigned char>(c)));
        hash *= 16777619U;
    }
    return hash;
}

std::string Lowered(std::string_view word) {
    std::string lowered(word);
    std::transform(lowered.begin(), lowered.end(), lowered.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lowered;
}

// The first field of a line and the phones after it, separated by single blanks.
std::pair<std::string_view, std::string> Fields(std::string_view line) {
    // "READ  R EH D" gives "READ" and "R EH D". The first part of the result is a view into the
    // line, which must outlive it, while the phones are a string of their own.
    std::vector<std::string_view> fields;
    std::size_t at = 0;
    while (at < line.size()) {
        while (at < line.size() && Blank(line[at])) ++at;
        const std::size_t start = at;
        while (at < line.size() && !Blank(line[at])) ++at;
        if (at > start) fields.push_back(line.substr(start, at - start));
    }
    if (fields.empty()) return {};
    std::string phones;
    for (std::size_t i = 1; i < fields.size(); ++i) {
        if (!phones.empty()) phones += ' ';
        phones += fields[i];
    }
    return {fields.front(), phones};
}

}  // namespace

std::unique_ptr<PronunciationDictionary> PronunciationDictionary::Open(const std::string& path) {
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) return nullptr;
    // The constructor is private, which rules out std::make_unique.
    return std::unique_ptr<PronunciationDictionary>(new PronunciationDictionary(descriptor));
}

PronunciationDictionary::PronunciationDictionary(int descriptor) : descriptor_(descriptor) {}

PronunciationDictionary::~PronunciationDictionary() { ::close(descriptor_); }

bool PronunciationDictionary::Index() {
    // (hash of the word << 32) | offset of its line, for every line; sorted, then kept as the
    // offsets alone, grouped by the hash's top bits.
    std::vector<std::uint64_t> hashed;
    std::array<char, kChunk> chunk{};
    // The start of the line being read, and its first field so far.
    std::uint64_t offset = 0;
    std::uint64_t lineStart = 0;
    std::string field;
    bool inField = false;
    bool fieldDone = false;
    const auto endLine = [&] {
        if (!field.empty()) {
            if (lineStart > std::numeric_limits<std::uint32_t>::max()) return false;
            hashed.push_back(static_cast<std::uint64_t>(Hash(BaseWord(field))) << 32 | lineStart);
        }
        field.clear();
        inField = fieldDone = false;
        return true;
    };
    for (;;) {
        const ssize_t got =
            ::pread(descriptor_, chunk.data(), chunk.size(), static_cast<off_t>(offset));
        if (got < 0) return false;
        if (got == 0) break;
        for (ssize_t i = 0; i < got; ++i) {
            const char c = chunk[static_cast<std::size_t>(i)];
            if (c == '\n') {
                if (!endLine()) return false;
                lineStart = offset + static_cast<std::uint64_t>(i) + 1;
            } else if (fieldDone) {
                continue;
            } else if (Blank(c)) {
                if (inField) fieldDone = true;
            } else {
                inField = true;
                field += c;
            }
        }
        offset += static_cast<std::uint64_t>(got);
    }
    if (!endLine()) return false;
    std::sort(hashed.begin(), hashed.end());
    // Four to eight lines a group: a lookup reads a few lines, and the table of groups takes at
    // most a byte a line where the hashes took four.
    groupBits_ = static_cast<int>(std::bit_width(hashed.size() / kLinesPerGroup));
    lines_.clear();
    lines_.reserve(hashed.size());
    groups_.assign((std::size_t{1} << groupBits_) + 1, 0);
    for (const std::uint64_t entry : hashed) {
        lines_.push_back(static_cast<std::uint32_t>(entry));
        ++groups_[Group(static_cast<std::uint32_t>(entry >> 32)) + 1];
    }
    for (std::size_t group = 1; group < groups_.size(); ++group) {
        groups_[group] += groups_[group - 1];
    }
    return true;
}

std::size_t PronunciationDictionary::Group(std::uint32_t hash) const {
    return groupBits_ == 0 ? 0 : hash >> (32 - groupBits_);
}

std::string PronunciationDictionary::LineAt(std::uint32_t offset) const {
    std::string line(kLongestLine, '\0');
    const ssize_t got = ::pread(descriptor_, line.data(), line.size(), offset);
    // Near the end of the file fewer bytes arrive, and a failed read leaves an empty line, which
    // the lookup then skips for having no phones.
    line.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
    const auto end = line.find('\n');
    if (end != std::string::npos) line.resize(end);
    return line;
}

std::vector<std::string> PronunciationDictionary::Pronunciations(const std::string& word) const {
    const std::string wanted = Lowered(word);
    std::vector<std::string> pronunciations;
    if (groups_.empty()) return pronunciations;
    const std::size_t group = Group(Hash(wanted));
    // A group is sorted by hash, equal hashes by offset: the word's lines come in the file's
    // order among the group's others.
    for (std::uint32_t i = groups_[group]; i < groups_[group + 1]; ++i) {
        const std::string line = LineAt(lines_[i]);
        auto [first, phones] = Fields(line);
        if (!phones.empty() && Lowered(BaseWord(first)) == wanted) {
            pronunciations.push_back(std::move(phones));
        }
    }
    return pronunciations;
}

}  // namespace drillbook::platform
