#pragma once
// A grab of a window read in twips of its client area: 15 twips to a logical pixel,
// times the screen's pixel ratio. A twip position falls on the device pixel whose
// area holds it, as on the window's canvas.

#include <QImage>
#include <QRect>
#include <cmath>
#include <utility>
#include <vector>

#include "toolkit/twips.h"

namespace zentrova::qt::testing {

struct TwipRect {
    double left, top, right, bottom; // edges, all inside
};

class TwipImage {
public:
    explicit TwipImage(QImage image) : image_(std::move(image)) {}

    double ratio() const { return image_.devicePixelRatio(); }
    int pixel(double twips) const {
        return static_cast<int>(std::floor(twips * ratio() / toolkit::kTwipsPerPixel));
    }
    // The device pixels that the twips of a rectangle fall on.
    QRect pixels(const TwipRect& r) const {
        return QRect(QPoint(pixel(r.left), pixel(r.top)), QPoint(pixel(r.right), pixel(r.bottom)));
    }
    QRgb at(QPoint p) const { return image_.pixel(p) | 0xFF000000u; }

    // The device pixels of an area that have a colour.
    std::vector<QPoint> find(const QRect& area, QRgb colour) const {
        std::vector<QPoint> out;
        const QRect inside = area.intersected(image_.rect());
        for (int y = inside.top(); y <= inside.bottom(); ++y) {
            for (int x = inside.left(); x <= inside.right(); ++x) {
                if (at({x, y}) == colour) {
                    out.emplace_back(x, y);
                }
            }
        }
        return out;
    }

    const QImage& image() const { return image_; }

private:
    QImage image_;
};

} // namespace zentrova::qt::testing
