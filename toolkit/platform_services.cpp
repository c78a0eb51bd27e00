#include "toolkit/platform_services.h"

#include <algorithm>
#include <cstdio>

namespace zentrova::toolkit {

std::string dateText(const DateTime& t) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d-%02d-%04d", t.month, t.day, t.year);
    return buf;
}

std::string timeText(const DateTime& t) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", t.hour, t.minute, t.second);
    return buf;
}

int PlatformServices::textHeight(const std::string& text, const Font& font, int widthTwips) const {
    // A point is 20 twips; a character takes about half its font's size across.
    const double charTwips = font.points * 20.0 * 0.55 * font.stretch / 100.0;
    const int lineTwips = static_cast<int>(font.points * 20.0 * 1.25 + 0.5);
    const auto perLine = std::max<std::size_t>(1, static_cast<std::size_t>(widthTwips / charTwips));
    int lines = 0;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\r', start);
        if (end == std::string::npos) {
            end = text.size();
        }
        // One paragraph, broken at spaces.
        std::size_t used = 0;
        int paragraphLines = 1;
        std::size_t i = start;
        while (i < end) {
            std::size_t word = text.find(' ', i);
            if (word == std::string::npos || word > end) {
                word = end;
            }
            std::size_t length = word - i;
            if (used > 0 && used + 1 + length > perLine) {
                ++paragraphLines;
                used = 0;
            }
            used += (used > 0 ? 1 : 0) + length;
            while (used > perLine) { // a word longer than a line breaks within it
                ++paragraphLines;
                used -= perLine;
            }
            i = word + 1;
        }
        lines += paragraphLines;
        start = end + 1;
    }
    return lines * lineTwips;
}

}  // namespace zentrova::toolkit
