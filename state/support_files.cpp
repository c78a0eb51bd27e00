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

} // namespace

Settings parseSettings(std::string_view text) {
    const auto lines = splitLines(text);
    if (lines.size() < 4) {
        pastEnd();
    }
    Settings s;
    s.portData = toInt16(leadingNumber(lines[0]));
    s.selectedUnit = toInt16(leadingNumber(lines[1]));
    s.currentPath = lines[2];
    s.lastFolder = lines[3];
    return s;
}

std::string formatSettings(Int16 portData, Int16 selectedUnit, const std::string& currentPath,
                           const std::string& lastFolder) {
    return numberText(portData) + kLineEnd + numberText(selectedUnit) + " " + kLineEnd +
           currentPath + kLineEnd + lastFolder + kLineEnd;
}

std::vector<std::string> parseHistory(std::string_view text) {
    std::vector<std::string> kept;
    for (const std::string& line : splitLines(text)) {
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

std::array<Int16, kReorderRoom + 1> parseReorderTable(std::string_view text) {
    const auto lines = splitLines(text);
    if (lines.size() < static_cast<std::size_t>(kReorderRoom)) {
        pastEnd();
    }
    std::array<Int16, kReorderRoom + 1> table{};
    for (int i = 1; i <= kReorderRoom; ++i) {
        table[static_cast<std::size_t>(i)] =
            toInt16(leadingNumber(lines[static_cast<std::size_t>(i - 1)]));
    }
    return table;
}

std::string formatHistory(const std::vector<std::string>& folders) {
    std::string out;
    for (const auto& f : folders) {
        out += f + kLineEnd;
    }
    return out;
}

ScaleCaptions parseScales(std::string_view text) {
    std::vector<std::string> items;
    for (const std::string& line : splitLines(text)) {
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
