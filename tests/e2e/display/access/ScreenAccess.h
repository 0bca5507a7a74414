#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QRect>

#include "XvfbDisplay.h"

namespace drillbook::e2e {

// The X server this process shows its widgets on.
XvfbDisplay& TheDisplay();

// Runs the event loop until `done` holds or `limitMs` have passed; whether it held.
template <typename Done>
bool PumpUntil(Done done, int limitMs = 5000) {
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > limitMs) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

// Runs the event loop for `ms`, for input that has no effect to wait for.
inline void Pump(int ms) {
    PumpUntil([] { return false; }, ms);
}

// The contrast ratio of two colours as the web's accessibility guidelines define it: from 1
// (the same) to 21 (black on white).
double ContrastRatio(QRgb a, QRgb b);

// Whether the focus indicator that `focused` shows over `unfocused` (the same place without
// the focus) is one a person sees: along each of the four sides of `area`, nearly every
// position has a pixel near the edge that changed with a contrast of at least 3:1.
bool ShowsFocusRing(const QImage& focused, const QImage& unfocused, const QRect& area);

}  // namespace drillbook::e2e

#include <QString>

#include <ostream>

// Test failures show a QString as its text.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}
