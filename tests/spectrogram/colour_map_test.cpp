// The colour map and the range it spans: viridis' ends, lightness rising evenly from
// floor to top (what makes it read as levels), clamping, and the range that follows
// the data.

#include <gtest/gtest.h>

#include <cmath>
#include <numeric>
#include <vector>

#include "spectrogram/colour_map.h"
#include "spectrogram/level_range.h"

namespace zentrova::spectrogram {
namespace {

// Relative luminance (Rec. 709) of a 0xFFRRGGBB colour, from its sRGB channels.
double luminance(std::uint32_t argb) {
    const auto linear = [](std::uint32_t c) {
        const double v = c / 255.0;
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear((argb >> 16) & 0xFF) + 0.7152 * linear((argb >> 8) & 0xFF) +
           0.0722 * linear(argb & 0xFF);
}
// CIE L*, the lightness the eye sees.
double lightness(std::uint32_t argb) {
    const double y = luminance(argb);
    return y > 216.0 / 24389 ? 116 * std::cbrt(y) - 16 : y * 24389.0 / 27;
}

TEST(ColourMap, RunsFromViridisDarkEndToItsYellowEnd) {
    const ColourMap& map = ColourMap::viridis();
    EXPECT_EQ(map.at(0.0), 0xFF440154u); // (0.267004, 0.004874, 0.329415)
    EXPECT_EQ(map.at(0.5), 0xFF21918Cu); // entry 128: (0.127568, 0.566949, 0.550556)
    EXPECT_EQ(map.at(1.0), 0xFFFDE725u); // (0.993248, 0.906157, 0.143936)
}

TEST(ColourMap, LightnessRisesEvenlyFromFloorToTop) {
    const ColourMap& map = ColourMap::viridis();
    // Sixteen steps: between neighbouring colours, 8-bit rounding is as large as a step.
    constexpr int kLooks = 16;
    double last = lightness(map.at(0.0));
    std::vector<double> steps;
    for (int i = 1; i <= kLooks; ++i) {
        const double l = lightness(map.at(static_cast<double>(i) / kLooks));
        steps.push_back(l - last);
        last = l;
    }
    for (double s : steps) {
        EXPECT_GT(s, 0.0);
    }
    // Evenly: every step within 40 % of the mean.
    const double mean = std::accumulate(steps.begin(), steps.end(), 0.0) / steps.size();
    for (double s : steps) {
        EXPECT_NEAR(s, mean, 0.4 * mean);
    }
}

TEST(ColourMap, LevelsOutsideTheRangeTakeItsEndColours) {
    const ColourMap& map = ColourMap::viridis();
    const LevelRange range{-80.0, -20.0};
    const float levels[] = {-200.0f, -80.0f, -50.0f, -20.0f, 0.0f, NAN};
    std::uint32_t row[6];
    map.colourRow(levels, 6, range, row);
    EXPECT_EQ(row[0], map.at(0.0));
    EXPECT_EQ(row[1], map.at(0.0));
    EXPECT_EQ(row[2], map.at(0.5));
    EXPECT_EQ(row[3], map.at(1.0));
    EXPECT_EQ(row[4], map.at(1.0));
    EXPECT_EQ(row[5], map.at(0.0));
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(row[i], map.colourOf(levels[i], range)) << i;
    }
}

TEST(LevelRange, FollowsFromTheTenthPercentileToThePeak) {
    // Noise at -100..-91 dB and one line at -12 dB.
    std::vector<float> levels;
    for (int i = 0; i < 1000; ++i) {
        levels.push_back(-100.0f + static_cast<float>(i % 10));
    }
    levels[500] = -12.0f;
    const LevelRange range = followingRange(levels.data(), levels.size());
    EXPECT_EQ(range.top, -12.0);
    EXPECT_EQ(range.floor, -99.0);
}

TEST(LevelRange, IsNeitherDeeperThan120DbNorShallowerThan20Db) {
    std::vector<float> silentButOne(100, -300.0f);
    silentButOne[3] = -6.0f;
    EXPECT_EQ(followingRange(silentButOne.data(), 100), (LevelRange{-126.0, -6.0}));
    const std::vector<float> flat(100, -40.0f);
    EXPECT_EQ(followingRange(flat.data(), 100), (LevelRange{-60.0, -40.0}));
    EXPECT_EQ(followingRange(nullptr, 0), LevelRange{});
}

} // namespace
} // namespace zentrova::spectrogram
