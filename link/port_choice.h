#pragma once
// The --port=auto|sim|ppdev|direct option: which backend answers the port operations.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zentrova::link {

enum class PortChoice {
    Auto,      // ppdev where a port with the base exists and opens, else the simulated unit
    Simulated, // the simulated unit
    Ppdev,     // the Linux parallel-port driver, /dev/parportN
    Direct,    // direct I/O instructions, root only
};

// "auto", "sim", "ppdev" or "direct"; nothing for any other text.
std::optional<PortChoice> parsePortChoice(std::string_view value);

// The choice named by the last "--port=" argument; Auto when there is none. Throws
// std::invalid_argument, naming the choices, for an unknown value.
PortChoice portChoiceFromArguments(const std::vector<std::string>& arguments);

std::string_view portChoiceName(PortChoice choice);

} // namespace zentrova::link
