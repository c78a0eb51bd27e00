#include "formats/sigrok_session.h"

#include <bit>
#include <stdexcept>

#include "formats/little_endian.h"

namespace zentrova::formats {

namespace {

// The libsigrok release whose session layout (version 2) the file follows.
constexpr const char* kSigrokVersion = "0.5.2";

} // namespace

std::string sigrokMetadata(std::uint64_t rate, std::string_view channel) {
    if (rate == 0) {
        throw std::invalid_argument("a sigrok session needs a sample rate above 0");
    }
    if (channel.empty() || channel.find_first_of("\r\n") != std::string_view::npos) {
        throw std::invalid_argument("a sigrok channel name must be one line of text");
    }
    return std::string("[global]\n") + "sigrok version=" + kSigrokVersion + "\n\n" +
           "[device 1]\n" + "samplerate=" + std::to_string(rate) + "\n" + "total probes=0\n" +
           "total analog=1\n" + "analog1=" + std::string(channel) + "\n";
}

bool SigrokSessionWriter::holds(std::uint64_t count) {
    // The samples' bytes, and room for the version and metadata entries, the headers
    // and the central directory.
    return count <= (std::uint64_t(0xFFFFFFFF) - 4096) / 4;
}

SigrokSessionWriter::SigrokSessionWriter(toolkit::ByteSink out, std::uint64_t rate,
                                         std::string_view channel, std::uint64_t count)
    : zip_(std::move(out)) {
    const std::string metadata = sigrokMetadata(rate, channel);
    if (!holds(count)) {
        throw std::length_error("the samples are too many for a sigrok session");
    }
    zip_.add("version", "2");
    zip_.add("metadata", metadata);
    zip_.begin("analog-1-1-1", count * 4);
}

void SigrokSessionWriter::add(std::span<const float> samples) {
    piece_.clear();
    for (const float value : samples) {
        putLittle(piece_, std::bit_cast<std::uint32_t>(value), 4);
    }
    zip_.append(piece_);
}

void SigrokSessionWriter::finish() {
    zip_.end();
    zip_.finish();
}

} // namespace zentrova::formats
