/*
 * Splits drive-letter paths into names and joins them again, working on the text alone without
 * asking the host whether anything exists. Parsing and then formatting gives an upper-case drive,
 * single backslashes and no dot names.
 */
#include "platform/program_path.h"

#include <cctype>

#include "platform/platform_failure.h"

namespace zentrova::platform {

namespace fc = toolkit::failure_codes;

namespace {

bool isSeparator(char c) {
    return c == '\\' || c == '/';
}

void addName(std::vector<std::string>& names, std::string_view name) {
    if (name.empty() || name == ".") {
        return;
    }
    if (name == "..") {
        // At the root there is nothing to remove, so "C:\..\A" gives just A, while "C:\A\..\B"
        // gives B.
        if (!names.empty()) {
            names.pop_back();
        }
        return;
    }
    // Host calls that take C strings would stop at the NUL and reach a different, shorter name.
    if (name.find('\0') != std::string_view::npos) {
        throw platformFailure(fc::BadFileName);
    }
    names.emplace_back(name);
}

} // namespace

ProgramPath parseProgramPath(std::string_view text) {
    if (text.size() < 2 || text[1] != ':' || !std::isalpha(static_cast<unsigned char>(text[0]))) {
        throw platformFailure(fc::PathNotFound);
    }
    ProgramPath out;
    out.drive = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    std::size_t start = 2;
    for (std::size_t i = 2; i <= text.size(); ++i) {
        if (i == text.size() || isSeparator(text[i])) {
            addName(out.names, text.substr(start, i - start));
            start = i + 1;
        }
    }
    return out;
}

bool endsInName(std::string_view text) {
    // Skipping the drive prefix keeps "C:" from counting as a name and makes "C:x" end in "x".
    std::size_t start = text.size() >= 2 && text[1] == ':' ? 2 : 0;
    for (std::size_t i = start; i < text.size(); ++i) {
        if (isSeparator(text[i])) {
            start = i + 1;
        }
    }
    const std::string_view last = text.substr(start);
    return !last.empty() && last != "." && last != "..";
}

std::string formatProgramPath(const ProgramPath& path) {
    std::string out{path.drive, ':', '\\'};
    for (std::size_t i = 0; i < path.names.size(); ++i) {
        // Separators go only between names, so a root keeps its one backslash and "C:\DATA" ends
        // without any.
        if (i > 0) {
            out += '\\';
        }
        out += path.names[i];
    }
    return out;
}

} // namespace zentrova::platform
