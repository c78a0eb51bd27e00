// The levels of a batch: made tones of known amplitude read at their level in dB of
// full scale on each source's scale, a plain DFT of the same windowed batch agrees
// with the transform line by line, and silence, a constant and bad samples.

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <numbers>
#include <random>
#include <stdexcept>
#include <vector>

#include "spectrogram/level_transform.h"
#include "tests/spectrogram/made_signals.h"

namespace zentrova::spectrogram {
namespace {

using state::SampleScale;
using testing::tone;

struct ToneCase {
    const char* name;
    SampleScale scale;
    int points;
    double line;   // where the tone stands, in lines (fractional between two)
    double dbfs;   // its level
    double within; // how far the reading may lie below
};

class ToneLevel : public ::testing::TestWithParam<ToneCase> {};

TEST_P(ToneLevel, ReadsTheToneAtItsLevelInDbOfFullScale) {
    const ToneCase& c = GetParam();
    const double rate = 48000.0;
    const double hz = c.line * rate / c.points;
    const double amplitude = c.scale.fullScalePeak * std::pow(10.0, c.dbfs / 20.0);
    const auto samples = tone(c.points, hz, rate, amplitude, c.scale);
    LevelTransform transform(c.points);
    std::vector<float> db(static_cast<std::size_t>(transform.lines()));
    transform.levels(samples.data(), c.scale, db.data());
    const int strongest = testing::strongestLine(db.data(), transform.lines());
    EXPECT_LE(std::abs(strongest - c.line), 0.5);
    EXPECT_LE(db[static_cast<std::size_t>(strongest)], c.dbfs + 0.05);
    EXPECT_GE(db[static_cast<std::size_t>(strongest)], c.dbfs - c.within);
}

INSTANTIATE_TEST_SUITE_P(
    Scales, ToneLevel,
    ::testing::Values(
        // 8-bit counts: 127.5 counts peak is 0 dB; rounding to codes costs a little.
        ToneCase{"EightBitFullScale", SampleScale::eightBit(), 1024, 100, -0.1, 0.05},
        ToneCase{"EightBitQuiet", SampleScale::eightBit(), 1024, 37, -30.0, 0.1},
        ToneCase{"Signed16", SampleScale::signedInteger(16), 1024, 200, -6.0, 0.01},
        ToneCase{"Signed24Short", SampleScale::signedInteger(24), 256, 20, -60.0, 0.01},
        ToneCase{"FloatLong", SampleScale::floating(), 4096, 1000, -20.0, 0.01},
        // Half way between two lines: the window's scalloping loss, and no more.
        ToneCase{"BetweenLines", SampleScale::floating(), 1024, 100.5, -10.0, kScallopingLossDb},
        ToneCase{"QuarterOff", SampleScale::floating(), 1024, 60.25, -10.0, kScallopingLossDb}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LevelTransform, AgreesWithAPlainDftOfTheWindowedBatch) {
    const int n = 512;
    std::mt19937 random(7);
    std::uniform_real_distribution<double> value(-1.0, 1.0);
    std::vector<double> samples(n);
    for (double& s : samples) {
        s = value(random);
    }
    LevelTransform transform(n);
    std::vector<float> db(static_cast<std::size_t>(transform.lines()));
    transform.levels(samples.data(), SampleScale::floating(), db.data());
    for (int k = 0; k <= n / 2; ++k) {
        std::complex<double> sum;
        for (int i = 0; i < n; ++i) {
            const double w = 0.5 - 0.5 * std::cos(2 * std::numbers::pi * i / n);
            sum += samples[static_cast<std::size_t>(i)] * w *
                   std::polar(1.0, -2 * std::numbers::pi * k * i / n);
        }
        const double edge = (k == 0 || k == n / 2) ? 0.5 : 1.0;
        const double expected = 20 * std::log10(std::abs(sum) * 4.0 / n * edge);
        EXPECT_NEAR(db[static_cast<std::size_t>(k)], expected, 1e-3) << "line " << k;
    }
}

TEST(LevelTransform, SilenceAndAConstantAtTheMidpointAreSilent) {
    LevelTransform transform(64);
    std::vector<float> db(33);
    const std::vector<double> idle(64, 127.5);
    transform.levels(idle.data(), SampleScale::eightBit(), db.data());
    for (float v : db) {
        EXPECT_EQ(v, kSilentDb);
    }
    // An offset reads at line 0 as its own level: 12.75 counts is -20 dBFS.
    const std::vector<double> offset(64, 127.5 + 12.75);
    transform.levels(offset.data(), SampleScale::eightBit(), db.data());
    EXPECT_NEAR(db[0], -20.0, 1e-4);
    EXPECT_LT(db[2], -200.0);
}

TEST(LevelTransform, SamplesThatAreNotNumbersCountAsSilent) {
    const auto scale = SampleScale::floating();
    auto samples = tone(256, 4000.0, 32000.0, 0.5, scale);
    samples[10] = std::nan("");
    samples[11] = INFINITY;
    LevelTransform transform(256);
    std::vector<float> db(129);
    transform.levels(samples.data(), scale, db.data());
    for (float v : db) {
        EXPECT_TRUE(std::isfinite(v));
    }
    EXPECT_NEAR(db[32], 20 * std::log10(0.5), 0.2);
}

TEST(LevelTransform, RefusesARowThatIsNotAPowerOfTwo) {
    for (int points : {0, 2, 3, 1000, -1024}) {
        EXPECT_THROW(LevelTransform{points}, std::invalid_argument) << points;
    }
    EXPECT_EQ(LevelTransform(4).lines(), 3);
}

} // namespace
} // namespace zentrova::spectrogram
