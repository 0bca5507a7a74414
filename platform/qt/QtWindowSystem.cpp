#include "platform/qt/QtWindowSystem.h"

#include <QApplication>
#include <QCoreApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QScreen>
#include <QWidget>

#include <cerrno>
#include <filesystem>
#include <system_error>

#include "platform/qt/DriverTrace.h"
#include "platform/qt/IconCursor.h"
#include "platform/qt/LessonFiles.h"
#include "platform/qt/PictureFiles.h"
#include "screen/controls/ControlTypes.h"
#include "support/Errors.h"

namespace drillbook::platform {
namespace {

constexpr double kTwipsPerInch = 1440.0;
constexpr double kDefaultTwipsPerPixel = 15.0;

double TwipsPerPixel(bool horizontal) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return kDefaultTwipsPerPixel;
    const double dpi = horizontal ? screen->logicalDotsPerInchX() : screen->logicalDotsPerInchY();
    return dpi > 0 ? kTwipsPerInch / dpi : kDefaultTwipsPerPixel;
}

QWidget* AsWidget(WindowHandle handle) { return static_cast<QWidget*>(handle); }

// The widget behind `handle` when it is one of the application's widgets. The handle is only
// compared with the widgets' addresses, never followed: a host may pass anything.
QWidget* LiveWidget(WindowHandle handle) {
    for (QWidget* widget : QApplication::allWidgets()) {
        if (static_cast<WindowHandle>(widget) == handle) return widget;
    }
    return nullptr;
}

}  // namespace

std::string WindowClassOf(const QWidget& widget) {
    const QVariant windowClass = widget.property("windowClass");
    if (windowClass.isValid()) return windowClass.toString().toStdString();
    return widget.metaObject()->className();
}

QtWindowSystem::QtWindowSystem() {
    endStandardCursor_.setSingleShot(true);
    endStandardCursor_.setInterval(0);
    QObject::connect(&endStandardCursor_, &QTimer::timeout, [this] { ApplyMousePointer(); });
}

QtWindowSystem::~QtWindowSystem() = default;

double QtWindowSystem::TwipsPerPixelX() const { return TwipsPerPixel(true); }
double QtWindowSystem::TwipsPerPixelY() const { return TwipsPerPixel(false); }

bool QtWindowSystem::FileExists(const std::string& path) const {
    // A file the loaders would refuse does not exist for the tool: its setting's missing-file
    // case follows.
    return LessonFiles::Exists(path) && PictureFiles::WithinBudget(path);
}

void QtWindowSystem::SetLessonFolders(const std::vector<std::string>& folders) {
    LessonFiles::SetFolders(folders);
}

bool QtWindowSystem::DeleteFile(const std::string& path) {
    std::error_code ec;
    const bool removed = std::filesystem::remove(path, ec);
    if (ec) {
        lastError_ = ec.value();
        throw Failure("cannot delete " + path + ": " + ec.message());
    }
    return removed;
}

PicturePtr QtWindowSystem::LoadPicture(const std::string& path) {
    try {
        return PictureFiles::Picture(path);
    } catch (const Failure&) {
        lastError_ = ENOENT;
        throw;
    }
}

void QtWindowSystem::MessageBox(const std::string& text, const std::string& caption) {
    // A scripted driver hears of the box instead of having to dismiss it.
    if (DriverTrace::Active()) {
        DriverTrace::Emit("messagebox " + DriverTrace::Quote(text));
        return;
    }
    QMessageBox box(QMessageBox::NoIcon,
                    QString::fromStdString(caption.empty() ? kDefaultTitle : caption),
                    QString::fromStdString(text), QMessageBox::Ok, QApplication::activeWindow());
    box.setObjectName("DrillbookMessageBox");
    box.exec();
}

CursorHandle QtWindowSystem::LoadStandardCursor(std::int32_t id) {
    auto found = standardCursors_.find(id);
    if (found == standardCursors_.end()) {
        Qt::CursorShape shape;
        if (id == StandardCursor::Arrow) {
            shape = Qt::ArrowCursor;
        } else if (id == StandardCursor::Wait) {
            shape = Qt::WaitCursor;
        } else {
            throw Failure("no standard cursor " + std::to_string(id));
        }
        found = standardCursors_.emplace(id, std::make_unique<QCursor>(shape)).first;
    }
    return found->second.get();
}

