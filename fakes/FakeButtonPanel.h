/*
 * Stands in for a button panel in tests: nothing is drawn, and each setter leaves a log entry and
 * a public field to check. Simple properties are written through Store, which logs, then throws if
 * a failure is injected, and only then assigns. Pages are built by BeginPage, AddButton and
 * EndPage, with openPage carrying the page name between them. Button states live in their own map,
 * from which both state queries answer.
 */
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "fakes/FakeControl.h"
#include "screen/controls/ButtonPanel.h"
#include "screen/controls/ControlLayout.h"

namespace drillbook::fakes {

// A button panel that records its calls and keeps what it was given. Buttons that were
// never set have state 0; a button is enabled when its state is 0.
class FakeButtonPanel : public FakeControl<ButtonPanel> {
  public:
    // The arguments of the latest SetBackdrop call; the shared picture pointer is kept too, so a
    // test can compare it by identity.
    struct Backdrop {
        PicturePtr picture;
        std::int16_t width, height, left, top, mode;
    };
    // What the page-building calls said about one button. Its up or down state is not here but in
    // states.
    struct Button {
        std::string page;
        std::string definition;
        std::string toolTip;
        std::string label;
    };
    // One DrawText call together with the text settings in force at that moment.
    struct DrawnText {
        std::int32_t left, top;
        std::string text;
        std::int16_t font, size;
        bool bold, italic;
        Color color;
    };
    // One SetLabelColor call, in the order of its arguments.
    struct LabelColor {
        std::int16_t red, green, blue, index;
    };

    // `pixelLayout`: the designed geometry already in pixels.
    using FakeControl::FakeControl;

    // Raise the panel's events as the learner would.
    void Press(const std::string& button, const std::string& index = "");
    // Focus and Blur only raise their events; the panel does not remember which button has the
    // focus.
    void Focus(const std::string& button, const std::string& index = "");
    void Blur(const std::string& button, const std::string& index = "");

    void SetBaseFolder(const std::string& folder) override {
        Store("BaseFolder", baseFolder, folder);
    }
    // A read leaves no log entry, yet FailOn("BaseFolder") makes it throw just as it does the
    // write.
    std::string BaseFolder() const override { return Read("BaseFolder", baseFolder); }
    void SetPictureFile(const std::string& path) override {
        Store("PictureFile", pictureFile, path);
    }
    std::string PictureFile() const override { return Read("PictureFile", pictureFile); }
    // Has no getter in this class, so a test looks at the field itself to see what was set.
    void SetShowToolTips(bool show) override { Store("ShowToolTips", showToolTips, show); }
    void SetToolTipFontSize(const std::string& size) override {
        Store("ToolTipFontSize", toolTipFontSize, size);
    }
    void SetToolTipForeColor(Color color) override {
        Store("ToolTipForeColor", toolTipForeColor, color);
    }
    void SetToolTipShadowColor(Color color) override {
        Store("ToolTipShadowColor", toolTipShadowColor, color);
    }
    void SetToolTipBackColor(Color color) override {
        Store("ToolTipBackColor", toolTipBackColor, color);
    }
    void SetToolTipTime(std::int16_t time) override { Store("ToolTipTime", toolTipTime, time); }
    // This setter and the three after it, with SetForeColor, affect later DrawText records only.
    void SetTextFont(std::int16_t fontNumber) override { Store("TextFont", textFont, fontNumber); }
    void SetTextFontSize(std::int16_t size) override { Store("TextFontSize", textFontSize, size); }
    void SetTextFontBold(bool bold) override { Store("TextFontBold", textFontBold, bold); }
    void SetTextFontItalic(bool italic) override {
        Store("TextFontItalic", textFontItalic, italic);
    }
    void SetForeColor(Color color) override { Store("ForeColor", foreColor, color); }
    void SetLabelAlignHorz(const std::string& align) override {
        Store("LabelAlignHorz", labelAlignHorz, align);
    }
    void SetLabelAlignVert(const std::string& align) override {
        Store("LabelAlignVert", labelAlignVert, align);
    }
    void SetLabelFontName(const std::string& name) override {
        Store("LabelFontName", labelFontName, name);
    }
    void SetLabelFontSize(std::int16_t size) override {
        Store("LabelFontSize", labelFontSize, size);
    }
    void SetLabelFontBold(bool bold) override { Store("LabelFontBold", labelFontBold, bold); }
    // Keeps the path without opening the file, so a script adds no pages or buttons here.
    void LoadScript(const std::string& path) override;
    void SetBackdrop(const PicturePtr& picture, std::int16_t backdropWidth,
                     std::int16_t backdropHeight, std::int16_t panelLeft, std::int16_t panelTop,
                     std::int16_t mode) override;
    // Opening a page while another is open simply replaces the open name; no order of calls is
    // enforced.
    void BeginPage(const std::string& pageName) override;
    // Outside BeginPage and EndPage the button is filed under an empty page name.
    void AddButton(const std::string& buttonName, const std::string& definition) override;
    void SetButtonToolTip(const std::string& buttonName, const std::string& text) override;
    void SetLabelColor(std::int16_t red, std::int16_t green, std::int16_t blue,
                       std::int16_t index) override;
    void SetButtonLabel(const std::string& buttonName, const std::string& text) override;
    void EndPage() override;
    // Takes any name, whether or not such a page was built.
    void ShowPage(const std::string& pageName) override;
    // The redraw flag affects only the log entry and is not kept.
    void SetButtonState(const std::string& buttonName, std::int16_t state, bool redraw) override;
    // Unlike the property reads, this query and the next one are recorded, so they count when a
    // test compares whole stretches of the log.
    std::int16_t GetButtonState(const std::string& buttonName) const override;
    bool IsButtonEnabled(const std::string& buttonName) const override;
    void DrawText(std::int32_t x, std::int32_t y, const std::string& text) override;
    void BringToFront() override;

