/*
 * Fetches the tool's settings, stores the manager's folder paths in the module and then runs the
 * configuration blocks from a table. The paths must come first because the blocks build their file
 * names from them. A block signals failure by returning false, while an exception from a block or
 * a manager call ends in the one catch at the bottom.
 */
#include "config/LoadConfiguration.h"

#include <array>
#include <cstdint>
#include <exception>
#include <memory>
#include <string>

#include "config/ClientSettings.h"
#include "config/FormSettings.h"
#include "config/ToolbarSettings.h"
#include "support/Errors.h"

namespace drillbook {
namespace {

constexpr std::int32_t kConfigurationFailed = 0;
constexpr std::int32_t kCannotStart = 11;

using Block = bool (*)(const SettingsCollection&, const ConfigurationContext&);

// The failure text is used when the block returns false; a block that throws is reported with an
// empty text instead.
struct NamedBlock {
    Block apply;
    const char* failure;
};

// The order matters: the toolbar and navigation blocks read back the form's picture and the
// background panel's size, which the form block sets.
constexpr std::array<NamedBlock, 4> kBlocks{{
    {ApplyFormSettings, "Form"},
    {ApplyToolbarSettings, "Toolbar"},
    {ApplyNavSettings, "Navigation"},
    {ApplyClientSettings, "Client"},
}};

}  // namespace

bool LoadConfiguration(const ConfigurationContext& context, CTempFile tempFile) {
    try {
        ToolManager& manager = context.manager;
        modDrillbook& module = context.module;
        // Held only while the blocks run.
        const std::shared_ptr<const SettingsCollection> settings =
            manager.GetSettings(context.tool);
        // The collection is dereferenced from here on, so a null pointer is turned into an
        // exception that the catch below reports.
        if (!settings) throw Failure("The host gave no settings collection.");
        if (settings->Count() == 0) {
            context.Report(kConfigurationFailed, "Empty Collection");
            context.Report(kCannotStart, "");
            return false;
        }

        module.gPicturePath = manager.GetPicturePath(context.tool);
        module.gScriptPath = manager.GetScriptPath(context.tool);
        module.gAudioPath = manager.GetAudioPath(context.tool);
        module.gSpeechPath = manager.GetSpeechPath(context.tool);
        module.gAnimPath = manager.GetToolFolder(context.toolId, "Anim");
        const std::string temporaryFolder = manager.GetToolFolder(context.toolId, "Temp");
        // The parts are joined as they are, with no separator added: "C:\T\" and "a1" give
        // "C:\T\a1.wav".
        module.gRecordFile = temporaryFolder + tempFile.CreateTempFileName() + ".wav";
        context.system.SetLessonFolders({module.gPicturePath, module.gScriptPath, module.gAudioPath,
                                         module.gSpeechPath, module.gAnimPath, temporaryFolder});

        for (const NamedBlock& block : kBlocks) {
            if (!block.apply(*settings, context)) {
                context.Report(kConfigurationFailed, block.failure);
                return false;
            }
        }
        return true;
    } catch (const std::exception&) {
        context.Report(kConfigurationFailed, "");
        return false;
    }
}

}  // namespace drillbook
