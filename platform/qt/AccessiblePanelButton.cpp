#include "platform/qt/AccessiblePanelButton.h"

#include "platform/qt/ButtonPanelWidget.h"
#include "platform/qt/ChoiceButtonWidget.h"

namespace drillbook::platform {
namespace {

// The answer boxes of the background panel are the panel's check boxes.
bool IsCheckBox(const QString& name) { return name.startsWith("btnCheckBox"); }

// The number after `prefix` in a designed name such as btnSet2; 0 when it has none.
int NumberAfter(const QString& name, const char* prefix) {
    return name.startsWith(QLatin1String(prefix)) ? name.mid(int(qstrlen(prefix))).toInt() : 0;
}

// What a button shows in words. A label is drawn on it. A panel script's button is named by
// the caption it shows; the background panel's buttons have designed names and captions
// only in their pictures: a set is read by its number, an answer's box after its answer.
QString Caption(const ButtonPanelWidget& panel, const PanelButton& b) {
    if (!b.label.isEmpty()) return b.label.simplified();
    if (const int set = NumberAfter(b.name, "btnSet")) return QStringLiteral("Set %1").arg(set);
    if (const int box = NumberAfter(b.name, "btnCheckBox")) {
        const auto* answer =
            panel.parentWidget()
                ? panel.parentWidget()->findChild<ChoiceButtonWidget*>(
                      QStringLiteral("btnAnswer(%1)").arg(box - 1), Qt::FindDirectChildrenOnly)
                : nullptr;
        if (answer && !answer->caption().isEmpty()) {
            return QStringLiteral("Choose: ") + answer->caption().simplified();
        }
        return b.toolTip;
    }
    if (b.name.startsWith(QLatin1String("btn"))) return b.toolTip;
    return b.name;
}

}  // namespace

AccessiblePanelButton::AccessiblePanelButton(ButtonPanelWidget* panel, const QString& name)
    : AccessiblePaintedControl(panel), name_(name) {}

ButtonPanelWidget* AccessiblePanelButton::Panel() const {
    return static_cast<ButtonPanelWidget*>(owner_.data());
}

bool AccessiblePanelButton::isValid() const {
    // Stricter than the panel being alive: a button that is off, on another page or with its
    // centre under a picture is not in shownButtons and counts as invalid.
    return Panel() && Panel()->shownButtons().contains(name_);
}

QString AccessiblePanelButton::text(QAccessible::Text t) const {
    const PanelButton* b = Panel() ? Panel()->find(name_) : nullptr;
    if (!b) return {};
    const QString caption = Caption(*Panel(), *b);
    if (t == QAccessible::Name) return caption;
    if (t == QAccessible::Description && b->toolTip != caption) return b->toolTip;
    return {};
}

QRect AccessiblePanelButton::rect() const {
    return Panel() ? onScreen(Panel()->buttonRect(name_)) : QRect();
}

QAccessible::Role AccessiblePanelButton::role() const {
    return IsCheckBox(name_) ? QAccessible::CheckBox : QAccessible::Button;
}

QAccessible::State AccessiblePanelButton::state() const {
    QAccessible::State state;
    ButtonPanelWidget* panel = Panel();
    const PanelButton* b = panel ? panel->find(name_) : nullptr;
    // The panel may be gone or the button removed while a screen reader still holds this object.
    if (!b) {
        state.invalid = true;
        return state;
    }
    const bool down = b->state == 1;
    state.disabled = !panel->isEnabled();
    state.invisible = !panel->isVisible();
    state.focusable = true;
    state.focused = panel->focusedButton() == name_;
    if (IsCheckBox(name_)) {
        state.checkable = true;
        state.checked = down;
    } else {
        state.pressed = down;
    }
    return state;
}

QStringList AccessiblePanelButton::actionNames() const { return {pressAction()}; }

void AccessiblePanelButton::doAction(const QString& actionName) {
    if (Panel() && actionName == pressAction()) Panel()->pressButton(name_);
}

}  // namespace drillbook::platform
