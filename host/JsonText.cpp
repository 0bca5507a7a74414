#include "JsonText.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>
#include <QString>

namespace drillbook::host {
namespace {

bool IsHex(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// The value of the four hexadecimal digits of a \u escape at text[pos]; -1 when absent.
long Hex4At(std::string_view text, std::size_t pos) {
    if (pos + 4 > text.size()) return -1;
    for (std::size_t i = 0; i < 4; ++i) {
        if (!IsHex(text[pos + i])) return -1;
    }
    return std::stol(std::string(text.substr(pos, 4)), nullptr, 16);
}

// The index just past the closing quote of the literal at text[pos], when the literal keeps to
// JSON's grammar. Qt's reader does not check this itself: it takes a raw tab, an unknown escape
// and a lone surrogate without complaint.
std::optional<std::size_t> LiteralEnd(std::string_view text, std::size_t pos) {
    bool expectLowSurrogate = false;
    for (std::size_t i = pos + 1; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        const bool isLowEscape = c == '\\' && i + 1 < text.size() && text[i + 1] == 'u' &&
                                 Hex4At(text, i + 2) >= 0xDC00 && Hex4At(text, i + 2) <= 0xDFFF;
        if (expectLowSurrogate && !isLowEscape) return std::nullopt;
        if (c == '"') return i + 1;
        if (c < 0x20) return std::nullopt;
        if (c != '\\') {
            ++i;
            continue;
        }
        if (i + 1 >= text.size()) return std::nullopt;
        const char escape = text[i + 1];
        if (escape != 'u') {
            if (std::string_view("\"\\/bfnrt").find(escape) == std::string_view::npos) {
                return std::nullopt;
            }
            i += 2;
            continue;
        }
        const long unit = Hex4At(text, i + 2);
        if (unit < 0) return std::nullopt;
        if (unit >= 0xDC00 && unit <= 0xDFFF && !expectLowSurrogate) return std::nullopt;
        expectLowSurrogate = unit >= 0xD800 && unit <= 0xDBFF;
        i += 6;
    }
    return std::nullopt;
}

}  // namespace

std::string JsonQuote(std::string_view text) {
    const QJsonArray wrapped{QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()))};
    const QByteArray json = QJsonDocument(wrapped).toJson(QJsonDocument::Compact);
    // "[" literal "]"
    return json.mid(1, json.size() - 2).toStdString();
}

std::optional<std::string> JsonUnquote(std::string_view text, std::size_t pos, std::size_t& end) {
    if (pos >= text.size() || text[pos] != '"') return std::nullopt;
    const auto literalEnd = LiteralEnd(text, pos);
    if (!literalEnd) return std::nullopt;
    const std::string_view literal = text.substr(pos, *literalEnd - pos);
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(
        "[" + QByteArray(literal.data(), static_cast<qsizetype>(literal.size())) + "]", &error);
    if (error.error != QJsonParseError::NoError || !document.isArray()) return std::nullopt;
    end = *literalEnd;
    return document.array().at(0).toString().toStdString();
}

}  // namespace drillbook::host
