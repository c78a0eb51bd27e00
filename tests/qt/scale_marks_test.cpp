// The frequency-scale captions under the analysis plot, in the view's fonts: every
// default caption ends inside its box, and the marks of each tick row stand within a
// few pixels of where the analysis plot puts their frequencies at the simulated unit's
// rate for that row.

#include <QFontMetrics>
#include <QLineEdit>
#include <cmath>
#include <vector>

#include "link/unit_rates.h"
#include "state/scale_captions.h"
#include "tests/qt/started_app_view.h"
#include "tests/qt/twip_image.h"

namespace zentrova::qt::testing {
namespace {

using ScaleMarks = StartedAppView;

constexpr double kPlotLeft = 120;
constexpr double kBinStep = 2.0 * 6015 / 1024; // twips per bin
constexpr double kTolerancePixels = 5;

struct Row {
    int pair;
    double sampleRate;
    // The frequency of each mark from the left, in hertz; negative for a mark that
    // stands for none.
    std::vector<double> hertz;
};

std::vector<Row> rows() {
    using link::UnitKind;
    const double zentrova = link::unitSampleRate(UnitKind::PZentrova, 14, 0);
    const double marvix = link::unitSampleRate(UnitKind::PMarvix, 14, 0);
    const double k = 1000;
    std::vector<double> marvixMarks{1 * k, 2 * k, 5 * k};
    for (int f = 10; f <= 50; f += 5) {
        marvixMarks.push_back(f * k);
    }
    std::vector<double> marvixSlowMarks(12, -1); // numbered 1..5 at the 10..50 marks
    for (int i = 0; i < 5; ++i) {
        marvixSlowMarks[static_cast<std::size_t>(3 + 2 * i)] = (i + 1) * k;
    }
    return {
        {0, zentrova / 10, {0, 10 * k, 20 * k, 30 * k, 40 * k}},
        {1, zentrova, {0, 100 * k, 200 * k, 300 * k, 400 * k}},
        {2, zentrova / 100, {0, 1 * k, 2 * k, 3 * k, 4 * k}},
        {3, marvix, marvixMarks},
        {4, marvix / 10, marvixSlowMarks},
    };
}

// Centres of the dark runs along the middle of the tick row, in twips from the plot's
// left edge.
std::vector<double> markCentres(const TwipImage& shot) {
    const int y = shot.pixel(5760 + 127);
    std::vector<double> centres;
    int runStart = -1;
    for (int x = shot.pixel(kPlotLeft); x <= shot.pixel(kPlotLeft + 6015); ++x) {
        const QRgb c = shot.at({x, y});
        const bool dark = qRed(c) + qGreen(c) + qBlue(c) < 3 * 150; // the row is light grey
        if (dark && runStart < 0) {
            runStart = x;
        } else if (!dark && runStart >= 0) {
            const double centre = (runStart + x) / 2.0; // device pixels, edges inclusive
            centres.push_back(centre / shot.ratio() * toolkit::kTwipsPerPixel - kPlotLeft);
            runStart = -1;
        }
    }
    return centres;
}

TEST_F(ScaleMarks, EveryDefaultCaptionEndsInsideItsBox) {
    for (const char* name : {"Text1", "Text2"}) {
        for (int k = 0; k < 5; ++k) {
            const auto& box = mainForm().get<toolkit::TextBox>(name, k);
            auto* edit = qobject_cast<QLineEdit*>(widgetOf(box));
            ASSERT_NE(edit, nullptr);
            const int needed = QFontMetrics(edit->font()).horizontalAdvance(edit->text());
            // A line edit keeps two pixels free at either side of its text.
            EXPECT_LE(needed + 4, edit->width()) << name << "(" << k << ")";
        }
    }
}

TEST_F(ScaleMarks, MarksStandWhereThePlotPutsTheirFrequencies) {
    for (const Row& row : rows()) {
        app().gate().run([&] { state::showScalePair(app().context(), row.pair); });
        const std::vector<double> centres = markCentres(TwipImage(grab(mainForm())));
        ASSERT_GE(centres.size(), row.hertz.size()) << "pair " << row.pair;
        for (std::size_t i = 0; i < row.hertz.size(); ++i) {
            if (row.hertz[i] < 0) {
                continue;
            }
            const double plotted = row.hertz[i] * 1024 / row.sampleRate * kBinStep;
            EXPECT_NEAR(centres[i] / toolkit::kTwipsPerPixel, plotted / toolkit::kTwipsPerPixel,
                        kTolerancePixels)
                << "pair " << row.pair << ", mark " << i << " (" << row.hertz[i] << " Hz)";
        }
    }
}

} // namespace
} // namespace zentrova::qt::testing
