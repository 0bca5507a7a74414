// The learner's last answer beside the model answer, after each recording, and the model's
// sound replayed from it.
#include <string>

#include "config/ConfigurationSteps.h"
#include "screen/ListAccess.h"
#include "screen/frmDrillbook.h"

namespace drillbook {

void frmDrillbook::ShowVoiceComparison() {
    const VoiceComparisonSetup& setup = module_.gVoiceComparison;
    const QuestionRecord* q = ShownQuestion();
    if (!setup.enabled || q == nullptr) return;
    // The model answer is the right answer's sound.
    const std::string model = EntryOrEmpty(q->AnswerAudio, 0);
    if (model.empty()) return;

    FormControls& c = Controls();
    if (!c.VoiceView) {
        WindowSystem& system = System();
        const double x = system.TwipsPerPixelX();
        const double y = system.TwipsPerPixelY();
        const ControlLayout layout("VoiceView", PanelTwips(setup.left, x), PanelTwips(setup.top, y),
                                   PanelTwips(setup.width, x), PanelTwips(setup.height, y));
        c.VoiceView = factory_.CreateVoiceComparison(*c.Form, layout);
        c.VoiceView->SetColors(setup.modelColor, setup.answerColor, setup.backColor);
        c.VoiceView->events.ReplayModelClicked = [this] { VoiceView_ReplayModelClicked(); };
        // The learner's voice is the recording that Play back plays, and is replayed as it.
        c.VoiceView->events.ReplayAnswerClicked = [this] { SpeechPanel_PlayBackClicked(); };
    }
    c.VoiceView->Compare(module_.gAudioPath + model, module_.gRecordFile,
                         EntryOrEmpty(q->SrStrings, 0));
}

void frmDrillbook::VoiceView_ReplayModelClicked() {
    const QuestionRecord* q = ShownQuestion();
    if (q == nullptr) return;
    HoldForPlayback();
    PlayAudio(EntryOrEmpty(q->AnswerAudio, 0));
    // The sound has ended (it plays to its end); the screen goes on as after a playback.
    SR_PlaybackFinished(0, 0);
}

}  // namespace drillbook
