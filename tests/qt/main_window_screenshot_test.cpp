// The started main window as a user sees it after choosing a P-Zentrova unit and
// taking a batch from the simulated unit at its Normal rate. With ZENTROVA_SCREENSHOT_DIR set, the
// grab is saved there as main-window.png.

#include <QImage>

#include "tests/qt/started_app_view.h"

namespace zentrova::qt::testing {
namespace {

using MainWindowScreenshot = StartedAppView;

TEST_F(MainWindowScreenshot, PZentrovaAtTheNormalRateWithABatchDrawn) {
    click(mainForm().get<toolkit::Label>("ZentrovaUnit"));
    ASSERT_EQ(m().SelectedUnit, 1);
    ASSERT_TRUE(mainForm().get<toolkit::OptionButton>("Option1", 1).value());
    // The first choice of a unit takes a batch before the kind is set, which leaves the
    // captions hidden; the next single plot shows the Normal rate's pair.
    click(mainForm().get<toolkit::CommandButton>("SinglePlot"));
    ASSERT_EQ(m().ResetNeeded, 0);

    // Only the Normal rate's scale pair shows under the analysis plot.
    for (const char* row : {"Text1", "Text2"}) {
        for (int k = 0; k < 5; ++k) {
            QWidget* w = widgetOf(mainForm().get<toolkit::TextBox>(row, k));
            ASSERT_NE(w, nullptr);
            EXPECT_EQ(w->isVisible(), k == 1) << row << "(" << k << ")";
        }
    }
    const QImage image = screenshot(mainForm(), "main-window.png");
    EXPECT_EQ(image.size(), QSize(672, 431) * image.devicePixelRatio());
}

} // namespace
} // namespace zentrova::qt::testing
