#include "platform/qt/FontCatalog.h"

#include <QFontDatabase>
#include <QHash>
#include <QStringList>

#include <array>
#include <mutex>

namespace drillbook::platform {
namespace {

struct StandIn {
    const char* name;      // lower case
    const char* first;     // preferred installed family
    const char* fallback;  // when the first is missing
};

// In font number order: entry i is font number i + 1.
constexpr std::array<StandIn, 14> kNumbered{{
    {"arial", "Liberation Sans", "DejaVu Sans"},
    {"courier", "Liberation Mono", "DejaVu Sans Mono"},
    {"courier new", "Liberation Mono", "DejaVu Sans Mono"},
    {"fixedsys", "DejaVu Sans Mono", "Liberation Mono"},
    {"marlett", "DejaVu Sans", "Liberation Sans"},
    {"modern", "DejaVu Sans", "Liberation Sans"},
    {"ms sans serif", "Liberation Sans", "DejaVu Sans"},
    {"ms serif", "Liberation Serif", "DejaVu Serif"},
    {"small fonts", "DejaVu Sans", "Liberation Sans"},
    {"symbol", "DejaVu Sans", "Liberation Sans"},
    {"system", "DejaVu Sans", "Liberation Sans"},
    {"terminal", "DejaVu Sans Mono", "Liberation Mono"},
    {"times new roman", "Liberation Serif", "DejaVu Serif"},
    {"wingdings", "DejaVu Sans", "Liberation Sans"},
}};

// Names without a font number: only FamilyForName reaches these.
constexpr std::array<StandIn, 5> kOthers{{
    {"helvetica", "Liberation Sans", "DejaVu Sans"},
    {"times", "Liberation Serif", "DejaVu Serif"},
    {"verdana", "DejaVu Sans", "Liberation Sans"},
    {"tahoma", "DejaVu Sans", "Liberation Sans"},
    {"georgia", "Liberation Serif", "DejaVu Serif"},
}};

// Returned without asking whether it is installed, so the look-ups end with a name in every case.
constexpr const char* kDefaultFamily = "DejaVu Sans";

// A family found by name: the fonts installed do not change while the program runs, and each
// look-up asks fontconfig for the name's aliases, which a lesson's configuration would
// otherwise do for every control that sets a font.
template <typename Key, typename Resolve>
QString Remembered(const Key& key, Resolve resolve) {
    // These statics exist once per instantiation, and each caller passes its own lambda type, so
    // numbers and names have separate tables and locks.
    static std::mutex mutex;
    static QHash<Key, QString> families;
    {
        std::lock_guard lock(mutex);
        if (const auto found = families.constFind(key); found != families.constEnd()) {
            return *found;
        }
    }
    // The lock is not held during the slow look-up. Two threads may then resolve the same key at
    // once, and the later insert just replaces the entry with its own result.
    QString family = resolve();
    std::lock_guard lock(mutex);
    families.insert(key, family);
    return family;
}

QString Installed(const StandIn& s) {
    if (QFontDatabase::hasFamily(QString::fromLatin1(s.first))) return QString::fromLatin1(s.first);
    if (QFontDatabase::hasFamily(QString::fromLatin1(s.fallback))) {
        return QString::fromLatin1(s.fallback);
    }
    return QString::fromLatin1(kDefaultFamily);
}

}  // namespace

QString FontCatalog::FamilyForNumber(int fontNumber) {
    // Done before the look-up so that 0 or 15 shares the table entry of font 1, and so that the
    // index below stays in range: font 3 reads entry 2, "courier new".
    if (fontNumber < 1 || fontNumber > static_cast<int>(kNumbered.size())) fontNumber = 1;
    return Remembered(fontNumber, [fontNumber] {
        const StandIn& s = kNumbered[static_cast<std::size_t>(fontNumber - 1)];
        const QString named = QString::fromLatin1(s.name);
        // Walking the list, rather than asking hasFamily, returns the family in its installed
        // spelling instead of the table's lower case.
        for (const QString& family : QFontDatabase::families()) {
            if (family.compare(named, Qt::CaseInsensitive) == 0) return family;
        }
        return Installed(s);
    });
}

QString FontCatalog::FamilyForName(const QString& name) {
    // The key is the name as given, before trimming, so " Arial " and "Arial" are resolved
    // separately but to the same family.
    return Remembered(name, [&name] {
        const QString trimmed = name.trimmed();
        if (!trimmed.isEmpty() && QFontDatabase::hasFamily(trimmed)) return trimmed;
        const QString lower = trimmed.toLower();
        for (const StandIn& s : kNumbered) {
            if (lower == QLatin1String(s.name)) return Installed(s);
        }
        for (const StandIn& s : kOthers) {
            if (lower == QLatin1String(s.name)) return Installed(s);
        }
        return QString::fromLatin1(kDefaultFamily);
    });
}

QFont FontCatalog::Font(const QString& name, double points, bool bold, bool italic) {
    QFont font(FamilyForName(name));
    // A size of zero or less keeps the default size of QFont, which accepts only positive point
    // sizes.
    if (points > 0) font.setPointSizeF(points);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

}  // namespace drillbook::platform
