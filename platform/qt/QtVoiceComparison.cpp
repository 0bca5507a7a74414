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

}  // namespace

QtVoiceComparison::QtVoiceComparison(QWidget* form, const ControlLayout& layout,
                                     double twipsPerPixelX, double twipsPerPixelY)
    : widget_(new VoiceComparisonWidget(form), layout, twipsPerPixelX, twipsPerPixelY, 1.0, 1.0) {
    widget_.Alive().hide();
    // The controls' table of spoken names does not know this control.
    widget_.Alive().setAccessibleName(QObject::tr("Your voice beside the model"));
    // One analysis at a time, in the order asked for.
    pool_.setMaxThreadCount(1);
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
    QPointer<VoiceComparisonWidget> target(&widget);
    const QString words = QString::fromStdString(phrase);
    pool_.start([this, number, modelFile, samples = std::move(*recorded), words, target] {
        NameThisThread("voice");
        if (modelFile != modelFile_ || !model_) {
            model_ = VoiceAnalyzer::AnalyzeFile(modelFile);
            modelFile_ = modelFile;
        }
        const std::optional<VoiceTrack> answer = VoiceAnalyzer::Analyze(samples);
        if (!model_ || !answer) return;
        ComparedVoices voices = CompareVoices(*model_, *answer);
        // Shown as the exercise's events are: after a sound that plays meanwhile.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [target, number, words, voices = std::move(voices)] {
                SoundWait::RunOrHold([target, number, words, voices] {
                    if (target) target->showComparison(number, voices, words);
                });
            },
            Qt::QueuedConnection);
    });
}

}  // namespace drillbook::platform
