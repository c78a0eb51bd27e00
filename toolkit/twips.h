#pragma once

namespace zentrova::toolkit {

// Positions and sizes are twips of a window's client area: 1440 to the inch,
// 15 to a logical pixel at 96 dpi.
inline constexpr int kTwipsPerPixel = 15;

struct Rect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool operator==(const Rect&) const = default;
};

}  // namespace zentrova::toolkit
