#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "analysis/engine.h"
#include "tests/analysis/engine_fixture.h"

namespace zentrova::analysis::testing {
namespace {

constexpr int kN = 1024;

// Normal mode scans bins 1..N/2 only, with strict comparisons from 1e38 and
// 9.999999e-39.
TEST(Scaling, normalModeScansTheLowerHalf) {
    struct Case {
        std::string name;
        std::vector<std::pair<int, double>> bins; // on top of 100 everywhere
        double min;
        double max;
    };
    const std::vector<Case> cases = {
        {"flat", {}, 100, 100},
        {"ends of the lower half", {{1, 3}, {kN / 2, 900}}, 3, 900},
        {"upper half ignored", {{kN / 2 + 1, 1e6}, {kN - 1, 0}}, 100, 100},
        {"zero bin", {{7, 0}}, 0, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto m = startRecord();
        for (int p = 1; p <= kN; ++p) {
            m->Magnitude[p] = 100;
        }
        for (const auto& [bin, value] : c.bins) {
            m->Magnitude[bin] = value;
        }
        const Scaling s = scaleMagnitudes(*m);
        EXPECT_EQ(s.ScaleMin, c.min);
        EXPECT_EQ(s.ScaleMax, c.max);
        EXPECT_EQ(s.ScaleRange, c.max - c.min);
        EXPECT_EQ(s.ScaleBase, c.min);
        EXPECT_EQ(m->Magnitude[kN / 2 + 1], c.name == "upper half ignored" ? 1e6 : 100);
    }
}

// A batch whose lower half is one value: the range is 0 and the plot gets the
// bottom of the band, never a division by zero.
TEST(Scaling, flatSpectrumHasZeroRangeAndPlotsAtTheBottom) {
    auto m = startRecord();
    for (int p = 1; p <= kN; ++p) {
        m->Magnitude[p] = 42;
    }
    const Scaling s = scaleMagnitudes(*m);
    EXPECT_EQ(s.ScaleRange, 0.0);
    EXPECT_EQ(bandFraction(42, s), 0.0);
}

TEST(Scaling, bandFractionIsAlwaysAFiniteNumber) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        double v;
        Scaling s;
        double want;
    };
    const std::vector<Case> cases = {
        {10, {10, 30, 20, 10}, 0.0},
        {30, {10, 30, 20, 10}, 1.0},
        {20, {10, 30, 20, 10}, 0.5},
        {3465, {1e38, 9.999999e-39, 3465, 0}, 1.0},
        {0, {0, 9.999999e-39, 9.999999e-39, 0}, 0.0},
        {42, {42, 42, 0, 42}, 0.0},
        {1e300, {0, 9.999999e-39, 9.999999e-39, 0}, 0.0},
        {nan, {10, 30, 20, 10}, 0.0},
        {inf, {10, 30, 20, 10}, 0.0},
        {20, {10, 30, nan, 10}, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.v);
        EXPECT_EQ(bandFraction(c.v, c.s), c.want);
    }
}

} // namespace
} // namespace zentrova::analysis::testing
