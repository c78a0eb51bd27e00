#pragma once
// A sigrok session file (version 2, the ".sr" files sigrok-cli and PulseView open): a
// ZIP archive of stored entries holding "version" ("2"), "metadata" (an INI text: the
// [global] section with the sigrok version the layout follows, and [device 1] with the
// sample rate in Hz and one analog channel) and the channel's samples as
// little-endian 32-bit floats in "analog-1-1-1", written to a sink as they come.
//
// Example:
//     SigrokSessionWriter session(out, 575000, "CH1", count);
//     session.add(batch); // until `count` samples have been added
//     session.finish();

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "formats/zip_writer.h"

namespace zentrova::formats {

// The session's metadata entry.
std::string sigrokMetadata(std::uint64_t rate, std::string_view channel);

class SigrokSessionWriter {
public:
    // Writes the version and metadata entries and begins the samples' entry of `count`
    // samples. Throws std::invalid_argument for a rate of 0 or a channel name that is
    // empty or holds a line break, std::length_error when the samples pass what a ZIP
    // file can hold.
    SigrokSessionWriter(toolkit::ByteSink out, std::uint64_t rate, std::string_view channel,
                        std::uint64_t count);
    // Whether a session of `count` samples stays within what a ZIP file can hold.
    static bool holds(std::uint64_t count);
    // The values are written as they are given.
    void add(std::span<const float> samples);
    // Throws std::logic_error when fewer samples were added than begun with.
    void finish();

private:
    ZipWriter zip_;
    std::string piece_;
};

} // namespace zentrova::formats
