#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <optional>

namespace drillbook::e2e {

// The sample lesson's controls, in pixels of the tool's window (its settings.ini).
namespace sample {
// The tool's window.
inline constexpr QSize kToolSize(640, 480);
inline const QRect kSet1(20, 120, 150, 36);
inline const QRect kSet2(20, 170, 150, 36);
inline const QRect kSet3(20, 220, 150, 36);
inline const QRect kQuestion(380, 56, 236, 64);
inline const QRect kAnswers[] = {{420, 140, 196, 48}, {420, 200, 196, 48}, {420, 260, 196, 48}};
inline const QRect kCheckBoxes[] = {{384, 149, 30, 30}, {384, 209, 30, 30}, {384, 269, 30, 30}};
inline const QRect kNext(516, 320, 100, 34);
inline const QRect kMainMenu(16, 16, 110, 32);
inline const QRect kVideo(24, 100, 320, 240);
inline const QRect kPrompt(178, 280, 180, 60);
inline const QRect kPhoto(178, 118, 184, 138);
inline const QRect kSpeechPanel(380, 372, 236, 32);
// The toolbar's buttons, at the panel's (8, 428).
inline const QRect kHelp(12, 434, 90, 32);
inline const QRect kGlossary(380, 434, 90, 32);
}  // namespace sample

// Where the tool's window lies on the screen: the place whose left and top edges show the
// window's picture (the sample's picture is a vertical gradient, so the edges fix the place).
std::optional<QPoint> FindTool(const QImage& screen, const QImage& picture);

// The pixels of `image` in `rect` that are exactly `color`.
int CountColor(const QImage& image, const QRect& rect, QRgb color);

}  // namespace drillbook::e2e
