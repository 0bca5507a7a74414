#pragma once

#include "platform/qt/AccessiblePaintedControl.h"

namespace drillbook::platform {

class SpeechPanelWidget;

// One part of the speech panel as a screen reader sees it. The three switches (microphone,
// record mode, recognition mode) are toggle buttons, checked while on; playback is a push
// button; each is unavailable while it is not offered and pressed by its Press action as by
// a click. The status light and the feedback line are static text saying what they show.
class AccessibleSpeechPart : public AccessiblePaintedControl {
  public:
    // `part`: a SpeechPanelWidget::Part, or kLight or kFeedback.
    AccessibleSpeechPart(SpeechPanelWidget* panel, int part);

    static constexpr int kLight = 4;
    static constexpr int kFeedback = 5;
    static constexpr int kCount = 6;

    QString text(QAccessible::Text t) const override;
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;

    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;

    int part() const { return part_; }

  private:
    SpeechPanelWidget* Panel() const;
    bool isSwitch() const;
    bool isControl() const;

    int part_;
};

}  // namespace drillbook::platform
