/*
 * Builds the exercise window the first time something asks for it and routes the events of its
 * controls to the screen's handlers. A request for the controls or the window handle goes through
 * Controls(), which runs Load() when there is no window; Load() has the factory make the controls
 * and then ConnectEvents() hooks them up. Unload() drops the whole set, so the next request builds
 * and connects a new one.
 */
#include "screen/frmDrillbook.h"

#include <string>

#include "screen/DesignedLayout.h"

namespace drillbook {

// Creates no window. Both arguments are kept as references, so the module and the factory must
// outlive the screen.
frmDrillbook::frmDrillbook(modDrillbook& module, ControlFactory& factory)
    : module_(module), factory_(factory) {}

frmDrillbook::~frmDrillbook() = default;

WindowHandle frmDrillbook::hWnd() { return Controls().Form->Handle(); }

FormControls& frmDrillbook::Controls() {
    if (!controls_) Load();
    return *controls_;
}

// References obtained from Controls() dangle after this, and the connected handlers go with their
// controls. The state of the run, such as mCurrentSet, lies in the screen object and keeps its
// values.
void frmDrillbook::Unload() { controls_.reset(); }

// The set is built in a local and stored only when complete: if the factory throws, controls_
// stays null and the next Controls() call starts again from the beginning.
void frmDrillbook::Load() {
    auto c = std::make_unique<FormControls>();
    c->Form = factory_.CreateForm(layout::kForm);
    FormWindow& form = *c->Form;
    c->rosBackground = factory_.CreateButtonPanel(form, layout::kBackground);
    c->rosNav = factory_.CreateButtonPanel(form, layout::kNav);
    c->rosToolbar = factory_.CreateButtonPanel(form, layout::kToolbar);
    c->btnQues = factory_.CreateChoiceButton(form, layout::kQuestion);
    // The order of kAnswers fixes each button's index, counted from 0, which btnAnswer_Click later
    // receives.
    for (const ControlLayout& answer : layout::kAnswers) {
        c->btnAnswer.Add(factory_.CreateChoiceButton(form, answer));
    }
    c->SpeechPanel = factory_.CreateSpeechPanel(form, layout::kSpeechPanel);
    c->SR = factory_.CreateSpeechRecognizer(form);
    c->mmAudio = factory_.CreateMMControl(form, layout::kAudio);
    ButtonPanel& background = *c->rosBackground;
    c->Orvmovie = factory_.CreateVideoPlayer(background, layout::kVideo);
    c->imgPhoto = factory_.CreateImage(background, layout::kPhoto);
    c->imgSet2Cover = factory_.CreateImage(background, layout::kSet2Cover);
    c->imgSet3Cover = factory_.CreateImage(background, layout::kSet3Cover);
    c->imgSet4Cover = factory_.CreateImage(background, layout::kSet4Cover);
    c->imgSet5cover = factory_.CreateImage(background, layout::kSet5Cover);
    c->lblPrompt = factory_.CreateLabel(background, layout::kPrompt);
    c->lblQuesNum = factory_.CreateLabel(background, layout::kQuestionNumber);
    c->tmrAnswer = factory_.CreateTimer(form, layout::kAnswerTimer);
    c->tmrExit = factory_.CreateTimer(form, layout::kExitTimer);
    // Must come before ConnectEvents(), which dereferences controls_.
    controls_ = std::move(c);
    ConnectEvents();
}

// The handlers capture the screen's address, so they hold only while this object stays where it
// is.
void frmDrillbook::ConnectEvents() {
    FormControls& c = *controls_;

    // The event carries just the button's name and index; which panel was pressed is known only
    // from the handler connected here.
    c.rosBackground->events.ButtonPress = [this](const std::string& n, const std::string& i) {
        rosBackground_ButtonPress(n, i);
    };
    c.rosBackground->events.ButtonGotFocus = [this](const std::string& n, const std::string& i) {
        rosBackground_ButtonGotFocus(n, i);
    };
    c.rosBackground->events.ButtonLostFocus = [this](const std::string& n, const std::string& i) {
        rosBackground_ButtonLostFocus(n, i);
    };
    c.rosNav->events.ButtonPress = [this](const std::string& n, const std::string& i) {
        rosNav_ButtonPress(n, i);
    };
    c.rosNav->events.ButtonGotFocus = [this](const std::string& n, const std::string& i) {
        rosNav_ButtonGotFocus(n, i);
    };
    c.rosNav->events.ButtonLostFocus = [this](const std::string& n, const std::string& i) {
        rosNav_ButtonLostFocus(n, i);
    };
    c.rosToolbar->events.ButtonPress = [this](const std::string& n, const std::string& i) {
        rosToolbar_ButtonPress(n, i);
    };
    c.rosToolbar->events.ButtonGotFocus = [this](const std::string& n, const std::string& i) {
        RosToolbar_ButtonGotFocus(n, i);
    };
    c.rosToolbar->events.ButtonLostFocus = [this](const std::string& n, const std::string& i) {
        RosToolbar_ButtonLostFocus(n, i);
    };

    c.btnQues->events.Click = [this] { btnQues_Click(); };
    // The index is captured by value, since the loop variable is gone when a click arrives: with
    // three buttons the handlers keep 0, 1 and 2. A button added after this loop would have no
    // handler.
    for (std::int16_t i = 0; i < c.btnAnswer.Count(); ++i) {
        c.btnAnswer(i).events.Click = [this, i] { btnAnswer_Click(i); };
    }

    c.SR->events.SpeechStarted = [this](std::int32_t s) { SR_SpeechStarted(s); };
    c.SR->events.AudioLevel = [this](std::int32_t s, std::int32_t v) { SR_AudioLevel(s, v); };
    c.SR->events.RecordingFinished = [this](std::int32_t s, std::int32_t r) {
        SR_RecordingFinished(s, r);
    };
    c.SR->events.RecognitionResult = [this](std::int32_t s, const std::string& p) {
        SR_RecognitionResult(s, p);
    };
    c.SR->events.WordsPlaced = [this](const std::vector<SpokenWord>& w) { SR_WordsPlaced(w); };
    c.SR->events.PlaybackFinished = [this](std::int32_t s, std::int32_t r) {
        SR_PlaybackFinished(s, r);
    };

    c.SpeechPanel->events.PlayBackClicked = [this] { SpeechPanel_PlayBackClicked(); };
    // The switches report both directions, so these handlers are called with false as well as
    // true.
    c.SpeechPanel->events.MicSwitchChanged = [this](bool on) { SpeechPanel_MicSwitchChanged(on); };
    c.SpeechPanel->events.SrModeSwitchedOn = [this](bool on) { SpeechPanel_SrModeSwitchedOn(on); };
    c.SpeechPanel->events.RecModeSwitchedOn = [this](bool on) {
        SpeechPanel_RecModeSwitchedOn(on);
    };

    c.Orvmovie->events.Notify = [this] { Orvmovie_Notify(); };
    c.tmrAnswer->events.Timer = [this] { tmrAnswer_Timer(); };
    c.tmrExit->events.Timer = [this] { tmrExit_Timer(); };
}

}  // namespace drillbook
