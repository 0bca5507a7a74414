#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "screen/controls/ControlTypes.h"
#include "screen/controls/Picture.h"

namespace drillbook {

struct ButtonPanelEvents {
    using ButtonHandler =
        std::function<void(const std::string& buttonName, const std::string& buttonIndex)>;
    ButtonHandler ButtonPress;
    ButtonHandler ButtonGotFocus;
    ButtonHandler ButtonLostFocus;
};

// A panel of named picture buttons (the background, navigation and toolbar panels).
// Geometry is in pixels of the window's client area.
class ButtonPanel {
  public:
    virtual ~ButtonPanel() = default;

    ButtonPanelEvents events;

    virtual void SetBaseFolder(const std::string& folder) = 0;
    virtual std::string BaseFolder() const = 0;
    virtual void SetPictureFile(const std::string& path) = 0;
    virtual std::string PictureFile() const = 0;

    virtual void SetShowToolTips(bool show) = 0;
    virtual void SetToolTipFontSize(const std::string& size) = 0;
    virtual void SetToolTipForeColor(Color color) = 0;
    virtual void SetToolTipShadowColor(Color color) = 0;
    virtual void SetToolTipBackColor(Color color) = 0;
    virtual void SetToolTipTime(std::int16_t time) = 0;

    // Text style of DrawText.
    virtual void SetTextFont(std::int16_t fontNumber) = 0;
    virtual void SetTextFontSize(std::int16_t size) = 0;
    virtual void SetTextFontBold(bool bold) = 0;
    virtual void SetTextFontItalic(bool italic) = 0;
    virtual void SetForeColor(Color color) = 0;

    // Style of the button labels.
    virtual void SetLabelAlignHorz(const std::string& align) = 0;
    virtual void SetLabelAlignVert(const std::string& align) = 0;
    virtual void SetLabelFontName(const std::string& name) = 0;
    virtual void SetLabelFontSize(std::int16_t size) = 0;
    virtual void SetLabelFontBold(bool bold) = 0;

    virtual void SetLeft(std::int32_t left) = 0;
    virtual std::int32_t Left() const = 0;
    virtual void SetTop(std::int32_t top) = 0;
    virtual std::int32_t Top() const = 0;
    virtual void SetWidth(std::int32_t width) = 0;
    virtual std::int32_t Width() const = 0;
    virtual void SetHeight(std::int32_t height) = 0;
    virtual std::int32_t Height() const = 0;

    // Builds the panel's buttons from a panel script file.
    virtual void LoadScript(const std::string& path) = 0;
    // Paints the part of `picture` under the panel: the picture is backdropWidth x
    // backdropHeight pixels and the panel lies at (panelLeft, panelTop) in it.
    virtual void SetBackdrop(const PicturePtr& picture, std::int16_t backdropWidth,
                             std::int16_t backdropHeight, std::int16_t panelLeft,
                             std::int16_t panelTop, std::int16_t mode) = 0;

    virtual void BeginPage(const std::string& pageName) = 0;
    // definition: "109,<picture file>,<x>,<y>"
    virtual void AddButton(const std::string& buttonName, const std::string& definition) = 0;
    virtual void SetButtonToolTip(const std::string& buttonName, const std::string& text) = 0;
    virtual void SetLabelColor(std::int16_t red, std::int16_t green, std::int16_t blue,
                               std::int16_t index) = 0;
    virtual void SetButtonLabel(const std::string& buttonName, const std::string& text) = 0;
    virtual void EndPage() = 0;
    virtual void ShowPage(const std::string& pageName) = 0;

    virtual void SetButtonState(const std::string& buttonName, std::int16_t state, bool redraw) = 0;
    virtual std::int16_t GetButtonState(const std::string& buttonName) const = 0;
    virtual bool IsButtonEnabled(const std::string& buttonName) const = 0;

    // Draws text at a pixel position in the current text style.
    virtual void DrawText(std::int32_t left, std::int32_t top, const std::string& text) = 0;
    virtual void BringToFront() = 0;
};

}  // namespace drillbook
