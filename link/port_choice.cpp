#include "link/port_choice.h"

#include <array>
#include <stdexcept>
#include <utility>

namespace zentrova::link {

namespace {

constexpr std::array<std::pair<std::string_view, PortChoice>, 4> kNames{{
    {"auto", PortChoice::Auto},
    {"sim", PortChoice::Simulated},
    {"ppdev", PortChoice::Ppdev},
    {"direct", PortChoice::Direct},
}};

constexpr std::string_view kOption = "--port=";

} // namespace

std::optional<PortChoice> parsePortChoice(std::string_view value) {
    for (const auto& [name, choice] : kNames) {
        if (name == value) {
            return choice;
        }
    }
    return std::nullopt;
}

PortChoice portChoiceFromArguments(const std::vector<std::string>& arguments) {
    PortChoice chosen = PortChoice::Auto;
    for (const std::string_view argument : arguments) {
        if (!argument.starts_with(kOption)) {
            continue;
        }
        const auto value = argument.substr(kOption.size());
        const auto choice = parsePortChoice(value);
        if (!choice) {
            throw std::invalid_argument("unknown port choice \"" + std::string(value) +
                                        "\": use --port=auto, sim, ppdev or direct");
        }
        chosen = *choice;
    }
    return chosen;
}

std::string_view portChoiceName(PortChoice choice) {
    for (const auto& [name, named] : kNames) {
        if (named == choice) {
            return name;
        }
    }
    return "auto";
}

} // namespace zentrova::link
