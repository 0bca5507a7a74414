/*
 * Keeps at most one entry of its own on Qt's stack of override cursors: showing_ pairs the single
 * push with a single pop, made by Restore or on destruction.
 */
#include "platform/qt/ApplicationCursor.h"

#include <QGuiApplication>

namespace drillbook::platform {

ApplicationCursor::~ApplicationCursor() { Restore(); }

void ApplicationCursor::Show(const QCursor& cursor) {
    if (showing_) {
        QGuiApplication::changeOverrideCursor(cursor);
    } else {
        QGuiApplication::setOverrideCursor(cursor);
        showing_ = true;
    }
}

void ApplicationCursor::Restore() {
    if (!showing_) return;
    QGuiApplication::restoreOverrideCursor();
    showing_ = false;
}

}  // namespace drillbook::platform
