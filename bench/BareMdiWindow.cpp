// The start-up benchmark's reference: a bare Qt program that opens a main window with an MDI
// area and one sub-window showing what a lesson's first screen shows, a window-sized picture
// with pictures and picture buttons on it, and stays until it is ended.
//   bench_bare_mdi_window PICTURE [picture|button X Y FILE]...
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPixmap>
#include <QPushButton>
#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 2 || (argc - 2) % 4 != 0) {
        std::fputs("usage: bench_bare_mdi_window PICTURE [picture|button X Y FILE]...\n", stderr);
        return 2;
    }
    QMainWindow window;
    auto* area = new QMdiArea;
    window.setCentralWidget(area);
    auto* screen = new QLabel;
    const QPixmap picture(QString::fromLocal8Bit(argv[1]));
    screen->setPixmap(picture);
    screen->setFixedSize(picture.size());
    for (int i = 2; i + 3 < argc; i += 4) {
        const QPixmap face(QString::fromLocal8Bit(argv[i + 3]));
        QWidget* shown = nullptr;
        if (std::strcmp(argv[i], "button") == 0) {
            auto* button = new QPushButton(screen);
            button->setFlat(true);
            button->setIcon(face);
            button->setIconSize(face.size());
            shown = button;
        } else {
            auto* label = new QLabel(screen);
            label->setPixmap(face);
            shown = label;
        }
        shown->setGeometry(std::atoi(argv[i + 1]), std::atoi(argv[i + 2]), face.width(),
                           face.height());
    }
    area->addSubWindow(screen)->show();
    window.resize(1000, 760);
    window.show();
    return app.exec();
}
