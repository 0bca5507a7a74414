#pragma once

#include "platform/qt/AccessiblePaintedPart.h"

namespace drillbook::platform {

class ButtonPanelWidget;

// A piece of text drawn on a button panel (a lesson's title line) as a screen reader sees
// it: static text named by what it says. Drawn text is no widget, so it needs an accessible
// object of its own.
class AccessiblePanelText : public AccessiblePaintedPart {
  public:
    AccessiblePanelText(ButtonPanelWidget* panel, int index);

    bool isValid() const override;
    QString text(QAccessible::Text t) const override;
    QRect rect() const override;
    QAccessible::Role role() const override { return QAccessible::StaticText; }
    QAccessible::State state() const override;

    int index() const { return index_; }

  private:
    ButtonPanelWidget* Panel() const;

    int index_;
};

}  // namespace drillbook::platform
