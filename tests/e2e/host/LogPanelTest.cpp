/*
 * Feeds numbered lines to a LogPanel and reads back the text blocks of its document. Lines are
 * appended first and looked at after the Qt event loop has run, so the tests speak of passes: what
 * was appended between two runs of the loop. They check that passes follow one another in order
 * and that only the last kLines lines remain, whether the excess comes in one pass or over
 * several.
 */
#include "LogPanel.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QCoreApplication>
#include <QTextBlock>

#include <memory>

namespace drillbook::host {
namespace {

class LogPanelTest : public ::testing::Test {
  protected:
    LogPanelTest() {
        // A process may hold only one QApplication, and widgets need one, so the fixture makes it
        // just when none exists yet.
        if (QApplication::instance() == nullptr) {
            app_ = std::make_unique<QApplication>(argc_, argv_);
        }
    }

    // The lines the panel shows once the event loop has run.
    static QStringList Shown(LogPanel& panel) {
        QCoreApplication::processEvents();
        QStringList lines;
        for (QTextBlock block = panel.document()->begin(); block.isValid(); block = block.next()) {
            lines << block.text();
        }
        // A document always holds one block; an empty one holds nothing logged.
        if (lines == QStringList{QString()}) lines.clear();
        return lines;
    }

    static QStringList Numbered(int first, int last) {
        QStringList lines;
        for (int n = first; n <= last; ++n) lines << QString("line %1").arg(n);
        return lines;
    }

  private:
    // QApplication refers to argc and argv for as long as it lives. Members are destroyed in
    // reverse order, so app_ must stay declared after these three.
    int argc_ = 1;
    char name_[16] = "host_tests";
    char* argv_[2] = {name_, nullptr};
    std::unique_ptr<QApplication> app_;
};

TEST_F(LogPanelTest, ShowsTheLinesOfEachPassOfTheEventLoopAfterThoseBefore) {
    LogPanel panel;
    EXPECT_EQ(Shown(panel), QStringList());
    for (const QString& line : Numbered(1, 3)) panel.AppendLine(line);
    EXPECT_EQ(Shown(panel), Numbered(1, 3));
    for (const QString& line : Numbered(4, 5)) panel.AppendLine(line);
    EXPECT_EQ(Shown(panel), Numbered(1, 5));
}

TEST_F(LogPanelTest, KeepsOnlyTheLastLinesHoweverManyComeInOnePass) {
    LogPanel panel;
    for (const QString& line : Numbered(1, 10)) panel.AppendLine(line);
    EXPECT_EQ(Shown(panel), Numbered(1, 10));
    constexpr int kMany = 3 * LogPanel::kLines;
    for (const QString& line : Numbered(11, kMany)) panel.AppendLine(line);
    EXPECT_EQ(Shown(panel), Numbered(kMany - LogPanel::kLines + 1, kMany));
}

TEST_F(LogPanelTest, KeepsOnlyTheLastLinesWhenTheyComeOverManyPasses) {
    LogPanel panel;
    constexpr int kPasses = 3;
    // Just over half the limit, so no single pass exceeds it and the trimming must work across
    // passes. With a limit of 100 this gives 51 lines a pass and 153 in all, of which 54 to 153
    // stay.
    constexpr int kPerPass = LogPanel::kLines / 2 + 1;
    for (int pass = 0; pass < kPasses; ++pass) {
        for (const QString& line : Numbered(pass * kPerPass + 1, (pass + 1) * kPerPass)) {
            panel.AppendLine(line);
        }
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(Shown(panel),
              Numbered(kPasses * kPerPass - LogPanel::kLines + 1, kPasses * kPerPass));
}

}  // namespace
}  // namespace drillbook::host
