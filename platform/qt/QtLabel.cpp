/*
 * Drives a QLabel whose font is kept as four separate fields. Each font setter changes one field
 * and has ApplyFont build the whole font again, so the other three settings survive. Caption and
 * colour are held by the QLabel alone.
 */
#include "platform/qt/QtLabel.h"

#include "platform/qt/AccessibleControls.h"
#include "platform/qt/ColorConversion.h"
#include "platform/qt/FontCatalog.h"

namespace drillbook::platform {

QtLabel::QtLabel(QWidget* panel, const ControlLayout& layout, double twipsPerPixelX,
                 double twipsPerPixelY)
    : PlacedControl(new QLabel(panel), layout, twipsPerPixelX, twipsPerPixelY, twipsPerPixelX,
                    twipsPerPixelY),
      fontName_(layout.fontName),
      fontSize_(layout.fontSize),
      fontBold_(layout.fontBold) {
    QLabel& label = widget_.Alive();
    label.setWordWrap(true);
    label.setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label.setAttribute(Qt::WA_TranslucentBackground);
    // By default Qt guesses the format and would render a caption containing markup as rich text.
    label.setTextFormat(Qt::PlainText);
    SetForeColor(0);
    ApplyFont();
}

void QtLabel::SetCaption(const std::string& caption) {
    QLabel& label = widget_.Alive();
    label.setText(QString::fromStdString(caption));
    // Renewed with each caption, because the spoken name is made from the text just set.
    label.setAccessibleName(SpokenCaption(label.objectName(), label.text()));
}

std::string QtLabel::Caption() const { return widget_.Alive().text().toStdString(); }

void QtLabel::SetFontName(const std::string& name) {
    fontName_ = name;
    ApplyFont();
}
void QtLabel::SetFontSize(float points) {
    fontSize_ = points;
    ApplyFont();
}
void QtLabel::SetFontBold(bool bold) {
    fontBold_ = bold;
    ApplyFont();
}
void QtLabel::SetFontItalic(bool italic) {
    fontItalic_ = italic;
    ApplyFont();
}
void QtLabel::ApplyFont() {
    widget_.Alive().setFont(
        FontCatalog::Font(QString::fromStdString(fontName_), fontSize_, fontBold_, fontItalic_));
}

void QtLabel::SetForeColor(Color color) {
    QLabel& label = widget_.Alive();
    QPalette palette = label.palette();
    // Without a colour group this sets the active, inactive and disabled colours alike; the copied
    // palette keeps its other roles.
    palette.setColor(QPalette::WindowText, ToQColor(color));
    label.setPalette(palette);
}

}  // namespace drillbook::platform
