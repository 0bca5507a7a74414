/*
 * Hands out test doubles in place of real controls and leaves a raw pointer to each one in a
 * public member of the factory. The caller owns the control; the member only observes it and is
 * reset by the double's onDestroy callback, so the factory must outlive every control it made.
 * Controls that exist in several copies are found by layout name through maps, while the single
 * ones use their member directly.
 */
#include "fakes/FakeControlFactory.h"

#include <cmath>
#include <stdexcept>

namespace drillbook::fakes {

// The maps hold the addresses of the pointer members, not their values, so a lookup made before a
// control exists still reaches the right member. Keys must match the layout names exactly,
// including case: "imgSet5cover" has a small c.
FakeControlFactory::FakeControlFactory()
    : FakeBase(log, "Factory"),
      panels_{{"rosBackground", &rosBackground}, {"rosNav", &rosNav}, {"rosToolbar", &rosToolbar}},
      buttons_{{"btnQues", &btnQues},
               {"btnAnswer(0)", &btnAnswer[0]},
               {"btnAnswer(1)", &btnAnswer[1]},
               {"btnAnswer(2)", &btnAnswer[2]}},
      images_{{"imgPhoto", &imgPhoto},
              {"imgSet2Cover", &imgSet2Cover},
              {"imgSet3Cover", &imgSet3Cover},
              {"imgSet4Cover", &imgSet4Cover},
              {"imgSet5cover", &imgSet5cover}},
      labels_{{"lblPrompt", &lblPrompt}, {"lblQuesNum", &lblQuesNum}},
      timers_{{"tmrAnswer", &tmrAnswer}, {"tmrExit", &tmrExit}} {}

// Returns a reference to the member itself, so that Make can write the new pointer into it. It
// runs while Make's arguments are evaluated, so an unknown name throws before Make's Check.
template <typename Fake>
Fake*& FakeControlFactory::Slot(std::map<std::string, Fake**>& slots, const std::string& name) {
    auto it = slots.find(name);
    if (it == slots.end()) throw std::logic_error("no test double for the control " + name);
    return *it->second;
}

ControlLayout FakeControlFactory::InPixels(const ControlLayout& layout) const {
    ControlLayout pixels = layout;
    // Rounds to the nearest pixel instead of truncating: at 15 twips per pixel, 100 twips are 6.67
    // pixels and become 7.
    auto convert = [](std::int32_t twips, double perPixel) {
        return static_cast<std::int32_t>(std::lround(twips / perPixel));
    };
    pixels.left = convert(layout.left, system.twipsPerPixelX);
    pixels.top = convert(layout.top, system.twipsPerPixelY);
    pixels.width = convert(layout.width, system.twipsPerPixelX);
    pixels.height = convert(layout.height, system.twipsPerPixelY);
    return pixels;
}

std::unique_ptr<FormWindow> FakeControlFactory::CreateForm(const ControlLayout& layout) {
    return Make("CreateForm", Form, layout);
}

std::unique_ptr<ButtonPanel> FakeControlFactory::CreateButtonPanel(FormWindow&,
                                                                   const ControlLayout& layout) {
    return Make("CreateButtonPanel", Slot(panels_, layout.name), InPixels(layout));
}

std::unique_ptr<ChoiceButton> FakeControlFactory::CreateChoiceButton(FormWindow&,
                                                                     const ControlLayout& layout) {
    return Make("CreateChoiceButton", Slot(buttons_, layout.name), InPixels(layout));
}

std::unique_ptr<drillbook::SpeechPanel> FakeControlFactory::CreateSpeechPanel(
    FormWindow&, const ControlLayout& layout) {
    return Make("CreateSpeechPanel", SpeechPanel, InPixels(layout));
}

// Repeats Make's steps by hand, because this double takes no layout. Check comes first, so a
// failure it throws leaves SR as it was.
std::unique_ptr<SpeechRecognizer> FakeControlFactory::CreateSpeechRecognizer(FormWindow&) {
    Check("CreateSpeechRecognizer");
    auto fake = std::make_unique<FakeSpeechRecognizer>(log);
    SR = fake.get();
    fake->onDestroy = [this] { SR = nullptr; };
    return fake;
}

// The layout needs no conversion here, since the double keeps only its name.
std::unique_ptr<MMControl> FakeControlFactory::CreateMMControl(FormWindow&,
                                                               const ControlLayout& layout) {
    return Make("CreateMMControl", mmAudio, layout);
}

std::unique_ptr<Timer> FakeControlFactory::CreateTimer(FormWindow&, const TimerLayout& layout) {
    return Make("CreateTimer", Slot(timers_, layout.name), layout);
}

std::unique_ptr<VoiceComparison> FakeControlFactory::CreateVoiceComparison(
    FormWindow&, const ControlLayout& layout) {
    return Make("CreateVoiceComparison", VoiceView, InPixels(layout));
}

std::unique_ptr<VideoPlayer> FakeControlFactory::CreateVideoPlayer(ButtonPanel&,
                                                                   const ControlLayout& layout) {
    return Make("CreateVideoPlayer", Orvmovie, layout);
}

std::unique_ptr<Image> FakeControlFactory::CreateImage(ButtonPanel&, const ControlLayout& layout) {
    return Make("CreateImage", Slot(images_, layout.name), layout);
}

std::unique_ptr<Label> FakeControlFactory::CreateLabel(ButtonPanel&, const ControlLayout& layout) {
    return Make("CreateLabel", Slot(labels_, layout.name), layout);
}

}  // namespace drillbook::fakes
