/*
 * Picks the pointer's route at run time: XTest input if Qt runs on xcb and it can be opened,
 * otherwise events sent to the widgets, with a notice if xcb refused.
 */
#include "DriverInput.h"

#include <QGuiApplication>

#include <cstdio>

#include "DriverEventInput.h"
#include "DriverXTestInput.h"

namespace drillbook::host {

std::unique_ptr<DriverInput> DriverInput::ForPlatform(QWidget& host) {
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
        if (auto x = DriverXTestInput::Open(host)) return x;
        std::fputs(
            "drillbook-host: the X display takes no XTest input; the driver hands its mouse "
            "events to the widgets\n",
            stderr);
    }
    return std::make_unique<DriverEventInput>(host);
}

}  // namespace drillbook::host
