#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>

#include <cstdint>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "QtTestSupport.h"
#include "platform/qt/DriverTrace.h"
#include "platform/qt/IconCursor.h"
#include "platform/qt/PictureConversion.h"
#include "platform/qt/PictureFiles.h"
#include "platform/qt/QtFormWindow.h"
#include "platform/qt/QtWindowSystem.h"
#include "support/Errors.h"

namespace drillbook::platform {
namespace {

using namespace testing;

TEST(WindowSystem, TwipsPerPixelComeFromTheScreensLogicalDpi) {
    QtWindowSystem system;
    const QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    // An inch is 1440 twips, so 96 dots per inch give 1440 / 96 = 15 twips per pixel.
    EXPECT_DOUBLE_EQ(system.TwipsPerPixelX(), 1440.0 / screen->logicalDotsPerInchX());
    EXPECT_DOUBLE_EQ(system.TwipsPerPixelY(), 1440.0 / screen->logicalDotsPerInchY());
    // The offscreen platform reports 96 DPI.
    EXPECT_DOUBLE_EQ(system.TwipsPerPixelX(), 15.0);
}

// The host's main window with its MDI area marked as "MDIClient", beside a titled one.
class MdiHost : public ::testing::Test {
  protected:
    MdiHost() : form(ControlLayout("frmDrillbook", 0, 0, 6570, 4035), 15, 15) {
        auto* central = new QWidget(&host);
        // Both areas carry the same class mark and this one is created first, so a lookup with an
        // empty title that took the first marked child would return the wrong area.
        titled = new QMdiArea(central);
        titled->setProperty("windowClass", "MDIClient");
        titled->setWindowTitle("Documents");
        area = new QMdiArea(central);
        area->setObjectName("MDIClient");
        area->setProperty("windowClass", "MDIClient");
        host.setCentralWidget(central);
        host.resize(800, 600);
        area->setGeometry(0, 0, 800, 600);
        host.show();
    }

