#include "link/parport_listing.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <string>
#include <system_error>

namespace zentrova::link {

namespace {

std::optional<int> portNumber(const std::string& name) {
    const std::string prefix = "parport";
    if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) {
        return std::nullopt;
    }
    int number = 0;
    const char* first = name.data() + prefix.size();
    const char* last = name.data() + name.size();
    const auto [end, error] = std::from_chars(first, last, number);
    if (error != std::errc{} || end != last) {
        return std::nullopt;
    }
    return number;
}

std::optional<std::uint16_t> readBase(const std::filesystem::path& file) {
    std::ifstream in(file);
    long value = -1;
    if (!(in >> value) || value < 0 || value > 0xFFFF) {
        return std::nullopt;
    }
    return static_cast<std::uint16_t>(value);
}

} // namespace

bool isStandardBase(std::uint16_t base) {
    return std::find(kStandardBases.begin(), kStandardBases.end(), base) != kStandardBases.end();
}

std::vector<ParportEntry> listParports(const std::filesystem::path& procRoot) {
    std::vector<ParportEntry> ports;
    std::error_code error;
    std::filesystem::directory_iterator it(procRoot, error);
    for (const std::filesystem::directory_iterator end; !error && it != end; it.increment(error)) {
        const auto number = portNumber(it->path().filename().string());
        if (!number) {
            continue;
        }
        if (const auto base = readBase(it->path() / "base-addr")) {
            ports.push_back({*number, *base});
        }
    }
    std::sort(ports.begin(), ports.end(),
              [](const ParportEntry& a, const ParportEntry& b) { return a.number < b.number; });
    return ports;
}

std::optional<int> parportForBase(std::uint16_t base, const std::vector<ParportEntry>& ports) {
    for (const auto& port : ports) {
        if (port.base == base) {
            return port.number;
        }
    }
    if (!isStandardBase(base)) {
        return std::nullopt;
    }
    std::vector<int> spare;
    for (const auto& port : ports) {
        if (!isStandardBase(port.base)) {
            spare.push_back(port.number);
        }
    }
    std::size_t rank = 0;
    for (const auto standard : kStandardBases) {
        if (standard == base) {
            return rank < spare.size() ? std::optional<int>(spare[rank]) : std::nullopt;
        }
        const bool taken = std::any_of(ports.begin(), ports.end(), [standard](const auto& port) {
            return port.base == standard;
        });
        if (!taken) {
            ++rank;
        }
    }
    return std::nullopt;
}

} // namespace zentrova::link
