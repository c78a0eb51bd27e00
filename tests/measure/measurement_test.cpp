// The measurements of batches made from known tones, harmonics, spurs, noise and DC,
// quantised to 8-bit counts, against the figures those known amplitudes give.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "measure/measurement.h"

namespace zentrova::measure {
namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;
constexpr double kQuantisationPower = 1.0 / 12.0;

struct Line {
    double value = 0.0; // harmonic order, or the bin of a spur
    double dbc = 0.0;
};

struct Case {
    std::string name;
    int samples = 1024;
    std::optional<double> rateHz;
    double bin = 0.0;
    double amplitude = 0.0; // counts peak
    double dc = 127.5;
    double noise = 0.0; // standard deviation, counts
    std::vector<Line> harmonics;
    std::optional<Line> spur;
};

double toAmplitude(double amplitude, double dbc) {
    return amplitude * std::pow(10.0, dbc / 20.0);
}

// The batch of a case: its lines at random phases plus Gaussian noise, rounded to
// counts. The cases stay inside 0..255, so nothing clips.
std::vector<double> batchOf(const Case& c, unsigned seed) {
    std::mt19937 gen(seed);
    std::uniform_real_distribution<double> phase(0.0, kTwoPi);
    std::normal_distribution<double> noise(0.0, c.noise);
    std::vector<double> x(static_cast<std::size_t>(c.samples), c.dc);
    const auto add = [&](double amplitude, double bin) {
        const double p = phase(gen);
        for (int n = 0; n < c.samples; ++n) {
            x[n] += amplitude * std::cos(kTwoPi * bin * n / c.samples + p);
        }
    };
    add(c.amplitude, c.bin);
    for (const Line& h : c.harmonics) {
        add(toAmplitude(c.amplitude, h.dbc), h.value * c.bin);
    }
    if (c.spur) {
        add(toAmplitude(c.amplitude, c.spur->dbc), c.spur->value);
    }
    for (double& v : x) {
        v = std::round(v + (c.noise > 0.0 ? noise(gen) : 0.0));
        EXPECT_GE(v, 0.0);
        EXPECT_LE(v, 255.0);
    }
    return x;
}

double folded(double bin, int n) {
    const double f = std::fmod(bin, n);
    return f > n / 2.0 ? n - f : f;
}

const Line* harmonicOf(const Case& c, int order) {
    const auto it = std::find_if(c.harmonics.begin(), c.harmonics.end(),
                                 [order](const Line& h) { return h.value == order; });
    return it == c.harmonics.end() ? nullptr : &*it;
}

// Noise is the added noise plus the quantisation's; a spur is noise to SNR and SINAD.
struct Truth {
    double thdDb;
    double snrDb;
    double sinadDb;
    double sfdrDb;
    double enob;
};

Truth truthOf(const Case& c) {
    double harmonicPower = 0.0;
    double strongest = 0.0;
    for (const Line& h : c.harmonics) {
        const double a = toAmplitude(c.amplitude, h.dbc);
        harmonicPower += a * a / 2.0;
        strongest = std::max(strongest, a);
    }
    double noisePower = c.noise * c.noise + kQuantisationPower;
    if (c.spur) {
        const double a = toAmplitude(c.amplitude, c.spur->dbc);
        noisePower += a * a / 2.0;
        strongest = std::max(strongest, a);
    }
    const double signal = c.amplitude * c.amplitude / 2.0;
    const double sinad = 10.0 * std::log10(signal / (noisePower + harmonicPower));
    return {10.0 * std::log10(harmonicPower / signal), 10.0 * std::log10(signal / noisePower),
            sinad, 20.0 * std::log10(c.amplitude / strongest), (sinad - 1.76) / 6.02};
}

class MeasuredCase : public ::testing::TestWithParam<Case> {};

TEST_P(MeasuredCase, FiguresMatchTheKnownBatchWithinTheirTolerances) {
    const Case& c = GetParam();
    const Truth truth = truthOf(c);
    for (unsigned seed = 1; seed <= 4; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        const Measurement m = measureBatch(batchOf(c, seed), c.rateHz);

        EXPECT_EQ(m.samples, c.samples);
        EXPECT_EQ(m.rateHz, c.rateHz);
        EXPECT_NEAR(m.fundamentalBin, c.bin, 0.01);
        ASSERT_EQ(m.fundamentalHz.has_value(), c.rateHz.has_value());
        if (c.rateHz) {
            EXPECT_NEAR(*m.fundamentalHz, m.fundamentalBin * *c.rateHz / c.samples, 1e-9);
        }
        EXPECT_NEAR(m.fundamentalDbfs, 20.0 * std::log10(c.amplitude / kFullScalePeak), 0.2);
        EXPECT_NEAR(m.dc, c.dc, 0.1);
        EXPECT_EQ(m.snrDb.bound, Bound::Reading);
        EXPECT_NEAR(m.snrDb.value, truth.snrDb, 1.0);
        EXPECT_EQ(m.sinadDb.bound, Bound::Reading);
        EXPECT_NEAR(m.sinadDb.value, truth.sinadDb, 1.0);
        EXPECT_EQ(m.enobBits.bound, Bound::Reading);
        EXPECT_NEAR(m.enobBits.value, truth.enob, 0.2);

        ASSERT_EQ(m.harmonics.size(), 8u);
        for (const Harmonic& h : m.harmonics) {
            SCOPED_TRACE("harmonic " + std::to_string(h.order));
            EXPECT_NEAR(h.bin, folded(h.order * c.bin, c.samples), 0.01 * h.order);
            EXPECT_LE(h.bin, c.samples / 2.0);
            if (c.rateHz) {
                ASSERT_TRUE(h.hz);
                EXPECT_NEAR(*h.hz, h.bin * *c.rateHz / c.samples, 1e-9);
            } else {
                EXPECT_FALSE(h.hz);
            }
            ASSERT_TRUE(h.dbc);
            if (const Line* made = harmonicOf(c, h.order)) {
                EXPECT_EQ(h.dbc->bound, Bound::Reading);
                EXPECT_NEAR(h.dbc->value, made->dbc, 1.0);
            } else {
                EXPECT_EQ(h.dbc->bound, Bound::Below);
                EXPECT_DOUBLE_EQ(h.dbc->value, m.floorDbc);
            }
        }

        if (c.harmonics.empty()) {
            EXPECT_EQ(m.thdDb.bound, Bound::Below);
            EXPECT_EQ(m.thdPercent.bound, Bound::Below);
            EXPECT_NEAR(m.thdPercent.value, 100.0 * std::pow(10.0, m.thdDb.value / 20.0), 1e-9);
        } else {
            EXPECT_EQ(m.thdDb.bound, Bound::Reading);
            EXPECT_NEAR(m.thdDb.value, truth.thdDb, 1.0);
            EXPECT_EQ(m.thdPercent.bound, Bound::Reading);
            EXPECT_NEAR(m.thdPercent.value, 100.0 * std::pow(10.0, m.thdDb.value / 20.0), 1e-9);
        }
        if (c.harmonics.empty() && !c.spur) {
            EXPECT_EQ(m.sfdrDb.bound, Bound::Above);
            EXPECT_DOUBLE_EQ(m.sfdrDb.value, -m.floorDbc);
        } else {
            EXPECT_EQ(m.sfdrDb.bound, Bound::Reading);
            EXPECT_NEAR(m.sfdrDb.value, truth.sfdrDb, 1.0);
        }
    }
}

// Every harmonic made here stands at least 3 dB above the floor the batch resolves;
// the harmonics not made must read as below it.
INSTANTIATE_TEST_SUITE_P(
    Batches, MeasuredCase,
    ::testing::Values(
        Case{"OffBinWithTwoHarmonics",
             1024,
             20000.0,
             50.37,
             120.0,
             127.5,
             0.5,
             {{2, -30.0}, {3, -36.0}},
             std::nullopt},
        Case{"HarmonicsThatFold",
             1024,
             9765.625,
             150.3,
             100.0,
             110.0,
             0.4,
             {{2, -35.0}, {4, -28.0}, {5, -38.0}},
             std::nullopt},
        Case{"LowLevelHighDcUnknownRate",
             1024,
             std::nullopt,
             201.71,
             30.0,
             160.0,
             0.35,
             {{3, -25.0}},
             std::nullopt},
        Case{"SpurAboveTheHarmonics",
             1024,
             20000.0,
             80.5,
             110.0,
             128.0,
             0.5,
             {{2, -38.0}},
             Line{333.25, -32.0}},
        Case{"NearHalfTheRate",
             1024,
             5000.0,
             460.2,
             90.0,
             120.0,
             0.5,
             {{2, -30.0}, {3, -33.0}, {9, -34.0}},
             std::nullopt},
        Case{"LowBinNearFullScale",
             1024,
             100000.0,
             3.3,
             118.0,
             127.5,
             0.5,
             {{2, -30.0}},
             std::nullopt},
        Case{
            "QuantisedToneWithoutNoise", 1024, 20000.0, 73.61, 125.0, 127.5, 0.0, {}, std::nullopt},
        Case{"NoisyToneOnly", 1024, 312.5, 97.0, 60.0, 90.0, 2.0, {}, std::nullopt},
        Case{"LongerBatch",
             4096,
             48000.0,
             517.43,
             100.0,
             127.5,
             0.5,
             {{2, -40.0}, {7, -42.0}},
             std::nullopt},
        Case{
            "ShortBatch", 256, std::nullopt, 20.61, 110.0, 127.5, 0.5, {{3, -26.0}}, std::nullopt}),
    [](const ::testing::TestParamInfo<Case>& info) { return info.param.name; });

struct Crowding {
    double bin;
    std::vector<int> separated; // the harmonics given a level
};

// Near a quarter of the rate every harmonic folds to within a bin of DC, of half the
// rate, of the fundamental or of another harmonic; near a fifth only the second stays
// apart (the third lands beside it, the fourth beside the fundamental, the fifth at DC).
TEST(MeasureBatch, HarmonicsThatFoldOntoAnotherLineAreNotSeparated) {
    for (const Crowding& crowd : {Crowding{256.2, {}}, Crowding{204.9, {2}}}) {
        SCOPED_TRACE(crowd.bin);
        const Case c{"", 1024, std::nullopt, crowd.bin, 100.0, 127.5, 0.5, {}, std::nullopt};
        const Measurement m = measureBatch(batchOf(c, 1), std::nullopt);
        EXPECT_NEAR(m.fundamentalBin, crowd.bin, 0.01);
        for (const Harmonic& h : m.harmonics) {
            const bool separated = std::find(crowd.separated.begin(), crowd.separated.end(),
                                             h.order) != crowd.separated.end();
            EXPECT_EQ(h.dbc.has_value(), separated) << h.order;
        }
    }
}

// A flat batch, noise alone, and tones too close to DC or to half the rate for one
// batch to tell them from DC or to fit both their quadratures.
TEST(MeasureBatch, ABatchWithoutAMeasurableToneHasNothingToMeasure) {
    EXPECT_THROW(measureBatch(std::vector<double>(1024, 128.0), std::nullopt), NoTone);
    std::vector<double> alternating(1024);
    for (std::size_t i = 0; i < alternating.size(); ++i) {
        alternating[i] = i % 2 == 0 ? 0.0 : 255.0;
    }
    EXPECT_THROW(measureBatch(alternating, std::nullopt), NoTone);
    for (const Case& c :
         {Case{"noise", 1024, std::nullopt, 100.0, 0.0, 127.5, 3.0, {}, std::nullopt},
          Case{"near DC", 1024, std::nullopt, 0.6, 100.0, 127.5, 0.5, {}, std::nullopt},
          Case{"near half the rate",
               1024,
               std::nullopt,
               511.8,
               100.0,
               127.5,
               0.5,
               {},
               std::nullopt}}) {
        EXPECT_THROW(measureBatch(batchOf(c, 7), std::nullopt), NoTone) << c.name;
    }
}

// 128 + 127 sin(pi n / 2) is 128, 255, 128, 1, ...: whole counts, so the fit leaves
// nothing, and the noise figures can only be bounded by what 8-bit samples resolve.
TEST(MeasureBatch, NoiseBelowWhatQuantisationLeavesIsABound) {
    std::vector<double> exact(1024);
    for (std::size_t i = 0; i < exact.size(); ++i) {
        exact[i] = 128.0 + 127.0 * std::sin(std::numbers::pi * static_cast<double>(i) / 2.0);
    }
    const Measurement m = measureBatch(exact, std::nullopt);
    EXPECT_NEAR(m.fundamentalBin, 256.0, 1e-6);
    EXPECT_NEAR(m.dc, 128.0, 1e-6);
    const double bound = 10.0 * std::log10(127.0 * 127.0 / 2.0 / (1.0 / 48.0));
    for (const Figure& f : {m.snrDb, m.sinadDb}) {
        EXPECT_EQ(f.bound, Bound::Above);
        EXPECT_NEAR(f.value, bound, 1e-9);
    }
    EXPECT_EQ(m.enobBits.bound, Bound::Above);
    EXPECT_NEAR(m.enobBits.value, (bound - 1.76) / 6.02, 1e-9);
}

TEST(MeasureBatch, RefusesACountThatIsNoPowerOfTwoInRange) {
    for (const std::size_t count : {0u, 32u, 1000u, 1023u, 131072u}) {
        EXPECT_THROW(measureBatch(std::vector<double>(count, 1.0), std::nullopt),
                     std::invalid_argument)
            << count;
    }
}

} // namespace
} // namespace zentrova::measure
