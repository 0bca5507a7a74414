/*
 * Builds an ordered list of focusable places from the stops and moves the keyboard focus along it.
 * places() looks the stops up in the window afresh on each move, so the list follows the page a
 * button panel shows at that moment. move() finds the current focus in that list, then steps from
 * it until canTakeFocus() accepts a place and giveFocus() hands it the focus.
 */
#include "platform/qt/FocusPath.h"

#include <QApplication>
#include <QWidget>

#include "platform/qt/ButtonPanelWidget.h"

namespace drillbook::platform {

QVector<FocusPath::Place> FocusPath::places(const QWidget& window) const {
    QVector<Place> found;
    for (const FocusStop& stop : stops_) {
        // Only direct children count, so a stop naming a more deeply nested widget is skipped like
        // one that is absent.
        auto* widget = window.findChild<QWidget*>(stop.widget, Qt::FindDirectChildrenOnly);
        if (!widget) continue;
        auto* panel = qobject_cast<ButtonPanelWidget*>(widget);
        if (!panel) {
            found.push_back({widget, QString()});
            continue;
        }
        // Every button of the shown page, reachable or not, so that a button just switched
        // off under the focus still has its place to move on from.
        for (const QString& button : panel->buttonNames()) {
            bool named = false;
            bool namedElsewhere = false;
            for (const FocusStop& other : stops_) {
                if (other.widget != stop.widget || other.buttons.isEmpty()) continue;
                const bool match = button.startsWith(other.buttons);
                if (&other == &stop) named = match;
                if (&other != &stop && match) namedElsewhere = true;
            }
            // With stops "A" and empty on one panel, button "A1" belongs to the first stop alone
            // and "B1" to the empty one, so neither is visited twice.
            if (stop.buttons.isEmpty() ? !namedElsewhere : named) found.push_back({panel, button});
        }
    }
    return found;
}

bool FocusPath::canTakeFocus(const Place& place) {
    QWidget* w = place.widget;
    if (!w->isVisible() || !w->isEnabled() || !(w->focusPolicy() & Qt::TabFocus)) return false;
    if (place.button.isEmpty()) return true;
    // The cast relies on places() filling in a button name only for a ButtonPanelWidget.
    return static_cast<ButtonPanelWidget*>(w)->shownButtons().contains(place.button);
}

void FocusPath::giveFocus(const Place& place, bool next) {
    if (place.button.isEmpty()) {
        place.widget->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    } else {
        static_cast<ButtonPanelWidget*>(place.widget)->focusButton(place.button);
    }
}

bool FocusPath::move(QWidget& window, bool next) const {
    const QVector<Place> all = places(window);
    if (all.isEmpty()) return false;
    QWidget* focus = QApplication::focusWidget();
    qsizetype at = -1;
    for (qsizetype i = 0; i < all.size() && at < 0; ++i) {
        const Place& p = all[i];
        if (p.widget != focus) continue;
        if (p.button.isEmpty() ||
            static_cast<ButtonPanelWidget*>(p.widget)->focusedButton() == p.button) {
            at = i;
        }
    }
    const qsizetype n = all.size();
    // From outside the path, Tab starts at the first place and Shift+Tab at the last.
    if (at < 0) at = next ? n - 1 : 0;
    for (qsizetype step = 1; step <= n; ++step) {
        // The added n keeps the index from going negative: with n = 5 and at = 0, one step back
        // gives (-1 + 5) % 5 = 4. The last step, n, comes back to the starting place, so the focus
        // may stay where it is and still count as moved.
        const Place& p = all[((at + (next ? step : -step)) % n + n) % n];
        if (canTakeFocus(p)) {
            giveFocus(p, next);
            return true;
        }
    }
    return false;
}

}  // namespace drillbook::platform
