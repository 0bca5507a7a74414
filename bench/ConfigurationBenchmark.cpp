// LoadConfiguration with the sample lesson's settings, per call, against looking up the same
// keys in the collection. The controls are the core's inert test doubles, so the figure is
// the configuration's own cost without any widget work.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <drillbook/lessonfolder/LessonFileReaders.h>
#include "BenchReport.h"
#include "config/LoadConfiguration.h"
#include "config/ObservedSettings.h"
#include "config/SettingParsers.h"
#include "fakes/FakeControlFactory.h"
#include "fakes/FakeToolManager.h"
#include "screen/frmDrillbook.h"

namespace drillbook::bench {
namespace {

namespace fs = std::filesystem;

const std::string kLesson = DRILLBOOK_SAMPLE_LESSON "/";

std::shared_ptr<SettingsCollection> SampleSettings() {
    std::ifstream in(kLesson + "settings.ini");
    std::ostringstream text;
    text << in.rdbuf();
    return host::ReadSettingsText(text.str(), "settings.ini").settings;
}

// The exercise window on test doubles, with the sample lesson's files present and its
// pictures loadable.
struct Screen {
    Screen() {
        manager.settings = SampleSettings();
        manager.picturePath = kLesson + "pictures/";
        manager.scriptPath = kLesson + "scripts/";
        manager.audioPath = kLesson + "audio/";
        manager.speechPath = kLesson + "speech/";
        manager.toolFolders = {{"Anim", kLesson + "anim/"}, {"Temp", "/tmp/"}};
        // Only files directly inside pictures/ become loadable 1x1 pictures. Every other entry of
        // the walk, subfolders included, is registered merely as present.
        for (const auto& entry : fs::recursive_directory_iterator(kLesson)) {
            const std::string path = entry.path().string();
            if (entry.path().parent_path() == fs::path(kLesson + "pictures")) {
                controls.system.AddPicture(path, std::make_shared<Picture>(1, 1));
            } else {
                controls.system.AddFile(path);
            }
        }
        form.Controls();
    }
    // Clears what the previous load logged and reported, so that repeated loads in one benchmark
    // don't pile up entries. The clearing is part of the timed call.
    bool Load() {
        controls.log.Clear();
        manager.errors.clear();
        return LoadConfiguration(context);
    }

    // The order of these members matters, as they are initialised from top to bottom: manager
    // needs the log inside controls, form needs module and controls, and context calls
    // form.Controls() and refers to the help strings.
    fakes::FakeControlFactory controls;
    fakes::FakeToolManager manager{controls.log};
    modDrillbook module;
    frmDrillbook form{module, controls};
    std::string help, cultureTips, learningStrategies;
    ConfigurationContext context{module,
                                 manager,
                                 nullptr,
                                 "bench",
                                 form.Controls(),
                                 controls.system,
                                 ToolbarResources{help, cultureTips, learningStrategies}};
};

// The screen is built before the loop, so reading the settings and walking the lesson folder are
// not timed. All iterations load into the same screen.
void BM_LoadConfiguration(benchmark::State& state) {
    Screen screen;
    for (auto _ : state) {
        if (!screen.Load()) state.SkipWithError("the sample settings do not load");
    }
}

// The keys one LoadConfiguration reads, in the order it reads them.
std::vector<std::string> KeysRead() {
    Screen screen;
    std::vector<std::string> keys;
    // The observing wrapper takes the place of the manager's settings before the load, so the
    // load's own lookups report their keys. Keys go into a list rather than a set: one reported
    // twice stays in twice and is looked up twice in the comparison.
    auto observed = std::make_shared<ObservedSettings>(
        *screen.manager.settings, [&](std::string_view key) { keys.emplace_back(key); });
    screen.manager.settings = observed;
    screen.Load();
    return keys;
}

// Carries the number of keys from BM_LookUpSameKeys to main, since a benchmark function returns
// nothing. It stays 0 when a filter leaves that benchmark out.
std::size_t gKeyCount = 0;

void BM_LookUpSameKeys(benchmark::State& state) {
    const std::shared_ptr<SettingsCollection> settings = SampleSettings();
    // Collecting the keys runs a whole LoadConfiguration, so it has to stay outside the timed
    // loop.
    const std::vector<std::string> keys = KeysRead();
    gKeyCount = keys.size();
    for (auto _ : state) {
        // The results are not used, so DoNotOptimize keeps the compiler from dropping the lookups.
        for (const std::string& key : keys) benchmark::DoNotOptimize(GetSetting(*settings, key));
    }
}

// The unit changes only the console's table; the reporter's stored figures are nanoseconds
// whatever is chosen here. The function names are also the keys main asks for, so renaming one
// without the other makes its time read 0.
BENCHMARK(BM_LoadConfiguration)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LookUpSameKeys)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace drillbook::bench

int main(int argc, char** argv) {
    using namespace drillbook::bench;
    const bool quick = QuickMode(argc, argv);
    RecordingReporter reporter;
    if (!RunBenchmarks(argc, argv, quick, reporter)) return 1;
    // Nanoseconds to microseconds: 2,500,000 ns prints as 2500.0 us. A benchmark that a filter
    // left out gives 0, and the ratio below is then printed as 0 instead of dividing by zero.
    const double load = reporter.Nanoseconds("BM_LoadConfiguration") / 1e3;
    const double lookUp = reporter.Nanoseconds("BM_LookUpSameKeys") / 1e3;
    std::printf(
        "Configuration (sample settings, %zu key lookups): LoadConfiguration %.1f us / the same "
        "lookups %.1f us = %.1fx (no goal set)\n",
        gKeyCount, load, lookUp, lookUp > 0 ? load / lookUp : 0.0);
    return 0;
}
