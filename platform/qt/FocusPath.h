#pragma once

#include <QString>
#include <QVector>

class QWidget;

namespace drillbook::platform {

// One stop of a path through a window's controls: the child widget named `widget`; when it
// is a button panel, those of its buttons whose names start with `buttons` (all the panel's
// buttons that no other stop names, when empty).
struct FocusStop {
    QString widget;
    QString buttons;
};

// The keyboard's path through a window's controls, in the order a person works through
// them. Tab and Shift+Tab move from the control that has the focus to the next one along the
// path that can take it (shown, enabled, a panel's button reachable), wrapping at the ends.
class FocusPath {
  public:
    FocusPath() = default;
    explicit FocusPath(QVector<FocusStop> stops) : stops_(std::move(stops)) {}

    bool empty() const { return stops_.isEmpty(); }
    // Moves the focus among `window`'s controls one place along; false when no place can
    // take it.
    bool move(QWidget& window, bool next) const;

    struct Place {
        QWidget* widget;
        // A panel's button; empty for a widget of its own.
        QString button;
    };
    // Every place along the path in `window`: the widgets named that it holds, and each
    // button of a panel's shown page, reachable or not.
    QVector<Place> places(const QWidget& window) const;

  private:
    static bool canTakeFocus(const Place& place);
    static void giveFocus(const Place& place, bool next);

    QVector<FocusStop> stops_;
};

}  // namespace drillbook::platform
