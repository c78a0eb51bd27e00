// The axes' marks: round steps, ends either way round, and their labels.

#include <gtest/gtest.h>

#include <vector>

#include "spectrogram/axis_ticks.h"

namespace zentrova::spectrogram {
namespace {

// The limit counts steps, not marks: 0 to 10 with most 5 has step 10 / 5 = 2 and so six marks. In
// the 0 to 24000 case, 24000 / 6 = 4000 goes up to the round step 5000.
struct TickCase {
    double from;
    double to;
    int most;
    std::vector<double> ticks;
};

TEST(AxisTicks, PutsRoundMarksBetweenTheEnds) {
    const TickCase cases[] = {
        {0, 24000, 6, {0, 5000, 10000, 15000, 20000}}, {0, 10, 5, {0, 2, 4, 6, 8, 10}},
        {-100, 0, 5, {-100, -80, -60, -40, -20, 0}},   {0, -35, 4, {-30, -20, -10, 0}},
        {0.013, 0.07, 3, {0.02, 0.04, 0.06}},          {3, 3, 5, {3}},
    };
    for (const auto& c : cases) {
        const auto ticks = axisTicks(c.from, c.to, c.most);
        // Stops the test on a mismatch, since the loop below indexes c.ticks by the size of ticks.
        ASSERT_EQ(ticks.size(), c.ticks.size()) << c.from << ".." << c.to;
        for (std::size_t i = 0; i < ticks.size(); ++i) {
            EXPECT_NEAR(ticks[i], c.ticks[i], 1e-9) << c.from << ".." << c.to;
        }
    }
}

TEST(AxisTicks, LabelsCarryTheDecimalsOfTheStep) {
    EXPECT_EQ(tickText(5000, 5000), "5000");
    EXPECT_EQ(tickText(0.25, 0.05), "0.25");
    EXPECT_EQ(tickText(1.5, 0.5), "1.5");
    EXPECT_EQ(tickText(-40, 20), "-40");
    // A rounding leftover just below zero must not print as "-0.0".
    EXPECT_EQ(tickText(-1e-17, 0.1), "0.0");
}

} // namespace
} // namespace zentrova::spectrogram
