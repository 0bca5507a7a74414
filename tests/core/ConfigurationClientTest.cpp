// The client block's media and prompt sections: captions loop, hot cursor, intro video, answer
// timer, photo and covers, prompt, question button and question number.
#include <gtest/gtest.h>

#include "ConfigurationFixture.h"
#include "config/ClientSettings.h"

namespace drillbook::testing {
namespace {

// Gives each run its own settings, so that an effect can be traced to the keys passed in that
// call. Sections without keys still run and log their defaults.
class ClientSettingsTest : public ConfigurationFixture {
  protected:
    // Runs the block on fresh settings holding only `keys`; the log then starts empty.
    bool Apply(const std::vector<std::pair<std::string, std::string>>& keys) {
        UseOnly(keys);
        return ApplyClientSettings(settings, Context());
    }
    bool Logged(const std::string& entry) const { return log.Contains(entry); }
    // For checks that a property was not assigned at all, whatever the value would have been.
    bool LoggedStartingWith(const std::string& prefix) const {
        return !log.StartingWith(prefix).empty();
    }
};

TEST_F(ClientSettingsTest, SimpleKeysReachTheirControlsInTheirUnits) {
    // Vertical twips per pixel differ from horizontal ones to catch a mixed-up axis.
    system.twipsPerPixelY = 12.0;
    // Movie, picture and label positions are turned from pixels into twips, 15 across and 12 down
    // here, while btnQues takes plain pixels. Numbers are rounded to whole ones first, halves
    // going to the even neighbour: 2.5 becomes 2 and then 30 twips, not 37.5, and 11.5 becomes
    // font size 12. &H10 is hexadecimal 16, which gives 240, and -1 counts as true.
    const struct {
        const char* key;
        const char* value;
        const char* entry;
    } rows[] = {
        {"movIntro.left", "10", "Orvmovie.Left=150"},
        {"movIntro.top", "10", "Orvmovie.Top=120"},
        {"movIntro.width", "320", "Orvmovie.Width=4800"},
        {"movIntro.height", "-2", "Orvmovie.Height=-24"},
        {"movIntro.showcontrolbar", "TRUE", "Orvmovie.ShowControlBar=true"},
        {"imgPhoto.left", "2.5", "imgPhoto.Left=30"},
        {"imgPhoto.top", "3", "imgPhoto.Top=36"},
        {"imgPhoto.width", "20", "imgPhoto.Width=300"},
        {"imgPhoto.height", "20", "imgPhoto.Height=240"},
        {"imgPhoto.visible", "0", "imgPhoto.Visible=false"},
        {"imgSet2cover.visible", "-1", "imgSet2Cover.Visible=true"},
        {"imgSet3cover.left", "&H10", "imgSet3Cover.Left=240"},
        {"lblprompt.left", "10", "lblPrompt.Left=150"},
        {"lblprompt.top", "10", "lblPrompt.Top=120"},
        {"lblprompt.width", "10", "lblPrompt.Width=150"},
        {"lblprompt.height", "10", "lblPrompt.Height=120"},
        {"lblprompt.fontname", "Times New Roman", "lblPrompt.FontName=Times New Roman"},
        {"lblprompt.fontsize", "11.5", "lblPrompt.FontSize=12"},
        {"lblprompt.fontbold", "false", "lblPrompt.FontBold=false"},
        {"lblprompt.forecolor", "rgb(0,0,255)", "lblPrompt.ForeColor=16711680"},
        {"lblprompt.visible", "true", "lblPrompt.Visible=true"},
        {"btnQues.left", "10", "btnQues.Left=10"},
        {"btnQues.top", "10", "btnQues.Top=10"},
        {"btnQues.width", "90", "btnQues.Width=90"},
        {"btnQues.height", "31", "btnQues.Height=31"},
        {"btnQues.fontname", "Courier", "btnQues.FontName=Courier"},
        {"btnQues.fontsize", "14", "btnQues.ButtonFontSize=14"},
        {"btnQues.startfontcolor", "rgb(1,0,0)", "btnQues.StartFontColor=1"},
        {"btnQues.hilitecolor", "rgb(0,1,0)", "btnQues.HiliteColor=256"},
        {"btnQues.visible", "0", "btnQues.Visible=false"},
        {"lblQuesnum.left", "1", "lblQuesNum.Left=15"},
        {"lblQuesnum.height", "1", "lblQuesNum.Height=12"},
        {"lblQuesnum.fontname", "Arial", "lblQuesNum.FontName=Arial"},
        {"lblQuesnum.fontsize", "9", "lblQuesNum.FontSize=9"},
        {"lblQuesnum.fontbold", "1", "lblQuesNum.FontBold=true"},
        {"lblQuesnum.fontitalic", "true", "lblQuesNum.FontItalic=true"},
        {"lblQuesnum.visible", "false", "lblQuesNum.Visible=false"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.key) + " = " + row.value);
        // One key per run, so an entry that belongs to another row's key cannot satisfy this one.
        EXPECT_TRUE(Apply({{row.key, row.value}}));
        EXPECT_TRUE(Logged(row.entry)) << log.Dump();
    }
    EXPECT_TRUE(manager.errors.empty());
}

// A value that fails to convert is not replaced by the default. The video's left edge, for
// instance, is set to 0 when its key is absent, but is not assigned at all when the key holds a
// word. The width 40000 is a number and still fails; it lies above 32767, the highest value the
// timer test below sees accepted.
TEST_F(ClientSettingsTest, ValuesThatDoNotConvertLeaveTheirPropertyAlone) {
    const struct {
        const char* key;
        const char* value;
        const char* untouched;
    } rows[] = {
        {"movIntro.left", "left", "Orvmovie.Left="},
        {"movIntro.width", "40000", "Orvmovie.Width="},
        {"movIntro.enabled", "maybe", "Orvmovie.Enabled=true"},
        {"imgPhoto.top", "1e9", "imgPhoto.Top="},
        {"lblprompt.fontsize", "big", "lblPrompt.FontSize="},
        {"lblprompt.fontbold", "yes", "lblPrompt.FontBold="},
        {"btnQues.width", "wide", "btnQues.Width="},
        {"btnQues.visible", "shown", "btnQues.Visible="},
        {"lblQuesnum.fontitalic", "italic", "lblQuesNum.FontItalic="},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.key) + " = " + row.value);
        EXPECT_TRUE(Apply({{row.key, row.value}}));
        // Most rows give only the start of an entry, to rule out any assignment. The enabled row
        // names the value true, because the video is switched off by default and that entry is in
        // the log anyway.
        EXPECT_FALSE(LoggedStartingWith(row.untouched)) << log.Dump();
    }
    // Bad values pass silently; an error notice appears in these tests only for files that are not
    // found.
    EXPECT_TRUE(manager.errors.empty());
}

