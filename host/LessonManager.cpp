/*
 * Answers the calls a tool makes to its manager, for one lesson folder. Calls that report or
 * command something, and the requests for settings and rules, are passed to the event sink as a
 * ManagerEvent, which DriverLine can turn into a line of text. Settings and rules are read from
 * the folder on request, with trouble told to the notice sink, and the path getters append a
 * subfolder name to folder_. Either sink may be empty.
 */
#include "LessonManager.h"

#include <stdexcept>
#include <system_error>

#include <drillbook/lessonfolder/FilesInsideFolder.h>
#include <drillbook/lessonfolder/LessonFileReaders.h>
#include <drillbook/lessonfolder/PrivateFolder.h>
#include "JsonText.h"

namespace drillbook::host {
namespace {

// These words become part of the driver's output through DriverLine, so renaming one changes what
// a reader of that output has to match. The empty string after the switch covers a value outside
// the enumeration.
const char* OperationName(ManagerEvent::Kind kind) {
    switch (kind) {
        case ManagerEvent::Kind::ReportError:
            return "ReportError";
        case ManagerEvent::Kind::ResourceCommand:
            return "ResourceCommand";
        case ManagerEvent::Kind::NavigateTo:
            return "NavigateTo";
        case ManagerEvent::Kind::ToolbarCommand:
            return "ToolbarCommand";
        case ManagerEvent::Kind::ToolShutDown:
            return "ToolShutDown";
        case ManagerEvent::Kind::GetSettings:
            return "GetSettings";
        case ManagerEvent::Kind::GetRules:
            return "GetRules";
    }
    return "";
}

// Folds byte by byte with the same Fold that CaseInsensitiveLess offers; texts of different length
// are unequal at once.
bool EqualsFolded(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (CaseInsensitiveLess::Fold(a[i]) != CaseInsensitiveLess::Fold(b[i])) return false;
    }
    return true;
}

}  // namespace

// Texts are written as JSON literals, so a quote or line break inside one can't split the line.
// ReportError with number 5 and text no "x" gives: manager ReportError 5 "no \"x\"".
std::string DriverLine(const ManagerEvent& event) {
    std::string line = std::string("manager ") + OperationName(event.kind);
    switch (event.kind) {
        case ManagerEvent::Kind::ReportError:
            line += " " + std::to_string(event.number) + " " + JsonQuote(event.text);
            break;
        case ManagerEvent::Kind::ResourceCommand:
            line += " " + JsonQuote(event.text) + " " + std::to_string(event.number);
            // An absent resource adds no word, while an empty one adds "", so the two stay
            // distinguishable.
            if (event.resource) line += " " + JsonQuote(*event.resource);
            break;
        case ManagerEvent::Kind::NavigateTo:
        case ManagerEvent::Kind::ToolbarCommand:
            line += " " + JsonQuote(event.text);
            break;
        case ManagerEvent::Kind::ToolShutDown:
        case ManagerEvent::Kind::GetSettings:
        case ManagerEvent::Kind::GetRules:
            break;
    }
    return line;
}

LessonManager::LessonManager(std::string lessonFolder, EventSink onEvent, NoticeSink onNotice)
    : folder_(std::move(lessonFolder)),
      onEvent_(std::move(onEvent)),
      onNotice_(std::move(onNotice)) {
    // The path getters and ReadLessonFile rely on this closing slash: "/l/one" is kept as
    // "/l/one/", and the pictures are then at "/l/one/pictures/".
    if (folder_.empty() || folder_.back() != '/') folder_ += '/';
}

// Resolves links and relative parts, so the result is an absolute path ending in "/". A missing
// path and one that is no directory end in the same exception; whether the folder holds lesson
// files is not looked at.
std::string LessonManager::CanonicalLessonFolder(const std::filesystem::path& folder) {
    std::error_code ec;
    const std::filesystem::path canonical = std::filesystem::canonical(folder, ec);
    if (ec || !std::filesystem::is_directory(canonical, ec)) {
        throw std::runtime_error(folder.string() + " is not a lesson folder (no such directory)");
    }
    std::string text = canonical.string();
    if (text.back() != '/') text += '/';
    return text;
}

