/*
 * Declares the panel control that stands between the exercise and a ButtonPanelWidget, holding the
 * settings that the widget is given. Label and tool tip settings reach the widget as soon as they
 * are set, while the base folder and the text font and colour wait in members until a later call
 * uses them. Button states are not kept here: they are read from the widget's own buttons.
 */
#pragma once

#include <QMetaObject>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/qt/ButtonPanelWidget.h"
#include "platform/qt/ControlWidget.h"
#include "platform/qt/ToolTipStyle.h"
#include "screen/controls/ButtonPanel.h"
#include "screen/controls/ControlLayout.h"

namespace drillbook::platform {

// A button panel on a ButtonPanelWidget; geometry in pixels of the window's client area.
class QtButtonPanel : public PlacedControl<ButtonPanel, ButtonPanelWidget> {
  public:
    QtButtonPanel(QWidget* form, const ControlLayout& layout, double twipsPerPixelX,
                  double twipsPerPixelY);
    ~QtButtonPanel() override;
    // The connected slots point at this one object, and the destructor of a copy would cut the
    // original's connections.
    QtButtonPanel(const QtButtonPanel&) = delete;
    QtButtonPanel& operator=(const QtButtonPanel&) = delete;

    // Counts for scripts loaded and buttons added afterwards; pictures already loaded are not
    // looked up again.
    void SetBaseFolder(const std::string& folder) override { baseFolder_ = folder; }
    std::string BaseFolder() const override { return baseFolder_; }
    void SetPictureFile(const std::string& path) override;
    std::string PictureFile() const override { return pictureFile_; }

    void SetShowToolTips(bool show) override;
    void SetToolTipFontSize(const std::string& size) override;
    void SetToolTipForeColor(Color color) override;
    void SetToolTipShadowColor(Color color) override;
    void SetToolTipBackColor(Color color) override;
    void SetToolTipTime(std::int16_t time) override;

    // The number is turned into a font family only when text is drawn.
    void SetTextFont(std::int16_t fontNumber) override { textFont_ = fontNumber; }
    void SetTextFontSize(std::int16_t size) override { textFontSize_ = size; }
    void SetTextFontBold(bool bold) override { textBold_ = bold; }
    void SetTextFontItalic(bool italic) override { textItalic_ = italic; }
    void SetForeColor(Color color) override { foreColor_ = color; }

    void SetLabelAlignHorz(const std::string& align) override;
    void SetLabelAlignVert(const std::string& align) override;
    void SetLabelFontName(const std::string& name) override;
    void SetLabelFontSize(std::int16_t size) override;
    void SetLabelFontBold(bool bold) override;

    // Throws Failure when the script cannot be read. A base folder meant for its pictures has to
    // be set before this call.
    void LoadScript(const std::string& path) override;
    void SetBackdrop(const PicturePtr& picture, std::int16_t backdropWidth,
                     std::int16_t backdropHeight, std::int16_t panelLeft, std::int16_t panelTop,
                     std::int16_t mode) override;

    void BeginPage(const std::string& pageName) override;
    // Throws Failure when the picture cannot be loaded, whereas LoadScript gives such a button a
    // plain size.
    void AddButton(const std::string& buttonName, const std::string& definition) override;
    void SetButtonToolTip(const std::string& buttonName, const std::string& text) override;
    void SetLabelColor(std::int16_t red, std::int16_t green, std::int16_t blue,
                       std::int16_t index) override;
    void SetButtonLabel(const std::string& buttonName, const std::string& text) override;
    void EndPage() override;
    void ShowPage(const std::string& pageName) override;

    // Throws Failure for a value that is not up, down or off; redraw has no effect.
    void SetButtonState(const std::string& buttonName, std::int16_t state, bool redraw) override;
    std::int16_t GetButtonState(const std::string& buttonName) const override;
    bool IsButtonEnabled(const std::string& buttonName) const override;

    void DrawText(std::int32_t left, std::int32_t top, const std::string& text) override;
    void BringToFront() override { widget_.BringToFront(); }

  private:
    // Const but returning a changeable widget, so that the const getters can go through it as
    // well.
    ButtonPanelWidget& Alive() const { return widget_.Alive(); }
    // The folder that button pictures are relative to.
    std::string PictureFolder(const std::string& scriptPath) const;
    void ApplyLabelFont();
    void ApplyToolTipStyle();

    // One for each signal connected in the constructor, kept so that the destructor can end them.
    std::vector<QMetaObject::Connection> connections_;
    std::string baseFolder_;
    std::string pictureFile_;
    std::int16_t textFont_ = 1;
    std::int16_t textFontSize_ = 8;
    bool textBold_ = false;
    bool textItalic_ = false;
    Color foreColor_ = 0;
    // Also serves as the fallback for unknown alignment text, so centring lasts until a recognised
    // value arrives.
    Qt::Alignment labelHorizontal_ = Qt::AlignHCenter;
    Qt::Alignment labelVertical_ = Qt::AlignVCenter;
    std::string labelFontName_;
    std::int16_t labelFontSize_ = 8;
    bool labelFontBold_ = false;
    ToolTipStyle toolTipStyle_;
};

}  // namespace drillbook::platform
