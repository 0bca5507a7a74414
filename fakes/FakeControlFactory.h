#pragma once

#include <array>
#include <map>
#include <memory>
#include <string>

#include "fakes/CallLog.h"
#include "fakes/FakeBase.h"
#include "fakes/FakeButtonPanel.h"
#include "fakes/FakeChoiceButton.h"
#include "fakes/FakeFormWindow.h"
#include "fakes/FakeImage.h"
#include "fakes/FakeLabel.h"
#include "fakes/FakeMMControl.h"
#include "fakes/FakeSpeechPanel.h"
#include "fakes/FakeSpeechRecognizer.h"
#include "fakes/FakeTimer.h"
#include "fakes/FakeVideoPlayer.h"
#include "fakes/FakeVoiceComparison.h"
#include "fakes/FakeWindowSystem.h"
#include "screen/controls/ControlFactory.h"

namespace drillbook::fakes {

// Creates test doubles of the window and its controls, all writing into `log`, and keeps a
// pointer to each by its control name (fakes.rosBackground, fakes.btnAnswer[1], fakes.SR);
// a pointer goes back to null when its control is destroyed (the window unloaded).
// Controls in the window get their designed layout converted from twips to pixels at the
// system's twips per pixel; the ones on the background panel keep twips.
// "Create..." operations can be made to fail with FailOn (nothing is recorded for them).
class FakeControlFactory : public ControlFactory, public FakeBase {
  public:
    FakeControlFactory();

    CallLog log;
    FakeWindowSystem system{log};

    FakeFormWindow* Form = nullptr;
    FakeButtonPanel* rosBackground = nullptr;
    FakeButtonPanel* rosNav = nullptr;
    FakeButtonPanel* rosToolbar = nullptr;
    FakeChoiceButton* btnQues = nullptr;
    std::array<FakeChoiceButton*, 3> btnAnswer{};
    FakeSpeechPanel* SpeechPanel = nullptr;
    FakeSpeechRecognizer* SR = nullptr;
    FakeMMControl* mmAudio = nullptr;
    FakeVideoPlayer* Orvmovie = nullptr;
    FakeImage* imgPhoto = nullptr;
    FakeImage* imgSet2Cover = nullptr;
    FakeImage* imgSet3Cover = nullptr;
    FakeImage* imgSet4Cover = nullptr;
    FakeImage* imgSet5cover = nullptr;
    FakeLabel* lblPrompt = nullptr;
    FakeLabel* lblQuesNum = nullptr;
    FakeTimer* tmrAnswer = nullptr;
    FakeTimer* tmrExit = nullptr;
    FakeVoiceComparison* VoiceView = nullptr;

    WindowSystem& System() override { return system; }
    std::unique_ptr<FormWindow> CreateForm(const ControlLayout& layout) override;
    std::unique_ptr<ButtonPanel> CreateButtonPanel(FormWindow& form,
                                                   const ControlLayout& layout) override;
    std::unique_ptr<ChoiceButton> CreateChoiceButton(FormWindow& form,
                                                     const ControlLayout& layout) override;
    std::unique_ptr<drillbook::SpeechPanel> CreateSpeechPanel(FormWindow& form,
                                                              const ControlLayout& layout) override;
    std::unique_ptr<SpeechRecognizer> CreateSpeechRecognizer(FormWindow& form) override;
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

    // The designed layout of a window control in pixels.
    ControlLayout InPixels(const ControlLayout& layout) const;

  private:
    // Makes the double, remembers it in `slot` and forgets it again when it is destroyed.
    template <typename Fake, typename Layout>
    std::unique_ptr<Fake> Make(const char* operation, Fake*& slot, const Layout& layout) {
        Check(operation);
        auto fake = std::make_unique<Fake>(log, layout);
        slot = fake.get();
        fake->onDestroy = [&slot] { slot = nullptr; };
        return fake;
    }
    template <typename Fake>
    Fake*& Slot(std::map<std::string, Fake**>& slots, const std::string& name);

    std::map<std::string, FakeButtonPanel**> panels_;
    std::map<std::string, FakeChoiceButton**> buttons_;
    std::map<std::string, FakeImage**> images_;
    std::map<std::string, FakeLabel**> labels_;
    std::map<std::string, FakeTimer**> timers_;
};

}  // namespace drillbook::fakes
