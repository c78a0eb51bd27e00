#pragma once
// The drawing surface of a window: an image of its client area at the screen's
// device pixel ratio (15 twips to a logical pixel), transparent where nothing has
// been drawn. Drawing lands in the image at once; the window shows the image above
// its shapes and below its controls, as often as the screen refreshes.
//
// A twip position falls on the device pixel whose area holds it. A line is one
// device pixel wide and sets both of its end pixels (a line from a point to the
// same point sets one pixel); a box fills every device pixel from one corner's to
// the other's, both included.

#include <QImage>
#include <QRect>
#include <functional>

#include "toolkit/canvas.h"

namespace zentrova::qt {

class ImageCanvas final : public toolkit::Canvas {
public:
    ImageCanvas(int widthTwips, int heightTwips, double devicePixelRatio);

    void line(double x1, double y1, double x2, double y2, toolkit::Color color) override;
    void box(double x1, double y1, double x2, double y2, toolkit::Color color) override;

    const QImage& image() const { return image_; }
    // Nothing drawn since the canvas was made or last cleared: all of it transparent,
    // nothing for a window to show.
    bool blank() const { return blank_; }
    double devicePixelRatio() const { return ratio_; }
    // Moves to another pixel ratio (the window went to another screen), keeping what
    // is drawn, scaled.
    void setDevicePixelRatio(double ratio);
    void clear();

    // Called when drawing lands on a clean canvas: the first primitive after the
    // last takeDamage(). Not called again until then.
    void onDamage(std::function<void()> f) { onDamage_ = std::move(f); }
    // The logical-pixel area drawn on since the last call; the canvas is clean after.
    QRect takeDamage();

private:
    static unsigned pixelOf(toolkit::Color color);
    void remember(); // the image's sizes, read once per image
    int toDevice(double twips) const;
    // The device pixels from one corner to the other, both included, that lie in the
    // image; empty when none do.
    QRect inImage(int x1, int y1, int x2, int y2) const;
    void damage(const QRect& area);
    void drawn(const QRect& area); // damage by drawing
    void plotClipped(double fx1, double fy1, double fx2, double fy2, unsigned argb);
    void bresenham(int x1, int y1, int x2, int y2, unsigned argb);

    int widthTwips_;
    int heightTwips_;
    double ratio_;
    QImage image_;
    QRect damage_;   // device pixels
    bool blank_ = true;
    int stride_ = 0; // pixels per image row
    int width_ = 0;
    int height_ = 0;
    std::function<void()> onDamage_;
};

} // namespace zentrova::qt
