/*
 * Plays the mouse and keyboard by building Qt events and sending them straight to a widget.
 * sendEvent() returns only after the event has been handled, so a test can check the outcome at
 * once. The Scratch functions write text files for tests.
 */
#include "QtTestSupport.h"

#include <QApplication>
#include <QEnterEvent>
#include <QKeyEvent>
#include <QMouseEvent>

#include <fstream>

namespace drillbook::platform::testing {

std::string Scratch::Write(const std::string& name, const std::string& text) const {
    WriteAt(File(name), text);
    return File(name);
}

void Scratch::WriteAt(const std::string& path, const std::string& text) {
    // Binary keeps line ends such as CRLF as given; the temporary stream closes the file at the
    // end of the statement.
    std::ofstream(path, std::ios::binary) << text;
}

void Click(QWidget& widget, QPoint at) {
    // Hover comes before the press, as with a real mouse.
    MoveTo(widget, at);
    const QPointF local(at);
    const QPointF global = widget.mapToGlobal(local);
    QMouseEvent press(QEvent::MouseButtonPress, local, local, global, Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&widget, &press);
    // The event names the buttons still held after the release: none.
    QMouseEvent release(QEvent::MouseButtonRelease, local, local, global, Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&widget, &release);
}

void MoveTo(QWidget& widget, QPoint at) {
    const QPointF local(at);
    const QPointF global = widget.mapToGlobal(local);
    QEnterEvent enter(local, local, global);
    QApplication::sendEvent(&widget, &enter);
    QMouseEvent move(QEvent::MouseMove, local, local, global, Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(&widget, &move);
}

void Leave(QWidget& widget) {
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&widget, &leave);
}

void PressKey(QWidget& widget, int key) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(&widget, &press);
}

}  // namespace drillbook::platform::testing
