/*
 * Turns text into token ids and back by byte-level byte-pair encoding, with tables read from a
 * folder's vocab.json, added_tokens.json and merges.txt. Load must succeed first: it fills the
 * tables that the const methods then only read. Encode cuts the text into pieces and merges each
 * by itself, so no token spans two pieces. Decode goes the other way, from id to token text to the
 * bytes that text stands for. Encoding looks tokens up in the ordinary vocabulary alone; added
 * tokens are reached by name through Special.
 */
#include "platform/recognizer/module/whisper/ByteLevelBpe.h"

#include <QChar>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

#include <limits>

namespace drillbook::platform {
namespace {

std::string Utf8(char32_t c) { return QString::fromUcs4(&c, 1).toStdString(); }

// Malformed JSON gives a null document, so it ends in the same "not a JSON object" error as a file
// holding an array. The error text is written only on failure.
std::optional<QJsonObject> ReadObject(const QString& path, std::string& error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = path.toStdString() + ": cannot be read";
        return std::nullopt;
    }
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll());
    if (!document.isObject()) {
        error = path.toStdString() + ": not a JSON object";
        return std::nullopt;
    }
    return document.object();
}

bool IsLetter(char32_t c) { return QChar::isLetter(c); }
bool IsNumber(char32_t c) { return QChar::isNumber(c); }
bool IsSpace(char32_t c) { return QChar::isSpace(c); }
// Defined as whatever the other three tests leave over, so every character is of one of these
// kinds or a blank, and Pieces advances on each pass.
bool IsOther(char32_t c) { return !IsLetter(c) && !IsNumber(c) && !IsSpace(c); }

// GPT-2's pre-tokenisation:
// 's|'t|'re|'ve|'m|'ll|'d| ?\p{L}+| ?\p{N}+| ?[^\s\p{L}\p{N}]+|\s+(?!\S)|\s+
std::vector<std::u32string> Pieces(const std::u32string& text) {
    std::vector<std::u32string> pieces;
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n) {
        if (text[i] == U'\'') {
            bool matched = false;
            for (const std::u32string suffix : {U"s", U"t", U"re", U"ve", U"m", U"ll", U"d"}) {
                // The suffix is taken whatever follows it: "'store" gives "'s" and then "tore".
                // For an apostrophe at the very end, i + 1 equals the length, which compare
                // accepts as an empty rest.
                if (text.compare(i + 1, suffix.size(), suffix) == 0) {
                    pieces.push_back(text.substr(i, suffix.size() + 1));
                    i += suffix.size() + 1;
                    matched = true;
                    break;
                }
            }
            if (matched) continue;
        }
        const std::size_t start = i;
        // Only a plain space joins what follows: in " cat" the body starts at "c" and the piece is
        // " cat". With two spaces the body is itself a blank, no kind matches, and the run is
        // handled below.
        const std::size_t body = text[i] == U' ' && i + 1 < n ? i + 1 : i;
        bool matched = false;
        for (bool (*kind)(char32_t) : {IsLetter, IsNumber, IsOther}) {
            if (kind(text[body])) {
                std::size_t end = body;
                while (end < n && kind(text[end])) ++end;
                pieces.push_back(text.substr(start, end - start));
                i = end;
                matched = true;
                break;
            }
        }
        if (matched) continue;
        // A run of blanks; when something follows, its last blank goes with that.
        std::size_t end = i;
        while (end < n && IsSpace(text[end])) ++end;
        // For "a  b" the run of two gives up its last space, leaving the pieces "a", " " and " b".
        // A lone tab or line break before a word is kept as its own piece; giving it up would
        // leave an empty piece and a loop that never advances.
        if (end < n && end - i > 1) --end;
        pieces.push_back(text.substr(i, end - i));
        i = end;
    }
    return pieces;
}

}  // namespace

