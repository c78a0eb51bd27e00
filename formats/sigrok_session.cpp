#include "formats/sigrok_session.h"

#include <bit>
#include <stdexcept>

#include "formats/little_endian.h"
#include "formats/zip_writer.h"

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

std::string sigrokSession(std::span<const float> samples, std::uint64_t rate,
                          std::string_view channel) {
    const std::string metadata = sigrokMetadata(rate, channel);
    std::string data;
    data.reserve(samples.size() * 4);
    for (const float value : samples) {
        putLittle(data, std::bit_cast<std::uint32_t>(value), 4);
    }
    ZipWriter zip;
    zip.add("version", "2");
    zip.add("metadata", metadata);
    zip.add("analog-1-1-1", data);
    return zip.finish();
}

} // namespace zentrova::formats
