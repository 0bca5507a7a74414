/*
 * Runs the tool's LoadConfiguration against fake controls and reports what it asked for and what
 * it left behind. Settings pass through an observer that records each key looked up; file requests
 * pass through DryRunSystem to a callback that looks back over those keys to find the one that
 * named the file. After the load, RunConfiguration reads the results out of the fakes, their call
 * log and the module state. The log and the state also go into one text, the trace, by which two
 * runs can be compared.
 */
#include "ConfigurationDryRun.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "config/ConfigurationContext.h"
#include "config/LoadConfiguration.h"
#include "config/ObservedSettings.h"
#include "fakes/FakeControlFactory.h"
#include "fakes/FakeToolManager.h"
#include "platform/qt/ButtonDefinition.h"
#include "platform/qt/SafePath.h"
#include "screen/frmDrillbook.h"
#include "support/CTempFile.h"
#include "support/Errors.h"

namespace drillbook::lint {
namespace {

// The window system of a dry run: files exist, pictures load (as one pixel), and each request
// is handed to `onFile` and written to the log.
class DryRunSystem : public fakes::FakeWindowSystem {
  public:
    using FileSink = std::function<void(const std::string& path, bool picture)>;
    DryRunSystem(fakes::CallLog& log, FileSink onFile)
        : FakeWindowSystem(log), onFile_(std::move(onFile)) {}

    bool FileExists(const std::string& path) const override {
        Log().Add("System.FileExists(" + path + ")");
        onFile_(path, false);
        return true;
    }
    // Neither kept nor logged, so this call leaves no mark in the trace.
    void SetLessonFolders(const std::vector<std::string>&) override {}
    PicturePtr LoadPicture(const std::string& path) override {
        Log().Add("System.LoadPicture(" + path + ")");
        onFile_(path, true);
        // Must not be null: RunConfiguration takes a cover with a non-null picture as one that has
        // a picture.
        return std::make_shared<Picture>(1, 1);
    }

