#pragma once

#include <memory>

#include "screen/controls/ButtonPanel.h"
#include "screen/controls/ChoiceButton.h"
#include "screen/controls/ControlLayout.h"
#include "screen/controls/FormWindow.h"
#include "screen/controls/Image.h"
#include "screen/controls/Label.h"
#include "screen/controls/MMControl.h"
#include "screen/controls/SpeechPanel.h"
#include "screen/controls/SpeechRecognizer.h"
#include "screen/controls/Timer.h"
#include "screen/controls/VideoPlayer.h"
#include "screen/controls/VoiceComparison.h"
#include "screen/controls/WindowSystem.h"

namespace drillbook {

// Creates the exercise window and its controls; the platform layer implements it, the tests
// give test doubles. Controls placed in the window take their layout in twips and are
// addressed in pixels afterwards; controls on the background panel stay in twips.
// The window outlives every control created for it.
class ControlFactory {
  public:
    virtual ~ControlFactory() = default;

    virtual WindowSystem& System() = 0;

    // `layout` gives the client area's size.
    virtual std::unique_ptr<FormWindow> CreateForm(const ControlLayout& layout) = 0;
    virtual std::unique_ptr<ButtonPanel> CreateButtonPanel(FormWindow& form,
                                                           const ControlLayout& layout) = 0;
    virtual std::unique_ptr<ChoiceButton> CreateChoiceButton(FormWindow& form,
                                                             const ControlLayout& layout) = 0;
    virtual std::unique_ptr<SpeechPanel> CreateSpeechPanel(FormWindow& form,
                                                           const ControlLayout& layout) = 0;
    virtual std::unique_ptr<SpeechRecognizer> CreateSpeechRecognizer(FormWindow& form) = 0;
    virtual std::unique_ptr<MMControl> CreateMMControl(FormWindow& form,
                                                       const ControlLayout& layout) = 0;
    virtual std::unique_ptr<Timer> CreateTimer(FormWindow& form, const TimerLayout& layout) = 0;
    virtual std::unique_ptr<VoiceComparison> CreateVoiceComparison(FormWindow& form,
                                                                   const ControlLayout& layout) = 0;

    // Controls that lie on the background panel.
    virtual std::unique_ptr<VideoPlayer> CreateVideoPlayer(ButtonPanel& background,
                                                           const ControlLayout& layout) = 0;
    virtual std::unique_ptr<Image> CreateImage(ButtonPanel& background,
                                               const ControlLayout& layout) = 0;
    virtual std::unique_ptr<Label> CreateLabel(ButtonPanel& background,
                                               const ControlLayout& layout) = 0;
};

}  // namespace drillbook
