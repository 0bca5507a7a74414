/*
 * Carries the voice comparison settings into the shared module state key by key, each field
 * converted and stored independently.
 */
#include "config/VoiceComparisonSettings.h"

#include <string>

#include "config/ConfigurationSteps.h"

namespace drillbook {

void ApplyVoiceComparisonSettings(const SettingsCollection& settings,
                                  const ConfigurationContext& context) {
    VoiceComparisonSetup& setup = context.module.gVoiceComparison;
    WhenSet(settings, "srcompare", [&](const std::string& v) { setup.enabled = YesNo(v); });
    // Conversion precedes assignment, so "40000", beyond 16 bits, throws with the field untouched;
    // "12.5" is stored as 12.
    auto whole = [&](const char* key, std::int16_t& field) {
        WhenSet(settings, key, [&](const std::string& v) { field = WholeNumber16(v); });
    };
    whole("srcompare.left", setup.left);
    whole("srcompare.top", setup.top);
    whole("srcompare.width", setup.width);
    whole("srcompare.height", setup.height);
    // Red takes the low byte: "rgb(208,112,16)" becomes 208 + 256 * 112 + 65536 * 16, which is
    // 0x1070D0.
    auto color = [&](const char* key, Color& field) {
        WhenSet(settings, key, [&](const std::string& v) { field = ParseRgb(v); });
    };
    color("srcompare.modelcolor", setup.modelColor);
    color("srcompare.answercolor", setup.answerColor);
    color("srcompare.backcolor", setup.backColor);
}

}  // namespace drillbook
