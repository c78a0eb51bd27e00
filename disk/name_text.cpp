#include "disk/name_text.h"

namespace zentrova::disk {

std::string mid(std::string_view text, std::size_t start, std::size_t length) {
    if (start < 1 || start > text.size()) {
        return {};
    }
    return std::string(text.substr(start - 1, length));
}

std::string right(std::string_view text, std::size_t count) {
    return std::string(count >= text.size() ? text : text.substr(text.size() - count));
}

} // namespace zentrova::disk
