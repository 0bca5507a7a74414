#pragma once

#include <memory>

#include "screen/controls/ButtonPanel.h"
#include "screen/controls/ChoiceButton.h"
#include "screen/controls/ChoiceButtonArray.h"
#include "screen/controls/FormWindow.h"
#include "screen/controls/Image.h"
#include "screen/controls/Label.h"
#include "screen/controls/MMControl.h"
#include "screen/controls/SpeechPanel.h"
#include "screen/controls/SpeechRecognizer.h"
#include "screen/controls/Timer.h"
#include "screen/controls/VideoPlayer.h"
#include "screen/controls/VoiceComparison.h"

namespace drillbook {

// The exercise window and its controls, named as on the screen. The window is declared
// first so that it is destroyed after every control it holds.
struct FormControls {
    std::unique_ptr<drillbook::FormWindow> Form;
    std::unique_ptr<drillbook::ButtonPanel> rosBackground;
    std::unique_ptr<drillbook::ButtonPanel> rosNav;
    std::unique_ptr<drillbook::ButtonPanel> rosToolbar;
    std::unique_ptr<drillbook::ChoiceButton> btnQues;
    drillbook::ChoiceButtonArray btnAnswer;
    std::unique_ptr<drillbook::SpeechPanel> SpeechPanel;
    std::unique_ptr<drillbook::SpeechRecognizer> SR;
    std::unique_ptr<drillbook::MMControl> mmAudio;
    std::unique_ptr<drillbook::VideoPlayer> Orvmovie;
    std::unique_ptr<drillbook::Image> imgPhoto;
    std::unique_ptr<drillbook::Image> imgSet2Cover;
    std::unique_ptr<drillbook::Image> imgSet3Cover;
    std::unique_ptr<drillbook::Image> imgSet4Cover;
    std::unique_ptr<drillbook::Image> imgSet5cover;
    std::unique_ptr<drillbook::Label> lblPrompt;
    std::unique_ptr<drillbook::Label> lblQuesNum;
    std::unique_ptr<drillbook::Timer> tmrAnswer;
    std::unique_ptr<drillbook::Timer> tmrExit;
    // Made at the first recording compared, in a lesson that asks for the comparison.
    std::unique_ptr<drillbook::VoiceComparison> VoiceView;
};

}  // namespace drillbook