std::optional<ByteLevelBpe> ByteLevelBpe::Load(const std::string& folderPath, std::string& error) {
    const QString folder = QString::fromStdString(folderPath);
    ByteLevelBpe bpe;
    // GPT-2's map of the 256 byte values onto printable characters.
    bpe.byteToText_.resize(256);
    int next = 0;
    for (int b = 0; b < 256; ++b) {
        // Bytes outside these ranges get the characters from 256 up, in order. The space, byte 32,
        // is the 33rd of them and becomes 256 + 32 = 288, so a token's text holds no real blank
        // and a merge line can be split at one.
        const bool printable = (b >= '!' && b <= '~') || (b >= 0xA1 && b <= 0xAC) || b >= 0xAE;
        const char32_t c =
            printable ? static_cast<char32_t>(b) : static_cast<char32_t>(256 + next++);
        bpe.byteToText_[static_cast<std::size_t>(b)] = Utf8(c);
        bpe.textToByte_[Utf8(c)] = static_cast<unsigned char>(b);
    }

    const std::optional<QJsonObject> vocabulary = ReadObject(folder + "/vocab.json", error);
    if (!vocabulary) return std::nullopt;
    const std::optional<QJsonObject> added = ReadObject(folder + "/added_tokens.json", error);
    if (!added) return std::nullopt;
    // The added tokens come second, so where both tables use an id, Decode sees the added token's
    // text.
    for (const QJsonObject* table : {&*vocabulary, &*added}) {
        for (auto it = table->begin(); it != table->end(); ++it) {
            const int id = it.value().toInt(-1);
            // A value that isn't an integer reads as -1 and is refused here. The upper limit
            // bounds the resize below; ids that no token uses stay empty strings.
            if (id < 0 || id > 1'000'000) {
                error = folderPath + ": the token " + it.key().toStdString() + " has no valid id";
                return std::nullopt;
            }
            if (static_cast<std::size_t>(id) >= bpe.byId_.size())
                bpe.byId_.resize(static_cast<std::size_t>(id) + 1);
            bpe.byId_[static_cast<std::size_t>(id)] = it.key().toStdString();
            if (table == &*added) {
                bpe.special_[it.key().toStdString()] = id;
            } else {
                bpe.ids_[it.key().toStdString()] = id;
            }
        }
    }

    QFile merges(folder + "/merges.txt");
    if (!merges.open(QIODevice::ReadOnly | QIODevice::Text)) {
        error = folderPath + "/merges.txt: cannot be read";
        return std::nullopt;
    }
    int rank = 0;
    while (!merges.atEnd()) {
        const QString line = QString::fromUtf8(merges.readLine()).trimmed();
        if (line.isEmpty() || line.startsWith("#version")) continue;
        const qsizetype blank = line.indexOf(' ');
        if (blank <= 0) continue;
        // The rank is the position among the accepted lines, lower meaning merged earlier, so the
        // file's order matters.
        bpe.ranks_[{line.left(blank).toStdString(), line.mid(blank + 1).toStdString()}] = rank++;
    }
    if (bpe.ids_.empty() || bpe.ranks_.empty()) {
        error = folderPath + ": the tokenizer's vocabulary or merges are empty";
        return std::nullopt;
    }
    return bpe;
}

void ByteLevelBpe::EncodePiece(const std::u32string& piece, std::vector<int>& ids) const {
    std::vector<std::string> parts;
    for (const unsigned char byte :
         QString::fromUcs4(piece.data(), static_cast<qsizetype>(piece.size())).toUtf8())
        parts.push_back(byteToText_[byte]);
    // Each pass joins the adjacent pair of lowest rank, the leftmost on a tie. If "l o" has rank 0
    // and "lo w" rank 1, the parts l, o, w become lo, w and then low. It ends when no adjacent
    // pair has a rank, as with a single part.
    for (;;) {
        int best = std::numeric_limits<int>::max();
        std::size_t at = 0;
        for (std::size_t i = 0; i + 1 < parts.size(); ++i) {
            const auto found = ranks_.find({parts[i], parts[i + 1]});
            if (found != ranks_.end() && found->second < best) {
                best = found->second;
                at = i;
            }
        }
        if (best == std::numeric_limits<int>::max()) break;
        parts[at] += parts[at + 1];
        parts.erase(parts.begin() + static_cast<std::ptrdiff_t>(at) + 1);
    }
    for (const std::string& part : parts) {
        const auto found = ids_.find(part);
        // Every single byte is in the vocabulary, so a part is always found.
        if (found != ids_.end()) ids.push_back(found->second);
    }
}

std::vector<int> ByteLevelBpe::Encode(const std::string& text) const {
    // Whole code points, so that a character beyond 16 bits is classified as one and not as two
    // surrogates.
    const std::u32string wide = QString::fromStdString(text).toStdU32String();
    std::vector<int> ids;
    for (const std::u32string& piece : Pieces(wide)) EncodePiece(piece, ids);
    return ids;
}

// A character's bytes may be spread over several tokens, so ids decoded one by one can give broken
// UTF-8 where the whole sequence does not. Ids out of range and added tokens add nothing.
std::string ByteLevelBpe::Decode(const std::vector<int>& ids) const {
    std::string bytes;
    for (const int id : ids) {
        if (id < 0 || static_cast<std::size_t>(id) >= byId_.size()) continue;
        const std::string& token = byId_[static_cast<std::size_t>(id)];
        if (special_.count(token) != 0) continue;
        for (const char32_t c : QString::fromStdString(token).toStdU32String()) {
            const auto found = textToByte_.find(Utf8(c));
            if (found != textToByte_.end()) bytes += static_cast<char>(found->second);
        }
    }
    return bytes;
}

std::optional<int> ByteLevelBpe::Special(const std::string& name) const {
    // <|endoftext|> is in the vocabulary itself; the others are added tokens.
    for (const auto* table : {&special_, &ids_}) {
        const auto found = table->find(name);
        if (found != table->end()) return found->second;
    }
    return std::nullopt;
}

}  // namespace drillbook::platform
