#pragma once
// Twips of a window's client area to logical pixels: 15 twips to a pixel.

#include <QRect>

#include "toolkit/twips.h"

namespace zentrova::qt {

// Rounds down, also for positions left of or above the client area.
inline int toPixels(int twips) {
    const int q = twips / toolkit::kTwipsPerPixel;
    return (twips % toolkit::kTwipsPerPixel < 0) ? q - 1 : q;
}

inline QRect toPixels(const toolkit::Rect& r) {
    // Both edges are converted, so that controls that meet in twips meet on screen.
    const int left = toPixels(r.left);
    const int top = toPixels(r.top);
    return QRect(left, top, toPixels(r.left + r.width) - left, toPixels(r.top + r.height) - top);
}

} // namespace zentrova::qt
