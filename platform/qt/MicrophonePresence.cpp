/*
 * Looks for the presence object among the widget's direct children and makes one there when none
 * is found, without a separate registry.
 */
#include "platform/qt/MicrophonePresence.h"

#include <QWidget>

namespace drillbook::platform {

MicrophonePresence::MicrophonePresence(QWidget& form) : QObject(&form) {}

MicrophonePresence& MicrophonePresence::Of(QWidget& form) {
    auto* presence = form.findChild<MicrophonePresence*>(QString(), Qt::FindDirectChildrenOnly);
    return presence != nullptr ? *presence : *new MicrophonePresence(form);
}

}  // namespace drillbook::platform
