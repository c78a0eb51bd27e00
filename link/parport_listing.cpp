#include "link/parport_listing.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>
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

// The first number in the file, in decimal, after any blanks. Read with the system's
// calls rather than a stream, which would build the C++ library's locale machinery at
// the program's start.
std::optional<std::uint16_t> readBase(const std::filesystem::path& file) {
    std::FILE* in = std::fopen(file.c_str(), "re");
    if (in == nullptr) {
        return std::nullopt;
    }
    char text[64];
    const std::size_t n = std::fread(text, 1, sizeof text, in);
    std::fclose(in);
    const char* first = text;
    const char* const last = text + n;
    while (first != last && std::isspace(static_cast<unsigned char>(*first)) != 0) {
        ++first;
    }
    if (first != last && *first == '+') {
        ++first;
    }
    long value = -1;
    const auto [end, error] = std::from_chars(first, last, value);
    if (error != std::errc{} || end == first || value < 0 || value > 0xFFFF) {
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
