// The program's icon, drawn at the size asked for: the same picture at every size, a
// navy panel with a transparent outside, and the sizes a window hands the window
// system. And what waits for a window's first paint, as the icon does at the start.

#include "qt/app_icon.h"

#include <QApplication>
#include <QColor>
#include <QImage>
#include <QPixmap>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>
#include <string>

#include "qt/after_first_paint.h"

namespace zentrova::qt {
namespace {

TEST(AnalyserIcon, DrawsEverySizeAskedForAsTheSamePicture) {
    const QIcon icon = analyserIcon();
    ASSERT_FALSE(icon.isNull());
    for (const int size : {16, 20, 24, 48, 256}) {
        SCOPED_TRACE(size);
        const QPixmap pixmap = icon.pixmap(QSize(size, size));
        // Drawn at the screen's pixels: twice as many each way at pixel ratio 2.
        ASSERT_EQ(pixmap.deviceIndependentSize(), QSizeF(size, size));
        const QImage image = pixmap.toImage();
        const int side = image.width();
        ASSERT_EQ(image.height(), side);
        EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0) << "outside the rounded corner";
        EXPECT_EQ(image.pixelColor(side / 2, side * 6 / 10), QColor(0, 0, 0x80)) << "the panel";
        // The tall bar, second from the left, rises white above the panel's lower part.
        const int bar = static_cast<int>(side * (0.15 + 0.1 + 0.03));
        const QColor onBar = image.pixelColor(bar, side * 7 / 10);
        EXPECT_GT(onBar.red(), 200) << "white, smoothed at the smallest sizes";
        EXPECT_GT(onBar.green(), 200);
    }
}

TEST(AfterFirstPaint, RunsOnceWhenTheLoopTurnsAfterTheFirstPaintLastAddedFirst) {
    QWidget window;
    window.resize(120, 80);
    std::string ran;
    AfterFirstPaint::watch(window, [&ran] { ran += 'a'; });
    AfterFirstPaint::watch(window, [&ran] { ran += 'b'; });
    QApplication::processEvents();
    EXPECT_EQ(ran, "") << "a hidden window is not painted";

    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    ASSERT_TRUE(QTest::qWaitFor([&ran] { return ran.size() == 2; }));
    EXPECT_EQ(ran, "ba");
    window.repaint();
    window.hide();
    window.show();
    QApplication::processEvents();
    EXPECT_EQ(ran, "ba") << "only the first paint";
}

TEST(AnalyserIcon, HandsTheWindowSystemTheUsualSizesUpTo128) {
    const QList<QSize> sizes = analyserIcon().availableSizes();
    EXPECT_EQ(sizes, (QList<QSize>{QSize(16, 16), QSize(24, 24), QSize(32, 32), QSize(48, 48),
                                   QSize(64, 64), QSize(128, 128)}));
}

} // namespace
} // namespace zentrova::qt
