#include "qt/image_canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <new>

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
        if (image.isNull()) {
            throw std::bad_alloc(); // no memory for the picture at all
        }
        image.fill(Qt::transparent);
        return image;
    }
    return QImage(
        static_cast<uchar*>(pixels), width, height, bytesPerLine,
        QImage::Format_ARGB32_Premultiplied, [](void* p) { std::free(p); }, pixels);
}

} // namespace

ImageCanvas::ImageCanvas(int widthTwips, int heightTwips, double devicePixelRatio)
    : widthTwips_(widthTwips), heightTwips_(heightTwips), dpr_(devicePixelRatio) {
    redraw();
    damage_ = QRect(); // nothing drawn yet
}

void ImageCanvas::setDevicePixelRatio(double ratio) {
    if (ratio == dpr_) {
        return;
    }
    dpr_ = ratio;
    redraw();
}

void ImageCanvas::setScale(double scale) {
    if (scale == scale_) {
        return;
    }
    scale_ = scale;
    redraw();
}

void ImageCanvas::clear() {
    image_.fill(Qt::transparent);
    kept_.clear();
    forgetAt_ = kForgetAfter;
    pass_ = Pass::Paint;
    damage(image_.rect());
}

void ImageCanvas::redraw() {
    const auto gridAt = [this](double ratio) {
        return Grid{ratio, imageSide(widthTwips_, ratio), imageSide(heightTwips_, ratio)};
    };
    imageGrid_ = gridAt(dpr_ * scale_);
    ownGrid_ = gridAt(dpr_);
    image_ = transparentImage(imageGrid_.width, imageGrid_.height);
    // Shown at the form's size times the scale.
    image_.setDevicePixelRatio(dpr_);
    pixels_ = reinterpret_cast<unsigned*>(image_.bits());
    // Each kept primitive where it lies at the form's own size on this screen.
    use(ownGrid_);
    std::size_t next = 0;
    for (Primitive& p : kept_) {
        if (locate(p, p.ends)) {
            kept_[next++] = p;
        }
    }
    kept_.resize(next);
    // What no longer shows at the form's own size is not drawn again at any size.
    forgetCovered();
    use(imageGrid_);
    for (const Primitive& p : kept_) {
        int ends[4];
        if (scale_ == 1.0) {
            draw(Pass::Paint, p, p.ends);
        } else if (locate(p, ends)) {
            draw(Pass::Paint, p, ends);
        }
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
    Primitive& k = kept_.back();
    use(ownGrid_);
    const bool onGrid = locate(k, k.ends);
    if (scale_ == 1.0) {
        if (onGrid) {
            draw(Pass::Paint, k, k.ends);
        }
    } else {
        use(imageGrid_);
        int ends[4];
        if (locate(k, ends)) {
            draw(Pass::Paint, k, ends);
        }
    }
    if (!onGrid) {
        kept_.pop_back(); // nothing of it shows at the form's own size
    }
    if (kept_.size() >= forgetAt_) {
        forgetCovered();
        forgetAt_ = std::max(kForgetAfter, 2 * kept_.size());
    }
}

void ImageCanvas::forgetCovered() {
    if (kept_.empty()) {
        return; // a window that has drawn nothing needs no marks
    }
    use(ownGrid_);
    marked_.assign((static_cast<std::size_t>(ownGrid_.width) * ownGrid_.height + 63) / 64, 0);
    std::vector<bool> shows(kept_.size());
    for (std::size_t i = kept_.size(); i-- > 0;) {
        shows_ = false;
        draw(Pass::Cover, kept_[i], kept_[i].ends);
        shows[i] = shows_;
    }
    std::size_t next = 0;
    for (std::size_t i = 0; i < kept_.size(); ++i) {
        if (shows[i]) {
            kept_[next++] = kept_[i];
        }
    }
    kept_.resize(next);
    pass_ = Pass::Paint;
    // The marks serve this pass only: a bit a pixel, given back until the next one.
    std::vector<std::uint64_t>().swap(marked_);
}

void ImageCanvas::setColumn(int x, int y1, int y2, unsigned argb) {
    if (pass_ == Pass::Paint) {
        for (unsigned* p = pixels_ + y1 * width_ + x; y1 <= y2; ++y1, p += width_) {
            *p = argb;
        }
    } else {
        mark(x, y1, y2);
    }
}

void ImageCanvas::mark(int x, int y1, int y2) {
    // Whole words of marks at a time.
    auto at = static_cast<std::size_t>(x) * static_cast<std::size_t>(height_) +
              static_cast<std::size_t>(y1);
    const std::size_t end = at + static_cast<std::size_t>(y2 - y1 + 1);
    while (at < end) {
        const std::size_t bit = at % 64;
        const std::size_t bits = std::min<std::size_t>(64 - bit, end - at);
        const std::uint64_t mask = (bits == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << bits) - 1)
                                   << bit;
        std::uint64_t& word = marked_[at / 64];
        shows_ = shows_ || (word & mask) != mask;
        word |= mask;
        at += bits;
    }
}

