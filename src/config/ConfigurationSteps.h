#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "config/ConfigurationContext.h"
#include "config/Conversions.h"
#include "config/Guarded.h"
#include "config/SettingParsers.h"
#include "tool/SettingsCollection.h"

namespace drillbook {

// Small steps that the configuration blocks share. Each reads one key and, when its value is
// not empty, applies it as one guarded statement: a failure skips it without a report.

template <typename Apply>
void WhenSet(const SettingsCollection& settings, std::string_view key, Apply&& apply) {
    std::string v = GetSetting(settings, key);
    if (!v.empty()) Guarded(v, [&] { apply(v); });
}

// A colour key; an empty one takes `fallback` (an rgb(...) text) before it is parsed.
template <typename Apply>
void ColorOr(const SettingsCollection& settings, std::string_view key, std::string_view fallback,
             Apply&& apply) {
    std::string v = GetSetting(settings, key);
    if (v.empty()) v = fallback;
    Guarded(v, [&] { apply(ParseRgb(v)); });
}

// A missing file: the notice names the value as written in the settings, not the full path.
inline constexpr std::int32_t kMissingFile = 5;

// The value converted, or `fallback` when it is empty.
inline std::int16_t WholeOr(const std::string& v, std::int16_t fallback) {
    return v.empty() ? fallback : WholeNumber16(v);
}
inline bool YesNoOr(const std::string& v, bool fallback) { return v.empty() ? fallback : YesNo(v); }
// `fallback` is an rgb(...) text.
inline Color ColorOr(const std::string& v, std::string_view fallback) {
    return ParseRgb(v.empty() ? fallback : std::string_view(v));
}

// How geometry keys in pixels reach a control: unchanged for the controls in the window,
// in twips for those on the background panel.
enum class Placement { Window, BackgroundPanel };

inline std::int32_t PanelTwips(std::int16_t pixels, double twipsPerPixel) {
    return RoundToInt32(pixels * twipsPerPixel);
}

// The keys prefix + ".left", ".top", ".width", ".height", each leaving the control unchanged
// when it is empty.
template <typename Control>
void ApplyGeometry(const SettingsCollection& settings, const ConfigurationContext& context,
                   const std::string& prefix, Control& control, Placement placement) {
    const bool twips = placement == Placement::BackgroundPanel;
    auto across = [&](const std::string& v) {
        const std::int16_t pixels = WholeNumber16(v);
        return twips ? PanelTwips(pixels, context.system.TwipsPerPixelX()) : pixels;
    };
    auto down = [&](const std::string& v) {
        const std::int16_t pixels = WholeNumber16(v);
        return twips ? PanelTwips(pixels, context.system.TwipsPerPixelY()) : pixels;
    };
    WhenSet(settings, prefix + ".left", [&](const std::string& v) { control.SetLeft(across(v)); });
    WhenSet(settings, prefix + ".top", [&](const std::string& v) { control.SetTop(down(v)); });
    WhenSet(settings, prefix + ".width",
            [&](const std::string& v) { control.SetWidth(across(v)); });
    WhenSet(settings, prefix + ".height",
            [&](const std::string& v) { control.SetHeight(down(v)); });
}

// When a file exists at `path`, runs `use`; otherwise reports the value `v` as a missing file
// and runs `missing`. One guarded statement: a failing existence test skips both.
template <typename Use, typename Missing>
void UseFileOrReport(const ConfigurationContext& context, std::string& v, const std::string& path,
                     Use&& use, Missing&& missing) {
    Guarded(v, [&] {
        if (context.system.FileExists(path)) {
            use();
        } else {
            Guarded(v, [&] { context.Report(kMissingFile, v); });
            missing();
        }
    });
}

template <typename Use>
void UseFileOrReport(const ConfigurationContext& context, std::string& v, const std::string& path,
                     Use&& use) {
    UseFileOrReport(context, v, path, use, [] {});
}

// A folder without its final separator, as the panels take their base folder. An empty
// folder fails.
std::string WithoutFinalSeparator(const std::string& folder);

// What joins a base folder to a file name in it.
inline constexpr char kPathSeparator = '/';

// The loops over numbered keys, prefix + i + suffix for i = 0, 1, 2, ...: `apply(i, v)` runs
// for each non-empty value as one guarded statement. The first empty value ends the loop, and
// so does a failure inside `apply`, which empties the value.
template <typename Apply>
void ForEachNumberedKey(const SettingsCollection& settings, std::string_view prefix,
                        std::string_view suffix, Apply&& apply) {
    for (std::int16_t i = 0;; ++i) {
        std::string v =
            GetSetting(settings, std::string(prefix) + std::to_string(i) + std::string(suffix));
        if (!v.empty()) Guarded(v, [&] { apply(i, v); });
        // The index is 16 bits wide: its last value ends the loop.
        if (v.empty() || i == INT16_MAX) return;
    }
}

}  // namespace drillbook
