/*
 * Runs one form window, which stands alone or sits in a QMdiSubWindow. Calls reach the widget
 * through Alive(), which throws Failure once Qt has destroyed it. Outer geometry and visibility go
 * through Container(), which looks for the sub-window afresh on each call, so the form may be
 * reparented between calls without telling this class. SetVisible and SetEnabled work together on
 * the keyboard focus: showing a hidden window leaves a note that the next enabling acts on.
 */
#include "platform/qt/QtFormWindow.h"

#include <QApplication>
#include <QMdiSubWindow>

#include <algorithm>
#include <cmath>
#include <iostream>

#include "platform/qt/AccessibleControls.h"
#include "platform/qt/ColorConversion.h"
#include "platform/qt/PictureConversion.h"
#include "platform/qt/Units.h"
#include "platform/qt/WindowBounds.h"
#include "support/Errors.h"

namespace drillbook::platform {
namespace {

// The window's extent in pixels, bounded, with a warning when the bound was needed.
int WindowPixels(float twips, double twipsPerPixel, const char* extent) {
    // At 15 twips per pixel, 4810 twips give 320.67, which rounds to 321.
    const double pixels = std::round(static_cast<double>(twips) / twipsPerPixel);
    double bounded = pixels;
    // The negated test also catches NaN, which fails every ordered comparison: it becomes
    // kMinWindowPixels instead of reaching the cast to int, where it would be undefined.
    if (!(pixels >= kMinWindowPixels)) bounded = kMinWindowPixels;
    if (pixels > kMaxWindowPixels) bounded = kMaxWindowPixels;
    if (bounded != pixels) {
        std::cerr << "drillbook: a window " << extent << " of " << pixels << " pixels is outside "
                  << kMinWindowPixels << " to " << kMaxWindowPixels << "; the window is " << bounded
                  << " pixels in " << extent << '\n';
    }
    return static_cast<int>(bounded);
}

}  // namespace

QtFormWindow::QtFormWindow(const ControlLayout& layout, double twipsPerPixelX,
                           double twipsPerPixelY)
    : widget_(new FormWidget), twipsPerPixelX_(twipsPerPixelX), twipsPerPixelY_(twipsPerPixelY) {
    widget_->setObjectName(QString::fromStdString(layout.name));
    // SpokenName reads the object name, so that has to be set first.
    widget_->setAccessibleName(SpokenName(widget_->objectName()));
    widget_->resize(TwipsToPixels(layout.width, twipsPerPixelX_),
                    TwipsToPixels(layout.height, twipsPerPixelY_));
    // The style words are only published as dynamic properties; nothing here applies them to the
    // native window.
    widget_->setProperty("windowStyle", style_);
    widget_->setProperty("windowExStyle", exStyle_);
}

QtFormWindow::~QtFormWindow() {
    // Container() would throw for a destroyed widget, and an exception leaving a destructor ends
    // the program.
    if (!widget_) return;
    QWidget& container = Container();
    container.hide();
    container.deleteLater();
}

FormWidget& QtFormWindow::Alive() const {
    if (!widget_) throw Failure("the exercise window has been destroyed");
    return *widget_;
}

QWidget& QtFormWindow::Container() const {
    FormWidget& form = Alive();
    if (auto* sub = qobject_cast<QMdiSubWindow*>(form.parentWidget())) return *sub;
    return form;
}

// For a top-level window pos() counts the frame but geometry() does not, so the size comes from
// frameGeometry(). A child's geometry() is relative to its parent.
QRect QtFormWindow::OuterPixels() const {
    const QWidget& c = Container();
    return c.isWindow() ? QRect(c.pos(), c.frameGeometry().size()) : c.geometry();
}

float QtFormWindow::Left() const {
    return static_cast<float>(PixelsToTwips(OuterPixels().x(), twipsPerPixelX_));
}
float QtFormWindow::Top() const {
    return static_cast<float>(PixelsToTwips(OuterPixels().y(), twipsPerPixelY_));
}
float QtFormWindow::Width() const {
    return static_cast<float>(PixelsToTwips(OuterPixels().width(), twipsPerPixelX_));
}
float QtFormWindow::Height() const {
    return static_cast<float>(PixelsToTwips(OuterPixels().height(), twipsPerPixelY_));
}
void QtFormWindow::SetLeft(float twips) { Move(twips, Top(), Width(), Height()); }
void QtFormWindow::SetTop(float twips) { Move(Left(), twips, Width(), Height()); }
void QtFormWindow::SetWidth(float twips) { Move(Left(), Top(), twips, Height()); }
void QtFormWindow::SetHeight(float twips) { Move(Left(), Top(), Width(), twips); }

void QtFormWindow::Move(float left, float top, float width, float height) {
    QWidget& c = Container();
    c.move(TwipsToPixels(left, twipsPerPixelX_), TwipsToPixels(top, twipsPerPixelY_));
    c.resize(WindowPixels(width, twipsPerPixelX_, "width"),
             WindowPixels(height, twipsPerPixelY_, "height"));
}

void QtFormWindow::SetBackColor(Color color) { Alive().setBackColor(ToQColor(color)); }

void QtFormWindow::SetPicture(const PicturePtr& picture) {
    // Done before picture_ changes: if the window is gone, the throw leaves GetPicture with the
    // old picture.
    Alive().setPicture(ToQImage(picture));
    picture_ = picture;
}

void QtFormWindow::SetEnabled(bool enabled) {
    FormWidget& form = Alive();
    // Read before setEnabled(false), because Qt takes the focus from a widget being disabled. A
    // repeated SetEnabled(false) skips this and so keeps the first record.
    if (!enabled && form.isEnabled()) {
        QWidget* focus = QApplication::focusWidget();
        savedFocus_ = focus && (focus == &form || form.isAncestorOf(focus)) ? focus : nullptr;
    }
    form.setEnabled(enabled);
    // Tested after setEnabled(true), since a child counts as disabled as long as its form is. The
    // QPointer is null if the widget was deleted in the meantime.
    if (enabled && savedFocus_ && savedFocus_->isVisible() && savedFocus_->isEnabled()) {
        savedFocus_->setFocus(Qt::OtherFocusReason);
        savedFocus_ = nullptr;
    } else if (enabled && focusOnEnable_ && form.isVisible()) {
        // The screen starts: the keyboard is in the tool rather than wherever the host last
        // had it, and Tab goes on to the first control.
        form.setFocus(Qt::OtherFocusReason);
    }
    // Any enabling uses up the note, even when the saved focus was restored instead.
    if (enabled) focusOnEnable_ = false;
}

bool QtFormWindow::Enabled() const { return Alive().isEnabled(); }

void QtFormWindow::SetVisible(bool visible) {
    FormWidget& form = Alive();
    QWidget& container = Container();
    // Inside a sub-window the form itself stays shown and the sub-window alone is switched.
    // Showing the form can show the sub-window too, so the container's setVisible comes last.
    if (&container != &form) form.setVisible(true);
    if (visible && container.isHidden()) focusOnEnable_ = true;
    container.setVisible(visible);
    if (visible && container.isWindow()) container.raise();
}

// isHidden() looks at the widget's own state, so a shown window counts as visible even while its
// parent is hidden.
bool QtFormWindow::Visible() const { return !Container().isHidden() && !Alive().isHidden(); }

// The handle must carry the QWidget address, because QtWindowSystem casts handles back to QWidget*
// and compares them with widget addresses.
WindowHandle QtFormWindow::Handle() const { return static_cast<QWidget*>(&Alive()); }

void QtFormWindow::SetStyle(std::uint32_t style) {
    style_ = style;
    Alive().setProperty("windowStyle", style_);
}

void QtFormWindow::SetExStyle(std::uint32_t exStyle) {
    exStyle_ = exStyle;
    Alive().setProperty("windowExStyle", exStyle_);
}

}  // namespace drillbook::platform
