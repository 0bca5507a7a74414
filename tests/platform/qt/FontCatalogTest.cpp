#include <gtest/gtest.h>

#include <QFont>
#include <QFontInfo>
#include <QString>

#include <vector>

#include "platform/qt/FontCatalog.h"

namespace drillbook::platform {
namespace {

// Lessons name Windows fonts. Each name keeps the family it was first given, and names of
// fixed-pitch fonts keep fixed-pitch families, however often and in whatever order the names
// are asked for.
TEST(FontCatalog, EachNameKeepsAFamilyOfItsKind) {
    struct Row {
        QString name;
        bool fixedPitch;
    };
    const std::vector<Row> rows{
        {"Courier New", true},      {"Arial", false},   {"  courier ", true},
        {"Times New Roman", false}, {"Terminal", true}, {"No Such Font", false},
        {QString(), false},
    };
    std::vector<QString> first;
    for (int round = 0; round < 2; ++round) {
        for (std::size_t i = 0; i < rows.size(); ++i) {
            SCOPED_TRACE(rows[i].name.toStdString() + ", round " + std::to_string(round));
            const QFont font = FontCatalog::Font(rows[i].name, 12);
            EXPECT_EQ(QFontInfo(font).fixedPitch(), rows[i].fixedPitch)
                << font.family().toStdString();
            if (round == 0) {
                first.push_back(font.family());
            } else {
                EXPECT_EQ(font.family(), first[i]);
            }
        }
    }
    // Font 2 is Courier, font 1 (also for a number out of range) Arial.
    for (int round = 0; round < 2; ++round) {
        EXPECT_TRUE(QFontInfo(QFont(FontCatalog::FamilyForNumber(2))).fixedPitch());
        EXPECT_FALSE(QFontInfo(QFont(FontCatalog::FamilyForNumber(1))).fixedPitch());
        EXPECT_EQ(FontCatalog::FamilyForNumber(99), FontCatalog::FamilyForNumber(1));
    }
}

}  // namespace
}  // namespace drillbook::platform
