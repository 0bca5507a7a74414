/*
 * Carries text settings over to the controls of the exercise window, one function per section,
 * called in order by ApplyClientSettings. A value is read by key, converted and set on its control
 * inside a guard, so a bad value costs that one property and the later keys still apply. An empty
 * key generally leaves the control as it was; colours, the video's geometry and the answer timer
 * take a default instead. Sections also depend on each other through the window: the hot cursor
 * step sets its mouse icon, which the question button later reads back.
 */
#include "config/ClientSettings.h"

#include <cstdint>
#include <string>

#include "config/AnswerButtonSettings.h"
#include "config/ButtonBackdrop.h"
#include "config/ConfigurationSteps.h"
#include "config/LabelSettings.h"
#include "config/PanelButtonSettings.h"
#include "config/SpeechSettings.h"
#include "config/VoiceComparisonSettings.h"

namespace drillbook {
namespace {

// The answer feedback stays on screen until the answer timer ticks: an interval that is not a
// whole number from 1 to 32767 would keep it there for ever, so such a value takes the default.
constexpr std::int16_t kDefaultAnswerInterval = 300;

// Fractions are rounded before the range check, halves to even: "2.5" is accepted as 2, while
// "0.5" becomes 0 and takes the default. "40000" does not fit 16 bits, so WholeNumber16 throws and
// the default applies as well.
std::int16_t AnswerInterval(const std::string& v) {
    try {
        const std::int16_t interval = WholeNumber16(v);
        if (interval >= 1) return interval;
    } catch (const ConversionError&) {
    }
    return kDefaultAnswerInterval;
}

// A picture file relative to the picture folder, given to `set` when it exists and reported
// when not.
template <typename Set>
void ApplyPictureFile(const ConfigurationContext& context, std::string& v, Set&& set) {
    // The two parts are joined as they are, so gPicturePath must already end in a separator.
    const std::string path = context.module.gPicturePath + v;
    // A missing file is reported, but a file that exists and fails to load is skipped silently by
    // the inner guard. In both cases `set` does not run and the target keeps its picture.
    UseFileOrReport(context, v, path,
                    [&] { Guarded(v, [&] { set(context.system.LoadPicture(path)); }); });
}

// With an empty key the window keeps the icon it has, and that is then the one the question button
// takes.
void ApplyHotCursor(const SettingsCollection& settings, const ConfigurationContext& context) {
    std::string v = GetSetting(settings, "hotcursor");
    FormWindow& form = *context.controls.Form;
    if (!v.empty()) {
        ApplyPictureFile(context, v, [&](const PicturePtr& icon) { form.SetMouseIcon(icon); });
    }
}

// One geometry key of the video: pixels become twips; an empty key takes `empty`.
template <typename PerPixel, typename Set, typename Empty>
void ApplyVideoPosition(const SettingsCollection& settings, const std::string& key,
                        PerPixel&& twipsPerPixel, Set&& set, Empty&& empty) {
    std::string v = GetSetting(settings, key);
    if (v.empty()) {
        // The value from `empty` is set without scaling: 0 for a position, the window's own
        // measure for a size.
        Guarded(v, [&] { set(empty()); });
    } else {
        // At 15 twips to a pixel, "100" becomes 1500. A value that does not convert leaves this
        // property as it was; it does not fall back to `empty`, which serves only an absent key.
        Guarded(v, [&] { set(PanelTwips(WholeNumber16(v), twipsPerPixel())); });
    }
}

// Without any geometry key the video covers the whole window from its top-left corner.
void ApplyVideo(const SettingsCollection& settings, const ConfigurationContext& context) {
    VideoPlayer& video = *context.controls.Orvmovie;
    const FormWindow& form = *context.controls.Form;
    const WindowSystem& system = context.system;
    auto across = [&] { return system.TwipsPerPixelX(); };
    auto down = [&] { return system.TwipsPerPixelY(); };
    std::string v;
    // `v` holds no setting yet; it is here because Guarded works on a string.
    Guarded(v, [&] { video.BringToFront(); });
    ApplyVideoPosition(
        settings, "movIntro.left", across, [&](std::int32_t value) { video.SetLeft(value); },
        [] { return 0; });
    ApplyVideoPosition(
        settings, "movIntro.top", down, [&](std::int32_t value) { video.SetTop(value); },
        [] { return 0; });
    ApplyVideoPosition(
        settings, "movIntro.width", across, [&](std::int32_t value) { video.SetWidth(value); },
        [&] { return RoundToInt32(form.Width()); });
    ApplyVideoPosition(
        settings, "movIntro.height", down, [&](std::int32_t value) { video.SetHeight(value); },
        [&] { return RoundToInt32(form.Height()); });

    // Enabled tells the screen's start-up whether there is an intro video to play.
    v = GetSetting(settings, "movIntro.file");
    // An absent file switches the video off explicitly, whatever state the control had before. A
    // named file that is missing does the same further down, after the report. If the existence
    // test itself fails, neither branch runs and the enabled state stays.
    if (v.empty()) {
        Guarded(v, [&] { video.SetEnabled(false); });
    } else {
        const std::string path = context.module.gAnimPath + v;
        UseFileOrReport(
            context, v, path,
            [&] {
                // Guarded apart from the next statement, so a failure here does not skip that one.
                Guarded(v, [&] { video.SetMovieFile(path); });
                Guarded(v, [&] { video.SetEnabled(true); });
            },
            [&] { Guarded(v, [&] { video.SetEnabled(false); }); });
    }
    WhenSet(settings, "movIntro.showcontrolbar",
            [&](const std::string& value) { video.SetShowControlBar(YesNo(value)); });
    // Last, so that it overrides what the file key chose.
    WhenSet(settings, "movIntro.enabled",
            [&](const std::string& value) { video.SetEnabled(YesNo(value)); });
}

void ApplyAnswerTimer(const SettingsCollection& settings, const ConfigurationContext& context) {
    std::string v = GetSetting(settings, "tmranswer.interval");
    if (v.empty()) v = "300";
    // A value that does not convert still sets the timer, because AnswerInterval catches the error
    // before the guard could skip the statement.
    Guarded(v, [&] { context.controls.tmrAnswer->SetInterval(AnswerInterval(v)); });
}

// The photo and the two covers that have keys.
void ApplyPicture(const SettingsCollection& settings, const ConfigurationContext& context,
                  const std::string& prefix, Image& image) {
    // `prefix` is the part of the key before the dot, so "imgPhoto" reads "imgPhoto.left",
    // "imgPhoto.picture" and so on. The pixels are scaled to twips.
    ApplyGeometry(settings, context, prefix, image, Placement::BackgroundPanel);
    std::string v = GetSetting(settings, prefix + ".picture");
    if (!v.empty()) {
        // A failure here does not stop the visible key below from being applied.
        ApplyPictureFile(context, v, [&](const PicturePtr& picture) { image.SetPicture(picture); });
    }
    WhenSet(settings, prefix + ".visible",
            [&](const std::string& value) { image.SetVisible(YesNo(value)); });
}

void ApplyPrompt(const SettingsCollection& settings, const ConfigurationContext& context) {
    Label& prompt = *context.controls.lblPrompt;
    modDrillbook& module = context.module;
    ApplyGeometry(settings, context, "lblprompt", prompt, Placement::BackgroundPanel);
    WhenSet(settings, "lblprompt.fontname", [&](const std::string& v) { prompt.SetFontName(v); });
    WhenSet(settings, "lblprompt.fontsize",
            [&](const std::string& v) { prompt.SetFontSize(WholeNumber16(v)); });
    WhenSet(settings, "lblprompt.fontbold",
            [&](const std::string& v) { prompt.SetFontBold(YesNo(v)); });
    // Unlike the other prompt keys, an empty colour is not skipped: the label is set to black,
    // replacing the colour it had.
    ColorOr(settings, "lblprompt.forecolor", "rgb(0,0,0)",
            [&](Color color) { prompt.SetForeColor(color); });
    // The initial and end texts go into the module state with their newlines expanded; the label's
    // own text is not touched here.
    WhenSet(settings, "lblprompt.textInit",
            [&](const std::string& v) { module.gPromptTextInit = ExpandNewlines(v); });
    WhenSet(settings, "lblprompt.textEnd",
            [&](const std::string& v) { module.gPromptTextEnd = ExpandNewlines(v); });
    WhenSet(settings, "lblprompt.visible",
            [&](const std::string& v) { prompt.SetVisible(YesNo(v)); });
}

void ApplyQuestionButton(const SettingsCollection& settings, const ConfigurationContext& context) {
    ChoiceButton& button = *context.controls.btnQues;
    const FormWindow& form = *context.controls.Form;
    // The question button stands in the window, not on the background panel, so its pixels are
    // passed on unscaled.
    ApplyGeometry(settings, context, "btnQues", button, Placement::Window);
    WhenSet(settings, "btnQues.fontname", [&](const std::string& v) { button.SetFontName(v); });
    WhenSet(settings, "btnQues.fontsize",
            [&](const std::string& v) { button.SetButtonFontSize(WholeNumber16(v)); });
    // Both colours are set even without a key: black for the start font, white for the highlight.
    ColorOr(settings, "btnQues.startfontcolor", "rgb(0,0,0)",
            [&](Color color) { button.SetStartFontColor(color); });
    ColorOr(settings, "btnQues.hilitecolor", "rgb(255,255,255)",
            [&](Color color) { button.SetHiliteColor(color); });
    WhenSet(settings, "btnQues.visible",
            [&](const std::string& v) { button.SetVisible(YesNo(v)); });

    // The hot cursor's icon object is shared, not copied.
    std::string v;
    // This needs ApplyHotCursor to have run; earlier, the button would take the icon the window
    // had before the settings. Each of the three statements has its own guard, so one failing does
    // not stop the others.
    Guarded(v, [&] { button.SetMouseIcon(form.MouseIcon()); });
    Guarded(v, [&] { button.SetMousePointer(MousePointer::Custom); });
    // The geometry is read back from the button, after the keys above.
    Guarded(v, [&] { ClipWindowPictureUnder(form, button); });
}

void ApplyQuestionNumber(const SettingsCollection& settings, const ConfigurationContext& context) {
    // Nothing in this section has a default: an absent key leaves that property of the label
    // unchanged.
    Label& number = *context.controls.lblQuesNum;
    ApplyGeometry(settings, context, "lblQuesnum", number, Placement::BackgroundPanel);
    WhenSet(settings, "lblQuesnum.fontname", [&](const std::string& v) { number.SetFontName(v); });
    WhenSet(settings, "lblQuesnum.fontsize",
            [&](const std::string& v) { number.SetFontSize(WholeNumber16(v)); });
    WhenSet(settings, "lblQuesnum.fontbold",
            [&](const std::string& v) { number.SetFontBold(YesNo(v)); });
    WhenSet(settings, "lblQuesnum.fontitalic",
            [&](const std::string& v) { number.SetFontItalic(YesNo(v)); });
    WhenSet(settings, "lblQuesnum.visible",
            [&](const std::string& v) { number.SetVisible(YesNo(v)); });
}

}  // namespace

bool ApplyClientSettings(const SettingsCollection& settings, const ConfigurationContext& context) {
    FormControls& controls = context.controls;

    // Numbering starts at 0 and must have no gaps: with captions for 0, 1 and 3, label 3 is never
    // reached.
    ForEachNumberedKey(settings, "label(", ").caption",
                       [&](std::int16_t i, const std::string& caption) {
                           ApplyLabelSettings(settings, context, i, caption);
                       });
    // Before the question button, the speech panel and the answer buttons, which take the
    // window's mouse icon.
    ApplyHotCursor(settings, context);
    ApplyVideo(settings, context);
    ApplyAnswerTimer(settings, context);
    ApplyPicture(settings, context, "imgPhoto", *controls.imgPhoto);
    ApplyPicture(settings, context, "imgSet2cover", *controls.imgSet2Cover);
    ApplyPicture(settings, context, "imgSet3cover", *controls.imgSet3Cover);
    ApplyPrompt(settings, context);
    ApplyQuestionButton(settings, context);
    ApplyQuestionNumber(settings, context);
    ApplySpeechSettings(settings, context);
    ApplyVoiceComparisonSettings(settings, context);
    // The left key decides whether a button counts, so a button without one ends the loop even if
    // its other keys are set. A failure inside ApplyAnswerButtonSettings ends it too: if button 2
    // fails, button 3 is not configured.
    ForEachNumberedKey(settings, "btnAnswer(", ").left",
                       [&](std::int16_t i, const std::string& left) {
                           ApplyAnswerButtonSettings(settings, context, i, left);
                       });
    // The panel buttons come last and give the only result passed on; failures in the sections
    // above do not change it.
    return ApplyPanelButtonSettings(settings, context);
}

}  // namespace drillbook
