#include "platform/qt/QtVoiceComparison.h"

#include <QCoreApplication>
#include <QPointer>

#include <algorithm>
#include <cstdio>

#include "platform/common/ThreadName.h"
#include "platform/qt/ColorConversion.h"
#include "platform/qt/DriverTrace.h"
#include "platform/qt/GuardedRaise.h"
#include "platform/qt/SoundWait.h"
#include "platform/voice/VoiceAnalyzer.h"

namespace drillbook::platform {
namespace {

std::size_t VoicedFrames(const VoiceTrack& track) {
    return static_cast<std::size_t>(
        std::count_if(track.semitones.begin(), track.semitones.end(), VoiceTrack::Voiced));
}

// The comparison as the driver's trace shows it.
std::string TraceLine(const ComparedVoices& voices) {
    char numbers[160];
    std::snprintf(numbers, sizeof numbers,
                  "{\"model\":{\"seconds\":%.2f,\"voiced\":%zu,\"ending\":\"%s\"},"
                  "\"answer\":{\"seconds\":%.2f,\"voiced\":%zu,\"ending\":\"%s\"},",
                  voices.model.Seconds(), VoicedFrames(voices.model),
                  EndingWord(voices.modelEnding), voices.learner.Seconds(),
                  VoicedFrames(voices.learner), EndingWord(voices.learnerEnding));
    return std::string("voicecompare ") + numbers +
           "\"summary\":" + DriverTrace::Quote(SummaryText(voices)) + "}";
}

// The words as the driver's trace shows them, each with its first and last second on the
// model's time.
std::string WordsLine(const std::vector<PlacedWord>& words) {
    std::string line = "voicewords {\"words\":[";
    for (std::size_t i = 0; i < words.size(); ++i) {
        char span[96];
        std::snprintf(span, sizeof span, ",\"start\":%.2f,\"end\":%.2f}",
                      static_cast<double>(words[i].first) * VoiceTrack::kFrameSeconds,
                      static_cast<double>(words[i].last + 1) * VoiceTrack::kFrameSeconds);
        line += std::string(i == 0 ? "" : ",") + "{\"word\":" + DriverTrace::Quote(words[i].word) +
                span;
    }
    return line + "],\"text\":" + DriverTrace::Quote(WordsText(words)) + "}";
}

}  // namespace

QtVoiceComparison::QtVoiceComparison(QWidget* form, const ControlLayout& layout,
                                     double twipsPerPixelX, double twipsPerPixelY)
    : widget_(new VoiceComparisonWidget(form), layout, twipsPerPixelX, twipsPerPixelY, 1.0, 1.0) {
    widget_.Alive().hide();
    // The controls' table of spoken names does not know this control.
    widget_.Alive().setAccessibleName(QObject::tr("Your voice beside the model"));
    // One analysis at a time, in the order asked for. The view is made as the learner starts
    // speaking; aubio and the libraries it links load meanwhile, not with the first answer.
    pool_.setMaxThreadCount(1);
    pool_.start([] {
        NameThisThread("voice");
        VoiceAnalyzer::Load();
    });
    VoiceComparisonWidget* widget = widget_.get();
    QObject::connect(widget, &VoiceComparisonWidget::replayModelRequested, widget, [this] {
        GuardedRaise("VoiceView", "ReplayModelClicked", events.ReplayModelClicked);
    });
    QObject::connect(widget, &VoiceComparisonWidget::replayAnswerRequested, widget, [this] {
        GuardedRaise("VoiceView", "ReplayAnswerClicked", events.ReplayAnswerClicked);
    });
    QObject::connect(widget, &VoiceComparisonWidget::comparisonDrawn, widget, [widget] {
        if (DriverTrace::Active()) DriverTrace::Emit(TraceLine(*widget->voices()));
    });
    QObject::connect(widget, &VoiceComparisonWidget::wordsDrawn, widget, [widget] {
        if (DriverTrace::Active()) DriverTrace::Emit(WordsLine(widget->placedWords()));
    });
}

QtVoiceComparison::~QtVoiceComparison() { pool_.waitForDone(); }

void QtVoiceComparison::SetColors(Color model, Color answer, Color back) {
    widget_.Alive().setColors(ToQColor(model), ToQColor(answer), ToQColor(back));
}

void QtVoiceComparison::Compare(const std::string& modelFile, const std::string& answerFile,
                                const std::string& phrase) {
    VoiceComparisonWidget& widget = widget_.Alive();
    // The recording as it is now: capture may write it anew as soon as this returns.
    std::optional<std::vector<std::int16_t>> recorded = VoiceAnalyzer::ReadFile(answerFile);
    if (!recorded) return;
    const int number = widget.expectComparison();
    finished_->Asked(number);
    askedAt_ = std::chrono::steady_clock::now();
    QPointer<VoiceComparisonWidget> target(&widget);
    const QString words = QString::fromStdString(phrase);
    pool_.start([this, number, modelFile, samples = std::move(*recorded), words, target,
                 finished = finished_] {
        NameThisThread("voice");
        if (modelFile != modelFile_ || !model_) {
            model_ = VoiceAnalyzer::AnalyzeFile(modelFile);
            modelFile_ = modelFile;
        }
        const std::optional<VoiceTrack> answer = VoiceAnalyzer::Analyze(samples);
        std::optional<ComparedVoices> voices;
        if (model_ && answer) voices = CompareVoices(*model_, *answer);
        finished->Finish({number, std::move(voices), words});
        // Shown as the exercise's events are: after a sound that plays meanwhile, unless
        // DrawWhenReady has taken it by then.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [target, finished] {
                SoundWait::RunOrHold([target, finished] {
                    if (target) Show(*target, finished->Take());
                });
            },
            Qt::QueuedConnection);
    });
}

void QtVoiceComparison::DrawWhenReady() {
    VoiceComparisonWidget& widget = widget_.Alive();
    if (!Show(widget, finished_->WaitForLast(askedAt_ + kDrawnWithin))) return;
    // Painted now: the screen may not run its event loop again until a sound has played.
    widget.repaint();
}

bool QtVoiceComparison::Show(VoiceComparisonWidget& widget,
                             std::optional<FinishedComparisons::Finished> finished) {
    if (!finished || !finished->voices) return false;
    return widget.showComparison(finished->number, std::move(*finished->voices), finished->phrase);
}

void QtVoiceComparison::PlaceWords(const std::vector<SpokenWord>& words) {
    widget_.Alive().placeWords(words);
}

}  // namespace drillbook::platform