// Index 2 is absent, so the loop stops there and label 3 is not drawn. Without label 0 nothing is
// drawn and no record is made.
TEST_F(ClientSettingsTest, CaptionsAreDrawnFromIndexZeroUpToTheFirstMissingOne) {
    EXPECT_TRUE(Apply(
        {{"label(0).caption", "'A'"}, {"label(1).caption", "'B'"}, {"label(3).caption", "'D'"}}));
    EXPECT_EQ(log.StartingWith("rosBackground.DrawText"),
              (std::vector<std::string>{"rosBackground.DrawText(0,0,A)",
                                        "rosBackground.DrawText(0,0,B)"}));
    EXPECT_EQ(module.gLabels.size(), 2u);

    // Drops the two records of the first run, so the last check sees only what the second one
    // adds.
    module.gLabels.clear();
    EXPECT_TRUE(Apply({{"label(1).caption", "'B'"}}));
    EXPECT_FALSE(LoggedStartingWith("rosBackground.DrawText"));
    EXPECT_TRUE(module.gLabels.empty());
}

TEST_F(ClientSettingsTest, TheHotCursorIconIsSharedWithTheButtonsAndTheSpeechPanel) {
    const PicturePtr hand = AddPicture("/lesson/pictures/hand.cur", 2, 2);
    // The answer button needs a key of its own here, or it would not be configured and would not
    // get the icon.
    EXPECT_TRUE(Apply({{"hotcursor", "hand.cur"}, {"btnAnswer(0).left", "5"}}));
    EXPECT_EQ(fakes.Form->mouseIcon, hand);
    EXPECT_EQ(fakes.btnQues->mouseIcon, hand);
    EXPECT_EQ(fakes.SpeechPanel->mouseIcon, hand);
    EXPECT_EQ(fakes.btnAnswer[0]->mouseIcon, hand);
    EXPECT_EQ(fakes.btnQues->mousePointer, 99);

    // A missing file: the window keeps the icon it had, and hands that one on.
    EXPECT_TRUE(Apply({{"hotcursor", "gone.cur"}}));
    EXPECT_EQ(manager.errors, (std::vector<fakes::FakeToolManager::Notice>{{5, "gone.cur"}}));
    EXPECT_EQ(fakes.Form->mouseIcon, hand);
    // The buttons take the icon from the window and not from the key, so the old one is handed on
    // again after the failed load.
    EXPECT_TRUE(Logged("btnQues.MouseIcon=/lesson/pictures/hand.cur"));
}

