/*
 * Picks the accessible object for a widget by its class name, and turns designed control names and
 * captions into spoken words. The two halves work apart: the factory runs when Qt asks for an
 * object's interface, the naming functions are plain lookups.
 */
#include "platform/qt/AccessibleControls.h"

#include <QAccessible>
#include <QAccessibleWidget>

#include "platform/qt/AccessibleButtonPanel.h"
#include "platform/qt/AccessibleChoiceButton.h"
#include "platform/qt/AccessibleForm.h"
#include "platform/qt/AccessibleSpeechPanel.h"
#include "platform/qt/ButtonPanelWidget.h"
#include "platform/qt/ChoiceButtonWidget.h"
#include "platform/qt/FormWidget.h"
#include "platform/qt/PictureWidget.h"
#include "platform/qt/SpeechPanelWidget.h"

namespace drillbook::platform {
namespace {

// Qt asks with the object's own class name first and then with those of its base classes, so
// nullptr for an unknown name leaves the widget to the next name or to Qt's defaults.
QAccessibleInterface* AccessibleControl(const QString& className, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget) return nullptr;
    // The casts below rest on this match. The names come from the meta objects, so they include
    // the namespace.
    const auto is = [&className](const QMetaObject& meta) {
        return className == QLatin1String(meta.className());
    };
    if (is(ChoiceButtonWidget::staticMetaObject)) {
        return new AccessibleChoiceButton(static_cast<ChoiceButtonWidget*>(widget));
    }
    if (is(ButtonPanelWidget::staticMetaObject)) {
        return new AccessibleButtonPanel(static_cast<ButtonPanelWidget*>(widget));
    }
    if (is(SpeechPanelWidget::staticMetaObject)) {
        return new AccessibleSpeechPanel(static_cast<SpeechPanelWidget*>(widget));
    }
    if (is(FormWidget::staticMetaObject)) {
        return new AccessibleForm(static_cast<FormWidget*>(widget));
    }
    if (is(PictureWidget::staticMetaObject)) {
        return new QAccessibleWidget(widget, QAccessible::Graphic);
    }
    return nullptr;
}

constexpr const char* kQuestionNumber = "lblQuesNum";

}  // namespace

QString SpokenName(const QString& designName) {
    static const struct {
        const char* design;
        const char* spoken;
    } kNames[] = {
        {"frmDrillbook", "Drill"},     {"rosBackground", "Exercise"},
        {"rosNav", "Navigation"},      {"rosToolbar", "Tools"},
        {"SpeechPanel", "Speech"},     {"Orvmovie", "Introduction video"},
        {kQuestionNumber, "Question"}, {"btnQues", "Question"},
        {"btnAnswer(0)", "Answer 1"},  {"btnAnswer(1)", "Answer 2"},
        {"btnAnswer(2)", "Answer 3"},
    };
    for (const auto& name : kNames) {
        if (designName == QLatin1String(name.design)) return QString::fromLatin1(name.spoken);
    }
    return QString();
}

QString SpokenCaption(const QString& designName, const QString& caption) {
    const QString spoken = caption.simplified();
    // A caption of "12" is read as "Question 12"; a blank one stays empty instead of becoming
    // "Question" without a number.
    if (designName == QLatin1String(kQuestionNumber) && !spoken.isEmpty()) {
        return QStringLiteral("Question %1").arg(spoken);
    }
    return spoken;
}

void InstallAccessibleControls() {
    // A static local is initialized once, even when first calls coincide, so the factory is
    // registered a single time.
    static const bool installed = [] {
        QAccessible::installFactory(AccessibleControl);
        return true;
    }();
    (void)installed;
}

}  // namespace drillbook::platform
