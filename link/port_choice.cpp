#include "link/port_choice.h"

#include <array>
#include <utility>

namespace zentrova::link {

namespace {

constexpr std::array<std::pair<std::string_view, PortChoice>, 4> kNames{{
    {"auto", PortChoice::Auto},
    {"sim", PortChoice::Simulated},
    {"ppdev", PortChoice::Ppdev},
    {"direct", PortChoice::Direct},
}};

} // namespace

std::optional<PortChoice> parsePortChoice(std::string_view value) {
    for (const auto& [name, choice] : kNames) {
        if (name == value) {
            return choice;
        }
    }
    return std::nullopt;
}

} // namespace zentrova::link