TEST_F(ClientSettingsTest, WithoutVideoKeysTheVideoCoversTheWindowAndIsOff) {
    EXPECT_TRUE(Apply({}));
    // The exact list also shows that no file is assigned. At 15 twips per pixel the size is 438 by
    // 269 pixels.
    EXPECT_EQ(log.StartingWith("Orvmovie."),
              (std::vector<std::string>{"Orvmovie.BringToFront", "Orvmovie.Left=0",
                                        "Orvmovie.Top=0", "Orvmovie.Width=6570",
                                        "Orvmovie.Height=4035", "Orvmovie.Enabled=false"}));
}

// The video is switched off first, switched on if its file is found, and then set by the enabled
// key if there is one. That key can therefore turn off a video that was found, or turn on one
// whose file was not.
TEST_F(ClientSettingsTest, TheVideoFileEnablesTheVideoAndTheEnabledKeyHasTheLastWord) {
    system.AddFile("/lesson/anim/intro.avi");
    EXPECT_TRUE(Apply({{"movIntro.file", "intro.avi"}}));
    EXPECT_EQ(fakes.Orvmovie->movieFile, "/lesson/anim/intro.avi");
    EXPECT_TRUE(fakes.Orvmovie->enabled);

    EXPECT_TRUE(Apply({{"movIntro.file", "intro.avi"}, {"movIntro.enabled", "false"}}));
    EXPECT_FALSE(fakes.Orvmovie->enabled);

    // A recognisable old path, to show that a file that is not found leaves the property as it
    // was.
    fakes.Orvmovie->movieFile = "/before.avi";
    EXPECT_TRUE(Apply({{"movIntro.file", "none.avi"}, {"movIntro.enabled", "true"}}));
    EXPECT_EQ(manager.errors, (std::vector<fakes::FakeToolManager::Notice>{{5, "none.avi"}}));
    EXPECT_EQ(fakes.Orvmovie->movieFile, "/before.avi");
    // The final state alone would not show that the video was switched off before the key turned
    // it on.
    EXPECT_TRUE(HasInOrder(log, {"Orvmovie.Enabled=false", "Orvmovie.Enabled=true"}));
    EXPECT_TRUE(fakes.Orvmovie->enabled);
}

TEST_F(ClientSettingsTest, TheAnswerTimerGetsAPositiveIntervalAlways) {
    const struct {
        const char* value;
        std::int32_t interval;
    } rows[] = {{"", 300},   {"250", 250}, {"0.6", 1},     {"32767", 32767}, {"0", 300},
                {"-5", 300}, {"abc", 300}, {"40000", 300}, {"0.4", 300}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.value);
        EXPECT_TRUE(Apply({{"tmranswer.interval", row.value}}));
        EXPECT_EQ(fakes.tmrAnswer->interval, row.interval);
    }
}

// A picture that is not found is reported by the name given in the key, without its folder, and
// the control stays without a picture.
TEST_F(ClientSettingsTest, PictureKeysLoadFromThePictureFolderAndReportMissingFiles) {
    const PicturePtr photo = AddPicture("/lesson/pictures/photo.bmp", 3, 3);
    EXPECT_TRUE(Apply({{"imgPhoto.picture", "photo.bmp"}, {"imgSet2cover.picture", "none.bmp"}}));
    EXPECT_EQ(fakes.imgPhoto->picture, photo);
    EXPECT_EQ(fakes.imgSet2Cover->picture, nullptr);
    EXPECT_EQ(manager.errors, (std::vector<fakes::FakeToolManager::Notice>{{5, "none.bmp"}}));

    // Keys of one cover only touch that cover.
    EXPECT_TRUE(Apply({{"imgSet3cover.visible", "true"}}));
    // One entry in the list means that the cover gets no defaults for its place or picture.
    EXPECT_EQ(log.StartingWith("imgSet3Cover."),
              (std::vector<std::string>{"imgSet3Cover.Visible=true"}));
    EXPECT_TRUE(log.StartingWith("imgSet2Cover.").empty());
    EXPECT_TRUE(log.StartingWith("imgPhoto.").empty());
}

TEST_F(ClientSettingsTest, ThePromptDefaultsToBlackAndKeepsItsTextsWithLineBreaks) {
    // Stands for text from an earlier run. Only textInit is given below, so this one must survive,
    // whereas the colour falls back to black when its key is absent.
    module.gPromptTextEnd = "earlier end";
    EXPECT_TRUE(Apply({{"lblprompt.textInit", "Choose+NL+a set"}}));
    EXPECT_TRUE(Logged("lblPrompt.ForeColor=0"));
    // The marker +NL+ in the setting turns into a carriage return and line feed.
    EXPECT_EQ(module.gPromptTextInit, "Choose\r\na set");
    EXPECT_EQ(module.gPromptTextEnd, "earlier end") << "a missing key keeps the earlier text";
}

