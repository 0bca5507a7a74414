// The start-up benchmark's reference: a bare Qt program that opens a main window with an MDI
// area and one sub-window, lets the window show, says "ready" and exits.
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTimer>
#include <cstdio>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow window;
    auto* area = new QMdiArea;
    window.setCentralWidget(area);
    area->addSubWindow(new QLabel("sub-window"))->show();
    window.resize(800, 600);
    window.show();
    QTimer::singleShot(0, [&] {
        std::puts("ready");
        std::fflush(stdout);
        app.quit();
    });
    return app.exec();
}
