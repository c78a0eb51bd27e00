// The demonstration window on screen: where it opens, and how it looks at the end of a
// run on a batch from the simulated unit. With ZENTROVA_SCREENSHOT_DIR set, the grab
// is saved there as demo-window.png.

#include <QScreen>
#include <QTest>
#include <algorithm>
#include <cstdlib>

#include "tests/qt/started_app_view.h"
#include "tests/qt/twip_image.h"

namespace zentrova::qt::testing {
namespace {

namespace tk = toolkit;

class DemoWindow : public StartedAppView {
protected:
    QWidget* mainWindow() { return host->viewOf(mainForm()); }
    QWidget* demoWindow() { return host->viewOf(app().demoForm()); }
    QRect available() { return mainWindow()->screen()->availableGeometry(); }
    // The frame around the main window's client area.
    QMargins frame() {
        const QRect client = mainWindow()->geometry();
        const QRect outer = mainWindow()->frameGeometry();
        return {client.left() - outer.left(), client.top() - outer.top(),
                outer.right() - client.right(), outer.bottom() - client.bottom()};
    }
    // Whether the screen holds the main window and the demonstration side by side
    // with room to spare (not on a small screen at a large scale).
    bool roomy() {
        const QSize main = mainWindow()->size().grownBy(frame());
        const QSize demo = demoWindow()->size().grownBy(frame());
        return available().width() >= main.width() + 60 &&
               available().height() >= std::max(main.height(), demo.height()) + 60;
    }
    // Moves the main window's client area to `at` and opens the demonstration from it;
    // the demonstration window's client area on screen.
    QRect openDemoWithMainAt(QPoint at) {
        mainWindow()->move(at - QPoint(frame().left(), frame().top()));
        EXPECT_TRUE(QTest::qWaitFor([&] { return mainWindow()->geometry().topLeft() == at; }, 2000))
            << "the main window did not move";
        m().UnitReady = 1;
        click(mainForm().get<tk::CommandButton>("Demo"));
        EXPECT_TRUE(app().demoForm().visible());
        EXPECT_TRUE(QTest::qWaitForWindowExposed(demoWindow()));
        return demoWindow()->geometry();
    }
};

TEST_F(DemoWindow, OpensCentredOnTheMainWindowWhereverThatStands) {
    if (!roomy()) {
        GTEST_SKIP() << "the screen is too small to move the windows about";
    }
    // Away from the screen's centre: to the right and near the top.
    const QRect screen = available();
    const QPoint at(screen.right() - frame().right() - mainWindow()->width() - 10,
                    screen.top() + frame().top() + 30);
    const QRect demo = openDemoWithMainAt(at);
    const QPoint mainCentre = mainWindow()->geometry().center();
    EXPECT_LE(std::abs(demo.center().x() - mainCentre.x()), 1) << demo.center().x();
    EXPECT_LE(std::abs(demo.center().y() - mainCentre.y()), 1) << demo.center().y();
    EXPECT_NE(demo.center(), screen.center());
}

TEST_F(DemoWindow, AMainWindowAtTheScreensTopKeepsTheDemonstrationsTitleBarOnTheScreen) {
    if (!roomy()) {
        GTEST_SKIP() << "the screen is too small to move the windows about";
    }
    // The demonstration is the taller window: centred on a main window that stands at
    // the top, its frame would start above the screen.
    ASSERT_GT(demoWindow()->height(), mainWindow()->height());
    const QRect screen = available();
    const QRect demo =
        openDemoWithMainAt(screen.topLeft() + QPoint(frame().left() + 40, frame().top()));
    EXPECT_LE(std::abs(demo.center().x() - mainWindow()->geometry().center().x()), 1);
    EXPECT_EQ(demo.top(), screen.top() + frame().top());
}

TEST_F(DemoWindow, AFinishedRunShowsAllFourBoxes) {
    click(mainForm().get<tk::Label>("ZentrovaUnit"));
    click(mainForm().get<tk::CommandButton>("SinglePlot"));
    ASSERT_EQ(m().UnitReady, 1);
    click(mainForm().get<tk::CommandButton>("Demo"));
    tk::Form& demo = app().demoForm();
    ASSERT_TRUE(demo.visible());
    open(demo);
    click(demo.get<tk::CommandButton>("StartDemo"));
    auto& timer = demo.get<tk::Timer>("Timer1");
    for (int t = 0; t < 20 && timer.enabled(); ++t) {
        app().gate().tick(timer);
    }
    ASSERT_FALSE(timer.enabled());
    QWidget* finished = widgetOf(demo.get<tk::Label>("Label12"));
    ASSERT_NE(finished, nullptr);
    EXPECT_TRUE(finished->isVisible());

    const TwipImage shot(screenshot(demo, "demo-window.png"));
    const auto inBox = [&](int top, QRgb colour) {
        return shot.find(shot.pixels({128, double(top) + 30, 8300, double(top) + 1425}), colour)
            .size();
    };
    EXPECT_GT(inBox(240, qRgb(255, 255, 0)), 500u);   // box 1: the batch in yellow
    EXPECT_GT(inBox(1800, qRgb(0, 255, 0)), 100u);    // box 2: the real parts in green
    EXPECT_GT(inBox(3360, qRgb(255, 255, 255)), 50u); // box 3: round 10's magnitudes
    EXPECT_GT(inBox(4920, qRgb(255, 255, 0)), 300u);  // box 4: the result in yellow
}

} // namespace
} // namespace zentrova::qt::testing
