/*
 * Paints a model voice above a learner's voice on one time axis and turns keys and clicks into
 * replay requests. Comparisons and recognised words arrive separately and in either order; each is
 * tied to a comparison number, and the words are placed only when their number is that of the
 * comparison shown. Both arrivals rebuild the placed words and the description, then ask for a
 * repaint. Painting reads that state and reports the first time a comparison, and then its words,
 * has been drawn.
 */
#include "platform/qt/VoiceComparisonWidget.h"

#include <QFontMetricsF>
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

// Where model frame `frame` of `frames` lies across `row`.
double AxisX(const QRectF& row, std::size_t frame, std::size_t frames) {
    // The first frame lies on the left edge and the last on the right: of 101 frames, frame 50 is
    // halfway. A single frame is divided by 1, not 0, and lies on the left.
    return row.left() + row.width() * static_cast<double>(frame) /
                            static_cast<double>(std::max<std::size_t>(1, frames - 1));
}

}  // namespace

VoiceComparisonWidget::VoiceComparisonWidget(QWidget* parent) : QWidget(parent) {
    // Focus by Tab or click lets the M and Y keys reach this widget.
    setFocusPolicy(Qt::StrongFocus);
}

void VoiceComparisonWidget::setColors(const QColor& model, const QColor& answer,
                                      const QColor& back) {
    model_ = model;
    answer_ = answer;
    back_ = back;
    update();
}

bool VoiceComparisonWidget::showComparison(int number, ComparedVoices voices,
                                           const QString& phrase) {
    if (number != expected_) return false;
    voices_ = std::move(voices);
    phrase_ = phrase;
    shown_ = number;
    drawnSinceShown_ = false;
    describe();
    show();
    update();
    return true;
}

void VoiceComparisonWidget::placeWords(std::vector<SpokenWord> words) {
    words_ = std::move(words);
    // Words carry no number of their own, so they take the one expected last. When they come
    // before their comparison, they wait here until showComparison places them.
    wordsFor_ = expected_;
    describe();
    update();
}

void VoiceComparisonWidget::describe() {
    const bool withWords = voices_ && wordsFor_ == shown_;
    const std::vector<PlacedWord> placed =
        withWords ? PlaceWords(*voices_, words_) : std::vector<PlacedWord>();
    // Only a change from no placed words to some arms the wordsDrawn signal; words placed again
    // for the same comparison do not repeat it.
    if (!placed.empty() && placed_.empty()) wordsDrawn_ = false;
    placed_ = placed;
    if (!voices_) return;
    QString text = QString::fromStdString(SummaryText(*voices_));
    if (!placed_.empty()) text += "; " + QString::fromStdString(WordsText(placed_));
    setAccessibleDescription(text +
                             tr(". Press M to hear the model answer, Y to hear your answer."));
}

void VoiceComparisonWidget::paintVoice(QPainter& painter, const QRectF& row,
                                       const VoiceTrack& track,
                                       const std::vector<std::size_t>* toModel,
                                       const QColor& color) const {
    const std::size_t axisFrames = voices_->model.Frames();
    // Without frames there is no loudest value to read below, and without model frames no axis to
    // draw on.
    if (track.Frames() == 0 || axisFrames == 0) return;
    auto x = [&](std::size_t frame) {
        // The learner's frames go through the alignment, which needs an entry for each frame of
        // the track; the model's frames are already on the axis.
        return AxisX(row, toModel ? (*toModel)[frame] : frame, axisFrames);
    };
    const float loudest = *std::max_element(track.loudnessDb.begin(), track.loudnessDb.end());
    QPainterPath envelope(QPointF(x(0), row.bottom()));
    for (std::size_t i = 0; i < track.Frames(); ++i) {
        // Loudness is measured against the track's own peak, so a quiet recording fills its row as
        // a loud one does. With a peak of -10 dB, -30 dB gives 0.5, and -50 dB or less gives 0.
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
        // Pitch beyond the range runs along the row's edge instead of into the other row. 6
        // semitones up lies a quarter of the row's height above its centre.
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
    // The top row ends a margin short of the middle, and the dividing line runs through that gap:
    // in a plot 100 high the rows are 0 to 46 and 50 to 100, with the line at 48.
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
    // Drawn before the voices, while the painter still has the text colour; paintVoice changes the
    // pen.
    if (placed_.empty()) painter.drawText(top, Qt::AlignTop | Qt::AlignLeft, phrase_);
    paintVoice(painter, top, voices_->model, nullptr, model_);
    paintVoice(painter, bottom, voices_->learner, &voices_->learnerToModel, answer_);
    paintWords(painter, top);
    if (!drawnSinceShown_) {
        // Set before the signal, so a slot that causes another paint does not hear it twice.
        drawnSinceShown_ = true;
        emit comparisonDrawn();
    }
    if (!wordsDrawn_ && !placed_.empty()) {
        wordsDrawn_ = true;
        emit wordsDrawn();
    }
}

void VoiceComparisonWidget::paintWords(QPainter& painter, const QRectF& row) const {
    auto x = [&](std::size_t frame) { return AxisX(row, frame, voices_->model.Frames()); };
    const QFontMetricsF metrics(painter.font());
    const double baseline = row.bottom() - metrics.descent();
    painter.setPen(palette().color(QPalette::WindowText));
    for (std::size_t i = 0; i < placed_.size(); ++i) {
        const double left = x(placed_[i].first);
        // Each word has the room up to where the next starts.
        const double right = i + 1 < placed_.size() ? x(placed_[i + 1].first) : row.right();
        painter.drawLine(QPointF(left, row.bottom() - metrics.height()),
                         QPointF(left, row.bottom()));
        // The 3 pixels are the gap of 2 after this word's tick and 1 before the next. Words from
        // 100 to 150 get 47; two that start on the same frame get 0, not a negative width.
        const QString word = metrics.elidedText(QString::fromStdString(placed_[i].word),
                                                Qt::ElideRight, std::max(0.0, right - left - 3));
        painter.drawText(QPointF(left + 2, baseline), word);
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
            // The base class leaves other keys unaccepted, so they go on to the parent.
            QWidget::keyPressEvent(event);
    }
}

void VoiceComparisonWidget::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
    // The whole widget is split at half its height, labels and margins included: at a height of
    // 200, y = 99 asks for the model and y = 100 for the learner's answer.
    if (event->position().y() < height() / 2.0) {
        emit replayModelRequested();
    } else {
        emit replayAnswerRequested();
    }
}

}  // namespace drillbook::platform
