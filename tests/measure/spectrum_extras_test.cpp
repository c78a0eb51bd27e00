// The spectrum's extras: the power average (against made noisy tones analysed by the
// real engine), peak hold, markers and the average of measurements.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <numeric>
#include <random>
#include <vector>

#include "analysis/engine.h"
#include "disk/analysis_start.h"
#include "measure/measurement.h"
#include "measure/measurement_average.h"
#include "measure/spectrum_extras.h"

namespace zentrova::measure {
namespace {

// A spectrum of bins 1..half, every bin the same value (index 0 unused).
std::vector<double> flat(int half, double value) {
    std::vector<double> v(static_cast<std::size_t>(half) + 1, value);
    v[0] = 0.0;
    return v;
}

TEST(SpectrumAverage, IsThePowerMeanOfTheLastBatchesAndForgetsTheOldest) {
    SpectrumAverage average;
    average.setLength(4);
    EXPECT_EQ(average.values(), nullptr);
    for (int k = 1; k <= 6; ++k) {
        const auto v = flat(8, k);
        average.add(v.data(), 8);
    }
    // Batches 3, 4, 5 and 6 remain: sqrt((9 + 16 + 25 + 36) / 4).
    ASSERT_EQ(average.count(), 4);
    EXPECT_DOUBLE_EQ(average.values()[1], std::sqrt(86.0 / 4));
    EXPECT_DOUBLE_EQ(average.values()[8], std::sqrt(86.0 / 4));

    // A steady line keeps its value however long the average.
    SpectrumAverage steady;
    steady.setLength(64);
    const auto line = flat(512, 1234.5);
    for (int k = 0; k < 100; ++k) {
        steady.add(line.data(), 512);
    }
    EXPECT_NEAR(steady.values()[77], 1234.5, 1e-9);

    // Another length of spectrum starts it again rather than mixing bins.
    const auto longer = flat(16, 2.0);
    average.add(longer.data(), 16);
    EXPECT_EQ(average.count(), 1);
    EXPECT_DOUBLE_EQ(average.values()[16], 2.0);

    average.setLength(0);
    average.add(longer.data(), 16);
    EXPECT_EQ(average.values(), nullptr);
    EXPECT_THROW(average.setLength(-1), std::invalid_argument);
}

// The engine's values of bins 1..512 for a made batch: a tone at an off-bin frequency
// with Gaussian noise, rounded to 8 bits.
std::vector<double> analysedNoisyTone(state::ZentrovaModule1& m, std::mt19937& random) {
    std::normal_distribution<double> noise(0.0, 6.0);
    for (int n = 0; n < 1024; ++n) {
        const double v =
            127.5 + 80.0 * std::sin(2 * std::numbers::pi * 100.3 * n / 1024) + noise(random);
        m.Samples[static_cast<std::size_t>(n + 1)] =
            static_cast<state::Int16>(std::clamp(std::lround(v), 0L, 255L));
    }
    analysis::runEngine(m);
    return {m.Magnitude.begin(), m.Magnitude.begin() + 513};
}

struct Floor {
    double meanPower;
    double spread; // standard deviation across bins over the mean
};

// The noise floor well away from DC and the tone.
Floor floorOf(const double* values) {
    std::vector<double> bins;
    for (int b = 200; b <= 500; ++b) {
        bins.push_back(values[b]);
    }
    const double n = static_cast<double>(bins.size());
    const double mean = std::accumulate(bins.begin(), bins.end(), 0.0) / n;
    double power = 0.0;
    double square = 0.0;
    for (const double v : bins) {
        power += v * v;
        square += (v - mean) * (v - mean);
    }
    return {power / n, std::sqrt(square / n) / mean};
}

TEST(SpectrumAverage, SixteenNoisyBatchesNarrowTheNoiseFloorFourTimesAndKeepItsLevel) {
    auto m = std::make_unique<state::ZentrovaModule1>();
    disk::prepareForAnalysis(*m);
    std::mt19937 random(20261216);
    SpectrumAverage average;
    average.setLength(16);
    double singleSpread = 0.0;
    double singlePower = 0.0;
    for (int k = 0; k < 16; ++k) {
        const auto values = analysedNoisyTone(*m, random);
        const Floor one = floorOf(values.data());
        singleSpread += one.spread / 16;
        singlePower += one.meanPower / 16;
        average.add(values.data(), 512);
    }
    const Floor averaged = floorOf(average.values());
    const double narrowing = singleSpread / averaged.spread;
    EXPECT_GT(narrowing, 3.0) << "spread " << singleSpread << " -> " << averaged.spread;
    EXPECT_LT(narrowing, 5.5) << "spread " << singleSpread << " -> " << averaged.spread;
    EXPECT_NEAR(averaged.meanPower / singlePower, 1.0, 0.05);
}

TEST(PeakHold, KeepsEachBinsLargestValueUntilResetAndShowsNothingWhileOff) {
    PeakHold hold;
    const auto low = flat(4, 1.0);
    hold.add(low.data(), 4);
    EXPECT_EQ(hold.values(), nullptr);

    hold.setOn(true);
    std::vector<double> a{0, 5, 1, 7, 2};
    std::vector<double> b{0, 3, 9, 4, 2};
    hold.add(a.data(), 4);
    hold.add(b.data(), 4);
    ASSERT_NE(hold.values(), nullptr);
    EXPECT_EQ(std::vector<double>(hold.values() + 1, hold.values() + 5),
              (std::vector<double>{5, 9, 7, 2}));

    hold.reset();
    EXPECT_EQ(hold.values(), nullptr);
    hold.add(low.data(), 4);
    EXPECT_EQ(hold.values()[3], 1.0);

    hold.setOn(false);
    EXPECT_EQ(hold.values(), nullptr);
}

TEST(SpectrumExtras, TakesEachBatchOnceAndStartsTheAverageAgainForAnotherSource) {
    SpectrumExtras extras;
    int heard = 0;
    extras.listen([&heard] { ++heard; });
    extras.setAverageLength(4);
    extras.setPeakHold(true);
    const auto one = flat(8, 1.0);
    const auto three = flat(8, 3.0);
    extras.land(1, "unit|1", one.data(), 8);
    extras.land(1, "unit|1", three.data(), 8); // the same batch drawn again
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(extras.averagedCount(), 1);
    EXPECT_DOUBLE_EQ(extras.live()[2], 1.0);

    extras.land(2, "unit|1", three.data(), 8);
    EXPECT_EQ(extras.averagedCount(), 2);
    EXPECT_DOUBLE_EQ(extras.averaged()[2], std::sqrt((1.0 + 9.0) / 2));
    EXPECT_DOUBLE_EQ(extras.held()[2], 3.0);

    extras.land(3, "FILE.TZA|1", one.data(), 8); // another signal: both start again
    EXPECT_EQ(extras.averagedCount(), 1);
    EXPECT_DOUBLE_EQ(extras.averaged()[2], 1.0);
    EXPECT_DOUBLE_EQ(extras.held()[2], 1.0) << "peak hold holds one signal";

    // Reset starts from the batch in hand, as does switching the average on.
    extras.land(4, "FILE.TZA|1", three.data(), 8);
    EXPECT_DOUBLE_EQ(extras.held()[2], 3.0);
    extras.land(5, "FILE.TZA|1", one.data(), 8);
    extras.resetPeakHold();
    EXPECT_DOUBLE_EQ(extras.held()[2], 1.0);
    extras.setAverageLength(0);
    EXPECT_EQ(extras.averaged(), nullptr);
    extras.setAverageLength(16);
    EXPECT_EQ(extras.averagedCount(), 1);
    EXPECT_THROW(extras.setAverageLength(5), std::invalid_argument);

    EXPECT_TRUE(extras.shapesPlot());
    extras.setAverageLength(0);
    extras.setPeakHold(false);
    EXPECT_FALSE(extras.shapesPlot());
    extras.markers().b = 40;
    EXPECT_TRUE(extras.shapesPlot());
    extras.clearMarkers();
    EXPECT_FALSE(extras.shapesPlot());
}

// Samples of tones at chosen bins, amplitudes (counts peak) and phases around 127.5.
std::vector<double> tones(const std::vector<std::array<double, 3>>& lines, int n = 1024) {
    std::vector<double> x(static_cast<std::size_t>(n), 127.5);
    for (const auto& [bin, amplitude, phase] : lines) {
        for (int k = 0; k < n; ++k) {
            x[static_cast<std::size_t>(k)] +=
                amplitude * std::cos(2.0 * std::numbers::pi * bin * k / n + phase);
        }
    }
    return x;
}

// Every dB figure is the line's true level: two equal tones read 0 dB apart at any phase
// and wherever they fall between bins, and a level is the amplitude against full scale.
TEST(LineLevels, ReadTheTrueLevelWhateverThePhaseAndWhereTheLineFalls) {
    for (int k = 0; k < 8; ++k) {
        const double phase = k * std::numbers::pi / 4.0;
        const double offset = k / 8.0;
        const LineLevels levels(
            tones({{100.0 + offset, 50.0, phase}, {173.0 + offset / 2, 50.0, -phase}}),
            state::SampleScale::eightBit());
        const auto a = levels.dbfsNear(100);
        const auto b = levels.dbfsNear(173);
        ASSERT_TRUE(a && b);
        EXPECT_NEAR(*a, 20.0 * std::log10(50.0 / 127.5), 0.02) << k;
        EXPECT_NEAR(*b - *a, 0.0, 0.03) << k;
        EXPECT_EQ(levels.strongestBin(2, 500) == 100 || levels.strongestBin(2, 500) == 101 ||
                      levels.strongestBin(2, 500) == 173 || levels.strongestBin(2, 500) == 174,
                  true);
    }
    EXPECT_FALSE(
        LineLevels(std::vector<double>(1024, 127.0), state::SampleScale::eightBit()).dbfsNear(40));
}

TEST(Markers, GiveTheirDifferenceInBinsAndTheLinesTrueLevels) {
    SpectrumExtras extras;
    const auto values = flat(512, 10.0);
    // The fundamental and its third harmonic at -9.45 dB, at phases that make the plotted
    // magnitude (|Re| + |Im|) disagree with the levels.
    const auto x = tones({{60.3, 100.0, 0.7}, {180.9, 100.0 * std::pow(10.0, -9.45 / 20.0), 2.1}});
    extras.land(1, "unit", values.data(), 512, x, state::SampleScale::eightBit());
    extras.markers().a = 61; // Magnitude's bins: 1 holds DC
    EXPECT_FALSE(extras.markerDifference());
    extras.markers().b = 182;
    const auto d = extras.markerDifference();
    ASSERT_TRUE(d);
    EXPECT_DOUBLE_EQ(d->bins, 121.0);
    ASSERT_TRUE(d->db);
    EXPECT_NEAR(*d->db, -9.45, 0.05);
    // Without the batch's samples there is no level to give.
    SpectrumExtras bare;
    bare.land(1, "unit", values.data(), 512);
    bare.markers() = extras.markers();
    ASSERT_TRUE(bare.markerDifference());
    EXPECT_FALSE(bare.markerDifference()->db);
}

// Peak hold of levels holds the highest level each line reached, and starts again with
// another source.
TEST(SpectrumExtras, PeakHoldOfLevelsHoldsOneSignal) {
    SpectrumExtras extras;
    extras.setPeakHold(true);
    const auto values = flat(512, 10.0);
    extras.land(1, "a", values.data(), 512, tones({{80.0, 40.0, 0.0}}),
                state::SampleScale::eightBit());
    extras.land(2, "a", values.data(), 512, tones({{80.0, 20.0, 1.0}}),
                state::SampleScale::eightBit());
    ASSERT_TRUE(extras.heldDbfs(80));
    EXPECT_NEAR(*extras.heldDbfs(80), 20.0 * std::log10(40.0 / 127.5), 0.02);
    extras.land(3, "b", values.data(), 512, tones({{80.0, 20.0, 1.0}}),
                state::SampleScale::eightBit());
    EXPECT_NEAR(*extras.heldDbfs(80), 20.0 * std::log10(20.0 / 127.5), 0.02);
}

Measurement made(double dbfs, double thd, Bound thdBound, double snr, double bin) {
    Measurement m;
    m.samples = 1024;
    m.rateHz = 102400.0;
    m.fundamentalBin = Figure::reading(bin, 0.001);
    m.fundamentalHz = Figure::reading(bin * 100.0, 0.1);
    m.fundamentalDbfs = Figure::reading(dbfs, 0.01);
    m.dc = Figure::reading(128.0, 0.01);
    m.thdDb = {thd, thdBound,
               thdBound == Bound::Reading ? std::optional<double>(0.2) : std::nullopt};
    m.snrDb = Figure::reading(snr, 0.2);
    m.sinadDb = Figure::reading(snr, 0.2);
    m.sfdrDb = thdBound == Bound::Reading ? Figure::reading(-thd, 0.2) : Figure::above(-thd);
    m.enobBits = Figure::reading((snr - 1.76) / 6.02, 0.03);
    m.enobFullScaleBits = Figure::reading((snr - 1.76) / 6.02, 0.03);
    Harmonic h;
    h.order = 2;
    h.bin = 2 * bin;
    h.hz = 2 * bin * 100.0;
    h.dbc = m.thdDb;
    m.harmonics.push_back(h);
    return m;
}

TEST(MeasurementAverage, AveragesPowersGivesTheMeansUncertaintyAndKeepsABoundABound) {
    MeasurementAverage average;
    average.setLength(4);
    EXPECT_FALSE(average.value());
    average.add(made(-3.0, -40.0, Bound::Reading, 40.0, 20.0), "unit");
    average.add(made(-3.0, -50.0, Bound::Reading, 50.0, 20.02), "unit");
    auto m = average.value();
    ASSERT_TRUE(m);
    const double thd = 10 * std::log10((1e-4 + 1e-5) / 2);
    EXPECT_NEAR(m->thdDb.value, thd, 1e-9);
    EXPECT_NEAR(*m->thdDb.u, 0.2 / std::sqrt(2.0), 1e-12);
    EXPECT_NEAR(m->thdPercent.value, 100 * std::sqrt((1e-4 + 1e-5) / 2), 1e-9);
    EXPECT_NEAR(m->snrDb.value, -10 * std::log10((1e-4 + 1e-5) / 2), 1e-9);
    EXPECT_NEAR(m->enobBits.value, (m->sinadDb.value - 1.76) / 6.02, 1e-12);
    EXPECT_NEAR(m->fundamentalDbfs.value, -3.0, 1e-9);
    EXPECT_NEAR(m->fundamentalHz->value, 2001.0, 1e-9);
    EXPECT_NEAR(*m->harmonics[0].hz, 4002.0, 1e-9);
    EXPECT_EQ(m->thdDb.bound, Bound::Reading);

    average.add(made(-3.0, -60.0, Bound::Below, 50.0, 20.0), "unit");
    EXPECT_EQ(average.value()->thdDb.bound, Bound::Below);
    EXPECT_EQ(average.value()->harmonics[0].dbc.bound, Bound::Below);
    Measurement crowded = made(-3.0, -40.0, Bound::Reading, 40.0, 20.0);
    crowded.thdDb = Figure::unmeasurable();
    average.add(crowded, "unit");
    EXPECT_EQ(average.value()->thdDb.bound, Bound::Unmeasurable);

    // Only the last four stay.
    for (int k = 0; k < 4; ++k) {
        average.add(made(-6.0, -40.0, Bound::Reading, 40.0, 20.0), "unit");
    }
    EXPECT_EQ(average.count(), 4);
    EXPECT_NEAR(average.value()->fundamentalDbfs.value, -6.0, 1e-9);
    EXPECT_EQ(average.value()->thdDb.bound, Bound::Reading);
}

// The average holds one signal: after a change of rate (another source key) or a tone
// that moved (20 kHz, then 3 kHz), it starts again rather than averaging 17166.7 Hz.
TEST(MeasurementAverage, StartsAgainForAnotherSourceOrAnotherTone) {
    MeasurementAverage average;
    average.setLength(16);
    for (int k = 0; k < 5; ++k) {
        average.add(made(-3.0, -40.0, Bound::Reading, 40.0, 200.0), "unit|rate 0");
    }
    average.add(made(-3.0, -40.0, Bound::Reading, 40.0, 200.0), "unit|rate 1");
    EXPECT_EQ(average.count(), 1);
    average.add(made(-3.0, -40.0, Bound::Reading, 40.0, 30.0), "unit|rate 1");
    EXPECT_EQ(average.count(), 1);
    EXPECT_NEAR(average.value()->fundamentalBin.value, 30.0, 1e-12);
}

} // namespace
} // namespace zentrova::measure
