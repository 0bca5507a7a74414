/*
 * Opens the Whisper module through one PlatformModule shared by the whole process and has its
 * entry point build the model.
 */
#include "platform/recognizer/WhisperModel.h"

#include "platform/modules/PlatformModule.h"

namespace drillbook::platform {
namespace {

PlatformModule& WhisperModule() {
    static PlatformModule module(kWhisperModuleName, kWhisperModelEntry, "Whisper");
    return module;
}

}  // namespace

std::unique_ptr<WhisperModel> WhisperModel::Load(const Setup& setup, std::string& error) {
    const auto entry = reinterpret_cast<WhisperModelEntry>(WhisperModule().Entry());
    if (!entry) {
        error = "the Whisper module does not load";
        return nullptr;
    }
    // The entry gives a raw pointer, which the caller owns from here on; null stays null, with the
    // reason in error.
    return std::unique_ptr<WhisperModel>(entry(&setup, &error));
}

bool WhisperModel::EnginePresent() { return WhisperModule().Present(); }

}  // namespace drillbook::platform
