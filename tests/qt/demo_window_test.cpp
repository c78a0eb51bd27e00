// The demonstration window on screen at the end of a run on a batch from the simulated
// unit. With ZENTROVA_SCREENSHOT_DIR set, the grab is saved there as demo-window.png.

#include "tests/qt/started_app_view.h"
#include "tests/qt/twip_image.h"

namespace zentrova::qt::testing {
namespace {

namespace tk = toolkit;

using DemoWindow = StartedAppView;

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
