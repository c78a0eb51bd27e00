#pragma once
#include <string>

namespace zentrova::toolkit {

struct Font {
    std::string name = "MS Sans Serif";
    double points = 8.25;
    bool bold = false;
    // Width in percent of the face's own.
    int stretch = 100;
    bool operator==(const Font&) const = default;
};

inline Font boldTitleFont() { return Font{"MS Sans Serif", 9.75, true}; }

}  // namespace zentrova::toolkit