void ImageCanvas::use(const Grid& grid) {
    ratio_ = grid.ratio;
    width_ = grid.width;
    height_ = grid.height;
}

bool ImageCanvas::locate(const Primitive& p, int ends[4]) const {
    if (p.box) {
        const QRect area = inImage(toDevice(p.x1), toDevice(p.y1), toDevice(p.x2), toDevice(p.y2));
        ends[0] = area.left();
        ends[1] = area.top();
        ends[2] = area.right();
        ends[3] = area.bottom();
        return !area.isEmpty();
    }
    const double s = ratio_ / toolkit::kTwipsPerPixel;
    const double fx1 = p.x1 * s + kSnap;
    const double fy1 = p.y1 * s + kSnap;
    const double fx2 = p.x2 * s + kSnap;
    const double fy2 = p.y2 * s + kSnap;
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
        return false;
    }
    // Ends far beyond the window round as far off as they lie: what remains is held
    // to the margin, so that it converts to int.
    const auto device = [lo](double v, double hi) {
        return static_cast<int>(std::floor(std::clamp(v, lo, hi)));
    };
    ends[0] = device(fx1 + t0 * dx, hiX);
    ends[1] = device(fy1 + t0 * dy, hiY);
    ends[2] = device(fx1 + t1 * dx, hiX);
    ends[3] = device(fy1 + t1 * dy, hiY);
    // A line that touches no pixel of the image, only the margin, shows nowhere.
    return !inImage(ends[0], ends[1], ends[2], ends[3]).isEmpty();
}

void ImageCanvas::draw(Pass pass, const Primitive& p, const int ends[4]) {
    pass_ = pass;
    if (!p.box) {
        bresenham(ends[0], ends[1], ends[2], ends[3], p.argb);
        return;
    }
    const QRect area(QPoint(ends[0], ends[1]), QPoint(ends[2], ends[3]));
    if (pass_ == Pass::Paint) {
        for (int y = area.top(); y <= area.bottom(); ++y) {
            std::fill_n(pixels_ + y * width_ + area.left(), area.width(), p.argb);
        }
        damage(area);
    } else {
        for (int x = area.left(); x <= area.right(); ++x) {
            mark(x, area.top(), area.bottom());
        }
    }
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
        if (y1 == y2 && pass_ == Pass::Paint) {
            std::fill_n(pixels_ + span.top() * w + span.left(), span.width(), argb);
        } else if (y1 == y2) {
            for (int x = span.left(); x <= span.right(); ++x) {
                mark(x, span.top(), span.top());
            }
        } else {
            setColumn(span.left(), span.top(), span.bottom(), argb);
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
            set(x, y, argb);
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
    if (pass_ == Pass::Cover) {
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
