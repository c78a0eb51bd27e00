#include "state/text_lines.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>
#include <sstream>

#include "toolkit/failure.h"

namespace zentrova::state {

std::vector<std::string> splitLines(std::string_view text) {
    std::vector<std::string> lines;
    std::string current;
    bool open = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            lines.push_back(current);
            current.clear();
            open = false;
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
                ++i;
            }
            continue;
        }
        current.push_back(c);
        open = true;
    }
    if (open) {
        lines.push_back(current);
    }
    return lines;
}

std::string readWholeFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw toolkit::Failure(toolkit::failure_codes::FileNotFound, "File not found");
    }
    std::ostringstream s;
    s << in.rdbuf();
    if (in.bad()) {
        throw toolkit::Failure(toolkit::failure_codes::DeviceIo, "Device I/O error");
    }
    return s.str();
}

std::string upperCase(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char ch) { return static_cast<char>(std::toupper(ch)); });
    return s;
}

} // namespace zentrova::state
