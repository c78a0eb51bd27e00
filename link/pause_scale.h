#pragma once
// The user's scale of the settling pauses, for a unit slower to follow the data lines
// than the pauses allow: the --pause-scale option, or the pauseScale line of the
// program's own settings.

#include <optional>
#include <string_view>

namespace zentrova::link {

inline constexpr double kLeastPauseScale = 0.1;
inline constexpr double kMostPauseScale = 1000.0;

// A number from kLeastPauseScale to kMostPauseScale, with a point as its decimal mark;
// nothing for any other text.
std::optional<double> parsePauseScale(std::string_view text);

} // namespace zentrova::link
