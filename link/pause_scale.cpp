#include "link/pause_scale.h"

#include <charconv>

namespace zentrova::link {

std::optional<double> parsePauseScale(std::string_view text) {
    double value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || stop != end || !(value >= kLeastPauseScale) ||
        !(value <= kMostPauseScale)) {
        return std::nullopt;
    }
    return value;
}

} // namespace zentrova::link
