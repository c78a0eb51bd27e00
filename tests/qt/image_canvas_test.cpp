// The canvas image: which device pixels a line and a box set, at pixel ratios 1 and
// 2, what stays transparent, clipping, when the window is told to show it, and what
// a canvas scaled with its window draws again.

#include "qt/image_canvas.h"

#include <gtest/gtest.h>

#include <cmath>

#include "toolkit/color.h"

namespace zentrova::qt {
namespace {

using toolkit::colors::Navy;
using toolkit::colors::Yellow;

constexpr QRgb kNavy = 0xFF000080;
constexpr QRgb kYellow = 0xFFFFFF00;

QRgb at(const ImageCanvas& c, int x, int y) {
    return c.image().pixel(x, y);
}

int paintedPixels(const ImageCanvas& c) {
    int n = 0;
    for (int y = 0; y < c.image().height(); ++y) {
        for (int x = 0; x < c.image().width(); ++x) {
            n += qAlpha(c.image().pixel(x, y)) != 0 ? 1 : 0;
        }
    }
    return n;
}

class CanvasAtRatio : public ::testing::TestWithParam<int> {
protected:
    int r() const { return GetParam(); }
    ImageCanvas canvas{1500, 900, static_cast<double>(GetParam())}; // 100 x 60 logical
};

TEST_P(CanvasAtRatio, StartsTransparentAtTheScreensPixelSize) {
    EXPECT_EQ(canvas.image().size(), QSize(100 * r(), 60 * r()));
    EXPECT_EQ(canvas.image().format(), QImage::Format_ARGB32_Premultiplied);
    EXPECT_EQ(canvas.image().devicePixelRatio(), r());
    EXPECT_EQ(paintedPixels(canvas), 0);
}

TEST_P(CanvasAtRatio, BoxFillsFromCornerToCornerBothIncluded) {
    canvas.box(150, 300, 450, 600, Navy); // logical pixels 10..30 by 20..40
    const int left = 10 * r(), right = 30 * r(), top = 20 * r(), bottom = 40 * r();
    EXPECT_EQ(at(canvas, left, top), kNavy);
    EXPECT_EQ(at(canvas, right, bottom), kNavy);
    EXPECT_EQ(at(canvas, (left + right) / 2, (top + bottom) / 2), kNavy);
    EXPECT_EQ(qAlpha(at(canvas, left - 1, top)), 0);
    EXPECT_EQ(qAlpha(at(canvas, right + 1, bottom)), 0);
    EXPECT_EQ(qAlpha(at(canvas, right, bottom + 1)), 0);
    EXPECT_EQ(paintedPixels(canvas), (right - left + 1) * (bottom - top + 1));
}

TEST_P(CanvasAtRatio, CornersMayComeInEitherOrder) {
    canvas.box(450, 600, 150, 300, Navy);
    EXPECT_EQ(paintedPixels(canvas), (20 * r() + 1) * (20 * r() + 1));
}

TEST_P(CanvasAtRatio, VerticalLineLandsOnOneDevicePixelColumn) {
    // 157.5 twips is 10.5 logical pixels: device column 10 at ratio 1, 21 at ratio 2.
    canvas.line(157.5, 150, 157.5, 750, Yellow);
    const int column = r() == 1 ? 10 : 21;
    for (int y = 10 * r(); y <= 50 * r(); ++y) {
        ASSERT_EQ(at(canvas, column, y), kYellow) << "row " << y;
        ASSERT_EQ(qAlpha(at(canvas, column - 1, y)), 0) << "row " << y;
        ASSERT_EQ(qAlpha(at(canvas, column + 1, y)), 0) << "row " << y;
    }
    EXPECT_EQ(paintedPixels(canvas), 40 * r() + 1);
}

TEST_P(CanvasAtRatio, LineSetsBothEndPixels) {
    canvas.line(0, 75, 150, 75, Yellow); // logical 0..10 on row 5
    EXPECT_EQ(at(canvas, 0, 5 * r()), kYellow);
    EXPECT_EQ(at(canvas, 10 * r(), 5 * r()), kYellow);
    EXPECT_EQ(paintedPixels(canvas), 10 * r() + 1);
}

TEST_P(CanvasAtRatio, DiagonalLineRunsFromPixelToPixel) {
    canvas.line(0, 0, 300, 300, Yellow);
    for (int i = 0; i <= 20 * r(); ++i) {
        ASSERT_EQ(at(canvas, i, i), kYellow) << i;
    }
    EXPECT_EQ(paintedPixels(canvas), 20 * r() + 1);
}

TEST_P(CanvasAtRatio, LineFromAPointToItselfSetsOnePixel) {
    canvas.line(300, 300, 300, 300, Yellow);
    EXPECT_EQ(at(canvas, 20 * r(), 20 * r()), kYellow);
    EXPECT_EQ(paintedPixels(canvas), 1);
}

TEST_P(CanvasAtRatio, DrawingOverDrawingReplacesIt) {
    canvas.line(300, 0, 300, 890, Yellow);
    canvas.box(240, 0, 360, 890, Navy); // a plot clears ahead of its trace
    EXPECT_EQ(at(canvas, 20 * r(), 10 * r()), kNavy);
}

INSTANTIATE_TEST_SUITE_P(Ratios, CanvasAtRatio, ::testing::Values(1, 2),
                         [](const auto& info) { return "x" + std::to_string(info.param); });

TEST(ImageCanvas, ClipsWhatFallsOutsideTheWindow) {
    ImageCanvas canvas(1500, 900, 1.0);
    canvas.line(-1e12, 75, 1e12, 75, Yellow);     // a whole row, however far it runs
    canvas.line(1485, -1e12, 1485, 1e12, Yellow); // a whole column
    canvas.box(-3000, -3000, 14, 14, Navy);       // only pixel (0, 0)
    canvas.box(1e9, 1e9, 2e9, 2e9, Navy);         // nothing
    canvas.line(2000, 2000, 3000, 3000, Yellow);  // nothing
    EXPECT_EQ(at(canvas, 0, 0), kNavy);
    EXPECT_EQ(at(canvas, 99, 5), kYellow);
    EXPECT_EQ(at(canvas, 99, 59), kYellow);
    EXPECT_EQ(paintedPixels(canvas), 100 + 59 + 1);
}

// Ends so far off that the clipped ends round to numbers beyond any int: what is drawn
// stays one line inside the image (the conversion to int was undefined).
TEST(ImageCanvas, LineFromEndsFarBeyondAnyWindowStaysOneLine) {
    ImageCanvas canvas(1500, 900, 1.0);
    canvas.line(5.1464609376256659e+45, 4.8144175028418128e+44, -4.7341353757691987e+45,
                -4.4286946875071467e+44, Yellow);
    canvas.line(-3.9133109393709577e+54, 4.7561371863538044e+54, 2.1716675418490286e+54,
                -2.6393887202446549e+54, Yellow);
    EXPECT_LE(paintedPixels(canvas), 2 * (100 + 60));
}

TEST(ImageCanvas, IgnoresCoordinatesThatAreNotNumbers) {
    ImageCanvas canvas(1500, 900, 1.0);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    canvas.line(nan, 0, 100, 100, Yellow);
    canvas.box(0, 0, std::numeric_limits<double>::infinity(), 100, Navy);
    EXPECT_EQ(paintedPixels(canvas), 0);
}

TEST(ImageCanvas, TellsOfNewDrawingOnceUntilItIsTaken) {
    ImageCanvas canvas(1500, 900, 2.0);
    int told = 0;
    canvas.onDamage([&] { ++told; });
    canvas.box(150, 150, 300, 300, Navy);
    canvas.line(0, 0, 750, 0, Yellow);
    EXPECT_EQ(told, 1);
    // Logical pixels 0..50 by 0..20, whole pixels though drawn at ratio 2.
    EXPECT_EQ(canvas.takeDamage(), QRect(QPoint(0, 0), QPoint(50, 20)));
    EXPECT_TRUE(canvas.takeDamage().isNull());
    canvas.line(15, 15, 15, 15, Yellow);
    EXPECT_EQ(told, 2);
    EXPECT_EQ(canvas.takeDamage(), QRect(1, 1, 1, 1));
}

TEST(ImageCanvas, KeepsItsDrawingWhenThePixelRatioChanges) {
    ImageCanvas canvas(1500, 900, 1.0);
    canvas.box(150, 150, 299, 299, Navy); // logical 10..19
    canvas.setDevicePixelRatio(2.0);
    EXPECT_EQ(canvas.image().size(), QSize(200, 120));
    EXPECT_EQ(at(canvas, 20, 20), kNavy);
    EXPECT_EQ(at(canvas, 39, 39), kNavy);
    EXPECT_EQ(qAlpha(at(canvas, 40, 40)), 0);
}

// A window shows the canvas only once something is drawn on it, so blank must mean
// that every pixel is transparent.
TEST(ImageCanvas, IsBlankUntilSomethingLandsOnItAndAgainOnceCleared) {
    ImageCanvas canvas(1500, 900, 1.0);
    EXPECT_TRUE(canvas.blank());
    canvas.box(3000, 3000, 4500, 4500, Navy); // wholly outside
    canvas.line(-300, -300, -150, -150, Yellow);
    EXPECT_TRUE(canvas.blank()) << "nothing landed";
    canvas.setDevicePixelRatio(2.0);
    EXPECT_TRUE(canvas.blank());
    canvas.line(15, 15, 15, 15, Yellow);
    EXPECT_FALSE(canvas.blank());
    canvas.setDevicePixelRatio(1.0);
    EXPECT_FALSE(canvas.blank()) << "the drawing is kept, scaled";
    canvas.clear();
    EXPECT_TRUE(canvas.blank());
    EXPECT_EQ(paintedPixels(canvas), 0);
    canvas.box(150, 150, 300, 300, Navy);
    EXPECT_FALSE(canvas.blank());
}

} // namespace
} // namespace zentrova::qt

