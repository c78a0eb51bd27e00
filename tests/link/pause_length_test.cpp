// The settling pauses' length: about 20 ns an empty loop pass, scaled by the user for
// a slow unit; and the scale as the option and the settings line give it.

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>

#include "link/busy_wait.h"
#include "link/pause_scale.h"

namespace zentrova::link {
namespace {

using namespace std::chrono_literals;

TEST(PauseLengthTest, APassIsTwentyNanosecondsTimesTheScale) {
    const struct {
        long passes;
        double scale;
        std::chrono::nanoseconds length;
    } cases[] = {
        {1000, 1.0, 20us},   // after each sample
        {10000, 1.0, 200us}, // the attention's pauses
        {1000, 2.5, 50us},   // a slow unit
        {10000, 0.1, 20us},  // the least scale
        {0, 1.0, 0ns},       // no pause
        {-5, 1.0, 0ns},      //
        {1000, 0.0, 0ns},    // no scale is no pause, never a negative one
    };
    for (const auto& c : cases) {
        EXPECT_EQ(passesDuration(c.passes, c.scale), c.length) << c.passes << " x " << c.scale;
    }
}

TEST(PauseLengthTest, TheBusyWaitLastsAtLeastItsLength) {
    const auto start = std::chrono::steady_clock::now();
    busyWaitPasses(10000, 2.0);
    EXPECT_GE(std::chrono::steady_clock::now() - start, 400us);
}

TEST(PauseScaleTest, TakesANumberInItsRangeOnly) {
    const struct {
        const char* text;
        std::optional<double> scale;
    } cases[] = {
        {"1", 1.0},   {"2.5", 2.5}, {"0.1", 0.1}, {"1000", 1000.0}, {"0.05", {}},
        {"1001", {}}, {"0", {}},    {"-1", {}},   {"", {}},         {"2,5", {}},
        {"2.5x", {}}, {" 2", {}},   {"nan", {}},  {"inf", {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(parsePauseScale(c.text), c.scale) << "\"" << c.text << "\"";
    }
}

} // namespace
} // namespace zentrova::link
