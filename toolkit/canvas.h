#pragma once
#include "toolkit/color.h"

namespace zentrova::toolkit {

// A window's drawing surface. Coordinates are twips of the client area and may
// be fractional. What is drawn is not kept by the window model itself.
class Canvas {
public:
    virtual ~Canvas() = default;
    virtual void line(double x1, double y1, double x2, double y2, Color color) = 0;
    // The rectangle with corners (x1, y1) and (x2, y2), filled in the colour.
    virtual void box(double x1, double y1, double x2, double y2, Color color) = 0;
};

// Draws nowhere: the surface of a window no one looks at.
class NullCanvas final : public Canvas {
public:
    void line(double, double, double, double, Color) override {}
    void box(double, double, double, double, Color) override {}
};

} // namespace zentrova::toolkit
