#pragma once

#include <functional>
#include <memory>

#include "platform/qt/QtWindowSystem.h"
#include "screen/controls/ControlFactory.h"

class QWidget;

namespace drillbook::platform {

// Creates the exercise window and its controls as Qt widgets at their designed places: the
// window's controls as children of the window's widget, the video, pictures and labels as
// children of the background panel's. Sound and the recogniser come from the makers given,
// so that the component chooses them; the recogniser maker gets the window's widget.
// A QApplication must exist; every call comes from its thread.
class QtControlFactory : public ControlFactory {
  public:
    using RecognizerMaker = std::function<std::unique_ptr<SpeechRecognizer>(QWidget* form)>;
    using AudioMaker = std::function<std::unique_ptr<MMControl>()>;

    QtControlFactory(RecognizerMaker makeRecognizer, AudioMaker makeAudio);

    QtWindowSystem& System() override { return system_; }

    std::unique_ptr<FormWindow> CreateForm(const ControlLayout& layout) override;
    std::unique_ptr<ButtonPanel> CreateButtonPanel(FormWindow& form,
                                                   const ControlLayout& layout) override;
    std::unique_ptr<ChoiceButton> CreateChoiceButton(FormWindow& form,
                                                     const ControlLayout& layout) override;
    std::unique_ptr<SpeechPanel> CreateSpeechPanel(FormWindow& form,
                                                   const ControlLayout& layout) override;
    // Throws Failure when no recogniser maker was given or it made none.
    std::unique_ptr<SpeechRecognizer> CreateSpeechRecognizer(FormWindow& form) override;
    // Throws Failure when no sound maker was given or it made none.
    std::unique_ptr<MMControl> CreateMMControl(FormWindow& form,
                                               const ControlLayout& layout) override;
    std::unique_ptr<Timer> CreateTimer(FormWindow& form, const TimerLayout& layout) override;
    std::unique_ptr<VoiceComparison> CreateVoiceComparison(FormWindow& form,
                                                           const ControlLayout& layout) override;

    std::unique_ptr<VideoPlayer> CreateVideoPlayer(ButtonPanel& background,
                                                   const ControlLayout& layout) override;
    std::unique_ptr<Image> CreateImage(ButtonPanel& background,
                                       const ControlLayout& layout) override;
    std::unique_ptr<Label> CreateLabel(ButtonPanel& background,
                                       const ControlLayout& layout) override;

  private:
    RecognizerMaker makeRecognizer_;
    AudioMaker makeAudio_;
    QtWindowSystem system_;
};

}  // namespace drillbook::platform