  private:
    FileSink onFile_;
};

// Writes module state as text for the trace. A field missing here can differ between two runs
// unnoticed, unless the call log shows the difference, so a new field that settings can change
// belongs in this list.
std::string Snapshot(const modDrillbook& m) {
    std::string text = m.gInitPic + '|' + std::to_string(m.gTotalSets) + '|' + m.gSrLang + '|' +
                       std::to_string(m.gSrMode) + '|' + m.gSrVocabFile + '|' +
                       std::to_string(m.gMaxAudFeedback) + '|' + m.gRightWav + '|' + m.gWrongWav +
                       '|' + m.gNotUnderstoodWav + '|' + m.gPromptTextInit + '|' +
                       m.gPromptTextEnd + '|' + std::to_string(m.gAnswerRightColor);
    const VoiceComparisonSetup& v = m.gVoiceComparison;
    // The braces widen each field to one type for the loop and refuse to compile if a field would
    // be narrowed.
    for (const std::int64_t field :
         {std::int64_t{v.enabled}, std::int64_t{v.left}, std::int64_t{v.top}, std::int64_t{v.width},
          std::int64_t{v.height}, std::int64_t{v.modelColor}, std::int64_t{v.answerColor},
          std::int64_t{v.backColor}}) {
        text += '|' + std::to_string(field);
    }
    for (const LabelRecord& l : m.gLabels) {
        text += '|' + std::to_string(l.FontIndex) + ',' + std::to_string(l.FontSize) + ',' +
                std::to_string(l.FontBold) + ',' + std::to_string(l.FontItalic) + ',' +
                std::to_string(l.ForeColor) + ',' + std::to_string(l.Left) + ',' +
                std::to_string(l.Top) + ',' + l.Caption;
    }
    return text;
}

template <typename Control>
PlacedControl Placed(const Control& control) {
    return {control.Name(), control.left, control.top, control.width, control.height, {}};
}

ScreenLayout LayoutOf(const fakes::FakeControlFactory& controls) {
    ScreenLayout layout;
    const fakes::FakeWindowSystem& system = controls.system;
    // The form is measured in twips, the controls below are taken as they stand: a width of 12000
    // at 15 twips a pixel gives 800.
    layout.windowWidth = static_cast<int>(controls.Form->width / system.twipsPerPixelX);
    layout.windowHeight = static_cast<int>(controls.Form->height / system.twipsPerPixelY);
    const fakes::FakeButtonPanel& background = *controls.rosBackground;
    layout.background = Placed(background);
    layout.windowControls.push_back(Placed(*controls.btnQues));
    for (const auto* answer : controls.btnAnswer) layout.windowControls.push_back(Placed(*answer));
    layout.windowControls.push_back(Placed(*controls.SpeechPanel));
    layout.windowControls.push_back(Placed(*controls.rosToolbar));
    layout.windowControls.push_back(Placed(*controls.rosNav));
    // A definition places its button relative to the panel: x = 30 on a panel whose left is 20
    // gives 50 in the window. Width and height stay 0, as the picture is not loaded.
    for (const std::string& name : background.buttonOrder) {
        try {
            const platform::ButtonDefinition definition =
                platform::ParseButtonDefinition(background.buttons.at(name).definition);
            layout.panelButtons.push_back(
                {name, layout.background.left + definition.x, layout.background.top + definition.y,
                 0, 0, platform::ResolveInFolder(background.baseFolder, definition.picture)});
        } catch (const Failure&) {
            // The panel refuses such a definition and adds no button.
        }
    }
    return layout;
}

bool EndsWith(const std::string& text, const std::string& end) {
    // The size test comes first because the subtraction would wrap around for a longer `end`. An
    // empty `end` matches every text, so the caller rules out empty values itself.
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

}  // namespace

const modDrillbook& FreshModule() {
    static const modDrillbook fresh;
    return fresh;
}

DryRun RunConfiguration(const SettingsCollection& settings, const LessonFolders& folders,
                        const modDrillbook& start, const std::optional<SettingChange>& change) {
    DryRun run;
    // A copy: the load writes to run.module, while `start` may be the shared module of
    // FreshModule.
    run.module = start;

    // Each lookup as the place of its key in run.keysRead; the checks run hundreds of dry runs
    // of hundreds of lookups, so a key is copied once a run.
    // Keys are told apart without regard to case: each is found by its lower-case spelling,
    // made in one buffer.
    std::vector<std::size_t> lookups;
    std::unordered_map<std::string, std::size_t> seen;
    std::string lowered;
    auto observed = std::make_shared<ObservedSettings>(settings, [&](std::string_view key) {
        lowered.assign(key);
        for (char& c : lowered) c = CaseInsensitiveLess::Fold(c);
        // The size is taken before the key is added, so it is the place a new key is about to get.
        // Lookups of "Width", "Height" and "WIDTH" leave two keys in keysRead and 0, 1, 0 in
        // lookups.
        const auto [found, isNew] = seen.try_emplace(lowered, run.keysRead.size());
        if (isNew) run.keysRead.emplace_back(key);
        lookups.push_back(found->second);
    });
    // Made before the load, so that the first lookup already sees the new value.
    if (change) observed->Set(change->key, change->value);

    // Each file is named by the latest key read before it whose value ends its path.
    auto onFile = [&](const std::string& path, bool picture) {
        FileUse use{path, picture, {}};
        // Goes from the newest lookup back: for "/l/audio/hi.wav" the latest key whose value is
        // "hi.wav" wins over an earlier key with the same value. Without a match the key stays
        // empty.
        for (auto it = lookups.rbegin(); it != lookups.rend(); ++it) {
            const std::string& key = run.keysRead[*it];
            // Asks the base class directly, past the observer. A recorded lookup would add to
            // `lookups` while this loop walks it, and would count as a read by the tool.
            const std::string value =
                observed->SettingsCollection::Item(key).value_or(std::string());
            if (!value.empty() && EndsWith(path, value)) {
                use.key = key;
                break;
            }
        }
        run.files.push_back(std::move(use));
    };

    // The system and the manager below write to this factory's log, so their calls stand in the
    // trace in the order they were made.
    fakes::FakeControlFactory controls;
    DryRunSystem system(controls.log, onFile);
    fakes::FakeToolManager manager(controls.log);
    manager.settings = observed;
    manager.picturePath = folders.pictures;
    manager.scriptPath = folders.scripts;
    manager.audioPath = folders.audio;
    manager.speechPath = folders.speech;
    manager.toolFolders = {{"Anim", folders.anim}, {"Temp", "/nonexistent/"}};

    frmDrillbook form(run.module, controls);
    // Filled by the load through ToolbarResources and read afterwards, so they have to outlive the
    // context.
    std::string help, cultureTips, learningStrategies;
    const ConfigurationContext context{run.module,
                                       manager,
                                       nullptr,
                                       "drillbook-lint",
                                       form.Controls(),
                                       system,
                                       ToolbarResources{help, cultureTips, learningStrategies}};
    run.answerButtons = form.Controls().btnAnswer.Count();
    // A dry run records nothing: the name of its recording needs no fresh randomness.
    run.loaded =
        LoadConfiguration(context, CTempFile([] { return std::array<std::uint8_t, 16>{}; }));

    // From here on the results are gathered even if the load returned false, so a run that stopped
    // early still reports its notices and whatever it had set.
    run.notices = manager.errors;
    run.layout = LayoutOf(controls);
    // If several scripts were loaded, the last one counts.
    if (!controls.rosNav->scripts.empty()) run.navScript = controls.rosNav->scripts.back();
    if (!controls.rosToolbar->scripts.empty()) {
        run.toolbarScript = controls.rosToolbar->scripts.back();
    }
    // Empty resources are skipped, so a place in the list does not tell which of the three it was.
    for (const std::string* resource : {&help, &cultureTips, &learningStrategies}) {
        if (!resource->empty()) run.toolbarResources.push_back(*resource);
    }
    for (const auto& [name, state] : controls.rosBackground->states) {
        if (state == ButtonState::Off) run.hiddenButtons.push_back(name);
    }
    run.utteranceTimeout = controls.SR->utteranceTimeout.value_or(0);
    run.coverHasPicture = {controls.imgSet2Cover->picture != nullptr,
                           controls.imgSet3Cover->picture != nullptr};
    // A panel's picture file is loaded by the panel itself: a picture all the same. The files
    // panels were given are gathered from the log in one pass.
    const std::string_view pictureFile = ".PictureFile=";
    // Holds views into the log's entries, not copies: the entries must stay unchanged until
    // run.files has been gone through below.
    std::unordered_set<std::string_view> panelPictures;
    for (const std::string& entry : controls.log.Entries()) {
        run.trace.append(entry).push_back('\n');
        const std::string_view text = entry;
        // The rest of the entry after the marker is the path: "rosNav.PictureFile=/l/a.bmp" gives
        // "/l/a.bmp". The search goes on behind each match, so an entry with the marker twice
        // yields both remainders.
        for (std::size_t at = text.find(pictureFile); at != std::string_view::npos;
             at = text.find(pictureFile, at + 1)) {
            panelPictures.insert(text.substr(at + pictureFile.size()));
        }
    }
    // Only ever turns the flag on: a file the tool merely tested for and then gave to a panel
    // becomes a picture here.
    for (FileUse& use : run.files) use.picture = use.picture || panelPictures.contains(use.path);
    // Taken after the load, so that the snapshot shows the state it left.
    run.trace += help + '|' + cultureTips + '|' + learningStrategies + '|' + Snapshot(run.module);
    return run;
}

}  // namespace drillbook::lint