    // State, readable and presettable by tests (presetting records nothing).
    std::string baseFolder;
    std::string pictureFile;
    // Empty until the setter is called, which lets a test tell "never set" from "set to false".
    // The other optional fields work the same way.
    std::optional<bool> showToolTips;
    std::optional<std::string> toolTipFontSize;
    std::optional<Color> toolTipForeColor, toolTipShadowColor, toolTipBackColor;
    std::optional<std::int16_t> toolTipTime;
    // These have plain starting values because DrawText copies them: text drawn before any setter
    // is recorded with font 1, size 8, no bold or italic, and color 0.
    std::int16_t textFont = 1, textFontSize = 8;
    bool textFontBold = false, textFontItalic = false;
    Color foreColor = 0;
    std::optional<std::string> labelAlignHorz, labelAlignVert, labelFontName;
    std::optional<std::int16_t> labelFontSize;
    std::optional<bool> labelFontBold;
    // Paths in the order loaded, repeats included.
    std::vector<std::string> scripts;
    std::optional<Backdrop> backdrop;
    std::string openPage;  // between BeginPage and EndPage
    // EndPage does not touch this; it changes only with ShowPage or when a test sets it.
    std::string shownPage;
    // Keyed by button name alone, so the same name on two pages shares one entry and the later
    // AddButton decides its page.
    std::map<std::string, Button> buttons;
    // Keeps the order of the AddButton calls, which the map loses by sorting on the name.
    std::vector<std::string> buttonOrder;
    // Appended on each call, so setting the same index twice leaves two elements, the later one
    // last.
    std::vector<LabelColor> labelColors;
    std::vector<DrawnText> drawnTexts;
    // A test can preset this without adding the button: with states["a"] = 1, IsButtonEnabled("a")
    // gives false.
    std::map<std::string, std::int16_t> states;
    // Counts the calls that went through; one made to fail is logged but not counted.
    int bringToFront = 0;
};

}  // namespace drillbook::fakes
