#include "JsonText.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>
#include <QLatin1StringView>
#include <QRegularExpression>
#include <QString>

namespace drillbook::host {
namespace {

// A string literal as JSON's grammar has it: no raw control character, only the escapes it
// names. Qt's reader takes a raw tab or an unknown escape without complaint, so the literal is
// matched against this first; it also tells where the literal ends.
const QRegularExpression& StringLiteral() {
    static const QRegularExpression literal(
        QStringLiteral(R"("(?:[^"\\\x00-\x1f]++|\\["\\/bfnrt]|\\u[0-9A-Fa-f]{4})*+")"));
    return literal;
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
    // Read as Latin-1, one character per byte, so the match's length is the literal's in bytes.
    const QString rest =
        QLatin1StringView(text.data() + pos, static_cast<qsizetype>(text.size() - pos));
    const QRegularExpressionMatch match = StringLiteral().match(
        rest, 0, QRegularExpression::NormalMatch, QRegularExpression::AnchorAtOffsetMatchOption);
    if (!match.hasMatch()) return std::nullopt;
    const std::size_t length = static_cast<std::size_t>(match.capturedLength());
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(
        "[" + QByteArray(text.data() + pos, static_cast<qsizetype>(length)) + "]", &error);
    if (error.error != QJsonParseError::NoError || !document.isArray()) return std::nullopt;
    // Qt keeps a \u escape of a lone surrogate as it is; JSON text never means one.
    const QString decoded = document.array().at(0).toString();
    if (!QStringView(decoded).isValidUtf16()) return std::nullopt;
    end = pos + length;
    return decoded.toStdString();
}

}  // namespace drillbook::host
