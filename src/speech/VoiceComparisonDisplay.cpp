// The learner's last answer beside the model answer, after each recording, and the model's
// sound replayed from it.
#include <string>
#include <vector>

#include "config/ConfigurationSteps.h"
#include "screen/ListAccess.h"
#include "screen/frmDrillbook.h"

namespace drillbook {

void frmDrillbook::MakeVoiceView() {
    const VoiceComparisonSetup& setup = module_.gVoiceComparison;
    FormControls& c = Controls();
    if (!setup.enabled || c.VoiceView) return;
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

bool frmDrillbook::ShowVoiceComparison() {
    const QuestionRecord* q = ShownQuestion();
    if (!module_.gVoiceComparison.enabled || q == nullptr) return false;
    // The model answer is the right answer's sound.
    const std::string model = EntryOrEmpty(q->AnswerAudio, 0);
    if (model.empty()) return false;

    MakeVoiceView();
    Controls().VoiceView->Compare(module_.gAudioPath + model, module_.gRecordFile,
                                  EntryOrEmpty(q->SrStrings, 0));
    return true;
}

void frmDrillbook::SR_WordsPlaced(const std::vector<SpokenWord>& words) {
    // They belong to the recording just compared, if it was.
    if (mRecordingCompared) Controls().VoiceView->PlaceWords(words);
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
