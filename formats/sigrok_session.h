#pragma once
// A sigrok session file (version 2, the ".sr" files sigrok-cli and PulseView open): a
// ZIP archive of stored entries holding "version" ("2"), "metadata" (an INI text: the
// [global] section with the sigrok version the layout follows, and [device 1] with the
// sample rate in Hz and one analog channel) and the channel's samples as
// little-endian 32-bit floats in "analog-1-1-1".
//
// Example:
//     std::string bytes = sigrokSession(samples, 575000, "CH1");

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace zentrova::formats {

// The session's metadata entry.
std::string sigrokMetadata(std::uint64_t rate, std::string_view channel);

// The whole session file. The values are written as they are given. Throws
// std::invalid_argument for a rate of 0 or a channel name that is empty or holds a
// line break, std::length_error when the samples pass what a ZIP file can hold.
std::string sigrokSession(std::span<const float> samples, std::uint64_t rate,
                          std::string_view channel);

} // namespace zentrova::formats
