/*
 * Drives one ChoiceButtonWidget as a question or answer button. The setters for colours, font and
 * cursor store their value and then send the whole group to the widget, while a click on the
 * widget comes back as events.Click. The caption is not stored here but read back from the widget.
 */
#include "platform/qt/QtChoiceButton.h"

#include "platform/qt/ColorConversion.h"
#include "platform/qt/FontCatalog.h"
#include "platform/qt/GuardedRaise.h"
#include "platform/qt/IconCursor.h"
#include "platform/qt/PictureConversion.h"

namespace drillbook::platform {

QtChoiceButton::QtChoiceButton(QWidget* form, const ControlLayout& layout, double twipsPerPixelX,
                               double twipsPerPixelY)
    : PlacedControl(new ChoiceButtonWidget(form), layout, twipsPerPixelX, twipsPerPixelY, 1.0,
                    1.0) {
    // The handler is read from events at the moment of the click, so one assigned after
    // construction is found. The name is copied because layout is only borrowed.
    clicked_ =
        QObject::connect(widget_.get(), &ChoiceButtonWidget::clicked,
                         [this, name = layout.name] { GuardedRaise(name, "Click", events.Click); });
    // Starts from the widget's own family, so a size set before any name keeps that family.
    fontName_ = widget_.Alive().font().family().toStdString();
    ApplyColors();
}

// The slot holds this without a receiver object, so Qt would not end the connection when the
// button goes.
QtChoiceButton::~QtChoiceButton() { QObject::disconnect(clicked_); }

void QtChoiceButton::SetCaption(const std::string& caption) {
    widget_.Alive().setCaption(QString::fromStdString(caption));
}

std::string QtChoiceButton::Caption() const { return widget_.Alive().caption().toStdString(); }

void QtChoiceButton::SetStartFontColor(Color color) {
    startFontColor_ = color;
    ApplyColors();
}
void QtChoiceButton::SetFontColor(Color color) {
    fontColor_ = color;
    ApplyColors();
}
void QtChoiceButton::SetHiliteColor(Color color) {
    hiliteColor_ = color;
    ApplyColors();
}
void QtChoiceButton::SetWrongBackColor(Color color) {
    wrongBackColor_ = color;
    ApplyColors();
}
void QtChoiceButton::ApplyColors() {
    widget_.Alive().setColors(ToQColor(startFontColor_), ToQColor(fontColor_),
                              ToQColor(hiliteColor_), ToQColor(wrongBackColor_));
}

void QtChoiceButton::SetButtonPicture(const PicturePtr& picture) {
    // Tests the pointer first, so a null picture is never dereferenced. A null or empty picture is
    // passed on as not shown, at offset 0, 0.
    const bool shown = picture && !picture->Empty();
    widget_.Alive().setPicture(
        ToQImage(picture), shown ? QPoint(picture->StoredLeft(), picture->StoredTop()) : QPoint(),
        shown);
    picture_ = picture;
}

void QtChoiceButton::SetButtonFontSize(float points) {
    fontSize_ = points;
    ApplyFont();
}
void QtChoiceButton::SetFontName(const std::string& name) {
    fontName_ = name;
    ApplyFont();
}
void QtChoiceButton::ApplyFont() {
    widget_.Alive().setCaptionFont(FontCatalog::Font(QString::fromStdString(fontName_), fontSize_));
}

void QtChoiceButton::SetMouseIcon(const PicturePtr& icon) {
    mouseIcon_ = icon;
    ApplyCursor();
}
void QtChoiceButton::SetMousePointer(std::int32_t pointer) {
    mousePointer_ = pointer;
    ApplyCursor();
}
void QtChoiceButton::ApplyCursor() {
    ApplyControlCursor(widget_.Alive(), mousePointer_, mouseIcon_);
}

void QtChoiceButton::ShowVerdict(Verdict verdict) {
    // Stays empty for a verdict that is neither right nor wrong, and that empty text then takes
    // the place of an earlier verdict.
    QString text;
    if (verdict == Verdict::Right) text = QStringLiteral("Right answer");
    if (verdict == Verdict::Wrong) text = QStringLiteral("Wrong answer");
    widget_.Alive().setVerdict(text);
}

}  // namespace drillbook::platform
