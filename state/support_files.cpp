#include "state/support_files.h"

#include "state/text_lines.h"
#include "toolkit/failure.h"

namespace zentrova::state {

namespace {

constexpr const char* kLineEnd = "\r\n";

[[noreturn]] void pastEnd() {
    throw toolkit::Failure(toolkit::failure_codes::InputPastEnd, "Input past end of file");
}

std::string numberText(Int16 v) {
    const std::string digits = std::to_string(v);
    return v >= 0 ? " " + digits : digits;
}

// The next line, or Failure 62 when the file has ended.
std::string needLine(LineSource& lines) {
    std::string line;
    if (!lines.next(line)) {
        pastEnd();
    }
    return line;
}

} // namespace

Settings parseSettings(LineSource& lines) {
    // All four lines are there before a number is judged: a short file is a short file.
    const double port = leadingNumber(needLine(lines));
    const double unit = leadingNumber(needLine(lines));
    Settings s;
    s.currentPath = needLine(lines);
    s.lastFolder = needLine(lines);
    s.portData = toInt16(port);
    s.selectedUnit = toInt16(unit);
    return s;
}

Settings parseSettings(std::string_view text) {
    TextLines lines(text);
    return parseSettings(lines);
}

std::string formatSettings(Int16 portData, Int16 selectedUnit, const std::string& currentPath,
                           const std::string& lastFolder) {
    return numberText(portData) + kLineEnd + numberText(selectedUnit) + " " + kLineEnd +
           currentPath + kLineEnd + lastFolder + kLineEnd;
}

std::vector<std::string> parseHistory(LineSource& lines) {
    std::vector<std::string> kept;
    std::string line;
    while (lines.next(line)) {
        if (line.empty() || (!kept.empty() && line == kept.back())) {
            continue;
        }
        if (kept.size() == static_cast<std::size_t>(kHistoryRoom)) {
            throw toolkit::Failure(toolkit::failure_codes::SubscriptOutOfRange,
                                   "Subscript out of range");
        }
        kept.push_back(line);
    }
    return kept;
}

std::vector<std::string> parseHistory(std::string_view text) {
    TextLines lines(text);
    return parseHistory(lines);
}

std::array<Int16, kReorderRoom + 1> parseReorderTable(LineSource& lines) {
    // Every line is read before any is judged, so that a short table is a short table
    // (62) whatever its values.
    std::array<double, kReorderRoom + 1> values{};
    for (int i = 1; i <= kReorderRoom; ++i) {
        values[static_cast<std::size_t>(i)] = leadingNumber(needLine(lines));
    }
    std::array<Int16, kReorderRoom + 1> table{};
    for (int i = 1; i <= kReorderRoom; ++i) {
        table[static_cast<std::size_t>(i)] = toInt16(values[static_cast<std::size_t>(i)]);
    }
    return table;
}

std::array<Int16, kReorderRoom + 1> parseReorderTable(std::string_view text) {
    TextLines lines(text);
    return parseReorderTable(lines);
}

std::string formatHistory(const std::vector<std::string>& folders) {
    std::string out;
    for (const auto& f : folders) {
        out += f + kLineEnd;
    }
    return out;
}

ScaleCaptions parseScales(LineSource& lines) {
    std::vector<std::string> items;
    std::string line;
    while (lines.next(line)) {
        std::size_t start = 0;
        for (;;) {
            const auto comma = line.find(',', start);
            const std::string item =
                line.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
            items.push_back(item.empty() ? item : item.substr(1));
            if (comma == std::string::npos) {
                break;
            }
            start = comma + 1;
        }
        if (items.size() >= 2 * kScaleCaptions) {
            break;
        }
    }
    if (items.size() < 2 * kScaleCaptions) {
        pastEnd();
    }
    ScaleCaptions captions;
    for (int k = 0; k < kScaleCaptions; ++k) {
        captions.text1[static_cast<std::size_t>(k)] = items[static_cast<std::size_t>(k)];
        captions.text2[static_cast<std::size_t>(k)] =
            items[static_cast<std::size_t>(k + kScaleCaptions)];
    }
    return captions;
}

ScaleCaptions parseScales(std::string_view text) {
    TextLines lines(text);
    return parseScales(lines);
}

std::string formatScales(const ScaleCaptions& captions) {
    std::string out;
    for (const auto& t : captions.text1) {
        out += "." + t + kLineEnd;
    }
    for (const auto& t : captions.text2) {
        out += "." + t + kLineEnd;
    }
    return out;
}

std::string formatMarker(const toolkit::DateTime& when) {
    return "Zentrova first loaded " + toolkit::dateText(when) + " " + toolkit::timeText(when) +
           kLineEnd;
}

} // namespace zentrova::state
