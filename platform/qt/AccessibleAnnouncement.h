#pragma once

#include "platform/qt/AccessiblePaintedPart.h"

namespace drillbook::platform {

class FormWidget;

// What the exercise window last read out (a verdict, the recogniser's feedback, a new
// question) as a screen reader sees it: an alert named by that text, which it keeps until the
// next one, so that a reader that asks back late (the window busy with a sound) still reads
// it. Hidden until the first.
class AccessibleAnnouncement : public AccessiblePaintedPart {
  public:
    explicit AccessibleAnnouncement(FormWidget* form);

    QString text(QAccessible::Text t) const override;
    QRect rect() const override { return QRect(); }
    QAccessible::Role role() const override { return QAccessible::AlertMessage; }
    QAccessible::State state() const override;

  private:
    FormWidget* Form() const;
};

}  // namespace drillbook::platform
