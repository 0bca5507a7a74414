/*
 * Turns calls on the panel into operations on one ButtonPanelWidget, and passes the widget's
 * button signals back to the handlers in events. Buttons arrive either as a whole script, which
 * LoadScript reads, parses and hands over in one call, or one at a time through AddButton. Label
 * and tool tip settings are kept in members, and a change to one sends its whole group to the
 * widget again. The text font and colour are different: they are only read when DrawText runs, so
 * they have to be set before it.
 */
#include "platform/qt/QtButtonPanel.h"

#include <iostream>
#include <unordered_map>

#include "platform/qt/ButtonDefinition.h"
#include "platform/qt/ColorConversion.h"
#include "platform/qt/FontCatalog.h"
#include "platform/qt/GuardedRaise.h"
#include "platform/qt/LessonFiles.h"
#include "platform/qt/PanelScript.h"
#include "platform/qt/PictureConversion.h"
#include "platform/qt/PictureFiles.h"
#include "platform/qt/SafePath.h"
#include "platform/qt/Units.h"
#include "support/Errors.h"

namespace drillbook::platform {
namespace {

// A button without a picture or size of its own.
constexpr QSize kPlainButtonSize(96, 28);

QString FromUtf8(const std::string& text) { return QString::fromStdString(text); }

// Accepts a word or its digit, ignoring case and surrounding blanks: " Center " and "1" both give
// AlignHCenter. Any other text gives the fallback. The setter passes the current alignment as that
// fallback, so an unknown word leaves the labels as they are.
Qt::Alignment HorizontalAlignment(const std::string& text, Qt::Alignment otherwise) {
    const QString a = FromUtf8(text).trimmed().toLower();
    if (a == "left" || a == "0") return Qt::AlignLeft;
    if (a == "center" || a == "centre" || a == "middle" || a == "1") return Qt::AlignHCenter;
    if (a == "right" || a == "2") return Qt::AlignRight;
    return otherwise;
}

// The same scheme for the other axis, with 0, 1 and 2 running from top to bottom.
Qt::Alignment VerticalAlignment(const std::string& text, Qt::Alignment otherwise) {
    const QString a = FromUtf8(text).trimmed().toLower();
    if (a == "top" || a == "0") return Qt::AlignTop;
    if (a == "center" || a == "centre" || a == "middle" || a == "1") return Qt::AlignVCenter;
    if (a == "bottom" || a == "2") return Qt::AlignBottom;
    return otherwise;
}

}  // namespace

QtButtonPanel::QtButtonPanel(QWidget* form, const ControlLayout& layout, double twipsPerPixelX,
                             double twipsPerPixelY)
    : PlacedControl(new ButtonPanelWidget(form), layout, twipsPerPixelX, twipsPerPixelY, 1.0, 1.0) {
    // Builds the slot for one signal. The handler is looked up in events when the signal fires,
    // not when it is connected, so a handler assigned after construction is still called. The
    // control's name is copied into the slot because layout is only borrowed for the constructor.
    const auto forward = [this, control = layout.name](
                             ButtonPanelEvents::ButtonHandler ButtonPanelEvents::*handler,
                             const char* event) {
        return [this, control, handler, event](const QString& name, const QString& index) {
            GuardedRaise(control, event, events.*handler, name.toStdString(), index.toStdString());
        };
    };
    ButtonPanelWidget* panel = widget_.get();
    connections_.push_back(
        QObject::connect(panel, &ButtonPanelWidget::buttonPressed,
                         forward(&ButtonPanelEvents::ButtonPress, "ButtonPress")));
    connections_.push_back(
        QObject::connect(panel, &ButtonPanelWidget::buttonEntered,
                         forward(&ButtonPanelEvents::ButtonGotFocus, "ButtonGotFocus")));
    connections_.push_back(
        QObject::connect(panel, &ButtonPanelWidget::buttonLeft,
                         forward(&ButtonPanelEvents::ButtonLostFocus, "ButtonLostFocus")));
    // Gives the widget the font described by the members' initial values, before any label setter
    // has run.
    ApplyLabelFont();
}

QtButtonPanel::~QtButtonPanel() {
    // The slots hold a bare this and were connected without a receiver object, so Qt does not end
    // the connections when the panel goes. Without this loop, a signal from a widget that is still
    // there would call into a destroyed panel.
    for (const QMetaObject::Connection& c : connections_) QObject::disconnect(c);
}

void QtButtonPanel::SetPictureFile(const std::string& path) {
    // The path is kept even when the file is no picture; the panel then shows none.
    pictureFile_ = path;
    ButtonPanelWidget& panel = Alive();
    panel.setProperty("pictureFile", FromUtf8(path));
    panel.setPictureFile(path);
}

void QtButtonPanel::SetShowToolTips(bool show) {
    toolTipStyle_.show = show;
    ApplyToolTipStyle();
}
void QtButtonPanel::SetToolTipFontSize(const std::string& size) {
    toolTipStyle_.SetFontSizeText(FromUtf8(size));
    ApplyToolTipStyle();
}
void QtButtonPanel::SetToolTipForeColor(Color color) {
    toolTipStyle_.foreColor = ToQColor(color);
    ApplyToolTipStyle();
}
void QtButtonPanel::SetToolTipShadowColor(Color color) {
    toolTipStyle_.shadowColor = ToQColor(color);
    ApplyToolTipStyle();
}
void QtButtonPanel::SetToolTipBackColor(Color color) {
    toolTipStyle_.backColor = ToQColor(color);
    ApplyToolTipStyle();
}
void QtButtonPanel::SetToolTipTime(std::int16_t time) {
    toolTipStyle_.SetDuration(time);
    ApplyToolTipStyle();
}
// Sends the complete style, so the tool tip setters can be called in any order.
void QtButtonPanel::ApplyToolTipStyle() { Alive().toolTip().setStyle(toolTipStyle_); }

void QtButtonPanel::SetLabelAlignHorz(const std::string& align) {
    labelHorizontal_ = HorizontalAlignment(align, labelHorizontal_);
    Alive().setLabelAlignment(labelHorizontal_, labelVertical_);
}
void QtButtonPanel::SetLabelAlignVert(const std::string& align) {
    labelVertical_ = VerticalAlignment(align, labelVertical_);
    Alive().setLabelAlignment(labelHorizontal_, labelVertical_);
}
void QtButtonPanel::SetLabelFontName(const std::string& name) {
    labelFontName_ = name;
    ApplyLabelFont();
}
void QtButtonPanel::SetLabelFontSize(std::int16_t size) {
    labelFontSize_ = size;
    ApplyLabelFont();
}
void QtButtonPanel::SetLabelFontBold(bool bold) {
    labelFontBold_ = bold;
    ApplyLabelFont();
}
// Rebuilds the font from name, size and weight together, since the widget takes one finished font
// rather than its parts.
void QtButtonPanel::ApplyLabelFont() {
    Alive().setLabelFont(
        FontCatalog::Font(FromUtf8(labelFontName_), labelFontSize_, labelFontBold_));
}

// A base folder that was set wins over the script's own place. Without one, a script resolved to
// "lessons/a/panel.txt" gives "lessons/a", and a path with no slash gives an empty folder.
std::string QtButtonPanel::PictureFolder(const std::string& scriptPath) const {
    if (!baseFolder_.empty()) return baseFolder_;
    const std::string resolved = LessonFiles::Resolve(scriptPath);
    const std::size_t slash = resolved.rfind('/');
    return slash == std::string::npos ? std::string() : resolved.substr(0, slash);
}

void QtButtonPanel::LoadScript(const std::string& path) {
    // An unreadable script throws before the widget is touched, so the buttons it has stay in
    // place. Faults inside a readable script are only printed, and the buttons that were parsed
    // are still used.
    const std::optional<std::string> text = LessonFiles::Read(path, LessonFileKinds::PanelScript);
    if (!text) throw Failure("cannot read panel script " + path);
    const PanelScript script = ParsePanelScript(*text);
    for (const PanelScriptDiagnostic& diagnostic : script.diagnostics) {
        std::cerr << FormatDiagnostic(path, diagnostic) << '\n';
    }
    const std::string folder = PictureFolder(path);
    // A script may name one picture for thousands of buttons: each name is looked up, read and
    // (when it cannot be used) warned about once.
    std::unordered_map<std::string, QImage> pictures;
    QVector<PanelButton> buttons;
    for (const PanelScriptButton& entry : script.buttons) {
        PanelButton b;
        b.name = FromUtf8(entry.name);
        if (!entry.picture.empty()) {
            const auto [known, added] = pictures.try_emplace(entry.picture);
            if (added) known->second = PictureFiles::Image(ResolveInFolder(folder, entry.picture));
            b.picture = known->second;
        }
        // Width and height fall back separately. With an 80 by 40 picture, an entry of width 50
        // and height 0 becomes 50 by 40; if the picture could not be read, it becomes 50 by 28.
        const QSize natural = b.picture.isNull() ? kPlainButtonSize : b.picture.size();
        const QSize size(entry.width > 0 ? entry.width : natural.width(),
                         entry.height > 0 ? entry.height : natural.height());
        b.rect = QRect(QPoint(entry.x, entry.y), size);
        b.state = entry.state;
        b.toolTip = FromUtf8(entry.tooltip);
        b.label = FromUtf8(entry.label);
        buttons.push_back(std::move(b));
    }
    // Handed over only when every entry has been built, so an exception in the loop leaves the
    // widget's buttons unchanged.
    Alive().setScript(buttons);
}

void QtButtonPanel::SetBackdrop(const PicturePtr& picture, std::int16_t backdropWidth,
                                std::int16_t backdropHeight, std::int16_t panelLeft,
                                std::int16_t panelTop, std::int16_t /*mode*/) {
    Alive().setBackdrop(ToQImage(picture), QSize(backdropWidth, backdropHeight),
                        QPoint(panelLeft, panelTop));
}

void QtButtonPanel::BeginPage(const std::string& pageName) {
    Alive().beginPage(FromUtf8(pageName));
}

// Unlike a script entry, a button added here must have a readable picture, which alone sets its
// size: a 60 by 20 picture at 10, 5 covers x 10 to 69 and y 5 to 24. The picture is resolved
// against the base folder only; the folder of a loaded script plays no part. A failed load throws
// before the widget gets the button.
void QtButtonPanel::AddButton(const std::string& buttonName, const std::string& definition) {
    const ButtonDefinition d = ParseButtonDefinition(definition);
    const std::string path = ResolveInFolder(baseFolder_, d.picture);
    PanelButton b;
    b.name = FromUtf8(buttonName);
    b.picture = PictureFiles::Image(path);
    if (b.picture.isNull()) throw Failure("cannot load button picture " + path);
    b.rect = QRect(QPoint(d.x, d.y), b.picture.size());
    Alive().addButton(std::move(b));
}

void QtButtonPanel::SetButtonToolTip(const std::string& buttonName, const std::string& text) {
    Alive().setButtonToolTip(FromUtf8(buttonName), FromUtf8(text));
}

void QtButtonPanel::SetLabelColor(std::int16_t red, std::int16_t green, std::int16_t blue,
                                  std::int16_t index) {
    // QColor treats components outside 0 to 255 as an invalid colour, so they are brought into
    // range first: 300 becomes 255 and -5 becomes 0.
    const auto component = [](std::int16_t v) { return std::clamp<int>(v, 0, 255); };
    Alive().setLabelColor(index, QColor(component(red), component(green), component(blue)));
}

void QtButtonPanel::SetButtonLabel(const std::string& buttonName, const std::string& text) {
    Alive().setButtonLabel(FromUtf8(buttonName), FromUtf8(text));
}

void QtButtonPanel::EndPage() { Alive().endPage(); }

void QtButtonPanel::ShowPage(const std::string& pageName) { Alive().showPage(FromUtf8(pageName)); }

void QtButtonPanel::SetButtonState(const std::string& buttonName, std::int16_t state,
                                   bool /*redraw*/) {
    // A value outside the three states throws before the widget is asked, so the button keeps the
    // state it had.
    if (state != ButtonState::Up && state != ButtonState::Down && state != ButtonState::Off) {
        throw Failure("button state must be 0, 1 or 3, not " + std::to_string(state));
    }
    Alive().setButtonState(FromUtf8(buttonName), state);
}

std::int16_t QtButtonPanel::GetButtonState(const std::string& buttonName) const {
    const PanelButton* b = Alive().find(FromUtf8(buttonName));
    // A button the panel does not have is neither shown nor pressed: as good as off.
    return b ? b->state : ButtonState::Off;
}

bool QtButtonPanel::IsButtonEnabled(const std::string& buttonName) const {
    // Only the up state counts as enabled. A button that is down answers false, and so does an
    // unknown one, because GetButtonState reports it as off.
    return GetButtonState(buttonName) == ButtonState::Up;
}

void QtButtonPanel::DrawText(std::int32_t left, std::int32_t top, const std::string& text) {
    QFont font(FontCatalog::FamilyForNumber(textFont_));
    // QFont accepts only point sizes above zero, so a stored size of 0 or less leaves the font at
    // the size it was constructed with.
    if (textFontSize_ > 0) font.setPointSize(textFontSize_);
    font.setBold(textBold_);
    font.setItalic(textItalic_);
    Alive().drawText(QPoint(left, top), FromUtf8(text), font, ToQColor(foreColor_));
}

}  // namespace drillbook::platform
