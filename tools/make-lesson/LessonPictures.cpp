/*
 * Draws the pictures of a lesson and saves them as PNG files. Each function starts from a
 * transparent Canvas, paints on it and hands the image to Save, which turns a failed write into an
 * exception. The colours at the top are shared, so that buttons, boxes, cover and backdrop match.
 */
#include "LessonPictures.h"

#include <stdexcept>

#include <QImage>
#include <QLinearGradient>
#include <QPainter>

namespace drillbook::maker::pictures {
namespace {

const QColor kInk(29, 51, 80);
const QColor kTop(214, 230, 245);
const QColor kBottom(246, 249, 252);

void Save(const QImage& image, const std::string& path) {
    if (!image.save(QString::fromStdString(path), "PNG")) {
        throw std::runtime_error(path + ": cannot be written");
    }
}

QImage Canvas(int width, int height) {
    QImage image(width, height, QImage::Format_ARGB32);
    // A new QImage has undefined pixels, so it must be filled. Transparent pixels let the window
    // show through at the rounded corners.
    image.fill(Qt::transparent);
    return image;
}

}  // namespace

void Backdrop(const std::string& path, int width, int height, bool withQuestionArea) {
    QImage image = Canvas(width, height);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, 0, height);
    gradient.setColorAt(0, kTop);
    gradient.setColorAt(1, kBottom);
    painter.fillRect(image.rect(), gradient);
    if (withQuestionArea) {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(kInk.lighter(250), 1));
        painter.setBrush(QColor(255, 255, 255, 200));
        // The area has a fixed place, x 188 to 632 and y 48 to 420, whatever size is passed; it
        // fits the 640 by 480 window and its question and answer buttons.
        painter.drawRoundedRect(QRectF(188, 48, 444, 372), 12, 12);
    }
    // Painting is ended before the image is saved.
    painter.end();
    Save(image, path);
}

void Button(const std::string& path, int width, int height, const std::string& text) {
    QImage image = Canvas(width, height);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient gradient(0, 0, 0, height);
    gradient.setColorAt(0, QColor(70, 110, 160));
    gradient.setColorAt(1, kInk);
    painter.setPen(Qt::NoPen);
    painter.setBrush(gradient);
    // The half-pixel inset keeps the smoothed edge inside the image: a width of 150 gives 0.5 to
    // 149.5.
    painter.drawRoundedRect(QRectF(0.5, 0.5, width - 1, height - 1), 8, 8);
    QFont font("DejaVu Sans");
    // Multiplying first matters in whole numbers, as 4 / 9 alone would be 0. A height of 40 gives
    // 17 pixels, and 28 gives 12.
    font.setPixelSize(height * 4 / 9);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(image.rect(), Qt::AlignCenter, QString::fromStdString(text));
    painter.end();
    Save(image, path);
}

void CheckBox(const std::string& path, int size) {
    QImage image = Canvas(size, size);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(kInk, 3));
    painter.setBrush(Qt::white);
    // The 3-pixel pen is centred on the outline and reaches 1.5 pixels outwards, so an inset of 2
    // keeps the frame from being clipped.
    painter.drawRoundedRect(QRectF(2, 2, size - 4, size - 4), 5, 5);
    painter.end();
    Save(image, path);
}

void Cover(const std::string& path, int width, int height) {
    QImage image = Canvas(width, height);
    // Replaces the transparent ground with an opaque one, because the patch has to hide what lies
    // under it.
    image.fill(kTop);
    Save(image, path);
}

}  // namespace drillbook::maker::pictures