// The button's place is in pixels, so it addresses the window picture directly. Piece pixel (0, 0)
// is column 10, row 20, and the last one, (29, 7), is column 39, row 27.
TEST_F(ClientSettingsTest, TheQuestionButtonTakesThePieceOfTheWindowPictureUnderIt) {
    fakes.Form->picture = AddPicture("/lesson/pictures/back.bmp", 200, 100);
    EXPECT_TRUE(Apply({{"btnQues.left", "10"},
                       {"btnQues.top", "20"},
                       {"btnQues.width", "30"},
                       {"btnQues.height", "8"}}));
    const PicturePtr piece = fakes.btnQues->buttonPicture;
    ASSERT_NE(piece, nullptr);
    EXPECT_EQ(piece->Width(), 30);
    EXPECT_EQ(piece->Height(), 8);
    EXPECT_EQ(piece->Pixel(0, 0), 0xFF000000u + 20 * 1000 + 10);
    EXPECT_EQ(piece->Pixel(29, 7), 0xFF000000u + 27 * 1000 + 39);
    // Colour defaults: black text, white highlight.
    EXPECT_EQ(fakes.btnQues->startFontColor, 0u);
    EXPECT_EQ(fakes.btnQues->hiliteColor, 0xFFFFFFu);
    // The piece can be cut only once the button's place and size are known, so the picture comes
    // after them. The window has no icon in this test, hence none.
    EXPECT_TRUE(HasInOrder(log, {"btnQues.Height=8", "btnQues.MouseIcon=none",
                                 "btnQues.MousePointer=99", "btnQues.ButtonPicture=#1"}))
        << log.Dump();
}

// Each statement is guarded on its own. Without the horizontal scale both left edges are skipped,
// but the top still becomes 10 * 15 = 150, and the font size needs no scale. MousePointer follows
// the failing MouseIcon, and ShowPage shows that the block runs on to its last section.
TEST_F(ClientSettingsTest, AFailingServiceOrControlSkipsOnlyItsOwnStatement) {
    system.FailOn("TwipsPerPixelX");
    fakes.Orvmovie->FailOn("BringToFront");
    fakes.tmrAnswer->FailOn("Interval");
    fakes.btnQues->FailOn("MouseIcon");
    EXPECT_TRUE(Apply({{"movIntro.left", "10"},
                       {"movIntro.top", "10"},
                       {"imgPhoto.left", "10"},
                       {"lblprompt.fontsize", "12"}}));
    EXPECT_FALSE(LoggedStartingWith("Orvmovie.Left="));
    EXPECT_TRUE(Logged("Orvmovie.Top=150"));
    EXPECT_FALSE(LoggedStartingWith("imgPhoto.Left="));
    EXPECT_TRUE(Logged("lblPrompt.FontSize=12"));
    EXPECT_TRUE(Logged("btnQues.MousePointer=99"));
    EXPECT_TRUE(Logged("rosBackground.ShowPage(Form1)"));
    // Failures of a service or a control are swallowed and leave no notice.
    EXPECT_TRUE(manager.errors.empty());
}

// Three keys are enough, one each for the captions, the answer buttons and the panel buttons; the
// entries in between come from sections that write defaults. Other calls may lie between the
// listed ones, so only the order of the sections is fixed here.
TEST_F(ClientSettingsTest, SectionsRunInTheirFixedOrder) {
    // The set button's picture has to exist for its AddButton entry to be expected.
    system.AddFile("/lesson/pictures/set1.bmp");
    EXPECT_TRUE(Apply({{"label(0).caption", "'A'"},
                       {"btnAnswer(0).left", "1"},
                       {"btnSet1.picture", "set1.bmp"}}));
    EXPECT_TRUE(HasInOrder(
        log,
        {"rosBackground.DrawText(0,0,A)", "Orvmovie.BringToFront", "tmrAnswer.Interval=300",
         "lblPrompt.ForeColor=0", "btnQues.MousePointer=99", "SpeechPanel.BringToFront",
         "SR.RejectionThreshold=2", "btnAnswer(0).BringToFront", "rosBackground.BeginPage(Form1)",
         "rosBackground.AddButton(btnSet1,109,set1.bmp,0,0)", "rosBackground.ShowPage(Form1)"}))
        << log.Dump();
}

}  // namespace
}  // namespace drillbook::testing
