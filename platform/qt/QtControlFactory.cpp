/*
 * Makes the Qt controls behind the screen's abstract control interfaces. A control that is placed
 * on another first has its abstract parent turned into the live widget under it, through
 * FormWidgetOf or PanelWidgetOf, and is then built on that widget. So a form has to exist before
 * its panels and buttons, and a panel before the pictures, labels and videos on it. The recogniser
 * and the sound control come from the two makers handed to the constructor. A parent of another
 * kind, or a maker that yields nothing, ends in a thrown Failure.
 */
#include "platform/qt/QtControlFactory.h"

#include <utility>

#include "platform/qt/AccessibleControls.h"
#include "platform/qt/QtButtonPanel.h"
#include "platform/qt/QtChoiceButton.h"
#include "platform/qt/QtFormWindow.h"
#include "platform/qt/QtImage.h"
#include "platform/qt/QtLabel.h"
#include "platform/qt/QtSpeechPanel.h"
#include "platform/qt/QtTimer.h"
#include "platform/qt/QtVideoPlayer.h"
#include "platform/qt/QtVoiceComparison.h"
#include "support/Errors.h"

namespace drillbook::platform {
namespace {

// The widgets that controls are placed on; only this factory's controls have them.
QWidget& FormWidgetOf(FormWindow& form) {
    // The cast gives null for a form of another implementation, and Widget() is null when there is
    // no widget to build on; both are stopped here, before a control is built on a null parent.
    auto* window = dynamic_cast<QtFormWindow*>(&form);
    if (!window || !window->Widget()) throw Failure("the window is not a live Qt window");
    return *window->Widget();
}

QWidget& PanelWidgetOf(ButtonPanel& panel) {
    auto* qtPanel = dynamic_cast<QtButtonPanel*>(&panel);
    if (!qtPanel || !qtPanel->Widget()) throw Failure("the panel is not a live Qt button panel");
    return *qtPanel->Widget();
}

// The keyboard's way through the exercise, as a learner works through it: the sets, the
// question, each answer followed by its box, Next, the speech panel, the tool's toolbar and
// Main Menu.
FocusPath ExercisePath() {
    // The order of the entries is the path. The boxes are listed one at a time because each has to
    // follow its own answer; the entry for rosBackground with no button name comes after them.
    return FocusPath({
        {"rosBackground", "btnSet"},
        {"btnQues", {}},
        {"btnAnswer(0)", {}},
        {"rosBackground", "btnCheckBox1"},
        {"btnAnswer(1)", {}},
        {"rosBackground", "btnCheckBox2"},
        {"btnAnswer(2)", {}},
        {"rosBackground", "btnCheckBox3"},
        {"rosBackground", {}},
        {"SpeechPanel", {}},
        {"VoiceView", {}},
        {"rosToolbar", {}},
        {"rosNav", {}},
    });
}

}  // namespace

QtControlFactory::QtControlFactory(RecognizerMaker makeRecognizer, AudioMaker makeAudio)
    : makeRecognizer_(std::move(makeRecognizer)), makeAudio_(std::move(makeAudio)) {
    // Done here so that it is in place before this factory makes its first widget.
    InstallAccessibleControls();
}

std::unique_ptr<FormWindow> QtControlFactory::CreateForm(const ControlLayout& layout) {
    auto form =
        std::make_unique<QtFormWindow>(layout, system_.TwipsPerPixelX(), system_.TwipsPerPixelY());
    // The path holds names, not widgets, so it can be set before this factory has placed any
    // control on the form.
    form->Widget()->setFocusPath(ExercisePath());
    return form;
}

std::unique_ptr<ButtonPanel> QtControlFactory::CreateButtonPanel(FormWindow& form,
                                                                 const ControlLayout& layout) {
    return std::make_unique<QtButtonPanel>(&FormWidgetOf(form), layout, system_.TwipsPerPixelX(),
                                           system_.TwipsPerPixelY());
}

std::unique_ptr<ChoiceButton> QtControlFactory::CreateChoiceButton(FormWindow& form,
                                                                   const ControlLayout& layout) {
    auto button = std::make_unique<QtChoiceButton>(
        &FormWidgetOf(form), layout, system_.TwipsPerPixelX(), system_.TwipsPerPixelY());
    // A new question is read out wherever the focus is.
    button->Widget()->setAnnouncesCaption(layout.name == "btnQues");
    return button;
}

std::unique_ptr<SpeechPanel> QtControlFactory::CreateSpeechPanel(FormWindow& form,
                                                                 const ControlLayout& layout) {
    return std::make_unique<QtSpeechPanel>(&FormWidgetOf(form), layout, system_.TwipsPerPixelX(),
                                           system_.TwipsPerPixelY());
}

std::unique_ptr<SpeechRecognizer> QtControlFactory::CreateSpeechRecognizer(FormWindow& form) {
    // The widget is resolved before the maker runs, so a form that is not live fails with its own
    // message and no recogniser is started for it.
    QWidget& widget = FormWidgetOf(form);
    std::unique_ptr<SpeechRecognizer> recognizer =
        makeRecognizer_ ? makeRecognizer_(&widget) : nullptr;
    if (!recognizer) throw Failure("no speech recogniser");
    return recognizer;
}

std::unique_ptr<MMControl> QtControlFactory::CreateMMControl(FormWindow& /*form*/,
                                                             const ControlLayout& /*layout*/) {
    // Neither the form nor the layout is used: the sound control has no place on the screen, so no
    // live Qt window is needed here.
    std::unique_ptr<MMControl> audio = makeAudio_ ? makeAudio_() : nullptr;
    if (!audio) throw Failure("no sound control");
    return audio;
}

std::unique_ptr<Timer> QtControlFactory::CreateTimer(FormWindow& form, const TimerLayout& layout) {
    return std::make_unique<QtTimer>(&FormWidgetOf(form), layout);
}

std::unique_ptr<VoiceComparison> QtControlFactory::CreateVoiceComparison(
    FormWindow& form, const ControlLayout& layout) {
    return std::make_unique<QtVoiceComparison>(&FormWidgetOf(form), layout,
                                               system_.TwipsPerPixelX(), system_.TwipsPerPixelY());
}

std::unique_ptr<VideoPlayer> QtControlFactory::CreateVideoPlayer(ButtonPanel& background,
                                                                 const ControlLayout& layout) {
    // The parent is the panel's widget, not the form's, so the background has to be one of this
    // factory's button panels and still live.
    return std::make_unique<QtVideoPlayer>(&PanelWidgetOf(background), layout,
                                           system_.TwipsPerPixelX(), system_.TwipsPerPixelY());
}

std::unique_ptr<Image> QtControlFactory::CreateImage(ButtonPanel& background,
                                                     const ControlLayout& layout) {
    return std::make_unique<QtImage>(&PanelWidgetOf(background), layout, system_.TwipsPerPixelX(),
                                     system_.TwipsPerPixelY());
}

std::unique_ptr<Label> QtControlFactory::CreateLabel(ButtonPanel& background,
                                                     const ControlLayout& layout) {
    return std::make_unique<QtLabel>(&PanelWidgetOf(background), layout, system_.TwipsPerPixelX(),
                                     system_.TwipsPerPixelY());
}

}  // namespace drillbook::platform
