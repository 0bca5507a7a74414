// examples/minimal-host on the sample lesson, offscreen: a QMainWindow with a plain QMdiArea
// must show the tool's set-selection screen inside its own window. The example is the one built
// in this tree, or the one named by MINIMAL_HOST (CI builds it against an installed prefix).
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QProcessEnvironment>

#include <cstdlib>
#include <string>

#include "host/TestFolders.h"

namespace drillbook::e2e {
namespace {

using host::testing_support::TempFolder;

const QString kSample = DRILLBOOK_SAMPLE_LESSON;

QString MinimalHost() {
    const char* given = std::getenv("MINIMAL_HOST");
    return given && *given ? QString(given) : QString(MINIMAL_HOST_EXECUTABLE);
}

// The first set button as the set-selection screen draws it: its picture over the window's.
QImage SetButtonAsDrawn() {
    const QImage background(kSample + "/pictures/background.png");
    const QImage button(kSample + "/pictures/set1.png");
    QImage drawn = background.copy(20, 120, button.width(), button.height())
                       .convertToFormat(QImage::Format_RGB32);
    QPainter(&drawn).drawImage(0, 0, button);
    return drawn;
}

bool Near(QRgb a, QRgb b) {
    constexpr int kTolerance = 12;
    return std::abs(qRed(a) - qRed(b)) <= kTolerance &&
           std::abs(qGreen(a) - qGreen(b)) <= kTolerance &&
           std::abs(qBlue(a) - qBlue(b)) <= kTolerance;
}

// Whether `part` appears somewhere in `whole`, pixel for pixel within a small tolerance.
bool Contains(const QImage& whole, const QImage& part) {
    for (int y = 0; y + part.height() <= whole.height(); ++y) {
        for (int x = 0; x + part.width() <= whole.width(); ++x) {
            bool same = true;
            for (int py = 0; same && py < part.height(); py += 3) {
                for (int px = 0; same && px < part.width(); px += 3) {
                    same = Near(whole.pixel(x + px, y + py), part.pixel(px, py));
                }
            }
            if (same) return true;
        }
    }
    return false;
}

TEST(MinimalHost, ShowsTheSetSelectionScreenInItsPlainMdiArea) {
    TempFolder runtime;
    const QString shot = QString::fromStdString((runtime.Path() / "shot.png").string());
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("XDG_RUNTIME_DIR", QString::fromStdString(runtime.Path().string()));
    // No microphone: the scripted recogniser, as in the driver's runs.
    env.insert("DRILLBOOK_RECOGNIZER", "scripted");
    process.setProcessEnvironment(env);
    // The intro video plays first; the set buttons show once it has ended.
    process.start(MinimalHost(), {kSample, "--screenshot", shot, "--quit-after", "7000"});
    ASSERT_TRUE(process.waitForFinished(60000)) << process.errorString().toStdString();
    const std::string out = process.readAllStandardOutput().toStdString();
    const std::string err = process.readAllStandardError().toStdString();
    ASSERT_EQ(process.exitCode(), 0) << out << err;

    EXPECT_EQ(out.find("ReportError"), std::string::npos) << out;
    EXPECT_NE(out.find("ResourceCommand Help 1 pages/help.html"), std::string::npos) << out;
    const QImage screen = QImage(shot).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(screen.isNull());
    EXPECT_TRUE(Contains(screen, SetButtonAsDrawn()))
        << "the first set button is not in the host's window; screenshot: " << shot.toStdString()
        << "\n"
        << out << err;
}

}  // namespace
}  // namespace drillbook::e2e
