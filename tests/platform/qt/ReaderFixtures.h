#pragma once

#include <gtest/gtest.h>

#include <QAccessible>

#include "QtTestSupport.h"
#include "platform/qt/AccessibleControls.h"
#include "platform/qt/QtButtonPanel.h"
#include "platform/qt/QtSpeechPanel.h"

namespace drillbook::platform::testing {

inline QAccessibleInterface* Accessible(QWidget* widget) {
    return QAccessible::queryAccessibleInterface(widget);
}

// A speech panel of 160 x 60 pixels in a shown window, as a screen reader finds it.
class SpeechPanelReaderTest : public ::testing::Test {
  protected:
    SpeechPanelReaderTest()
        : panel((InstallAccessibleControls(), &host), ControlLayout("SpeechPanel", 0, 0, 2400, 900),
                15, 15) {}
    SpeechPanelWidget& Widget() { return *panel.Widget(); }
    QAccessibleInterface* Part(int index) { return Accessible(&Widget())->child(index); }

    HostWidget host;
    QtSpeechPanel panel;
};

// A 300 x 200 background panel with two picture buttons, btnSet1 at (10, 10) and btnSet2 at
// (10, 60), as a screen reader finds it.
class PanelReaderTest : public ::testing::Test {
  protected:
    PanelReaderTest()
        : panel((InstallAccessibleControls(), &host),
                ControlLayout("rosBackground", 0, 0, 4500, 3000), 15, 15) {
        scratch.Save("a.png", Solid(40, 20, Qt::red));
        panel.SetBaseFolder(scratch.Path());
        panel.AddButton("btnSet1", "109,a.png,10,10");
        panel.AddButton("btnSet2", "109,a.png,10,60");
    }
    ButtonPanelWidget& Widget() { return *panel.Widget(); }

    Scratch scratch;
    HostWidget host;
    QtButtonPanel panel;
};

}  // namespace drillbook::platform::testing
