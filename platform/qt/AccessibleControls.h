#pragma once

#include <QString>

namespace drillbook::platform {

// Gives the custom-painted controls their accessible objects for screen readers: a choice
// button is a button with a Press action, a button panel a group whose painted buttons are
// objects of their own, the speech panel a group, a picture a graphic, the window a client
// area. Installing twice does nothing more.
void InstallAccessibleControls();

// What a screen reader calls a control of the exercise window, by its designed name: the
// panels and groups by what they hold, the question number by what it counts; empty for a
// control named only by what it shows (its caption) and for pictures, which the lesson does
// not describe. Never the designed name itself.
QString SpokenName(const QString& designName);

// What a screen reader reads for a label's caption: its line breaks read as spaces, and the
// question number as "Question N".
QString SpokenCaption(const QString& designName, const QString& caption);

}  // namespace drillbook::platform
