#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QColor>
#include <QImage>
#include <QTemporaryDir>
#include <QWidget>

#include <string>

#include "screen/controls/Picture.h"

namespace drillbook::platform::testing {

// What a widget shows, as an image of its own pixels.
inline QImage Shot(QWidget& widget) { return widget.grab().toImage(); }

inline QColor PixelAt(QWidget& widget, QPoint at) { return Shot(widget).pixelColor(at); }

// How many pixels of `rect` have exactly `color`.
inline int CountColor(const QImage& image, const QRect& rect, const QColor& color) {
    int count = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x) {
            if (image.pixelColor(x, y).rgb() == color.rgb()) ++count;
        }
    }
    return count;
}

// The smallest rectangle holding every pixel of `color`; empty when there is none.
inline QRect BoundsOf(const QImage& image, const QColor& color) {
    QRect bounds;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixelColor(x, y).rgb() == color.rgb()) bounds |= QRect(x, y, 1, 1);
        }
    }
    return bounds;
}

// A picture whose pixel (x, y) is rgb(x, y, 128), so every pixel tells where it came from.
inline QImage Gradient(int width, int height) {
    QImage image(width, height, QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) image.setPixelColor(x, y, QColor(x % 256, y % 256, 128));
    }
    return image;
}

inline QImage Solid(int width, int height, const QColor& color) {
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(color);
    return image;
}

// A folder of its own for each test, removed afterwards.
class Scratch {
  public:
    std::string Path() const { return dir_.path().toStdString(); }
    std::string File(const std::string& name) const { return Path() + "/" + name; }
    std::string Save(const std::string& name, const QImage& image, const char* format = nullptr) {
        if (!image.save(QString::fromStdString(File(name)), format)) ADD_FAILURE() << name;
        return File(name);
    }
    std::string Write(const std::string& name, const std::string& text) const;
    // Writes `text` to the file at `path`.
    static void WriteAt(const std::string& path, const std::string& text);

  private:
    QTemporaryDir dir_;
};

// The learner's mouse and keyboard, as events sent straight to a widget.
void Click(QWidget& widget, QPoint at);
void MoveTo(QWidget& widget, QPoint at);
void Leave(QWidget& widget);
void PressKey(QWidget& widget, int key);

// A shown top-level widget to put controls in.
class HostWidget : public QWidget {
  public:
    explicit HostWidget(QSize size = QSize(400, 300)) {
        resize(size);
        setAutoFillBackground(true);
        QPalette p = palette();
        p.setColor(QPalette::Window, Qt::white);
        setPalette(p);
        show();
    }
};

}  // namespace drillbook::platform::testing
