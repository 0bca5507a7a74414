/*
 * Describes a part of the speech panel from its number alone, which selects the name, the
 * rectangle key and the kind of part. Controls take their state from the panel and pass actions to
 * its usePart, while the light and the feedback line are read-only text. Each answer is fetched
 * from the panel when asked for, and the panel's absence is checked first.
 */
#include "platform/qt/AccessibleSpeechPart.h"

#include "platform/qt/SpeechPanelWidget.h"

namespace drillbook::platform {
namespace {

// Indexed by part number, as is kPartRects, so both tables must keep the order of the part numbers
// and hold kCount entries.
const char* const kPartNames[] = {"Microphone", "Record mode", "Recognition mode",
                                  "Play back",  "Status",      "Feedback"};
const char* const kPartRects[] = {"mic", "recmode", "srmode", "playback", "light", "feedback"};

// What the status light's colours mean.
QString StatusText(int status) {
    switch (status) {
        case 2:
            return QStringLiteral("recording finished");
        case 3:
            return QStringLiteral("listening");
        case 4:
            return QStringLiteral("speech heard");
        // Covers each number not listed above, so an unexpected status also reads as stopped.
        default:
            return QStringLiteral("stopped");
    }
}

}  // namespace

AccessibleSpeechPart::AccessibleSpeechPart(SpeechPanelWidget* panel, int part)
    : AccessiblePaintedControl(panel), part_(part) {}

SpeechPanelWidget* AccessibleSpeechPart::Panel() const {
    return static_cast<SpeechPanelWidget*>(owner_.data());
}

bool AccessibleSpeechPart::isSwitch() const {
    return part_ == SpeechPanelWidget::kMic || part_ == SpeechPanelWidget::kRecMode ||
           part_ == SpeechPanelWidget::kSrMode;
}

// Relies on the panel's own parts being numbered from 0 below kPartCount, with kLight and
// kFeedback not below it.
bool AccessibleSpeechPart::isControl() const { return part_ < SpeechPanelWidget::kPartCount; }

QString AccessibleSpeechPart::text(QAccessible::Text t) const {
    SpeechPanelWidget* panel = Panel();
    if (!panel) return {};
    const QString name = QString::fromLatin1(kPartNames[part_]);
    if (t == QAccessible::Name) {
        // The state is made part of the name, so status 3 is read as "Status: listening".
        if (part_ == kLight) return name + QStringLiteral(": ") + StatusText(panel->status());
        // The line's own words are the name; the table's "Feedback" is not used here.
        if (part_ == kFeedback) return panel->shownFeedback();
        return name;
    }
    if (t == QAccessible::Description && isControl()) return panel->partToolTip(part_);
    return {};
}

QRect AccessibleSpeechPart::rect() const {
    return Panel() ? onScreen(Panel()->partRect(QString::fromLatin1(kPartRects[part_]))) : QRect();
}

QAccessible::Role AccessibleSpeechPart::role() const {
    return isControl() ? QAccessible::Button : QAccessible::StaticText;
}

QAccessible::State AccessibleSpeechPart::state() const {
    QAccessible::State state;
    SpeechPanelWidget* panel = Panel();
    if (!panel) {
        state.invalid = true;
        return state;
    }
    state.invisible = !panel->isVisible();
    // Text parts must leave before the cast below, since their numbers are not values of the
    // panel's Part.
    if (!isControl()) {
        state.readOnly = true;
        return state;
    }
    const auto part = static_cast<SpeechPanelWidget::Part>(part_);
    state.disabled = !panel->isEnabled() || !panel->offered(part);
    state.focusable = true;
    state.focused = panel->focusedPart() == part_;
    if (isSwitch()) {
        state.checkable = true;
        state.checked = panel->switchOn(part);
    }
    return state;
}

QStringList AccessibleSpeechPart::actionNames() const {
    // A switch offers the toggle action and playback the press action; text parts offer none.
    return isControl() ? QStringList{isSwitch() ? toggleAction() : pressAction()} : QStringList{};
}

void AccessibleSpeechPart::doAction(const QString& actionName) {
    // Checking against actionNames makes a switch refuse a press and playback refuse a toggle.
    if (Panel() && isControl() && actionNames().contains(actionName)) Panel()->usePart(part_);
}

}  // namespace drillbook::platform
