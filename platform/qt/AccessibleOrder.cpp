/*
 * Copies the window's focus path on construction and derives from it who holds a control and in
 * what order children are read. Both lists consult holder(), so a held control is listed under its
 * panel and not again in the window. The copy does not follow later changes: make a new object for
 * each query.
 */
#include "platform/qt/AccessibleOrder.h"

#include <QWidget>

#include <algorithm>

#include "platform/qt/ButtonPanelWidget.h"
#include "platform/qt/FormWidget.h"

namespace drillbook::platform {

AccessibleOrder::AccessibleOrder(const QWidget* widget) {
    // Outside an exercise window the path stays empty: no control has a holder, and a panel lists
    // just its shown buttons.
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        if (const auto* form = qobject_cast<const FormWidget*>(w)) {
            window_ = form;
            places_ = form->focusPath().places(*form);
            return;
        }
    }
}

QWidget* AccessibleOrder::holder(const QWidget* control) const {
    const qsizetype at =
        std::find_if(places_.begin(), places_.end(),
                     [control](const FocusPath::Place& p) { return p.widget == control; }) -
        places_.begin();
    if (at == places_.size() || !places_[at].button.isEmpty()) return nullptr;
    // A panel holds the control when the path reaches its buttons both before and after it.
    for (qsizetype before = at - 1; before >= 0; --before) {
        QWidget* panel = places_[before].widget;
        if (places_[before].button.isEmpty()) continue;
        // In a path P:a, X, P:b the control X has P on both sides, so P holds it; in P:a, X
        // nothing follows and X has no holder. The nearest panel before the control is tried
        // first.
        for (qsizetype after = at + 1; after < places_.size(); ++after) {
            if (places_[after].widget == panel && !places_[after].button.isEmpty()) return panel;
        }
    }
    return nullptr;
}

QVector<QWidget*> AccessibleOrder::windowWidgets() const {
    QVector<QWidget*> widgets;
    if (!window_) return widgets;
    const auto add = [&](QWidget* w) {
        // A panel stands in the path once for each button but is listed once, at its first place.
        // Separate windows parented to this one are left out.
        if (!w->isWindow() && !widgets.contains(w) && !holder(w)) widgets.push_back(w);
    };
    for (const FocusPath::Place& place : places_) add(place.widget);
    for (QObject* child : window_->children()) {
        if (auto* w = qobject_cast<QWidget*>(child)) add(w);
    }
    return widgets;
}

QVector<FocusPath::Place> AccessibleOrder::panelPlaces(ButtonPanelWidget* panel) const {
    const QStringList shown = panel->shownButtons();
    QVector<FocusPath::Place> places;
    for (const FocusPath::Place& place : places_) {
        const bool button = place.widget == panel && shown.contains(place.button);
        if (button || (place.button.isEmpty() && holder(place.widget) == panel)) {
            places.push_back(place);
        }
    }
    // Buttons the path does not reach follow in the panel's own order.
    for (const QString& name : shown) {
        const bool listed = std::any_of(places.begin(), places.end(), [&](const auto& p) {
            return p.widget == panel && p.button == name;
        });
        if (!listed) places.push_back({panel, name});
    }
    return places;
}

}  // namespace drillbook::platform
