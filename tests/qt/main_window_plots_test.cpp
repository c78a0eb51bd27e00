// The two plots of the started program in its real main window: what lands where on
// the screen, at the screen's pixel ratio.

#include <algorithm>
#include <set>

#include "tests/qt/started_app_view.h"
#include "tests/qt/twip_image.h"

namespace zentrova::qt::testing {
namespace {

const QRgb kNavy = qRgb(0, 0, 0x80);
const QRgb kYellow = qRgb(0xFF, 0xFF, 0);
const QRgb kWhite = qRgb(0xFF, 0xFF, 0xFF);

// Twips of the main window's client area.
constexpr TwipRect kInputPanel{120, 240, 6135, 1815};
constexpr TwipRect kAnalysisPanel{120, 1920, 6150, 5685};
constexpr TwipRect kBand{120, 2040, 6135, 5505};
// Left of the zones, between the top row and the scale captions' frame: only the
// two panels stand here.
constexpr TwipRect kPlotSide{0, 240, 6225, 5640};

constexpr double kBinStep = 2.0 * 6015 / 1024;

struct PointLess {
    bool operator()(QPoint a, QPoint b) const {
        return std::pair(a.y(), a.x()) < std::pair(b.y(), b.x());
    }
};
using PixelSet = std::set<QPoint, PointLess>;

class MainWindowPlots : public StartedAppView {
protected:
    TwipImage shot() { return TwipImage(grab(mainForm())); }

    PixelSet white() {
        const TwipImage image = shot();
        const auto found = image.find(image.pixels(kBand), kWhite);
        return {found.begin(), found.end()};
    }

    // The panel without its border, where the program's drawing is all there is.
    static QRect inside(const TwipImage& image, const TwipRect& panel) {
        const int edge = 2 * static_cast<int>(std::ceil(image.ratio()));
        return image.pixels(panel).adjusted(edge, edge, -edge, -edge);
    }

    // Every pixel of a panel is navy or a trace's colour.
    static void expectOnlyNavyAnd(const TwipImage& image, const TwipRect& panel, QRgb trace) {
        const QRect area = inside(image, panel);
        int others = 0;
        QPoint first;
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x) {
                const QRgb c = image.at({x, y});
                if (c != kNavy && c != trace && others++ == 0) {
                    first = QPoint(x, y);
                }
            }
        }
        EXPECT_EQ(others, 0) << "first at device pixel " << first.x() << "," << first.y();
    }

    static void expectAllInside(const std::vector<QPoint>& points, const QRect& area,
                                const char* what) {
        const auto outside =
            std::find_if(points.begin(), points.end(), [&](QPoint p) { return !area.contains(p); });
        EXPECT_TRUE(outside == points.end())
            << what << " at device pixel " << outside->x() << "," << outside->y();
    }

    static int count(const PixelSet& of, const PixelSet& notIn) {
        return static_cast<int>(
            std::count_if(of.begin(), of.end(), [&](QPoint p) { return notIn.count(p) == 0; }));
    }
};

TEST_F(MainWindowPlots, ABatchDrawsItsTracesInsideTheirPanels) {
    recordBatch(1, 1.15e6);
    plot();
    const TwipImage image = shot();
    const QRect side = image.pixels(kPlotSide);
    const auto yellow = image.find(side, kYellow);
    const auto white = image.find(side, kWhite);
    EXPECT_GT(yellow.size(), 595u) << "a line through 595 samples";
    EXPECT_GT(white.size(), 506u) << "a line through bins 3 to 508";
    expectAllInside(yellow, image.pixels(kInputPanel), "yellow");
    expectAllInside(white, image.pixels(kBand), "white");
    expectOnlyNavyAnd(image, kInputPanel, kYellow);
    expectOnlyNavyAnd(image, kAnalysisPanel, kWhite);
}

TEST_F(MainWindowPlots, PanelsAreNavyBeforeAnyBatch) {
    const TwipImage image = shot();
    expectOnlyNavyAnd(image, kInputPanel, kNavy);
    expectOnlyNavyAnd(image, kAnalysisPanel, kNavy);
}

// All samples 0 lie on the input panel's top; a spectrum without range lies on the
// bottom of the band. Sample p is drawn at 120 + 10p, bin i at 120 + (i - 1) steps.
TEST_F(MainWindowPlots, AZeroBatchDrawsAlongThePanelTopAndTheBandBottom) {
    zeroBatch();
    plot();
    const TwipImage image = shot();
    const QRect side = image.pixels(kPlotSide);
    const struct {
        const char* trace;
        QRgb colour;
        double y, firstX, lastX;
    } cases[] = {{"input", kYellow, 240, 130, 6070},
                 {"analysis", kWhite, 5505, 120 + kBinStep, 120 + 507 * kBinStep}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.trace);
        const QRect row(QPoint(image.pixel(c.firstX), image.pixel(c.y)),
                        QPoint(image.pixel(c.lastX), image.pixel(c.y)));
        const auto found = image.find(side, c.colour);
        expectAllInside(found, row, c.trace);
        EXPECT_EQ(found.size(), static_cast<std::size_t>(row.width())) << "one unbroken line";
    }
}

TEST_F(MainWindowPlots, OverlayKeepsEarlierTracesUntilItIsUnticked) {
    const auto& overlay = mainForm().get<toolkit::CheckBox>("OverlayIt");
    recordBatch(1, 1.15e6);
    plot();
    const PixelSet first = white();

    click(overlay);
    ASSERT_TRUE(overlay.ticked());
    recordBatch(2, 1.15e6);
    plot();
    const PixelSet both = white();
    EXPECT_EQ(count(first, both), 0) << "pixels of the first trace cleared";
    EXPECT_GT(count(both, first), 0) << "the second trace";

    click(overlay); // redraws the second batch, clearing column by column
    ASSERT_FALSE(overlay.ticked());
    const PixelSet second = white();
    EXPECT_EQ(count(second, both), 0);
    EXPECT_GT(count(first, second), 0) << "the first trace is gone";
    expectOnlyNavyAnd(shot(), kAnalysisPanel, kWhite);
}

} // namespace
} // namespace zentrova::qt::testing
