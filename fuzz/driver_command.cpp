// The host driver's command parser, fed line by line as the driver reads its input.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include <QString>

#include "FuzzCheck.h"
#include "host/DriverCommandParser.h"
#include "host/JsonText.h"

using namespace drillbook;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    while (true) {
        const std::size_t end = text.find('\n');
        const auto result = host::ParseDriverCommand(text.substr(0, end));
        if (const auto* error = std::get_if<host::DriverParseError>(&result)) {
            fuzz::Check(!error->message.empty(), "a refused line says why");
            fuzz::Check(error->message.find('\n') == std::string::npos, "an error is one line");
        }
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }

    // Any bytes, quoted as the driver's transcript quotes them, come back as they were, but for
    // what is not UTF-8: each such sequence comes back as U+FFFD.
    const std::string input(reinterpret_cast<const char*>(data), size);
    if (!input.empty()) {
        const std::string asUtf8 =
            QString::fromUtf8(input.data(), static_cast<qsizetype>(input.size())).toStdString();
        const auto say = host::ParseDriverCommand("say " + host::JsonQuote(input));
        const auto* command = std::get_if<host::DriverCommand>(&say);
        fuzz::Check(command != nullptr && command->kind == host::DriverCommand::Kind::Say &&
                        command->name == asUtf8,
                    "a quoted argument reads back as it was written");
    }
    return 0;
}
