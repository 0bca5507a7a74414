#pragma once

#include <QFont>
#include <QString>

namespace drillbook::platform {

// The fonts that lessons name (the fourteen numbered fonts of the background panel's text,
// Windows font names in the settings) mapped onto fonts installed here: the named family when
// it is installed, else its Liberation stand-in, else DejaVu.
class FontCatalog {
  public:
    // Font numbers 1 to 14; any other number is font 1.
    static QString FamilyForNumber(int fontNumber);
    static QString FamilyForName(const QString& name);
    static QFont Font(const QString& name, double points, bool bold = false, bool italic = false);
};

}  // namespace drillbook::platform
