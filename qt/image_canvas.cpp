#include "qt/image_canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "qt/colors.h"
#include "toolkit/twips.h"

namespace zentrova::qt {

namespace {

// Guards against coordinates that products of twips and ratios miss by a rounding
// error: 135 twips at ratio 1 is pixel 9, not 8.
constexpr double kSnap = 1e-7;
// Far beyond any window; keeps conversions to int defined for wild coordinates.
constexpr double kFar = 1e7;

int imageSide(int twips, double ratio) {
    return std::max(1,
                    static_cast<int>(std::ceil(twips * ratio / toolkit::kTwipsPerPixel - kSnap)));
}

bool allFinite(double x1, double y1, double x2, double y2) {
    return std::isfinite(x1) && std::isfinite(y1) && std::isfinite(x2) && std::isfinite(y2);
}

// Clips the segment to [lo, hi] on one axis (Liang-Barsky step).
bool clipAxis(double p, double q, double& t0, double& t1) {
    if (p == 0) {
        return q >= 0;
    }
    const double r = q / p;
    if (p < 0) {
        if (r > t1) {
            return false;
        }
        t0 = std::max(t0, r);
    } else {
        if (r < t0) {
            return false;
        }
        t1 = std::min(t1, r);
    }
    return true;
}

// A transparent image in memory the system hands out zeroed, zero being transparent in
// this format: its pages are made as they are drawn on, so a canvas that is drawn on
// little (or not yet) costs neither the time to clear it nor the memory.
QImage transparentImage(int width, int height) {
    const qsizetype bytesPerLine = static_cast<qsizetype>(width) * 4;
    void* pixels = std::calloc(static_cast<std::size_t>(bytesPerLine) * height, 1);
    if (pixels == nullptr) {
        QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        return image;
    }
    return QImage(static_cast<uchar*>(pixels), width, height, bytesPerLine,
                  QImage::Format_ARGB32_Premultiplied, [](void* p) { std::free(p); }, pixels);
}

} // namespace

ImageCanvas::ImageCanvas(int widthTwips, int heightTwips, double devicePixelRatio)
    : widthTwips_(widthTwips), heightTwips_(heightTwips), ratio_(devicePixelRatio) {
    image_ = transparentImage(imageSide(widthTwips_, ratio_), imageSide(heightTwips_, ratio_));
    image_.setDevicePixelRatio(ratio_);
    remember();
}

void ImageCanvas::setDevicePixelRatio(double ratio) {
    if (ratio == ratio_) {
        return;
    }
    ratio_ = ratio;
    QImage next = image_.scaled(imageSide(widthTwips_, ratio_), imageSide(heightTwips_, ratio_),
                                Qt::IgnoreAspectRatio, Qt::FastTransformation);
    next.setDevicePixelRatio(ratio_);
    image_ = std::move(next);
    remember();
    damage(image_.rect());
}

void ImageCanvas::clear() {
    image_.fill(Qt::transparent);
    damage(image_.rect());
    blank_ = true;
}

unsigned ImageCanvas::pixelOf(toolkit::Color color) {
    if (toolkit::isSystemColor(color)) {
        return toArgb(color);
    }
    // &H00BBGGRR& to opaque 0xAARRGGBB, thousands of times a batch.
    return 0xFF000000u | (color & 0xFFu) << 16 | (color & 0xFF00u) | (color >> 16 & 0xFFu);
}

void ImageCanvas::remember() {
    stride_ = static_cast<int>(image_.bytesPerLine() / sizeof(unsigned));
    width_ = image_.width();
    height_ = image_.height();
}

QRect ImageCanvas::inImage(int x1, int y1, int x2, int y2) const {
    return QRect(
        QPoint(std::max(std::min(x1, x2), 0), std::max(std::min(y1, y2), 0)),
        QPoint(std::min(std::max(x1, x2), width_ - 1), std::min(std::max(y1, y2), height_ - 1)));
}

int ImageCanvas::toDevice(double twips) const {
    const double d = std::clamp(twips * ratio_ / toolkit::kTwipsPerPixel, -kFar, kFar);
    return static_cast<int>(std::floor(d + kSnap));
}

void ImageCanvas::box(double x1, double y1, double x2, double y2, toolkit::Color color) {
    if (!allFinite(x1, y1, x2, y2)) {
        return;
    }
    const QRect area = inImage(toDevice(x1), toDevice(y1), toDevice(x2), toDevice(y2));
    if (area.isEmpty()) {
        return;
    }
    const unsigned argb = pixelOf(color);
    auto* row = reinterpret_cast<unsigned*>(image_.bits()) + area.top() * stride_ + area.left();
    for (int y = area.top(); y <= area.bottom(); ++y, row += stride_) {
        std::fill_n(row, area.width(), argb);
    }
    drawn(area);
}

void ImageCanvas::line(double x1, double y1, double x2, double y2, toolkit::Color color) {
    if (!allFinite(x1, y1, x2, y2)) {
        return;
    }
    const double s = ratio_ / toolkit::kTwipsPerPixel;
    plotClipped(x1 * s + kSnap, y1 * s + kSnap, x2 * s + kSnap, y2 * s + kSnap, pixelOf(color));
}

void ImageCanvas::plotClipped(double fx1, double fy1, double fx2, double fy2, unsigned argb) {
    // Clip to a margin around the image, so that what remains converts to int and the
    // visible part runs as it would unclipped.
    const double lo = -1.0;
    const double hiX = width_ + 1.0;
    const double hiY = height_ + 1.0;
    const double dx = fx2 - fx1;
    const double dy = fy2 - fy1;
    double t0 = 0.0;
    double t1 = 1.0;
    if (!clipAxis(-dx, fx1 - lo, t0, t1) || !clipAxis(dx, hiX - fx1, t0, t1) ||
        !clipAxis(-dy, fy1 - lo, t0, t1) || !clipAxis(dy, hiY - fy1, t0, t1)) {
        return;
    }
    // Ends far beyond the window round as far off as they lie: what remains is held
    // to the margin, so that it converts to int.
    const auto device = [lo](double v, double hi) {
        return static_cast<int>(std::floor(std::clamp(v, lo, hi)));
    };
    bresenham(device(fx1 + t0 * dx, hiX), device(fy1 + t0 * dy, hiY), device(fx1 + t1 * dx, hiX),
              device(fy1 + t1 * dy, hiY), argb);
}

void ImageCanvas::bresenham(int x1, int y1, int x2, int y2, unsigned argb) {
    const int w = width_;
    const int h = height_;
    auto* pixels = reinterpret_cast<unsigned*>(image_.bits());
    const int stride = stride_;
    const QRect span = inImage(x1, y1, x2, y2);
    if (x1 == x2 || y1 == y2) {
        // Upright and level lines (the plots' bars and clearing strokes) fill a run.
        if (span.isEmpty()) {
            return;
        }
        unsigned* p = pixels + span.top() * stride + span.left();
        if (y1 == y2) {
            std::fill_n(p, span.width(), argb);
        } else {
            for (int y = span.top(); y <= span.bottom(); ++y, p += stride) {
                *p = argb;
            }
        }
        drawn(span);
        return;
    }
    const int dx = std::abs(x2 - x1);
    const int dy = -std::abs(y2 - y1);
    const int sx = x1 < x2 ? 1 : -1;
    const int sy = y1 < y2 ? 1 : -1;
    int err = dx + dy;
    int x = x1;
    int y = y1;
    for (;;) {
        if (x >= 0 && x < w && y >= 0 && y < h) {
            pixels[y * stride + x] = argb;
        }
        if (x == x2 && y == y2) {
            break;
        }
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y += sy;
        }
    }
    if (!span.isEmpty()) {
        drawn(span);
    }
}

void ImageCanvas::drawn(const QRect& area) {
    blank_ = false;
    damage(area);
}

void ImageCanvas::damage(const QRect& area) {
    const bool wasClean = damage_.isNull();
    damage_ |= area;
    if (wasClean && onDamage_) {
        onDamage_();
    }
}

QRect ImageCanvas::takeDamage() {
    if (damage_.isNull()) {
        return {};
    }
    const int left = static_cast<int>(std::floor(damage_.left() / ratio_));
    const int top = static_cast<int>(std::floor(damage_.top() / ratio_));
    const int right = static_cast<int>(std::ceil((damage_.right() + 1) / ratio_));
    const int bottom = static_cast<int>(std::ceil((damage_.bottom() + 1) / ratio_));
    damage_ = QRect();
    return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}

} // namespace zentrova::qt
