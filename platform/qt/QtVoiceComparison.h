#pragma once

#include <QThreadPool>

#include <optional>
#include <string>

#include "platform/qt/ControlWidget.h"
#include "platform/qt/VoiceComparisonWidget.h"
#include "platform/voice/VoiceTrack.h"
#include "screen/controls/VoiceComparison.h"

namespace drillbook::platform {

// The voice comparison on a VoiceComparisonWidget; geometry in pixels of the window. Each
// comparison is analysed on a thread of its own (the model's analysis kept for the next
// answer to the same question) and drawn when it is ready; the widget stays hidden until the
// first one is.
class QtVoiceComparison : public VoiceComparison {
  public:
    QtVoiceComparison(QWidget* form, const ControlLayout& layout, double twipsPerPixelX,
                      double twipsPerPixelY);
    // Waits for an analysis under way.
    ~QtVoiceComparison() override;

    void SetColors(Color model, Color answer, Color back) override;
    void Compare(const std::string& modelFile, const std::string& answerFile,
                 const std::string& phrase) override;

    // Null once the widget has been destroyed.
    VoiceComparisonWidget* Widget() const { return widget_.get(); }

  private:
    ControlWidget<VoiceComparisonWidget> widget_;
    QThreadPool pool_;
    // Only the pool's thread uses these.
    std::string modelFile_;
    std::optional<VoiceTrack> model_;
};

}  // namespace drillbook::platform
