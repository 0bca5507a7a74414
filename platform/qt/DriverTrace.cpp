#include "platform/qt/DriverTrace.h"

#include <cstdio>
#include <utility>

namespace drillbook::platform {
namespace {
DriverTrace::Sink& CurrentSink() {
    static DriverTrace::Sink sink;
    return sink;
}
}  // namespace

void DriverTrace::SetSink(Sink sink) { CurrentSink() = std::move(sink); }

bool DriverTrace::Active() { return static_cast<bool>(CurrentSink()); }

void DriverTrace::Emit(const std::string& line) {
    if (CurrentSink()) CurrentSink()(line);
}

std::string DriverTrace::Quote(const std::string& text) {
    std::string out = "\"";
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (c < 0x20) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", c);
                    out += buf;
                } else {
                    out += ch;
                }
        }
    }
    out += '"';
    return out;
}

}  // namespace drillbook::platform