    QtWindowSystem system;
    QMainWindow host;
    QMdiArea* titled = nullptr;
    QMdiArea* area = nullptr;
    // Declared last and so destroyed first, while the host that may hold its widget in a
    // sub-window still exists.
    QtFormWindow form;
};

TEST_F(MdiHost, TheWindowBecomesASubWindowOfTheUntitledMdiClient) {
    EXPECT_EQ(system.FindChildWindow(&host, "MDIClient", ""), area);
    EXPECT_EQ(system.FindChildWindow(&host, "MDIClient", "Documents"), titled);
    EXPECT_EQ(system.FindChildWindow(&host, "NoSuchClass", ""), nullptr);

    form.SetVisible(true);
    // The form is shown before it is moved, so the visibility check below also proves that
    // changing the parent, which hides a Qt widget, leaves this one visible.
    system.SetParent(form.Handle(), system.FindChildWindow(&host, "MDIClient", ""));
    auto* sub = qobject_cast<QMdiSubWindow*>(form.Widget()->parentWidget());
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(sub->mdiArea(), area);
    EXPECT_TRUE(form.Widget()->isVisible());
    EXPECT_EQ(area->subWindowList(), QList<QMdiSubWindow*>{sub});

    // Outer geometry is the sub-window's, in twips.
    form.Move(150, 300, 6000, 4500);
    // At 15 twips per pixel: 150 / 15 = 10, 300 / 15 = 20, 6000 / 15 = 400 and 4500 / 15 = 300.
    EXPECT_EQ(sub->geometry(), QRect(10, 20, 400, 300));
    // The sub-window has no frame: all of it is the window's client area.
    EXPECT_EQ(form.Widget()->geometry(), QRect(0, 0, 400, 300));
    EXPECT_FLOAT_EQ(form.Left(), 150);
    EXPECT_FLOAT_EQ(form.Height(), 4500);
    form.SetVisible(false);
    EXPECT_TRUE(sub->isHidden());

    // A null parent undoes the move: the widget is a top-level window again and the area lists no
    // sub-window for it.
    system.SetParent(form.Handle(), nullptr);
    EXPECT_TRUE(form.Widget()->isWindow());
    EXPECT_TRUE(area->subWindowList().isEmpty());
}

TEST_F(MdiHost, StyleBitsAreRecordedOnTheWindow) {
    EXPECT_EQ(form.ExStyle(), WindowStyle::ExAppWindow);
    form.SetStyle(form.Style() | WindowStyle::Child);
    // One bit is cleared and another set in a single call, as SetExStyle replaces the whole value;
    // the exact comparisons below would show a bit left over.
    form.SetExStyle((form.ExStyle() & ~WindowStyle::ExAppWindow) | WindowStyle::ExMdiChild);
    EXPECT_EQ(form.Style(), WindowStyle::Child);
    EXPECT_EQ(form.Widget()->property("windowStyle").toUInt(), WindowStyle::Child);
    EXPECT_EQ(form.Widget()->property("windowExStyle").toUInt(), WindowStyle::ExMdiChild);
}

TEST(WindowSystem, APlainMdiAreaIsTheMdiClientUnlessAChildIsMarked) {
    QtWindowSystem system;
    QMainWindow host;
    auto* central = new QWidget(&host);
    auto* plain = new QMdiArea(central);
    host.setCentralWidget(central);
    EXPECT_EQ(system.FindChildWindow(&host, "MDIClient", ""), plain);
    // The MDI area itself as the parent is its own MDI client; a widget inside it has none.
    EXPECT_EQ(system.FindChildWindow(plain, "MDIClient", ""), plain);
    // The search goes down from the widget passed and not up, so the viewport does not find the
    // area it lies in.
    EXPECT_EQ(system.FindChildWindow(plain->viewport(), "MDIClient", ""), nullptr);
    EXPECT_EQ(system.FindChildWindow(&host, "NoSuchClass", ""), nullptr);

    // A marked widget wins even after an unmarked area, and inside the area passed itself.
    auto* marked = new QWidget(central);
    marked->setProperty("windowClass", "MDIClient");
    // The plain area was created first, yet the mark decides: an unmarked area is just the
    // fallback.
    EXPECT_EQ(system.FindChildWindow(&host, "MDIClient", ""), marked);
    auto* markedInside = new QWidget(plain);
    markedInside->setProperty("windowClass", "MDIClient");
    EXPECT_EQ(system.FindChildWindow(plain, "MDIClient", ""), markedInside);
}

// Qt's warnings while it lives.
class CapturedWarnings {
  public:
    CapturedWarnings() : previous_(qInstallMessageHandler(&Collect)) { Lines().clear(); }
    ~CapturedWarnings() { qInstallMessageHandler(previous_); }
    static std::vector<std::string>& Lines() {
        // Static because Qt takes a plain function as message handler, with no object to pass
        // along; each capture starts by clearing the lines of the one before.
        static std::vector<std::string> lines;
        return lines;
    }

