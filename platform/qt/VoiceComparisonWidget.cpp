#include "platform/qt/VoiceComparisonWidget.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace drillbook::platform {
namespace {

constexpr int kMargin = 4;
constexpr int kLabelWidth = 40;
// The envelope shows the loudest 40 dB of a voice; the contour the 12 semitones either side
// of its median.
constexpr float kEnvelopeRangeDb = 40.0f;
constexpr float kContourRange = 12.0f;

}  // namespace

VoiceComparisonWidget::VoiceComparisonWidget(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::StrongFocus);
}

void VoiceComparisonWidget::setColors(const QColor& model, const QColor& answer,
                                      const QColor& back) {
    model_ = model;
    answer_ = answer;
    back_ = back;
    update();
}

void VoiceComparisonWidget::showComparison(int number, ComparedVoices voices,
                                           const QString& phrase) {
    if (number != expected_) return;
    setAccessibleDescription(QString::fromStdString(SummaryText(voices)) +
                             tr(". Press M to hear the model answer, Y to hear your answer."));
    voices_ = std::move(voices);
    phrase_ = phrase;
    drawnSinceShown_ = false;
    show();
    update();
}

void VoiceComparisonWidget::paintVoice(QPainter& painter, const QRectF& row,
                                       const VoiceTrack& track,
                                       const std::vector<std::size_t>* toModel,
                                       const QColor& color) const {
    const std::size_t axisFrames = voices_->model.Frames();
    if (track.Frames() == 0 || axisFrames == 0) return;
    auto x = [&](std::size_t frame) {
        const std::size_t onAxis = toModel ? (*toModel)[frame] : frame;
        return row.left() + row.width() * static_cast<double>(onAxis) /
                                static_cast<double>(std::max<std::size_t>(1, axisFrames - 1));
    };
    const float loudest = *std::max_element(track.loudnessDb.begin(), track.loudnessDb.end());
    QPainterPath envelope(QPointF(x(0), row.bottom()));
    for (std::size_t i = 0; i < track.Frames(); ++i) {
        const double level = std::clamp(
            (track.loudnessDb[i] - (loudest - kEnvelopeRangeDb)) / kEnvelopeRangeDb, 0.0f, 1.0f);
        envelope.lineTo(x(i), row.bottom() - level * row.height() * 0.9);
    }
    envelope.lineTo(x(track.Frames() - 1), row.bottom());
    QColor shade = color;
    shade.setAlpha(60);
    painter.fillPath(envelope, shade);

    painter.setPen(QPen(color, 2));
    auto y = [&](float semitone) {
        const double s = std::clamp(semitone, -kContourRange, kContourRange);
        return row.center().y() - s / kContourRange * row.height() / 2.0;
    };
    for (std::size_t i = 1; i < track.Frames(); ++i) {
        const float a = track.semitones[i - 1];
        const float b = track.semitones[i];
        // An unvoiced frame breaks the line.
        if (VoiceTrack::Voiced(a) && VoiceTrack::Voiced(b)) {
            painter.drawLine(QPointF(x(i - 1), y(a)), QPointF(x(i), y(b)));
        }
    }
}

void VoiceComparisonWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), back_);
    const QRectF plot = QRectF(rect()).adjusted(kMargin + kLabelWidth, kMargin, -kMargin, -kMargin);
    const QRectF top(plot.left(), plot.top(), plot.width(), plot.height() / 2 - kMargin);
    const QRectF bottom(plot.left(), plot.top() + plot.height() / 2, plot.width(),
                        plot.height() / 2);
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawLine(QPointF(plot.left(), bottom.top() - kMargin / 2.0),
                     QPointF(plot.right(), bottom.top() - kMargin / 2.0));
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(QRectF(kMargin, top.top(), kLabelWidth, top.height()), Qt::AlignVCenter,
                     tr("Model"));
    painter.drawText(QRectF(kMargin, bottom.top(), kLabelWidth, bottom.height()), Qt::AlignVCenter,
                     tr("You"));
    if (!voices_) return;
    painter.drawText(top, Qt::AlignTop | Qt::AlignLeft, phrase_);
    paintVoice(painter, top, voices_->model, nullptr, model_);
    paintVoice(painter, bottom, voices_->learner, &voices_->learnerToModel, answer_);
    if (!drawnSinceShown_) {
        drawnSinceShown_ = true;
        emit comparisonDrawn();
    }
}

void VoiceComparisonWidget::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_M:
            emit replayModelRequested();
            return;
        case Qt::Key_Y:
            emit replayAnswerRequested();
            return;
        default:
            QWidget::keyPressEvent(event);
    }
}

void VoiceComparisonWidget::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
    if (event->position().y() < height() / 2.0) {
        emit replayModelRequested();
    } else {
        emit replayAnswerRequested();
    }
}

}  // namespace drillbook::platform