namespace zentrova::qt {
namespace {

// A plot as the program draws one, again and again: a navy panel wiped column by
// column, a yellow trace across it that moves with every pass.
void drawPlotPass(ImageCanvas& canvas, int pass) {
    canvas.box(0, 0, 59, 900, Navy);
    double prevY = 450;
    for (int x = 60; x < 1500; x += 30) {
        canvas.box(x, 0, x + 29, 900, Navy);
        const double y = 450 + 300 * std::sin((x + 97 * pass) / 130.0);
        canvas.line(x - 30, prevY, x, y, Yellow);
        prevY = y;
    }
}

TEST(ImageCanvas, AScaledCanvasDrawsWhatShowsAgainOnePixelWide) {
    ImageCanvas canvas(1500, 900, 1.0);
    canvas.box(150, 150, 299, 299, Navy);   // logical 10..19
    canvas.line(0, 450, 1485, 450, Yellow); // row 30
    canvas.setScale(2.5);
    EXPECT_EQ(canvas.image().size(), QSize(250, 150));
    EXPECT_EQ(canvas.image().devicePixelRatio(), 1.0) << "shown 2.5 times as large";
    EXPECT_EQ(at(canvas, 25, 25), kNavy);
    EXPECT_EQ(at(canvas, 49, 49), kNavy);
    EXPECT_EQ(qAlpha(at(canvas, 50, 50)), 0);
    EXPECT_EQ(at(canvas, 0, 75), kYellow);
    EXPECT_EQ(at(canvas, 247, 75), kYellow); // 1485 twips
    EXPECT_EQ(qAlpha(at(canvas, 248, 75)), 0);
    EXPECT_EQ(qAlpha(at(canvas, 10, 76)), 0) << "the line stays one pixel wide";
    EXPECT_EQ(paintedPixels(canvas), 25 * 25 + 248);
}

TEST(ImageCanvas, BackAtScaleOneTheImageIsWhatDrawingThereMakes) {
    for (const double scale : {1.5, 2.0, 0.75 + 1.0 / 3}) {
        SCOPED_TRACE(scale);
        ImageCanvas atOne(1500, 900, 1.0);
        ImageCanvas scaled(1500, 900, 1.0);
        for (int pass = 0; pass < 6; ++pass) {
            drawPlotPass(atOne, pass);
            // Some passes drawn enlarged, the rest at the form's own size.
            scaled.setScale(pass % 2 == 0 ? scale : 1.0);
            drawPlotPass(scaled, pass);
        }
        scaled.setScale(1.0);
        EXPECT_EQ(scaled.image(), atOne.image());
        // And enlarged, what shows is the last pass's trace, drawn at that size.
        ImageCanvas last(1500, 900, 1.0);
        last.setScale(scale);
        drawPlotPass(last, 5);
        scaled.setScale(scale);
        EXPECT_EQ(scaled.image(), last.image());
    }
}

TEST(ImageCanvas, ForgetsWhatLaterDrawingCoversWhateverTheScale) {
    ImageCanvas canvas(1500, 900, 2.0);
    drawPlotPass(canvas, 0);
    const std::size_t onePass = canvas.keptPrimitives();
    // Some 200,000 lines and boxes: what is kept does not grow with them.
    for (int pass = 1; pass < 2000; ++pass) {
        if (pass % 500 == 0) {
            canvas.setScale(canvas.scale() == 1.0 ? 1.7 : 1.0);
        }
        drawPlotPass(canvas, pass);
    }
    EXPECT_LT(canvas.keptPrimitives(), 2000 * onePass / 2);
    // A new size draws only what shows: the last pass.
    canvas.setScale(1.25);
    EXPECT_LE(canvas.keptPrimitives(), onePass);
    EXPECT_GE(canvas.keptPrimitives(), onePass - 2);
    canvas.clear();
    EXPECT_EQ(canvas.keptPrimitives(), 0u);
    EXPECT_EQ(paintedPixels(canvas), 0);
    canvas.setScale(2.0);
    EXPECT_EQ(paintedPixels(canvas), 0) << "nothing cleared comes back";
}

TEST(ImageCanvas, ANewScaleShowsTheWholeImageAgain) {
    ImageCanvas canvas(1500, 900, 2.0);
    canvas.line(0, 0, 15, 15, Yellow);
    canvas.takeDamage();
    canvas.setScale(1.5);
    // Logical pixels of the window, where the image shows 1.5 times as large.
    EXPECT_EQ(canvas.takeDamage(), QRect(0, 0, 150, 90));
}

} // namespace
} // namespace zentrova::qt
