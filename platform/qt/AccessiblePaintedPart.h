#pragma once

#include <QAccessibleInterface>
#include <QPointer>
#include <QWidget>

namespace drillbook::platform {

// The accessible object of a part that a widget paints rather than a widget of its own (a
// panel's button or text, a speech panel's switch): no children, in its widget's window,
// the widget's accessible object its parent, its text read only. Valid while the widget lives.
class AccessiblePaintedPart : public QAccessibleInterface {
  public:
    explicit AccessiblePaintedPart(QWidget* owner) : owner_(owner) {}

    bool isValid() const override { return !owner_.isNull(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override;
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    void setText(QAccessible::Text, const QString&) override {}

  protected:
    // `inWidget` in the widget's pixels, in the screen's; empty once the widget is gone.
    QRect onScreen(const QRect& inWidget) const;

    QPointer<QWidget> owner_;
};

}  // namespace drillbook::platform
