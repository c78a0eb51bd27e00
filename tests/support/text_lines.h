#pragma once
// A text's lines, without their line ends.

#include <sstream>
#include <string>
#include <vector>

namespace zentrova::testing {

inline std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        out.push_back(line);
    }
    return out;
}

} // namespace zentrova::testing
