#pragma once

#include <QAccessibleWidget>

namespace drillbook::platform {

class FormWidget;

// The exercise window as a screen reader sees it: a client area whose first child is its
// announcement (AccessibleAnnouncement), then its controls in reading order
// (AccessibleOrder), those a panel holds left to that panel.
class AccessibleForm : public QAccessibleWidget {
  public:
    explicit AccessibleForm(FormWidget* form);
    ~AccessibleForm() override;

    static constexpr int kAnnouncement = 0;

    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;

  private:
    FormWidget* Form() const;

    // Made on first use and kept by Qt's accessibility cache.
    mutable QAccessible::Id announcement_ = 0;
};

}  // namespace drillbook::platform
