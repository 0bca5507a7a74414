#include "platform/recognizer/WhisperLanguage.h"

#include <QRegularExpression>
#include <QString>

#include <array>
#include <string_view>
#include <utility>

#include "platform/recognizer/LanguageModels.h"

namespace drillbook::platform {
namespace {

// English names of the languages lessons are most often in; any other is named by its code.
constexpr std::array<std::pair<std::string_view, std::string_view>, 14> kNames{{
    {"french", "fr"},
    {"german", "de"},
    {"spanish", "es"},
    {"italian", "it"},
    {"portuguese", "pt"},
    {"dutch", "nl"},
    {"polish", "pl"},
    {"swedish", "sv"},
    {"russian", "ru"},
    {"chinese", "zh"},
    {"japanese", "ja"},
    {"korean", "ko"},
    {"turkish", "tr"},
    {"greek", "el"},
}};

}  // namespace

std::optional<std::string> WhisperLanguage::Code(const std::string& language) {
    const QString name = QString::fromStdString(language).trimmed().toLower();
    // Every English name PocketSphinx's models answer to is English to Whisper too.
    if (LanguageModels::FolderName(language) == "en-us") return "en";
    for (const auto& [english, code] : kNames) {
        if (name == QString::fromUtf8(english.data(), static_cast<qsizetype>(english.size())))
            return std::string(code);
    }
    // "fr", "fr-fr", "pt_BR": the language is the part before the region.
    static const QRegularExpression kCode("^([a-z]{2,3})([-_][a-z0-9]{2,8})?$");
    const QRegularExpressionMatch match = kCode.match(name);
    if (!match.hasMatch()) return std::nullopt;
    return match.captured(1).toStdString();
}

}  // namespace drillbook::platform
