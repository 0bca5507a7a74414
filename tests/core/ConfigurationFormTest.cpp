// The window block: window size in twips from pixels, the background panel's extent, the window
// and panel pictures, the initial picture and the background colour.
#include <gtest/gtest.h>

#include "ConfigurationFixture.h"
#include "config/FormSettings.h"

namespace drillbook::testing {
namespace {

using FormSettingsTest = ConfigurationFixture;

// The empty log is the stronger check: a missing key must cause no write at all, not even one that
// stores the designed value again.
TEST_F(FormSettingsTest, WithoutKeysEverythingKeepsItsDesignAndTheBlockSucceeds) {
    EXPECT_TRUE(ApplyFormSettings(settings, Context()));
    EXPECT_TRUE(log.Entries().empty()) << log.Dump();
    EXPECT_EQ(fakes.Form->width, 6570.0f);
    EXPECT_EQ(fakes.rosBackground->left, 56);
}

// The window is sized in twips and the panel in whole pixels, both from the same key. With 15
// twips across and 12 down, 640.5 gives 640.5 * 15 = 9607.5 twips but a panel width of 640, and
// 481.5 gives 5778 twips but a panel height of 482. In each row the panel's left and top go to 0.
TEST_F(FormSettingsTest, SizesTurnPixelsIntoWindowTwipsAndPanelPixels) {
    struct Row {
        const char* name;
        const char* width;
        const char* height;
        float windowWidth, windowHeight;
        std::int32_t panelLeft, panelWidth, panelTop, panelHeight;
    };
    // Vertical twips per pixel differ from horizontal ones to catch a mixed-up axis.
    const Row rows[] = {
        {"whole numbers", "640", "480", 9600.0f, 5760.0f, 0, 640, 0, 480},
        {"a half goes to the even neighbour in the panel", "640.5", "481.5", 9607.5f, 5778.0f, 0,
         640, 0, 482},
        {"a word leaves the sizes but still moves the panel", "wide", "high", 6570.0f, 4035.0f, 0,
         272, 0, 190},
    };
    // At the default of 15 for both axes, a height computed with the horizontal factor would pass
    // unnoticed; here 480 must give 5760, not 7200.
    system.twipsPerPixelY = 12.0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Every row starts from the designed layout. The last row expects 6570 x 4035 and 272 x
        // 190 to survive, which would otherwise be the sizes left by the row before it.
        fakes.Form->width = 6570.0f;
        fakes.Form->height = 4035.0f;
        fakes.rosBackground->left = 56;
        fakes.rosBackground->top = 7;
        fakes.rosBackground->width = 272;
        fakes.rosBackground->height = 190;
        Set("WIDTH", row.width);
        Set("HEIGHT", row.height);
        EXPECT_TRUE(ApplyFormSettings(settings, Context()));
        EXPECT_EQ(fakes.Form->width, row.windowWidth);
        EXPECT_EQ(fakes.Form->height, row.windowHeight);
        EXPECT_EQ(fakes.rosBackground->left, row.panelLeft);
        EXPECT_EQ(fakes.rosBackground->width, row.panelWidth);
        EXPECT_EQ(fakes.rosBackground->top, row.panelTop);
        EXPECT_EQ(fakes.rosBackground->height, row.panelHeight);
    }
    EXPECT_TRUE(manager.errors.empty());
}

// The window holds the loaded picture object itself, hence the pointer comparison, while the panel
// is given file paths. That is why back.bmp needs pixels and init.bmp only has to exist.
TEST_F(FormSettingsTest, APictureAndAnInitialPictureThatExistGoToWindowAndPanel) {
    const PicturePtr back = AddPicture("/lesson/pictures/back.bmp", 4, 4);
    system.AddFile("/lesson/pictures/init.bmp");
    Set("PICTURE", "back.bmp");
    Set("InitPic", "init.bmp");

    EXPECT_TRUE(ApplyFormSettings(settings, Context()));
    EXPECT_EQ(fakes.Form->picture, back);
    // The panel shows the initial picture in front of the window's.
    EXPECT_TRUE(HasInOrder(log, {"rosBackground.PictureFile=/lesson/pictures/back.bmp",
                                 "rosBackground.PictureFile=/lesson/pictures/init.bmp"}));
    EXPECT_EQ(module.gInitPic, "/lesson/pictures/init.bmp");
    EXPECT_TRUE(manager.errors.empty());
}

// The notices carry the setting's text as written, such as "sub/none.bmp", and not the full path
// that was looked up. A missing file is no failure of the block: it returns true and still applies
// the colour.
TEST_F(FormSettingsTest, MissingPicturesAreReportedByTheirSettingAndTheRestIsApplied) {
    Set("PICTURE", "gone.bmp");
    Set("InitPic", "sub/none.bmp");
    Set("BACKCOLOR", "255");
    // A recognisable starting value, so that an untouched panel can be told from one whose picture
    // was cleared.
    fakes.rosBackground->pictureFile = "/designed.bmp";

    EXPECT_TRUE(ApplyFormSettings(settings, Context()));
    EXPECT_EQ(manager.errors,
              (std::vector<fakes::FakeToolManager::Notice>{{5, "gone.bmp"}, {5, "sub/none.bmp"}}));
    EXPECT_EQ(fakes.Form->picture, nullptr);
    EXPECT_EQ(fakes.rosBackground->pictureFile, "/designed.bmp");
    // Remembered even though the file is not there.
    EXPECT_EQ(module.gInitPic, "/lesson/pictures/sub/none.bmp");
    EXPECT_EQ(fakes.Form->backColor, 255u);
}

// Existence and loading are separate conditions. The file is registered without a picture, so the
// existence check passes and no notice is given; the window ends up without a picture while the
// panel still receives the path.
TEST_F(FormSettingsTest, APictureThatDoesNotLoadStillBecomesThePanelsPicture) {
    system.AddFile("/lesson/pictures/text.bmp");
    Set("PICTURE", "text.bmp");

    EXPECT_TRUE(ApplyFormSettings(settings, Context()));
    EXPECT_EQ(fakes.Form->picture, nullptr);
    EXPECT_EQ(fakes.rosBackground->pictureFile, "/lesson/pictures/text.bmp");
    EXPECT_TRUE(manager.errors.empty());
    EXPECT_EQ(module.gInitPic, "") << "no InitPic: nothing remembered";
}

// The hexadecimal form with the &H prefix converts as well, so "&HFF" gives 255. Text that is no
// number leaves the colour alone.
TEST_F(FormSettingsTest, BackColorIsADecimalNumberNotAnRgbText) {
    const struct {
        const char* value;
        Color expected;
    } rows[] = {{"16744448", 16744448u}, {"&HFF", 255u}, {"rgb(0,0,255)", 0xF0F0F0u}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.value);
        // Reset on each pass; otherwise the rgb row would find the 255 of the row before it and
        // could not show that nothing was written.
        fakes.Form->backColor = 0xF0F0F0u;
        Set("BACKCOLOR", row.value);
        EXPECT_TRUE(ApplyFormSettings(settings, Context()));
        EXPECT_EQ(fakes.Form->backColor, row.expected);
    }
    EXPECT_TRUE(manager.errors.empty());
}

}  // namespace
}  // namespace drillbook::testing
