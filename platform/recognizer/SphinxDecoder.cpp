/*
 * Makes decoders through the speech module's entry point; creating one and checking for the engine
 * go through the same module object.
 */
#include "platform/recognizer/SphinxDecoder.h"

#include "platform/modules/PlatformModule.h"

namespace drillbook::platform {
namespace {

PlatformModule& SpeechModule() {
    // Built on first use, and only once even when two threads arrive together.
    static PlatformModule module(kSpeechModuleName, kSpeechDecoderEntry, "speech");
    return module;
}

}  // namespace

std::unique_ptr<SphinxDecoder> SphinxDecoder::Create(const Setup& setup) {
    const auto entry = reinterpret_cast<SpeechDecoderEntry>(SpeechModule().Entry());
    if (!entry) return nullptr;
    // The caller owns the decoder; a null from the entry gives the same empty result as a missing
    // entry.
    return std::unique_ptr<SphinxDecoder>(entry(&setup));
}

bool SphinxDecoder::EnginePresent() { return SpeechModule().Present(); }

}  // namespace drillbook::platform
