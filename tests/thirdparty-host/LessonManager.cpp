/*
 * Answers a tool's requests from one lesson folder and logs its calls as they arrive. Settings and
 * rules are read from the folder through ReadLessonFile, whose exception passes through
 * GetSettings and GetRules to the caller. Picture, audio, script and speech paths are only put
 * together from the folder's name, and navigation goes to the callback given at construction.
 */
#include "LessonManager.h"

#include <drillbook/lessonfolder/FilesInsideFolder.h>
#include <drillbook/lessonfolder/LessonFileReaders.h>
#include <drillbook/lessonfolder/PrivateFolder.h>

#include <iostream>
#include <stdexcept>
#include <utility>

namespace {

// std::endl flushes, so whoever reads the output through a pipe sees each call at once.
void Say(const std::string& line) { std::cout << "manager " << line << std::endl; }

// Warnings go to standard error, which keeps standard output to the lines written by Say.
void Warn(const std::vector<std::string>& warnings) {
    for (const std::string& warning : warnings) std::cerr << warning << '\n';
}

}  // namespace

LessonManager::LessonManager(std::filesystem::path lesson, Navigate navigate)
    : lesson_(std::move(lesson)), navigate_(std::move(navigate)) {}

void LessonManager::ToolShutDown(drillbook::IToolTalk*) { Say("ToolShutDown"); }

void LessonManager::ReportError(drillbook::IToolTalk*, std::int32_t code,
                                const std::string& message) {
    Say("ReportError " + std::to_string(code) + " " + message);
}

void LessonManager::ResourceCommand(const std::string& name, std::int32_t action,
                                    const std::optional<std::string>& resource) {
    Say("ResourceCommand " + name + " " + std::to_string(action) +
        (resource ? " " + *resource : std::string()));
}

std::shared_ptr<const drillbook::SettingsCollection> LessonManager::GetSettings(
    drillbook::IToolTalk*) {
    // Logged before the file is read, so the call shows even when reading throws.
    Say("GetSettings");
    drillbook::host::SettingsFileContents contents =
        drillbook::host::ReadSettingsText(ReadLessonFile("settings.ini"), "settings.ini");
    Warn(contents.warnings);
    return contents.settings;
}

// Reads the file anew on each call, so a change to rules.txt shows the next time the tool asks.
std::shared_ptr<const drillbook::RulesCollection> LessonManager::GetRules(drillbook::IToolTalk*) {
    Say("GetRules");
    std::vector<std::string> warnings;
    auto rules = std::make_shared<drillbook::RulesCollection>(
        drillbook::host::ReadRulesText(ReadLessonFile("rules.txt"), "rules.txt", warnings));
    Warn(warnings);
    return rules;
}

void LessonManager::NavigateTo(drillbook::IToolTalk*, const std::string& name) {
    Say("NavigateTo " + name);
    // The callback must not be empty: calling an empty std::function throws
    // std::bad_function_call.
    navigate_(name);
}

void LessonManager::ToolbarCommand(drillbook::IToolTalk*, const std::string& name) {
    Say("ToolbarCommand " + name);
}

std::string LessonManager::GetPicturePath(drillbook::IToolTalk*) { return SubFolder("pictures"); }
std::string LessonManager::GetAudioPath(drillbook::IToolTalk*) { return SubFolder("audio"); }
std::string LessonManager::GetScriptPath(drillbook::IToolTalk*) { return SubFolder("scripts"); }
std::string LessonManager::GetSpeechPath(drillbook::IToolTalk*) { return SubFolder("speech"); }

// The tool's id plays no part, so tools on the same lesson share a folder. "Temp" lies outside
// SubFolder's paths, and a kind other than these two throws.
std::string LessonManager::GetToolFolder(const std::string&, const std::string& kind) {
    if (kind == "Anim") return SubFolder("anim");
    if (kind == "Temp") return drillbook::host::PrivateTempFolder();
    throw std::invalid_argument("no tool folder of kind " + kind);
}

// The slash at the end lets a file name be appended directly: "pictures" in /lesson gives
// /lesson/pictures/. Nothing checks that the folder exists.
std::string LessonManager::SubFolder(const char* name) const {
    return (lesson_ / name).string() + "/";
}

std::string LessonManager::ReadLessonFile(const char* name) const {
    std::string why;
    // The read is limited to kMaxLessonTextBytes, and on failure the reason comes back in `why`.
    std::optional<std::string> text = drillbook::host::ReadFileInsideFolder(
        lesson_, name, drillbook::host::kMaxLessonTextBytes, why);
    if (!text) {
        // The tool reports the failure without the reason: that goes to the log here.
        std::cerr << (lesson_ / name).string() << ": " << why << std::endl;
        throw std::runtime_error(why);
    }
    return *text;
}
