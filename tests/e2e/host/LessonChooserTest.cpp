/*
 * Checks how a folder of lessons turns into a list of titles and how the chooser dialog turns a
 * picked title back into a folder. The fixture writes a small tree of lessons, ListLessons reads
 * it directly in the first test, and ChooseLesson shows it in a real Qt dialog in the second. That
 * dialog blocks its caller, so the second test plans its look at the dialog and its answer before
 * it makes the call.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QInputDialog>
#include <QTimer>

#include <string>

#include "LessonChooser.h"
#include "TestFolders.h"

namespace drillbook::host {
namespace {

using testing_support::TempFolder;

// Three lessons: one with a title setting, one named by its first caption, one by its folder.
class ThreeLessons : public ::testing::Test {
  protected:
    ThreeLessons() {
        // Written before a-cafe on purpose of order: the tests expect a-cafe first, so the list
        // cannot simply follow creation.
        root.Write("b-trains/settings.ini", "label(0).caption=\"Trains and stations\"\n");
        // Has both settings, so the test sees that the title wins over the caption.
        root.Write("a-cafe/settings.ini",
                   "title = At the caf\xC3\xA9\nlabel(0).caption=\"ignored\"\n");
        root.Write("c-plain/settings.ini", "width=100\n");
        // Has no settings.ini and so must not be counted as a lesson: three entries are expected
        // from four folders.
        root.Write("not-a-lesson/readme.txt", "no settings here\n");
    }
    TempFolder root;
};

TEST_F(ThreeLessons, AreListedByTheirTitles) {
    const std::vector<LessonEntry> lessons = ListLessons({root.Path()});
    ASSERT_EQ(lessons.size(), 3u);
    EXPECT_EQ(lessons[0].title, "At the caf\xC3\xA9");
    EXPECT_EQ(lessons[1].title, "Trains and stations");
    EXPECT_EQ(lessons[2].title, "c-plain");
    EXPECT_EQ(lessons[1].folder.filename(), "b-trains");

    // Two lessons of one title are told apart by their folders.
    root.Write("d-trains/settings.ini", "title=Trains and stations\n");
    const std::vector<LessonEntry> more = ListLessons({root.Path()});
    ASSERT_EQ(more.size(), 4u);
    EXPECT_EQ(more[1].title, "Trains and stations (b-trains)");
    // Index 3 shows that entries go by folder name. Sorted by title, the two "Trains and stations"
    // would stand side by side.
    EXPECT_EQ(more[3].title, "Trains and stations (d-trains)");
}

TEST_F(ThreeLessons, TheChooserOffersTitlesWithTheOpenLessonChosenAndOpensTheOnePicked) {
    // QApplication keeps references to argc and argv, so both must outlive it; declared earlier,
    // they are destroyed later.
    int argc = 1;
    char name[] = "host_tests";
    char* argv[] = {name, nullptr};
    QApplication app(argc, argv);
    QStringList offered;
    QString preselected;
    // The dialog runs its own loop: look at it once it shows, then pick the last lesson.
    QTimer::singleShot(0, [&] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* dialog = qobject_cast<QInputDialog*>(widget);
            // Other top-level widgets may exist, and only the visible input dialog is the one
            // ChooseLesson is waiting on.
            if (!dialog || !dialog->isVisible()) continue;
            offered = dialog->comboBoxItems();
            // Must be read before setTextValue below, which changes the current entry of the box.
            if (auto* box = dialog->findChild<QComboBox*>()) preselected = box->currentText();
            dialog->setTextValue("c-plain");
            // Ends the dialog's loop; without it ChooseLesson would not return and the test would
            // hang.
            dialog->accept();
        }
    });
    // The open lesson is given with a trailing slash, and must still be matched to the b-trains
    // entry for its title to be preselected.
    const auto chosen =
        ChooseLesson(nullptr, {root.Path()}, (root.Path() / "b-trains").string() + "/");
    EXPECT_EQ(offered, (QStringList{"At the caf\u00e9", "Trains and stations", "c-plain"}));
    EXPECT_EQ(preselected, "Trains and stations");
    ASSERT_TRUE(chosen);
    // The result is a folder path, not the title. c-plain has the same text for both, so the check
    // on filename() also shows that no separator ends the path: the filename of "c-plain/" would
    // be empty.
    EXPECT_EQ(std::filesystem::path(*chosen).filename(), "c-plain");
}

}  // namespace
}  // namespace drillbook::host
