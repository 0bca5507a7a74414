#pragma once

#include <QAccessibleWidget>
#include <QVector>

namespace drillbook::platform {

class SpeechPanelWidget;

// The speech panel as a screen reader sees it: a group whose children are its parts
// (AccessibleSpeechPart): the three switches, playback, the status light and the feedback
// line.
class AccessibleSpeechPanel : public QAccessibleWidget {
  public:
    explicit AccessibleSpeechPanel(SpeechPanelWidget* panel);
    ~AccessibleSpeechPanel() override;

    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;

  private:
    SpeechPanelWidget* Panel() const;

    // Made on first use and kept by Qt's accessibility cache.
    mutable QVector<QAccessible::Id> parts_;
};

}  // namespace drillbook::platform
