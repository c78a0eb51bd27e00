#include "link/base_text.h"

#include <cstdio>

namespace zentrova::link {

std::string baseText(std::uint16_t base) {
    char text[8];
    std::snprintf(text, sizeof text, "%Xh", static_cast<unsigned>(base));
    return text;
}

} // namespace zentrova::link
