#pragma once
// Cutting one fuzzer input into the pieces a target needs.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zentrova::fuzz {

// The pieces of the input between NUL bytes, at most `most` of them (the last takes
// the rest, NULs included).
inline std::vector<std::string> pieces(const std::uint8_t* data, std::size_t size,
                                       std::size_t most) {
    std::vector<std::string> out;
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    while (out.size() + 1 < most) {
        const auto nul = rest.find('\0');
        if (nul == std::string_view::npos) {
            break;
        }
        out.emplace_back(rest.substr(0, nul));
        rest.remove_prefix(nul + 1);
    }
    out.emplace_back(rest);
    return out;
}

} // namespace zentrova::fuzz
