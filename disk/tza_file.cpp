#include "disk/tza_file.h"

#include <cstdio>

namespace zentrova::disk {

std::string tzaFileName(const toolkit::DateTime& t) {
    char name[40];
    std::snprintf(name, sizeof name, "%02d%02d%04d%02d%02d%02d.TZA", t.month, t.day, t.year, t.hour,
                  t.minute, t.second);
    return name;
}

std::string tzaHeader(int unit, const RateButtons& rates) {
    std::string header = "ZENTROVA";
    header += static_cast<char>('0' + (unit >= 0 && unit <= 9 ? unit : 0));
    for (const bool selected : rates) {
        header += selected ? '1' : '0';
    }
    return header + "AAAAAA";
}

std::string tzaFileBytes(const std::string& header, std::span<const state::Int16> samples) {
    std::string bytes = header;
    bytes.reserve(header.size() + samples.size() + 2);
    for (const state::Int16 sample : samples) {
        bytes += static_cast<char>(static_cast<unsigned char>(sample));
    }
    return bytes + "\r\n";
}

} // namespace zentrova::disk
