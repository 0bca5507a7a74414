// libdrillbook.so: makes tool objects on the Qt platform layer for a host.
#include <drillbook/DrillbookComponent.h>

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>

#include "TracedAudioControl.h"
#include "platform/audio/WaveAudioControl.h"
#include "platform/qt/DriverTrace.h"
#include "platform/qt/LiveWindowAudioControl.h"
#include "platform/qt/PictureFiles.h"
#include "platform/qt/QtControlFactory.h"
#include "platform/recognizer/PocketSphinxRecognizer.h"
#include "platform/recognizer/ScriptedRecognizer.h"
#include "platform/recognizer/WhisperModelFolder.h"
#include "platform/recognizer/WhisperRecognizer.h"
#include "tool/CDrillbook.h"

namespace drillbook::component {
namespace {

// DRILLBOOK_SEED, a decimal whole number, makes every random choice of the component
// repeatable. Anything else leaves the generator seeded from std::random_device.
void SeedFromEnvironment(RandomGenerator& generator) {
    const char* text = std::getenv("DRILLBOOK_SEED");
    if (text == nullptr || *text == '\0') return;
    const std::string_view value(text);
    std::uint64_t seed = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), seed);
    if (error != std::errc() || end != value.data() + value.size()) {
        std::fprintf(stderr, "libdrillbook: DRILLBOOK_SEED is not a whole number: %s\n", text);
        return;
    }
    generator.Seed(seed);
}

// The module state of the loaded component, shared by every tool object of the process.
modDrillbook& ProcessModule() {
    static modDrillbook module = [] {
        modDrillbook fresh;
        SeedFromEnvironment(fresh.gRandom);
        return fresh;
    }();
    return module;
}

// The scripted recogniser when the host's driver asks for it; Whisper when asked for and its
// model is there; PocketSphinx otherwise, which judges English only.
std::unique_ptr<SpeechRecognizer> MakeRecognizer(QWidget* form) {
    const char* choice = std::getenv("DRILLBOOK_RECOGNIZER");
    const std::string chosen = choice != nullptr ? choice : "";
    if (chosen == "scripted") return std::make_unique<platform::ScriptedRecognizer>(form);
    if (chosen == "whisper") {
        const std::string model = platform::WhisperModelFolder::ModelName("");
        if (platform::WhisperModelFolder::Find(model)) {
            return std::make_unique<platform::WhisperRecognizer>(form,
                                                                 platform::RecognizerOptions{});
        }
        static const bool said = [&model] {
            std::fprintf(stderr,
                         "drillbook recognizer: no Whisper model %s in %s; PocketSphinx judges "
                         "English instead\n",
                         model.c_str(), platform::WhisperModelFolder::HubCache().c_str());
            return true;
        }();
        static_cast<void>(said);
    }
    return std::make_unique<platform::PocketSphinxRecognizer>(form, platform::RecognizerOptions{});
}

std::unique_ptr<MMControl> MakeAudio() {
    return std::make_unique<TracedAudioControl>(std::make_unique<platform::LiveWindowAudioControl>(
        std::make_unique<platform::WaveAudioControl>()));
}

// The control factory lives as long as the tool object that creates its controls with it,
// so it comes first among the bases.
struct FactoryHolder {
    platform::QtControlFactory factory{MakeRecognizer, MakeAudio};
};

class ComponentTool : private FactoryHolder, public CDrillbook {
  public:
    ComponentTool() : CDrillbook(ProcessModule(), factory) {}
};

}  // namespace
}  // namespace drillbook::component

extern "C" {

const drillbook_version_info* drillbook_version() {
    static const drillbook_version_info info{DRILLBOOK_VERSION_MAJOR, DRILLBOOK_VERSION_MINOR,
                                             DRILLBOOK_VERSION_PATCH, DRILLBOOK_INTERFACE_VERSION,
                                             DRILLBOOK_VERSION_STRING};
    return &info;
}

drillbook::IToolTalk* drillbook_create_tool() {
    try {
        return new drillbook::component::ComponentTool();
    } catch (const std::exception&) {
        return nullptr;
    }
}

void drillbook_release_tool(drillbook::IToolTalk* tool) {
    delete tool;
    // The pictures' decodings ahead end with the tool that started them, while the host's
    // application still runs; the next tool starts a new pool.
    drillbook::platform::PictureFiles::StopDecoding();
}

void drillbook_set_event_sink(void (*sink)(const char* line, void* context), void* context) {
    if (sink == nullptr) {
        drillbook::platform::DriverTrace::SetSink(nullptr);
        return;
    }
    drillbook::platform::DriverTrace::SetSink(
        [sink, context](const std::string& line) { sink(line.c_str(), context); });
}
}
