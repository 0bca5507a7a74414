// The speech stretch of the client block: the speech panel's keys, the recogniser's keys with
// their defaults, and the speech and feedback sound choices of the module.
#include <gtest/gtest.h>

#include "ConfigurationFixture.h"
#include "config/SpeechSettings.h"

namespace drillbook::testing {
namespace {

// Applies the speech keys and leaves the log holding only what that call wrote. UseOnly() removes
// the keys of an earlier Apply(), but the module and the fake controls keep their values, which is
// what the test on missing keys depends on.
class SpeechSettingsTest : public ConfigurationFixture {
  protected:
    void Apply(const std::vector<std::pair<std::string, std::string>>& keys) {
        UseOnly(keys);
        ApplySpeechSettings(settings, Context());
    }
};

// The whole log is compared, so it also shows what is not written. The recogniser's six numeric
// properties receive defaults, while FireRecogUpdate and the panel's own keys have none and leave
// no entry. The panel takes over the window's mouse icon, which therefore has to be set first.
TEST_F(SpeechSettingsTest, WithoutKeysThePanelGetsTheHotCursorAndTheRecogniserItsDefaults) {
    const PicturePtr hand = AddPicture("/lesson/pictures/hand.cur", 1, 1);
    fakes.Form->mouseIcon = hand;
    Apply({});
    EXPECT_EQ(log.Entries(),
              (std::vector<std::string>{
                  "SpeechPanel.BringToFront", "SpeechPanel.MouseIcon=/lesson/pictures/hand.cur",
                  "SpeechPanel.MousePointer=99", "SR.RejectionThreshold=2", "SR.AbsoluteTimeout=30",
                  "SR.RelativeTimeout=20", "SR.UtteranceTimeout=2", "SR.PartialPhraseTimeout=0.5",
                  "SR.OutputFileLevel=-15"}));
    EXPECT_EQ(module.gSrLang, "");
    EXPECT_FALSE(module.gSrMode);
    EXPECT_EQ(module.gMaxAudFeedback, 0);
    EXPECT_EQ(module.gRightWav, "");
}

// Whole-number properties round a half to the even neighbour, so 2.5 becomes 2 and 10.5 becomes
// 10, while timeouts keep their fraction. Colours are packed with red lowest: rgb(0,1,0) is 256,
// rgb(0,0,1) is 65536 and rgb(1,1,1) is their sum plus 1, 65793. Both "1" and "TRUE" count as
// true. The threshold takes 70000, which would not fit in 16 bits.
TEST_F(SpeechSettingsTest, EveryKeyReachesItsPropertyConverted) {
    const struct {
        const char* key;
        const char* value;
        const char* entry;
    } rows[] = {
        {"srinterface.left", "300", "SpeechPanel.Left=300"},
        {"srinterface.top", "2.5", "SpeechPanel.Top=2"},
        {"srinterface.width", "75", "SpeechPanel.Width=75"},
        {"srinterface.height", "24", "SpeechPanel.Height=24"},
        {"srinterface.visible", "false", "SpeechPanel.Visible=false"},
        {"srinterface.recmodebutenabled", "1", "SpeechPanel.RecModeButEnabled=true"},
        {"srinterface.micswitchTT", "Mic: on/off!", "SpeechPanel.MicSwitchTT=Mic: on/off!"},
        {"srinterface.playbackTT", "Play it", "SpeechPanel.PlaybackTT=Play it"},
        {"srinterface.srswitchbutTT", "Speak", "SpeechPanel.SrSwitchButTT=Speak"},
        {"srinterface.showtooltip", "TRUE", "SpeechPanel.ShowToolTip=true"},
        {"srinterface.tooltiptime", "1500", "SpeechPanel.ToolTipTime=1500"},
        {"srinterface.tooltipfontsize", "9", "SpeechPanel.ToolTipFontSize=9"},
        {"srinterface.tooltipfontbold", "0", "SpeechPanel.ToolTipFontBold=false"},
        {"srinterface.tooltipforecolor", "rgb(255,0,0)", "SpeechPanel.ToolTipForeColor=255"},
        {"srinterface.tooltipshadowcolor", "rgb(0,1,0)", "SpeechPanel.ToolTipShadowColor=256"},
        {"srinterface.tooltipbackcolor", "rgb(0,0,1)", "SpeechPanel.ToolTipBackColor=65536"},
        {"srinterface.srfeedbackfontname", "Arial", "SpeechPanel.SrFeedbackFontName=Arial"},
        {"srinterface.srfeedbackfontsize", "10.5", "SpeechPanel.SrFeedbackFontSize=10"},
        {"srinterface.srfeedbackfontbold", "true", "SpeechPanel.SrFeedbackFontBold=true"},
        {"srinterface.srfeedbackforecolor", "rgb(1,1,1)", "SpeechPanel.SrFeedbackForeColor=65793"},
        {"sr.rejectionthreshold", "70000", "SR.RejectionThreshold=70000"},
        {"sr.absolutetimeout", "12.5", "SR.AbsoluteTimeout=12.5"},
        {"sr.relativetimeout", "1", "SR.RelativeTimeout=1"},
        {"sr.utterancetimeout", "3", "SR.UtteranceTimeout=3"},
        {"sr.partialphrasetimeout", "0.25", "SR.PartialPhraseTimeout=0.25"},
        {"sr.outputfilelevel", "-20", "SR.OutputFileLevel=-20"},
        {"sr.firerecogupdate", "true", "SR.FireRecogUpdate=true"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.key) + " = " + row.value);
        // Applied alone, so an entry cannot come from another row's key. The defaults are logged
        // on every pass too, so the check looks for one entry instead of comparing the whole log.
        Apply({{row.key, row.value}});
        EXPECT_TRUE(log.Contains(row.entry)) << log.Dump();
    }
    EXPECT_TRUE(manager.errors.empty());
}

// A default stands in for a missing key only. With no key the threshold is set to 2, but with "a
// word" the conversion fails and the assignment is skipped, so the property has no entry at all.
TEST_F(SpeechSettingsTest, ABadRecogniserValueLeavesThePropertyInsteadOfTakingTheDefault) {
    const struct {
        const char* key;
        const char* property;
    } rows[] = {{"sr.rejectionthreshold", "SR.RejectionThreshold="},
                {"sr.absolutetimeout", "SR.AbsoluteTimeout="},
                {"sr.outputfilelevel", "SR.OutputFileLevel="},
                {"sr.firerecogupdate", "SR.FireRecogUpdate="},
                {"srinterface.tooltiptime", "SpeechPanel.ToolTipTime="},
                {"srinterface.visible", "SpeechPanel.Visible="}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.key);
        Apply({{row.key, "a word"}});
        EXPECT_TRUE(log.StartingWith(row.property).empty()) << log.Dump();
    }
}

