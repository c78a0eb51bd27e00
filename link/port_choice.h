#pragma once
// The --port=auto|sim|ppdev|direct option: which backend answers the port operations.

#include <optional>
#include <string_view>

namespace zentrova::link {

enum class PortChoice {
    Auto,      // ppdev where a port with the base exists and opens, else the simulated unit
    Simulated, // the simulated unit
    Ppdev,     // the Linux parallel-port driver, /dev/parportN
    Direct,    // direct I/O instructions, root only
};

// "auto", "sim", "ppdev" or "direct"; nothing for any other text.
std::optional<PortChoice> parsePortChoice(std::string_view value);

} // namespace zentrova::link
