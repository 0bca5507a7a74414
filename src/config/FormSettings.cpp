/*
 * Copies the window's size, pictures and colour from the settings to the form and the background
 * panel. One text, v, is reused for the size and picture keys, and an empty value skips that key's
 * whole group. Guarded empties v when a statement throws, so later statements of the same group
 * then work on empty text.
 */
#include "config/FormSettings.h"

#include <string>

#include "config/ConfigurationSteps.h"

namespace drillbook {

bool ApplyFormSettings(const SettingsCollection& settings, const ConfigurationContext& context) {
    FormWindow& form = *context.controls.Form;
    ButtonPanel& background = *context.controls.rosBackground;
    WindowSystem& system = context.system;
    modDrillbook& module = context.module;

    // The window's outer size is in twips, the panel's extent in the client area's pixels.
    std::string v = GetSetting(settings, "WIDTH");
    if (!v.empty()) {
        // With WIDTH "640" and 15 twips per pixel the form gets 9600 and the panel 640. If this
        // statement throws, v is empty and WholeNumber16 below throws too, so the panel keeps its
        // width.
        Guarded(
            v, [&] { form.SetWidth(RealNumber(v) * static_cast<float>(system.TwipsPerPixelX())); });
        Guarded(v, [&] { background.SetLeft(0); });
        Guarded(v, [&] { background.SetWidth(WholeNumber16(v)); });
    }

    v = GetSetting(settings, "HEIGHT");
    if (!v.empty()) {
        Guarded(v, [&] {
            form.SetHeight(RealNumber(v) * static_cast<float>(system.TwipsPerPixelY()));
        });
        Guarded(v, [&] { background.SetTop(0); });
        Guarded(v, [&] { background.SetHeight(WholeNumber16(v)); });
    }

    v = GetSetting(settings, "PICTURE");
    if (!v.empty()) {
        const std::string path = module.gPicturePath + v;
        // The path is built beforehand, so a failing form picture, which empties v, still leaves
        // the panel a complete path.
        UseFileOrReport(context, v, path, [&] {
            Guarded(v, [&] { form.SetPicture(system.LoadPicture(path)); });
            Guarded(v, [&] { background.SetPictureFile(path); });
        });
    }

    // The panel starts on this picture and goes back to it at every return to the main menu.
    v = GetSetting(settings, "InitPic");
    if (!v.empty()) {
        Guarded(v, [&] { module.gInitPic = module.gPicturePath + v; });
        UseFileOrReport(context, v, module.gInitPic,
                        [&] { background.SetPictureFile(module.gInitPic); });
    }

    // This colour is a plain number, not rgb(...) text: "&HFF" gives 255, which is full red in the
    // layout ParseRgb produces.
    WhenSet(settings, "BACKCOLOR", [&](const std::string& value) {
        form.SetBackColor(static_cast<Color>(WholeNumber32(value)));
    });
    return true;
}

}  // namespace drillbook