  private:
    static void Collect(QtMsgType type, const QMessageLogContext&, const QString& text) {
        if (type == QtWarningMsg) Lines().push_back(text.toStdString());
    }
    QtMessageHandler previous_;
};

TEST(WindowSystem, SaysWhyAParentWithoutAnMdiAreaGivesAWindowOfItsOwn) {
    QtWindowSystem system;
    QMainWindow host;
    host.setCentralWidget(new QWidget(&host));
    const CapturedWarnings warnings;
    EXPECT_EQ(system.FindChildWindow(&host, "MDIClient", ""), nullptr);
    ASSERT_EQ(warnings.Lines().size(), 1u);
    EXPECT_NE(warnings.Lines()[0].find("QMainWindow"), std::string::npos) << warnings.Lines()[0];
    EXPECT_NE(warnings.Lines()[0].find("window of its own"), std::string::npos)
        << warnings.Lines()[0];

    // A parent with an MDI area says nothing.
    warnings.Lines().clear();
    new QMdiArea(host.centralWidget());
    EXPECT_NE(system.FindChildWindow(&host, "MDIClient", ""), nullptr);
    EXPECT_EQ(warnings.Lines(), std::vector<std::string>{});
}

TEST(WindowSystem, AParentHandleThatIsNoLiveWidgetIsRefusedWithoutBeingFollowed) {
    QtWindowSystem system;
    QMainWindow shown;
    // Both windows hold an MDI area, so a handle wrongly followed to one could find it and return
    // instead of throwing.
    new QMdiArea(&shown);
    shown.show();
    auto* gone = new QMainWindow;
    new QMdiArea(gone);
    const WindowHandle goneHandle = gone;
    delete gone;
    struct Row {
        const char* name;
        WindowHandle handle;
    };
    const Row rows[] = {
        {"the native window id of a shown window", reinterpret_cast<WindowHandle>(shown.winId())},
        {"the address of a deleted widget", goneHandle},
        {"a small number", reinterpret_cast<WindowHandle>(std::uintptr_t{0x3a00007})},
        {"an address inside a live widget", reinterpret_cast<char*>(&shown) + 8},
    };
    // A handle has to equal the address of a live widget exactly: 8 bytes past one is refused like
    // a freed one. Reading through such a pointer to check it would be undefined behaviour, so the
    // refusal must come first.
    for (const Row& row : rows) {
        EXPECT_THROW(system.FindChildWindow(row.handle, "MDIClient", ""), Failure) << row.name;
    }
}

TEST(WindowSystem, LoadsPicturesInEveryFormatALessonUses) {
    Scratch scratch;
    QtWindowSystem system;
    struct Row {
        const char* format;
        int tolerance;
    };
    // JPEG is lossy, so its red may lie between 32 and 48 for 40; the other formats must return
    // the exact value.
    for (const Row row : {Row{"BMP", 0}, Row{"PNG", 0}, Row{"JPEG", 8}, Row{"ICO", 0}}) {
        SCOPED_TRACE(row.format);
        // The file name says nothing: the content decides.
        const std::string path = scratch.Save(std::string("picture-") + row.format,
                                              Solid(16, 12, QColor(40, 120, 200)), row.format);
        const PicturePtr picture = system.LoadPicture(path);
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->Width(), 16);
        EXPECT_EQ(picture->Height(), 12);
        const QColor pixel = QColor::fromRgba(picture->Pixel(5, 5));
        EXPECT_NEAR(pixel.red(), 40, row.tolerance);
        EXPECT_NEAR(pixel.blue(), 200, row.tolerance);
        EXPECT_EQ(picture->HotSpotX(), -1);
    }
    EXPECT_THROW(system.LoadPicture(scratch.File("missing.png")), Failure);
    EXPECT_THROW(system.LoadPicture(scratch.Write("text.png", "no picture")), Failure);
}

// Every pixel of a picture comes through as the file has it, whatever layout the file's pixels
// are decoded in: opaque RGB and ARGB straight into the picture, the others converted.
TEST(WindowSystem, APicturesPixelsAreTheFilesInEveryPixelLayout) {
    Scratch scratch;
    QtWindowSystem system;
    struct Row {
        const char* name;
        QImage::Format format;
        bool translucent;
        // A palette's rows are padded to four bytes but for widths that are a multiple of four.
        int width;
    };
    const std::vector<Row> rows{
        {"opaque RGB", QImage::Format_RGB32, false, 37},
        {"RGB with alpha", QImage::Format_ARGB32, true, 37},
        {"a palette", QImage::Format_Indexed8, false, 37},
        {"a palette with alpha", QImage::Format_Indexed8, true, 37},
        {"a palette, rows without padding", QImage::Format_Indexed8, false, 40},
        {"a palette with alpha, rows without padding", QImage::Format_Indexed8, true, 40},
        {"grey levels", QImage::Format_Grayscale8, false, 37},
        {"16 bits a channel", QImage::Format_RGBA64, false, 37},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Each pixel its own, so a row or a channel out of place shows.
        QImage drawn(row.width, 23, QImage::Format_ARGB32);
        for (int y = 0; y < drawn.height(); ++y) {
            for (int x = 0; x < drawn.width(); ++x) {
                const int alpha = row.translucent ? (x * 7 + y) % 256 : 255;
                drawn.setPixelColor(x, y, QColor(x * 6, y * 11, (x + y) * 4, alpha));
            }
        }
        const QImage stored = drawn.convertToFormat(row.format);
        const std::string path = scratch.Save(std::string("layout-") + row.name + ".png", stored);
        const QImage expected =
            QImage(QString::fromStdString(path)).convertToFormat(QImage::Format_ARGB32);
        ASSERT_FALSE(expected.isNull());
        const PicturePtr picture = system.LoadPicture(path);
        ASSERT_NE(picture, nullptr);
        ASSERT_EQ(picture->Width(), expected.width());
        ASSERT_EQ(picture->Height(), expected.height());
        int wrong = 0;
        for (int y = 0; y < expected.height(); ++y) {
            for (int x = 0; x < expected.width(); ++x) {
                if (picture->Pixel(x, y) != expected.pixel(x, y)) ++wrong;
            }
        }
        EXPECT_EQ(wrong, 0) << "pixels unlike the file's";
    }
    // A palette without a colour table, or with indices past its table, gives what Qt gives.
    for (const QList<QRgb>& table :
         {QList<QRgb>{}, QList<QRgb>{qRgba(10, 20, 30, 255), 0x80010203u}}) {
        SCOPED_TRACE(table.size());
        QImage palette(4, 2, QImage::Format_Indexed8);
        palette.setColorTable(table);
        for (int x = 0; x < 4; ++x) {
            palette.scanLine(0)[x] = static_cast<uchar>(x);
            palette.scanLine(1)[x] = static_cast<uchar>(200 + x);
        }
        const QImage expected = palette.convertToFormat(QImage::Format_ARGB32);
        const PicturePtr picture = ToPicture(palette);
        for (int y = 0; y < 2; ++y) {
            for (int x = 0; x < 4; ++x)
                EXPECT_EQ(picture->Pixel(x, y), expected.pixel(x, y)) << x << "," << y;
        }
    }
}

// The window's picture and a panel that shows the same file share one decoding: after the
// file is rewritten with other pixels of the same length, the panel still gets the pixels
// decoded for the window.
TEST(WindowSystem, AFileLoadedAsTheWindowsPictureIsNotDecodedAgainForAPanel) {
    Scratch scratch;
    QtWindowSystem system;
    const std::string path = scratch.Save("shared.png", Solid(16, 12, QColor(40, 120, 200)), "PNG");
    const PicturePtr picture = system.LoadPicture(path);
    ASSERT_NE(picture, nullptr);
    const std::string other = scratch.Save("other.png", Solid(16, 12, QColor(200, 40, 40)), "PNG");
    ASSERT_EQ(std::filesystem::file_size(other), std::filesystem::file_size(path));
    std::filesystem::copy_file(other, path, std::filesystem::copy_options::overwrite_existing);
    const QImage shown = PictureFiles::Image(path);
    ASSERT_FALSE(shown.isNull());
    EXPECT_EQ(shown.pixelColor(5, 5), QColor(40, 120, 200));
    EXPECT_EQ(QColor::fromRgba(picture->Pixel(5, 5)), QColor(40, 120, 200));
    // The same address means one buffer. constBits is used because bits would detach a shared
    // image and return the address of a copy.
    EXPECT_EQ(shown.constBits(), reinterpret_cast<const uchar*>(picture->Pixels().data()))
        << "the panel's image is a copy of the window's picture";
}

// A picture decoded ahead on another thread is the one every caller gets, on any thread and
// whether its decoding has finished or not. A file that is no picture still fails for its
// caller, with a warning; a missing one is left alone.
TEST(WindowSystem, APictureDecodedAheadIsTheOneEveryCallerGets) {
    Scratch scratch;
    std::vector<std::string> paths;
    for (int i = 0; i < 4; ++i) {
        paths.push_back(scratch.Save("ahead" + std::to_string(i) + ".png",
                                     Solid(320, 240, QColor(50 * i, 120, 200)), "PNG"));
    }
    const std::string notAPicture = scratch.Write("ahead.png", "no picture");
    const std::string missing = scratch.File("missing.png");
    for (const std::string& path : paths) PictureFiles::Prefetch(path);
    PictureFiles::Prefetch(notAPicture);
    PictureFiles::Prefetch(missing);

    std::vector<std::vector<PicturePtr>> got(4, std::vector<PicturePtr>(paths.size()));
    std::vector<std::thread> callers;
    for (std::size_t t = 0; t < got.size(); ++t) {
        callers.emplace_back([&, t] {
            for (std::size_t i = 0; i < paths.size(); ++i)
                got[t][i] = PictureFiles::Picture(paths[i]);
        });
    }
    for (std::thread& caller : callers) caller.join();
    for (std::size_t i = 0; i < paths.size(); ++i) {
        SCOPED_TRACE(paths[i]);
        ASSERT_NE(got[0][i], nullptr);
        EXPECT_EQ(QColor::fromRgba(got[0][i]->Pixel(5, 5)),
                  QColor(50 * static_cast<int>(i), 120, 200));
        for (const std::vector<PicturePtr>& caller : got) EXPECT_EQ(caller[i], got[0][i]);
    }

    ::testing::internal::CaptureStderr();
    EXPECT_THROW(PictureFiles::Picture(notAPicture), Failure);
    const std::string warnings = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(warnings.find("ahead.png refused"), std::string::npos) << warnings;
    EXPECT_THROW(PictureFiles::Picture(missing), Failure);
}

// A picture shown as a Qt image keeps its pixels and is not copied; drawing on the image
// leaves the picture as it is. An opaque picture is shown as an image without alpha.
TEST(WindowSystem, APictureIsShownWithoutACopyOfItsPixels) {
    struct Row {
        const char* name;
        QColor color;
        QImage::Format format;
    };
    for (const Row& row : {Row{"opaque", QColor(40, 120, 200), QImage::Format_RGB32},
                           Row{"translucent", QColor(40, 120, 200, 100), QImage::Format_ARGB32}}) {
        SCOPED_TRACE(row.name);
        const PicturePtr picture = ToPicture(Solid(16, 12, row.color));
        QImage shown = ToQImage(picture);
        EXPECT_EQ(shown.format(), row.format);
        EXPECT_EQ(shown.size(), QSize(16, 12));
        EXPECT_EQ(shown.pixelColor(5, 5), row.color);
        EXPECT_EQ(shown.constBits(), reinterpret_cast<const uchar*>(picture->Pixels().data()));
        const std::uint32_t before = picture->Pixel(5, 5);
        // Writing makes the QImage detach into a buffer of its own, so the shared picture keeps
        // its pixel.
        shown.setPixelColor(5, 5, Qt::red);
        EXPECT_EQ(picture->Pixel(5, 5), before);
        EXPECT_EQ(shown.pixelColor(5, 5), QColor(Qt::red));
    }
}

TEST(WindowSystem, ACursorFileKeepsItsHotSpot) {
    Scratch scratch;
    QtWindowSystem system;
    const std::string ico = scratch.Save("hand.ico", Solid(32, 32, Qt::black), "ICO");
    // A cursor file is an icon file with type 2 and the hot spot in its directory entry.
    QFile file(QString::fromStdString(ico));
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    QByteArray bytes = file.readAll();
    // The header is 6 bytes with the type at offset 2, and the first entry follows; its hot spot
    // is at entry offsets 4 and 6, so at 10 and 12 in the file. Each field has two bytes, low byte
    // first, and values under 256 need the low one alone.
    bytes[2] = 2;
    bytes[10] = 5;
    bytes[12] = 7;
    // readAll left the position at the end, where the write would append a second copy.
    file.seek(0);
    file.write(bytes);
    file.close();
    const PicturePtr cursor = system.LoadPicture(ico);
    EXPECT_EQ(cursor->HotSpotX(), 5);
    EXPECT_EQ(cursor->HotSpotY(), 7);
}

// The sample's hot cursor is drawn as a pointing triangle with its tip at (2, 2): the pointer
// clicks there, not 14 pixels away at the picture's centre.
TEST(WindowSystem, TheSampleHotCursorClicksAtItsDrawnTip) {
    QtWindowSystem system;
    const PicturePtr cursor =
        system.LoadPicture(DRILLBOOK_TEST_DATA "/../../lessons/sample/pictures/hand.cur");
    ASSERT_NE(cursor, nullptr);
    EXPECT_GT(qAlpha(cursor->Pixel(3, 3)), 0) << "the tip is drawn there";
    // The hot spot stored in the file has to pass through both LoadPicture and CursorFromPicture;
    // a cursor built from the pixels alone would get Qt's default, the centre.
    EXPECT_EQ(CursorFromPicture(cursor).hotSpot(), QPoint(2, 2));
}

TEST(WindowSystem, FilesExistAndAreDeleted) {
    Scratch scratch;
    QtWindowSystem system;
    const std::string file = scratch.Write("recording.wav", "RIFF");
    QDir(QString::fromStdString(scratch.Path())).mkdir("folder");
    scratch.Write("folder/inside.txt", "x");
    struct Row {
        std::string path;
        bool exists;
    };
    for (const Row& row : {Row{file, true}, Row{scratch.File("folder"), false},
                           Row{scratch.File("missing.wav"), false}}) {
        EXPECT_EQ(system.FileExists(row.path), row.exists) << row.path;
    }
    EXPECT_TRUE(system.DeleteFile(file));
    EXPECT_FALSE(std::filesystem::exists(file));
    // The three outcomes differ: true for a file deleted, false for one already gone, and a
    // Failure for a folder, here one that holds a file.
    EXPECT_FALSE(system.DeleteFile(file));
    EXPECT_THROW(system.DeleteFile(scratch.File("folder")), Failure);
}

// Reads the top of Qt's override cursor stack, which is null when no override is set. A cursor
// made from a picture reports BitmapCursor, so CustomCursor is free to mean none.
Qt::CursorShape Shown() {
    const QCursor* cursor = QApplication::overrideCursor();
    return cursor ? cursor->shape() : Qt::CustomCursor;  // CustomCursor: none shown
}

TEST(WindowSystem, TheMousePointerShowsTheHourglassTheIconOrNothing) {
    QtWindowSystem system;
    const PicturePtr icon = std::make_shared<Picture>(16, 16, 0xFF00FF00u);
    struct Row {
        const char* name;
        std::int16_t pointer;
        PicturePtr icon;
        Qt::CursorShape shown;
    };
    const Row rows[] = {{"hourglass", MousePointer::Hourglass, nullptr, Qt::WaitCursor},
                        {"the icon", MousePointer::Custom, icon, Qt::BitmapCursor},
                        {"99 without an icon", MousePointer::Custom, nullptr, Qt::CustomCursor},
                        {"default", MousePointer::Default, icon, Qt::CustomCursor}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        system.SetMouseIcon(row.icon);
        system.SetMousePointer(row.pointer);
        EXPECT_EQ(system.GetMousePointer(), row.pointer);
        EXPECT_EQ(Shown(), row.shown);
    }
    // The standard wait cursor shows until the arrow is made current again, or at the latest
    // until the handler that showed it is done: then the pointer setting's cursor is back.
    system.SetCursor(system.LoadStandardCursor(StandardCursor::Wait));
    EXPECT_EQ(Shown(), Qt::WaitCursor);
    system.SetCursor(system.LoadStandardCursor(StandardCursor::Arrow));
    EXPECT_EQ(Shown(), Qt::CustomCursor);
    for (const std::int16_t pointer : {MousePointer::Default, MousePointer::Custom}) {
        system.SetMouseIcon(icon);
        system.SetMousePointer(pointer);
        const Qt::CursorShape setting = Shown();
        system.SetCursor(system.LoadStandardCursor(StandardCursor::Wait));
        EXPECT_EQ(Shown(), Qt::WaitCursor);
        QApplication::processEvents();
        EXPECT_EQ(Shown(), setting) << "pointer " << pointer;
    }
    system.SetMousePointer(MousePointer::Default);
    // Each standard cursor is its own shape, and loading it again gives the same handle.
    struct Standard {
        std::int32_t id;
        Qt::CursorShape shape;
    };
    for (const Standard& standard : {Standard{StandardCursor::Arrow, Qt::ArrowCursor},
                                     Standard{StandardCursor::Wait, Qt::WaitCursor}}) {
        const CursorHandle handle = system.LoadStandardCursor(standard.id);
        ASSERT_NE(handle, nullptr) << standard.id;
        EXPECT_EQ(static_cast<const QCursor*>(handle)->shape(), standard.shape) << standard.id;
        EXPECT_EQ(system.LoadStandardCursor(standard.id), handle) << standard.id;
    }
    EXPECT_THROW(system.LoadStandardCursor(1), Failure);
}

TEST(WindowSystem, AMessageBoxTellsAListeningDriverAndReturnsAtOnce) {
    QtWindowSystem system;
    std::vector<std::string> lines;
    DriverTrace::SetSink([&](const std::string& line) { lines.push_back(line); });
    system.MessageBox("Invalid subscript.", "");
    // The sink refers to the local list, so it is taken out before the list goes.
    DriverTrace::SetSink(nullptr);
    EXPECT_EQ(lines, std::vector<std::string>{"messagebox \"Invalid subscript.\""});
}

TEST(WindowSystem, ProcessingPendingMessagesRunsWhatIsQueued) {
    QtWindowSystem system;
    bool ran = false;
    // A queued call is posted as an event even within one thread, so ran stays false until the
    // pending messages are processed.
    QMetaObject::invokeMethod(
        qApp, [&] { ran = true; }, Qt::QueuedConnection);
    system.ProcessPendingMessages();
    EXPECT_TRUE(ran);
}

}  // namespace
}  // namespace drillbook::platform
