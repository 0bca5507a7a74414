#pragma once

#include <QThreadPool>

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "platform/qt/ControlWidget.h"
#include "platform/qt/FinishedComparisons.h"
#include "platform/qt/VoiceComparisonWidget.h"
#include "platform/voice/VoiceTrack.h"
#include "screen/controls/VoiceComparison.h"

namespace drillbook::platform {

// The voice comparison on a VoiceComparisonWidget; geometry in pixels of the window. The
// recording is read when the comparison is asked for; the analysis runs on the control's one
// thread, in the order asked (the model's analysis kept for the next answer to the same
// question), and the result is drawn when it is ready. The widget stays hidden until then.
class QtVoiceComparison : public VoiceComparison {
  public:
    QtVoiceComparison(QWidget* form, const ControlLayout& layout, double twipsPerPixelX,
                      double twipsPerPixelY);
    // Waits for an analysis under way.
    ~QtVoiceComparison() override;

    void SetColors(Color model, Color answer, Color back) override;
    void Compare(const std::string& modelFile, const std::string& answerFile,
                 const std::string& phrase) override;
    void PlaceWords(const std::vector<SpokenWord>& words) override;
    void DrawWhenReady() override;

    // Null once the widget has been destroyed.
    VoiceComparisonWidget* Widget() const { return widget_.get(); }

  private:
    static constexpr std::chrono::milliseconds kDrawnWithin{100};

    // Shows `finished` on `widget` unless it is nothing or a later comparison is expected;
    // whether it did.
    static bool Show(VoiceComparisonWidget& widget,
                     std::optional<FinishedComparisons::Finished> finished);

    ControlWidget<VoiceComparisonWidget> widget_;
    // Shared with the deliveries posted to the event loop, which may outlive the control.
    std::shared_ptr<FinishedComparisons> finished_ = std::make_shared<FinishedComparisons>();
    std::chrono::steady_clock::time_point askedAt_;
    QThreadPool pool_;
    // Only the pool's thread uses these.
    std::string modelFile_;
    std::optional<VoiceTrack> model_;
};

}  // namespace drillbook::platform
