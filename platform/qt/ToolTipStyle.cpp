#include "platform/qt/ToolTipStyle.h"

#include <algorithm>
#include <charconv>
#include <iostream>
#include <limits>
#include <string>
#include <system_error>

namespace drillbook::platform {
namespace {
bool Blank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool Digit(char c) { return c >= '0' && c <= '9'; }
}  // namespace

void ToolTipStyle::SetFontSizeText(const QString& text) {
    // The number after the leading blanks, read by std::from_chars (digits, then a fraction):
    // a regular expression here would load and compile Qt's expression engine for this one
    // setting, half a MiB of the process.
    const std::string bytes = text.toStdString();
    const char* at = bytes.data();
    const char* const end = at + bytes.size();
    while (at != end && Blank(*at)) ++at;
    if (at == end || !Digit(*at)) return;
    double points = 0;
    const auto [next, error] = std::from_chars(at, end, points, std::chars_format::fixed);
    if (error == std::errc::result_out_of_range) {
        // Too large for a double unless every digit before the point is a zero.
        if (std::all_of(at, std::find(at, next, '.'), [](char c) { return c == '0'; })) return;
        points = std::numeric_limits<double>::infinity();
    }
    SetFontPoints(points);
}

void ToolTipStyle::SetFontPoints(double points) {
    // Written as a negation so that NaN is turned away too.
    if (!(points > 0)) return;
    if (points > kMaxFontPoints) {
        std::cerr << "drillbook: a tooltip font size of " << points << " points is more than "
                  << kMaxFontPoints << "; the tips use " << kMaxFontPoints << '\n';
        points = kMaxFontPoints;
    }
    fontPoints = points;
}

void ToolTipStyle::SetDuration(int milliseconds) {
    durationMs = milliseconds > 0 ? milliseconds : 0;
}

}  // namespace drillbook::platform