// The two colours without a key are never assigned, which the empty optionals show; a default of
// black would have left them holding 0. The one that is given, rgb(0,0,255), has blue in the
// highest of the three bytes.
TEST_F(SpeechSettingsTest, AnEmptyColourKeyHasNoDefault) {
    Apply({{"srinterface.tooltipforecolor", "rgb(0,0,255)"}});
    EXPECT_EQ(fakes.SpeechPanel->toolTipForeColor, 0xFF0000u);
    EXPECT_FALSE(fakes.SpeechPanel->toolTipBackColor.has_value());
    EXPECT_FALSE(fakes.SpeechPanel->toolTipShadowColor.has_value());
}

// Unlike the recogniser's properties, these module fields have no defaults, so a missing key
// leaves whatever an earlier run stored.
TEST_F(SpeechSettingsTest, TheModuleTakesTheSpeechChoicesAndKeepsThemWhenAKeyIsMissing) {
    Apply({{"srlang", "en-us"},
           {"srmode", "true"},
           {"srvocabfile", "drill.voc"},
           {"maxaudfeedback", "3"},
           {"rightwav", "right"},
           {"wrongwav", "wrong"},
           {"notunderstoodwav", "huh.wav"}});
    EXPECT_EQ(module.gSrLang, "en-us");
    EXPECT_TRUE(module.gSrMode);
    EXPECT_EQ(module.gSrVocabFile, "drill.voc");
    EXPECT_EQ(module.gMaxAudFeedback, 3);
    EXPECT_EQ(module.gRightWav, "right");
    EXPECT_EQ(module.gWrongWav, "wrong");
    EXPECT_EQ(module.gNotUnderstoodWav, "huh.wav");

    // The second run gives only two keys. "0" is a valid false and overwrites the mode, while
    // "many" is no number, so the count stays at 3, and the fields whose keys are gone keep their
    // first values.
    Apply({{"srmode", "0"}, {"maxaudfeedback", "many"}});
    EXPECT_FALSE(module.gSrMode);
    EXPECT_EQ(module.gMaxAudFeedback, 3);
    EXPECT_EQ(module.gSrLang, "en-us");
    EXPECT_EQ(module.gNotUnderstoodWav, "huh.wav");
}

// One failure is placed on the panel's first call, one on a position and one on a recogniser
// default. In each case the next statement still takes effect: top becomes 2, the relative timeout
// gets its default of 20, and the module's choices at the end are still read.
TEST_F(SpeechSettingsTest, AFailingPanelOperationSkipsOnlyItsOwnStatement) {
    fakes.SpeechPanel->FailOn("BringToFront");
    fakes.SpeechPanel->FailOn("Left");
    fakes.SR->FailOn("AbsoluteTimeout");
    Apply({{"srinterface.left", "1"}, {"srinterface.top", "2"}, {"srlang", "fr"}});
    EXPECT_EQ(fakes.SpeechPanel->top, 2);
    EXPECT_EQ(fakes.SpeechPanel->mousePointer, 99);
    EXPECT_EQ(fakes.SR->relativeTimeout, 20.0);
    EXPECT_EQ(module.gSrLang, "fr");
}

}  // namespace
}  // namespace drillbook::testing
