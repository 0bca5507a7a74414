#include "platform/qt/AccessibleControls.h"

#include <QAccessible>
#include <QAccessibleWidget>

#include "platform/qt/AccessibleButtonPanel.h"
#include "platform/qt/AccessibleChoiceButton.h"
#include "platform/qt/ButtonPanelWidget.h"
#include "platform/qt/ChoiceButtonWidget.h"
#include "platform/qt/FormWidget.h"
#include "platform/qt/PictureWidget.h"
#include "platform/qt/SpeechPanelWidget.h"

namespace drillbook::platform {
namespace {

QAccessibleInterface* AccessibleControl(const QString& className, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget) return nullptr;
    const auto is = [&className](const QMetaObject& meta) {
        return className == QLatin1String(meta.className());
    };
    if (is(ChoiceButtonWidget::staticMetaObject)) {
        return new AccessibleChoiceButton(static_cast<ChoiceButtonWidget*>(widget));
    }
    if (is(ButtonPanelWidget::staticMetaObject)) {
        return new AccessibleButtonPanel(static_cast<ButtonPanelWidget*>(widget));
    }
    QAccessible::Role role;
    if (is(SpeechPanelWidget::staticMetaObject)) {
        role = QAccessible::Grouping;
    } else if (is(PictureWidget::staticMetaObject)) {
        role = QAccessible::Graphic;
    } else if (is(FormWidget::staticMetaObject)) {
        role = QAccessible::Client;
    } else {
        return nullptr;
    }
    return new QAccessibleWidget(widget, role);
}

}  // namespace

void InstallAccessibleControls() {
    static const bool installed = [] {
        QAccessible::installFactory(AccessibleControl);
        return true;
    }();
    (void)installed;
}

}  // namespace drillbook::platform
