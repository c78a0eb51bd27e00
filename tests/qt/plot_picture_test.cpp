// zentrova-analyse plot's picture against the window: the same batch drawn into the
// picture and on the main window gives the same pixels inside both panels.

#include <memory>

#include "app/plot_picture.h"
#include "disk/analysis_start.h"
#include "tests/qt/started_app_view.h"

namespace zentrova::qt::testing {
namespace {

using PlotPictureView = StartedAppView;

TEST_F(PlotPictureView, ThePictureShowsThePanelsAsTheWindowDrawsThem) {
    recordBatch(1, 1.15e6);
    auto batch = std::make_unique<state::ZentrovaModule1>();
    disk::prepareForAnalysis(*batch);
    batch->Samples = m().Samples;
    const QImage picture = app::plotPicture(*batch, false);
    ASSERT_EQ(picture.size(), QSize(418, 387));

    plot();
    const QImage window = grab(mainForm());
    if (window.devicePixelRatio() != 1.0) {
        GTEST_SKIP() << "the picture is drawn at pixel ratio 1, the screen is at "
                     << window.devicePixelRatio();
    }
    int differing = 0;
    int trace = 0;
    // Both panels whole, but for the analysis panel's last row, which the window's
    // disk zone below overlaps.
    for (const QRect panel : {QRect(8, 16, 401, 105), QRect(8, 128, 402, 250)}) {
        for (int y = panel.top(); y <= panel.bottom(); ++y) {
            for (int x = panel.left(); x <= panel.right(); ++x) {
                differing += picture.pixelColor(x, y) != window.pixelColor(x, y);
                trace += picture.pixelColor(x, y) != QColor(0, 0, 0x80);
            }
        }
    }
    EXPECT_EQ(differing, 0);
    EXPECT_GT(trace, 1000) << "both traces are drawn";
}

} // namespace
} // namespace zentrova::qt::testing
