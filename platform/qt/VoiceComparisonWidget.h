#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

#include <optional>

#include "platform/voice/ComparedVoices.h"
#include "platform/voice/WordPlacement.h"

namespace drillbook::platform {

// The model answer on top and the learner's answer below, both on the model's time axis (the
// learner's frames placed where the alignment puts them): each voice's loudness as a shaded
// envelope and its pitch as a line broken where the voice is unvoiced, 12 semitones above and
// below the speaker's median at the edges of its row; the phrase above the model until the
// recogniser's words come, then each word under the model's contour where it was said.
// The summary is its accessible description. M (or a click on the top row) asks for the model
// again, Y (or a click on the bottom row) for the learner's answer.
class VoiceComparisonWidget : public QWidget {
    Q_OBJECT

  public:
    explicit VoiceComparisonWidget(QWidget* parent);

    void setColors(const QColor& model, const QColor& answer, const QColor& back);
    // A comparison is on its way; results of earlier ones are dropped when they come.
    int expectComparison() { return ++expected_; }
    // Shows the comparison numbered `number` (from expectComparison) unless a later one is
    // expected; the widget is shown with its first comparison. Whether it was shown.
    bool showComparison(int number, ComparedVoices voices, const QString& phrase);
    // The learner's words in the recording of the comparison expected last.
    void placeWords(std::vector<SpokenWord> words);

    const std::optional<ComparedVoices>& voices() const { return voices_; }
    // The words on the model's time once both the comparison and its words are there.
    const std::vector<PlacedWord>& placedWords() const { return placed_; }

  signals:
    void replayModelRequested();
    void replayAnswerRequested();
    // A comparison has been painted for the first time.
    void comparisonDrawn();
    // Its words have been painted for the first time.
    void wordsDrawn();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

  private:
    void paintVoice(class QPainter& painter, const QRectF& row, const VoiceTrack& track,
                    const std::vector<std::size_t>* toModel, const QColor& color) const;
    void paintWords(QPainter& painter, const QRectF& row) const;
    // The words placed and the description, from the comparison shown and its words.
    void describe();

    QColor model_{32, 80, 160};
    QColor answer_{208, 112, 16};
    QColor back_{255, 255, 255};
    std::optional<ComparedVoices> voices_;
    QString phrase_;
    int expected_ = 0;
    int shown_ = 0;
    bool drawnSinceShown_ = true;
    std::vector<SpokenWord> words_;
    int wordsFor_ = 0;
    std::vector<PlacedWord> placed_;
    bool wordsDrawn_ = true;
};

}  // namespace drillbook::platform
