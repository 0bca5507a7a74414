/*
 * Carries the speech settings to the speech panel, the recogniser and the module's globals. Keys
 * read through WhenSet leave their target alone when empty. The recogniser's numbers go through
 * ApplyRecognizerValue instead, which writes a default for an empty key. The three targets are
 * handled in one pass, with the recogniser set between two groups of globals.
 */
#include "config/SpeechSettings.h"

#include <string>
#include <string_view>

#include "config/ConfigurationSteps.h"

namespace drillbook {
namespace {

void ApplySpeechPanel(const SettingsCollection& settings, const ConfigurationContext& context) {
    SpeechPanel& panel = *context.controls.SpeechPanel;
    // A scratch text for the guarded calls that have no setting of their own; its content is not
    // read.
    std::string v;
    Guarded(v, [&] { panel.BringToFront(); });
    ApplyGeometry(settings, context, "srinterface", panel, Placement::Window);
    // This helper and the next three pair a key with a setter passed as a member pointer and
    // differ in the conversion. The conversion runs before the call, so a text that YesNo or
    // WholeNumber16 rejects does not reach the setter.
    auto yesNo = [&](std::string_view key, void (SpeechPanel::*set)(bool)) {
        WhenSet(settings, key, [&](const std::string& value) { (panel.*set)(YesNo(value)); });
    };
    auto text = [&](std::string_view key, void (SpeechPanel::*set)(const std::string&)) {
        WhenSet(settings, key, [&](const std::string& value) { (panel.*set)(value); });
    };
    auto whole = [&](std::string_view key, void (SpeechPanel::*set)(std::int16_t)) {
        WhenSet(settings, key,
                [&](const std::string& value) { (panel.*set)(WholeNumber16(value)); });
    };
    // No default colour: an empty key leaves the panel's colour alone.
    auto color = [&](std::string_view key, void (SpeechPanel::*set)(Color)) {
        WhenSet(settings, key, [&](const std::string& value) { (panel.*set)(ParseRgb(value)); });
    };
    yesNo("srinterface.visible", &SpeechPanel::SetVisible);
    yesNo("srinterface.recmodebutenabled", &SpeechPanel::SetRecModeButEnabled);
    text("srinterface.micswitchTT", &SpeechPanel::SetMicSwitchTT);
    text("srinterface.playbackTT", &SpeechPanel::SetPlaybackTT);
    text("srinterface.srswitchbutTT", &SpeechPanel::SetSrSwitchButTT);
    yesNo("srinterface.showtooltip", &SpeechPanel::SetShowToolTip);
    whole("srinterface.tooltiptime", &SpeechPanel::SetToolTipTime);
    whole("srinterface.tooltipfontsize", &SpeechPanel::SetToolTipFontSize);
    yesNo("srinterface.tooltipfontbold", &SpeechPanel::SetToolTipFontBold);
    // ParseRgb returns 0 for malformed text instead of throwing, so a bad colour here sets black,
    // while a bad number above changes nothing.
    color("srinterface.tooltipforecolor", &SpeechPanel::SetToolTipForeColor);
    color("srinterface.tooltipshadowcolor", &SpeechPanel::SetToolTipShadowColor);
    color("srinterface.tooltipbackcolor", &SpeechPanel::SetToolTipBackColor);
    text("srinterface.srfeedbackfontname", &SpeechPanel::SetSrFeedbackFontName);
    WhenSet(settings, "srinterface.srfeedbackfontsize",
            [&](const std::string& value) { panel.SetSrFeedbackFontSize(WholeNumber16(value)); });
    yesNo("srinterface.srfeedbackfontbold", &SpeechPanel::SetSrFeedbackFontBold);
    color("srinterface.srfeedbackforecolor", &SpeechPanel::SetSrFeedbackForeColor);

    // The hot cursor's icon object is shared, not copied.
    Guarded(v, [&] { panel.SetMouseIcon(context.controls.Form->MouseIcon()); });
    Guarded(v, [&] { panel.SetMousePointer(MousePointer::Custom); });
}

// A recogniser key: its value converted, or `fallback` when it is empty. A value that does not
// convert leaves the recogniser alone.
template <typename Value, typename Convert, typename Set>
void ApplyRecognizerValue(const SettingsCollection& settings, std::string_view key, Value fallback,
                          Convert&& convert, Set&& set) {
    // An empty key is not skipped: the fallback is written, replacing whatever the recogniser held
    // before. The conversion runs ahead of the setter, so a throw leaves the recogniser untouched;
    // the clearing of v comes too late to select the fallback.
    std::string v = GetSetting(settings, key);
    Guarded(v, [&] {
        if (v.empty()) {
            set(fallback);
        } else {
            set(static_cast<Value>(convert(v)));
        }
    });
}

void ApplyRecognizer(const SettingsCollection& settings, const ConfigurationContext& context) {
    SpeechRecognizer& sr = *context.controls.SR;
    // RealNumber has single precision and the result is widened to double afterwards, so "0.1"
    // arrives as about 0.1000000015. The defaults below are doubles from the start.
    auto real = [](const std::string& v) { return RealNumber(v); };
    // The value type is deduced from the fallback, so the explicit std::int32_t keeps this setting
    // a 32-bit whole number; the fallbacks written with a decimal point make the others double.
    ApplyRecognizerValue(
        settings, "sr.rejectionthreshold", std::int32_t{2},
        [](const std::string& v) { return WholeNumber32(v); },
        [&](std::int32_t value) { sr.SetRejectionThreshold(value); });
    ApplyRecognizerValue(settings, "sr.absolutetimeout", 30.0, real,
                         [&](double value) { sr.SetAbsoluteTimeout(value); });
    ApplyRecognizerValue(settings, "sr.relativetimeout", 20.0, real,
                         [&](double value) { sr.SetRelativeTimeout(value); });
    ApplyRecognizerValue(settings, "sr.utterancetimeout", 2.0, real,
                         [&](double value) { sr.SetUtteranceTimeout(value); });
    // An empty key sets 0.5, "1" sets 1.0, and "abc" sets nothing.
    ApplyRecognizerValue(settings, "sr.partialphrasetimeout", 0.5, real,
                         [&](double value) { sr.SetPartialPhraseTimeout(value); });
    ApplyRecognizerValue(settings, "sr.outputfilelevel", -15.0, real,
                         [&](double value) { sr.SetOutputFileLevel(value); });
    // This switch has no default, unlike the numbers above: an empty key leaves it as it is.
    WhenSet(settings, "sr.firerecogupdate",
            [&](const std::string& v) { sr.SetFireRecogUpdate(YesNo(v)); });
}

}  // namespace

void ApplySpeechSettings(const SettingsCollection& settings, const ConfigurationContext& context) {
    modDrillbook& module = context.module;
    ApplySpeechPanel(settings, context);

    // Each global keeps its earlier value when its key is empty.
    WhenSet(settings, "srlang", [&](const std::string& v) { module.gSrLang = v; });
    // Both words and numbers work: "True" and "-1" give true, "0" gives false. Other text throws
    // before the assignment, so the global keeps its value.
    WhenSet(settings, "srmode", [&](const std::string& v) { module.gSrMode = YesNo(v); });
    WhenSet(settings, "srvocabfile", [&](const std::string& v) { module.gSrVocabFile = v; });
    ApplyRecognizer(settings, context);
    // Halves round to the even neighbour, so "2.5" stores 2 and "3.5" stores 4; "40000" is out of
    // the 16-bit range and stores nothing.
    WhenSet(settings, "maxaudfeedback",
            [&](const std::string& v) { module.gMaxAudFeedback = WholeNumber16(v); });
    // The sound names are stored as written: gAudioPath is not put in front and the files are not
    // looked for here.
    WhenSet(settings, "rightwav", [&](const std::string& v) { module.gRightWav = v; });
    WhenSet(settings, "wrongwav", [&](const std::string& v) { module.gWrongWav = v; });
    WhenSet(settings, "notunderstoodwav",
            [&](const std::string& v) { module.gNotUnderstoodWav = v; });
}

}  // namespace drillbook
