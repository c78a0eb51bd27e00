#pragma once
// A port base as the port boxes show it: hexadecimal digits and "h" ("378h").

#include <cstdint>
#include <string>

namespace zentrova::link {

std::string baseText(std::uint16_t base);

} // namespace zentrova::link
