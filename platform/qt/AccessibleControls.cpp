#include "platform/qt/AccessibleControls.h"

#include <QAccessible>
#include <QAccessibleWidget>

#include "platform/qt/AccessibleButtonPanel.h"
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
    QAccessible::Role role;
    if (className == QLatin1String(ChoiceButtonWidget::staticMetaObject.className())) {
        role = QAccessible::Button;
    } else if (className == QLatin1String(ButtonPanelWidget::staticMetaObject.className())) {
        return new AccessibleButtonPanel(static_cast<ButtonPanelWidget*>(widget));
    } else if (className == QLatin1String(SpeechPanelWidget::staticMetaObject.className())) {
        role = QAccessible::Grouping;
    } else if (className == QLatin1String(PictureWidget::staticMetaObject.className())) {
        role = QAccessible::Graphic;
    } else if (className == QLatin1String(FormWidget::staticMetaObject.className())) {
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
