// The host's reader of a lesson's settings file.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include <drillbook/lessonfolder/LessonFileReaders.h>
#include "FuzzCheck.h"

using namespace drillbook;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    constexpr std::string_view kFile = "settings.ini";
    const host::SettingsFileContents contents = host::ReadSettingsText(text, kFile);
    fuzz::Check(contents.settings != nullptr, "the reader always gives a collection");
    for (const std::string& warning : contents.warnings) {
        // rfind with position 0 can match only at the start, which makes it a prefix test:
        // "settings.ini:3: warning: text" passes, the same text after a space does not.
        fuzz::Check(warning.rfind(std::string(kFile) + ":", 0) == 0 &&
                        warning.find(": warning: ") != std::string::npos,
                    "warnings read file:line: warning: message");
        // The input can itself hold line breaks, so a message that quoted them raw would fail
        // here.
        fuzz::Check(warning.find('\n') == std::string::npos, "a warning is one line");
    }
    return 0;
}