// The meaning of number and text depends on the kind, and DriverLine must read them the same way:
// an error's code and message, or a resource command's action and name. Calling an empty
// std::function would throw, hence the test.
void LessonManager::Emit(ManagerEvent::Kind kind, std::int32_t number, std::string text,
                         std::optional<std::string> resource) {
    if (onEvent_) onEvent_(ManagerEvent{kind, number, std::move(text), std::move(resource)});
}

// Gives nullopt when the read fails, after telling the notice sink why. The size limit for lesson
// texts is handed to the reader along with the name.
std::optional<std::string> LessonManager::ReadLessonFile(const std::string& name) {
    std::string why;
    std::optional<std::string> bytes =
        ReadFileInsideFolder(folder_, name, kMaxLessonTextBytes, why);
    if (!bytes && onNotice_) onNotice_(name + ": cannot be read in " + folder_ + ": " + why);
    return bytes;
}

void LessonManager::ToolShutDown(IToolTalk*) { Emit(ManagerEvent::Kind::ToolShutDown, 0, {}); }

void LessonManager::ReportError(IToolTalk*, std::int32_t code, const std::string& message) {
    Emit(ManagerEvent::Kind::ReportError, code, message);
}

void LessonManager::ResourceCommand(const std::string& name, std::int32_t action,
                                    const std::optional<std::string>& resource) {
    Emit(ManagerEvent::Kind::ResourceCommand, action, name, resource);
}

// The event goes out before the file is read, so a listener hears of the call ahead of the notices
// it causes. The file is read afresh on each call; null means it could not be read, while warnings
// are passed on and the settings still returned.
std::shared_ptr<const SettingsCollection> LessonManager::GetSettings(IToolTalk*) {
    Emit(ManagerEvent::Kind::GetSettings, 0, {});
    const auto text = ReadLessonFile("settings.ini");
    if (!text) return nullptr;
    SettingsFileContents contents = ReadSettingsText(*text, "settings.ini");
    if (onNotice_) {
        for (const std::string& warning : contents.warnings) onNotice_(warning);
    }
    return contents.settings;
}

// Works as GetSettings does: event first, then the file, then its warnings. Here the reader fills
// a list of warnings that the caller supplies.
std::shared_ptr<const RulesCollection> LessonManager::GetRules(IToolTalk*) {
    Emit(ManagerEvent::Kind::GetRules, 0, {});
    const auto text = ReadLessonFile("rules.txt");
    if (!text) return nullptr;
    std::vector<std::string> warnings;
    auto rules =
        std::make_shared<const RulesCollection>(ReadRulesText(*text, "rules.txt", warnings));
    if (onNotice_) {
        for (const std::string& warning : warnings) onNotice_(warning);
    }
    return rules;
}

void LessonManager::NavigateTo(IToolTalk*, const std::string& name) {
    Emit(ManagerEvent::Kind::NavigateTo, 0, name);
}

void LessonManager::ToolbarCommand(IToolTalk*, const std::string& name) {
    Emit(ManagerEvent::Kind::ToolbarCommand, 0, name);
}

// The four path getters emit no event and don't check that the folder exists.
std::string LessonManager::GetPicturePath(IToolTalk*) { return folder_ + "pictures/"; }

std::string LessonManager::GetAudioPath(IToolTalk*) { return folder_ + "audio/"; }

std::string LessonManager::GetScriptPath(IToolTalk*) { return folder_ + "scripts/"; }

std::string LessonManager::GetSpeechPath(IToolTalk*) { return folder_ + "speech/"; }

// The kind is matched without regard to case, so "anim" and "ANIM" both give the lesson's anim
// folder. Temp lies outside the lesson and comes from PrivateTempFolder. An unknown kind leaves a
// notice and then throws.
std::string LessonManager::GetToolFolder(const std::string&, const std::string& kind) {
    if (EqualsFolded(kind, "Anim")) return folder_ + "anim/";
    if (EqualsFolded(kind, "Temp")) {
        try {
            return PrivateTempFolder();
        } catch (const std::exception& e) {
            // The tool only learns that the call failed; the person needs the reason.
            if (onNotice_) onNotice_(std::string("temporary folder refused: ") + e.what());
            // Rethrows the same exception object, so its type and message reach the caller
            // unchanged.
            throw;
        }
    }
    if (onNotice_) onNotice_("the tool asked for an unknown folder kind " + JsonQuote(kind));
    throw std::invalid_argument("unknown tool folder kind " + kind);
}

}  // namespace drillbook::host
