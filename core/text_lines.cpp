/*
 * Cuts text into lines, loads a file whole, and turns text and reals into numbers under fixed
 * rules. The functions keep no state, and trouble such as a missing file or an overflow is thrown
 * as toolkit::Failure. A file's text can go from readWholeFile to splitLines and then, line by
 * line, to leadingNumber.
 */
#include "core/text_lines.h"

#include <cctype>
#include <cmath>
#include <fstream>
#include <sstream>

#include "toolkit/failure.h"

namespace zentrova::core {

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
            // The pair counts as one line end: "a\r\nb" gives "a" and "b". Without this skip the
            // line feed would add an empty line between them.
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
    // Binary mode keeps carriage returns and line feeds as stored, since splitLines handles both
    // itself.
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

double leadingNumber(std::string_view line) {
    // Blanks anywhere in the number are skipped, as the platform's number reading does.
    std::string digits;
    std::size_t i = 0;
    auto skipBlanks = [&] {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) {
            ++i;
        }
    };
    auto isDigit = [&](std::size_t k) {
        return k < line.size() && std::isdigit(static_cast<unsigned char>(line[k])) != 0;
    };
    skipBlanks();
    if (i < line.size() && (line[i] == '-' || line[i] == '+')) {
        digits.push_back(line[i++]);
    }
    bool any = false;
    auto takeDigits = [&] {
        for (skipBlanks(); isDigit(i); skipBlanks()) {
            digits.push_back(line[i++]);
            any = true;
        }
    };
    takeDigits();
    if (i < line.size() && line[i] == '.') {
        digits.push_back(line[i++]);
        takeDigits();
    }
    if (!any) {
        return 0.0;
    }
    skipBlanks();
    // D marks an exponent just as E does and is rewritten as e for strtod, so "1D3" gives 1000. A
    // letter with no digits after it is dropped, so "2E" gives 2.
    if (i < line.size() && (line[i] == 'E' || line[i] == 'e' || line[i] == 'D' || line[i] == 'd')) {
        std::size_t k = i + 1;
        std::string exponent = "e";
        if (k < line.size() && (line[k] == '-' || line[k] == '+')) {
            exponent.push_back(line[k++]);
        }
        if (isDigit(k)) {
            while (isDigit(k)) {
                exponent.push_back(line[k++]);
            }
            digits += exponent;
        }
    }
    return std::strtod(digits.c_str(), nullptr);
}

double roundHalfEven(double v) {
    return std::nearbyint(v);
}

std::int16_t toInt16(double v) {
    const double r = roundHalfEven(v);
    // The negated test also catches NaN. Rounding comes first, so 32767.4 fits but 32767.5 becomes
    // 32768 and throws.
    if (!(r >= -32768.0 && r <= 32767.0)) {
        throw toolkit::Failure(toolkit::failure_codes::Overflow, "Overflow");
    }
    return static_cast<std::int16_t>(r);
}

} // namespace zentrova::core
