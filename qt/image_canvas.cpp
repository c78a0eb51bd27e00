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

} // namespace

ImageCanvas::ImageCanvas(int widthTwips, int heightTwips, double devicePixelRatio)
    : widthTwips_(widthTwips), heightTwips_(heightTwips), dpr_(devicePixelRatio) {
    redraw(true);
    damage_ = QRect(); // nothing drawn yet
}

void ImageCanvas::setDevicePixelRatio(double ratio) {
    if (ratio == dpr_) {
        return;
    }
    dpr_ = ratio;
    redraw(true);
}

void ImageCanvas::setScale(double scale) {
    if (scale == scale_) {
        return;
    }
    scale_ = scale;
    redraw(false);
}

void ImageCanvas::clear() {
    image_.fill(Qt::transparent);
    std::fill(owner_.begin(), owner_.end(), -1);
    kept_.clear();
    covered_ = 0;
    pass_ = Pass::Paint;
    damage(image_.rect());
}

void ImageCanvas::redraw(bool ratioChanged) {
    const auto gridAt = [this](double ratio) {
        return Grid{ratio, imageSide(widthTwips_, ratio), imageSide(heightTwips_, ratio)};
    };
    image_grid_ = gridAt(dpr_ * scale_);
    own_grid_ = gridAt(dpr_);
    image_ = QImage(image_grid_.width, image_grid_.height, QImage::Format_ARGB32_Premultiplied);
    // Shown at the form's size times the scale.
    image_.setDevicePixelRatio(dpr_);
    image_.fill(Qt::transparent);
    pixels_ = reinterpret_cast<unsigned*>(image_.bits());
    if (ratioChanged) {
        owner_.assign(static_cast<std::size_t>(own_grid_.width) *
                          static_cast<std::size_t>(own_grid_.height),
                      -1);
        covered_ = 0;
        for (std::size_t i = 0; i < kept_.size(); ++i) {
            kept_[i].shown = 0;
            drawing_ = static_cast<int>(i);
            pass(Pass::Own, own_grid_, kept_[i]);
        }
        for (const Primitive& p : kept_) {
            covered_ += p.shown == 0 ? 1 : 0;
        }
    }
    // What no longer shows at the form's own size is not drawn again at any size.
    if (covered_ > 0) {
        forgetCovered();
    }
    for (const Primitive& p : kept_) {
        pass(Pass::Paint, image_grid_, p);
    }
    pass_ = Pass::Paint;
    damage(image_.rect());
}

unsigned ImageCanvas::pixelOf(toolkit::Color color) {
    if (toolkit::isSystemColor(color)) {
        return toArgb(color);
    }
    // &H00BBGGRR& to opaque 0xAARRGGBB, thousands of times a batch.
    return 0xFF000000u | (color & 0xFFu) << 16 | (color & 0xFF00u) | (color >> 16 & 0xFFu);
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
    if (allFinite(x1, y1, x2, y2)) {
        drawAndKeep({x1, y1, x2, y2, pixelOf(color), true});
    }
}

void ImageCanvas::line(double x1, double y1, double x2, double y2, toolkit::Color color) {
    if (allFinite(x1, y1, x2, y2)) {
        drawAndKeep({x1, y1, x2, y2, pixelOf(color), false});
    }
}

void ImageCanvas::drawAndKeep(const Primitive& p) {
    kept_.push_back(p);
    drawing_ = static_cast<int>(kept_.size() - 1);
    if (scale_ == 1.0) {
        pass(Pass::PaintAndOwn, image_grid_, kept_.back());
    } else {
        pass(Pass::Own, own_grid_, kept_.back());
        pass(Pass::Paint, image_grid_, kept_.back());
    }
    if (kept_.back().shown == 0) {
        kept_.pop_back(); // nothing of it shows at the form's own size
    }
    // Forgotten in bulk, when they are many and most of what is kept.
    constexpr std::size_t kForgetAfter = 4096;
    if (covered_ > kForgetAfter && covered_ * 2 > kept_.size()) {
        forgetCovered();
    }
}

void ImageCanvas::forgetCovered() {
    std::vector<int> moved(kept_.size(), -1);
    std::size_t next = 0;
    for (std::size_t i = 0; i < kept_.size(); ++i) {
        if (kept_[i].shown > 0) {
            moved[i] = static_cast<int>(next);
            kept_[next++] = kept_[i];
        }
    }
    kept_.resize(next);
    for (int& owner : owner_) {
        if (owner >= 0) {
            owner = moved[static_cast<std::size_t>(owner)];
        }
    }
    covered_ = 0;
}

void ImageCanvas::pass(Pass pass, const Grid& grid, const Primitive& p) {
    pass_ = pass;
    ratio_ = grid.ratio;
    width_ = grid.width;
    height_ = grid.height;
    if (p.box) {
        drawBox(p);
    } else {
        drawLine(p);
    }
}

void ImageCanvas::drawBox(const Primitive& p) {
    const QRect area = inImage(toDevice(p.x1), toDevice(p.y1), toDevice(p.x2), toDevice(p.y2));
    if (area.isEmpty()) {
        return;
    }
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const int row = y * width_;
        for (int x = area.left(); x <= area.right(); ++x) {
            set(row + x, p.argb);
        }
    }
    damage(area);
}

void ImageCanvas::drawLine(const Primitive& p) {
    const double s = ratio_ / toolkit::kTwipsPerPixel;
    plotClipped(p.x1 * s + kSnap, p.y1 * s + kSnap, p.x2 * s + kSnap, p.y2 * s + kSnap, p.argb);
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
    const QRect span = inImage(x1, y1, x2, y2);
    if (x1 == x2 || y1 == y2) {
        // Upright and level lines (the plots' bars and clearing strokes) set a run.
        if (span.isEmpty()) {
            return;
        }
        if (y1 == y2) {
            const int row = span.top() * w;
            for (int x = span.left(); x <= span.right(); ++x) {
                set(row + x, argb);
            }
        } else {
            for (int y = span.top(); y <= span.bottom(); ++y) {
                set(y * w + span.left(), argb);
            }
        }
        damage(span);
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
            set(y * w + x, argb);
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
        damage(span);
    }
}

void ImageCanvas::damage(const QRect& area) {
    if (pass_ == Pass::Own) {
        return; // no pixel of the image changed
    }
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
    // Logical pixels of the window, where the image shows at its pixel ratio.
    const int left = static_cast<int>(std::floor(damage_.left() / dpr_));
    const int top = static_cast<int>(std::floor(damage_.top() / dpr_));
    const int right = static_cast<int>(std::ceil((damage_.right() + 1) / dpr_));
    const int bottom = static_cast<int>(std::ceil((damage_.bottom() + 1) / dpr_));
    damage_ = QRect();
    return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}

} // namespace zentrova::qt
