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
// The canvas keeps what was drawn as well as its pixels: the lines and boxes drawn.
// A window enlarged (a larger scale) or moved to a screen of another pixel ratio
// draws them again at the new size, as crisp as drawing made there. Those that later
// drawing has wholly covered at the form's own size (scale 1) are forgotten, when
// they are many and at every new size, so that back at that size the image is
// exactly what drawing there all along would have made.

#include <QImage>
#include <QRect>
#include <cstdint>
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
    // Nothing that shows drawn since the canvas was made or last cleared: all of it
    // transparent, nothing for a window to show.
    bool blank() const { return kept_.empty(); }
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
        // Where it lies at the form's own size: a box's corner pixels, or a line's end
        // pixels once clipped.
        int ends[4] = {};
    };
    // What a pass over a primitive does: sets the image's pixels, or marks which
    // pixels of the form's own size it sets that nothing drawn after it has set.
    enum class Pass { Paint, Cover };
    // A grid of device pixels: the image's, or the form's own size's.
    struct Grid {
        double ratio; // device pixels per logical pixel of the form
        int width;
        int height;
    };
    static unsigned pixelOf(toolkit::Color color);
    // A new image at the present ratio and scale, with everything kept that shows
    // drawn on it.
    void redraw();
    // Makes the grid the one drawn on.
    void use(const Grid& grid);
    // The device pixels where a primitive lies on the grid in use (see
    // Primitive::ends); false when it lies wholly outside.
    bool locate(const Primitive& p, int ends[4]) const;
    // Draws a primitive at the ends located on the grid in use, as the pass says.
    void draw(Pass pass, const Primitive& p, const int ends[4]);
    // Draws a new primitive and keeps it; forgets those covered once they are many.
    void drawAndKeep(const Primitive& p);
    // Forgets the kept primitives of which no pixel shows at the form's own size:
    // from the last drawn back, each marks the pixels it sets that are not yet marked.
    void forgetCovered();
    // Sets one device pixel of the pass's grid: paints it, or marks it.
    void set(int x, int y, unsigned argb) {
        if (pass_ == Pass::Paint) {
            pixels_[y * width_ + x] = argb;
        } else {
            mark(x, y, y);
        }
    }
    // Sets the pixels of column x from row y1 to row y2, both included.
    void setColumn(int x, int y1, int y2, unsigned argb);
    // Marks the pixels of column x from row y1 to y2 at the form's own size; notes
    // whether one was not marked yet.
    void mark(int x, int y1, int y2);
    int toDevice(double twips) const;
    // The device pixels from one corner to the other, both included, that lie in the
    // image; empty when none do.
    QRect inImage(int x1, int y1, int x2, int y2) const;
    void damage(const QRect& area);
    void bresenham(int x1, int y1, int x2, int y2, unsigned argb);

    int widthTwips_;
    int heightTwips_;
    double dpr_;
    double scale_ = 1.0;
    Grid imageGrid_; // the image's: dpr_ * scale_
    Grid ownGrid_;   // the form's own size's: dpr_
    QImage image_;
    unsigned* pixels_ = nullptr; // rows of 32-bit pixels have no padding
    std::vector<Primitive> kept_;
    // Pixels of the form's own size already set by a later primitive, one bit each,
    // column after column (the plots' boxes and bars are tall and narrow).
    std::vector<std::uint64_t> marked_;
    bool shows_ = false; // whether the primitive marked set a pixel not yet marked
    // How many may be kept before those covered are forgotten; each time every kept
    // one is marked once.
    std::size_t forgetAt_ = kForgetAfter;
    static constexpr std::size_t kForgetAfter = 65536;
    QRect damage_; // device pixels of the image
    // The pass under way and its grid.
    Pass pass_ = Pass::Paint;
    double ratio_ = 1.0;
    int width_ = 0;
    int height_ = 0;
    std::function<void()> onDamage_;
};

} // namespace zentrova::qt
