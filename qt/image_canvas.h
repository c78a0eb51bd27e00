#pragma once
// The drawing surface of a window: an image of its client area at the screen's
// device pixel ratio (15 twips to a logical pixel at scale 1), transparent where
// nothing has been drawn. Drawing lands in the image at once; the window shows the
// image above its shapes and below its controls, as often as the screen refreshes.
//
// A twip position falls on the device pixel whose area holds it. A line is one
// device pixel wide and sets both of its end pixels (a line from a point to the
// same point sets one pixel); a box fills every device pixel from one corner's to
// the other's, both included.
//
// The canvas keeps what was drawn as well as its pixels: every line and box that
// still shows at the form's own size (scale 1). A window enlarged (a larger scale) or
// moved to a screen of another pixel ratio draws them again at the new size, as crisp
// as drawing made there; what later drawing has wholly covered at the form's own
// size is forgotten, so that back at that size the image is exactly what drawing
// there all along would have made.

#include <QImage>
#include <QRect>
#include <functional>
#include <vector>

#include "toolkit/canvas.h"

namespace zentrova::qt {

class ImageCanvas final : public toolkit::Canvas {
public:
    ImageCanvas(int widthTwips, int heightTwips, double devicePixelRatio);

    void line(double x1, double y1, double x2, double y2, toolkit::Color color) override;
    void box(double x1, double y1, double x2, double y2, toolkit::Color color) override;

    const QImage& image() const { return image_; }
    double devicePixelRatio() const { return dpr_; }
    // Moves to another pixel ratio (the window went to another screen), drawing what
    // shows again at the new ratio.
    void setDevicePixelRatio(double ratio);
    // Logical pixels per pixel of the form: the image is scale times as large, and
    // what shows is drawn again at that size.
    double scale() const { return scale_; }
    void setScale(double scale);
    void clear();
    // The lines and boxes kept to be drawn again (for tests and benchmarks).
    std::size_t keptPrimitives() const { return kept_.size(); }

    // Called when drawing lands on a clean canvas: the first primitive after the
    // last takeDamage(). Not called again until then.
    void onDamage(std::function<void()> f) { onDamage_ = std::move(f); }
    // The logical-pixel area drawn on since the last call; the canvas is clean after.
    QRect takeDamage();

private:
    struct Primitive {
        double x1, y1, x2, y2;
        unsigned argb;
        bool box;
        int shown = 0; // device pixels still showing it at scale 1
    };
    // What a pass over a primitive does: sets the image's pixels, counts which pixels
    // of the form's own size it holds, or both (at scale 1, where they are one).
    enum class Pass { Paint, Own, PaintAndOwn };
    // A grid of device pixels: the image's, or the form's own size's.
    struct Grid {
        double ratio; // device pixels per logical pixel of the form
        int width;
        int height;
    };
    static unsigned pixelOf(toolkit::Color color);
    // A new image at the present ratio and scale, with everything kept drawn on it;
    // a new pixel ratio counts again what each kept primitive holds.
    void redraw(bool ratioChanged);
    void pass(Pass pass, const Grid& grid, const Primitive& p);
    void drawBox(const Primitive& p);
    void drawLine(const Primitive& p);
    // Draws a new primitive and keeps it while it shows; forgets those no longer
    // showing once they are many.
    void drawAndKeep(const Primitive& p);
    void forgetCovered();
    // Sets one device pixel (index y * width + x of the pass's grid) to the primitive
    // being drawn.
    void set(int index, unsigned argb) {
        if (pass_ != Pass::Own) {
            pixels_[index] = argb;
        }
        if (pass_ == Pass::Paint) {
            return;
        }
        int& owner = owner_[static_cast<std::size_t>(index)];
        if (owner == drawing_) {
            return;
        }
        if (owner >= 0 && --kept_[static_cast<std::size_t>(owner)].shown == 0) {
            ++covered_;
        }
        owner = drawing_;
        ++kept_[static_cast<std::size_t>(drawing_)].shown;
    }
    int toDevice(double twips) const;
    // The device pixels from one corner to the other, both included, that lie in the
    // image; empty when none do.
    QRect inImage(int x1, int y1, int x2, int y2) const;
    void damage(const QRect& area);
    void plotClipped(double fx1, double fy1, double fx2, double fy2, unsigned argb);
    void bresenham(int x1, int y1, int x2, int y2, unsigned argb);

    int widthTwips_;
    int heightTwips_;
    double dpr_;
    double scale_ = 1.0;
    Grid image_grid_; // the image's: dpr_ * scale_
    Grid own_grid_;   // the form's own size's: dpr_
    QImage image_;
    unsigned* pixels_ = nullptr; // rows of 32-bit pixels have no padding
    // For each device pixel at the form's own size, the kept primitive that set it
    // last, or -1.
    std::vector<int> owner_;
    std::vector<Primitive> kept_;
    int drawing_ = -1;        // the kept primitive being drawn
    std::size_t covered_ = 0; // kept primitives showing nowhere
    QRect damage_;            // device pixels of the image
    // The pass under way and its grid.
    Pass pass_ = Pass::PaintAndOwn;
    double ratio_ = 1.0;
    int width_ = 0;
    int height_ = 0;
    std::function<void()> onDamage_;
};

} // namespace zentrova::qt