void QtWindowSystem::SetCursor(CursorHandle cursor) {
    const auto* qcursor = static_cast<const QCursor*>(cursor);
    if (!qcursor) return;
    // The arrow is the window's own cursor: making it current shows what the mouse pointer
    // setting says (nothing, the hourglass or the icon) again.
    // Any other (the wait cursor) is momentary: it shows while the handler that made it
    // current runs, and the pointer setting's cursor comes back when the handler is done.
    if (qcursor->shape() == Qt::ArrowCursor) {
        endStandardCursor_.stop();
        ApplyMousePointer();
    } else {
        cursor_.Show(*qcursor);
        endStandardCursor_.start();
    }
}

void QtWindowSystem::SetMousePointer(std::int16_t pointer) {
    endStandardCursor_.stop();
    mousePointer_ = pointer;
    ApplyMousePointer();
}

std::int16_t QtWindowSystem::GetMousePointer() const { return mousePointer_; }

void QtWindowSystem::SetMouseIcon(const PicturePtr& icon) {
    mouseIcon_ = icon;
    if (mousePointer_ == MousePointer::Custom) ApplyMousePointer();
}

void QtWindowSystem::ApplyMousePointer() {
    if (mousePointer_ == MousePointer::Hourglass) {
        cursor_.Show(QCursor(Qt::WaitCursor));
    } else if (mousePointer_ == MousePointer::Custom && mouseIcon_ && !mouseIcon_->Empty()) {
        cursor_.Show(CursorFromPicture(mouseIcon_));
    } else {
        cursor_.Restore();
    }
}

void QtWindowSystem::ProcessPendingMessages() { QCoreApplication::processEvents(); }

WindowHandle QtWindowSystem::FindChildWindow(WindowHandle parent, const std::string& className,
                                             const std::string& title) const {
    QWidgetList candidates;
    QWidget* widget = nullptr;
    if (parent != nullptr) {
        widget = LiveWidget(parent);
        if (!widget) {
            qWarning(
                "Drillbook: the parent window handle %p is not a QWidget* of this process "
                "(a winId() is not one); the tool refuses it",
                parent);
            throw Failure("the parent window handle is not a live QWidget");
        }
        candidates = widget->findChildren<QWidget*>();
    } else {
        candidates = QApplication::topLevelWidgets();
    }
    const QString wantedTitle = QString::fromStdString(title);
    for (QWidget* w : candidates) {
        if (WindowClassOf(*w) == className && w->windowTitle() == wantedTitle) return w;
    }
    // A host that marks no child still has its MDI area: the parent itself when it is one,
    // else the first QMdiArea among its children.
    if (className == kMdiClientClass) {
        if (qobject_cast<QMdiArea*>(widget)) return widget;
        for (QWidget* w : candidates) {
            if (qobject_cast<QMdiArea*>(w)) return w;
        }
        if (widget) {
            qWarning(
                "Drillbook: the parent window %p (%s) has no QMdiArea; the tool's window "
                "is a window of its own",
                parent, widget->metaObject()->className());
        }
    }
    return nullptr;
}

void QtWindowSystem::SetParent(WindowHandle child, WindowHandle parent) {
    QWidget* window = AsWidget(child);
    if (!window) throw Failure("SetParent: no window");
    const bool visible = !window->isHidden();
    QMdiSubWindow* oldSub = qobject_cast<QMdiSubWindow*>(window->parentWidget());
    if (oldSub) {
        if (QMdiArea* oldArea = oldSub->mdiArea()) oldArea->removeSubWindow(oldSub);
        oldSub->setWidget(nullptr);
        window->setParent(nullptr);
        oldSub->deleteLater();
    }
    if (auto* area = qobject_cast<QMdiArea*>(AsWidget(parent))) {
        const QSize size = window->size();
        QMdiSubWindow* sub = area->addSubWindow(window, Qt::FramelessWindowHint);
        sub->setObjectName(window->objectName() + "SubWindow");
        sub->setAttribute(Qt::WA_DeleteOnClose, false);
        sub->resize(size);
        // The sub-window stands for the tool's window: it is shown when the window is. The
        // window inside is always shown, first: a sub-window shows itself whenever its widget
        // is shown.
        window->setVisible(true);
        sub->setVisible(visible);
    } else if (QWidget* p = AsWidget(parent)) {
        window->setParent(p, Qt::Widget);
        window->setVisible(visible);
    } else {
        window->setParent(nullptr, Qt::Window);
        window->setVisible(visible);
    }
}

std::int32_t QtWindowSystem::LastSystemError() const { return lastError_; }

}  // namespace drillbook::platform
