// The measurements of batches made from known tones, harmonics, spurs, noise and DC,
// against the figures those known amplitudes give: every reading within its own stated
// uncertainty (about two in three within one standard uncertainty, none far outside),
// every bound on the right side of the truth, and "cannot be measured" exactly where one
// batch cannot tell a figure.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "made_signal.h"
#include "measure/measurement.h"

namespace zentrova::measure {
namespace {

using testing::fromDbc;
using testing::MadeLine;
using testing::MadeSignal;

struct Order {
    int order;
    double dbc;
};

struct Spur {
    double bin;
    double dbc;
};

enum class Source { EightBit, Sixteen, Float };

struct Case {
    std::string name;
    int samples = 1024;
    std::optional<double> rateHz;
    double bin = 0.0;
    double amplitude = 0.0; // peak, in the source's units
    double noise = 0.0;     // standard deviation, in the source's units
    std::vector<Order> harmonics;
    std::vector<Spur> spurs;
    Source source = Source::EightBit;
    double lowPass = 0.0;
};

state::SampleScale scaleOf(Source s) {
    switch (s) {
    case Source::Sixteen:
        return state::SampleScale::signedInteger(16);
    case Source::Float:
        return state::SampleScale::floating();
    case Source::EightBit:
        break;
    }
    return state::SampleScale::eightBit();
}

MadeSignal signalOf(const Case& c) {
    MadeSignal s;
    s.samples = c.samples;
    s.dc = c.source == Source::EightBit ? 127.5 : 0.0;
    s.noise = c.noise;
    s.lowPass = c.lowPass;
    s.quantise = c.source != Source::Float;
    s.lines.push_back({c.bin, c.amplitude, std::nullopt});
    for (const Order& h : c.harmonics) {
        s.lines.push_back({h.order * c.bin, fromDbc(c.amplitude, h.dbc), std::nullopt});
    }
    for (const Spur& p : c.spurs) {
        s.lines.push_back({p.bin, fromDbc(c.amplitude, p.dbc), std::nullopt});
    }
    return s;
}

// The figures the made lines and noise give. Noise is the added noise plus what the code
// step leaves; a spur is noise to SNR and SINAD.
struct Truth {
    double dbfs, thdDb, snrDb, sinadDb, sfdrDb, enob, enobFullScale;
};

Truth truthOf(const Case& c) {
    const state::SampleScale scale = scaleOf(c.source);
    double harmonic = 0.0;
    double strongest = 0.0;
    for (const Order& h : c.harmonics) {
        const double a = fromDbc(c.amplitude, h.dbc);
        harmonic += a * a / 2.0;
        strongest = std::max(strongest, a);
    }
    double noise = c.noise * c.noise + scale.step * scale.step / 12.0;
    for (const Spur& p : c.spurs) {
        const double a = fromDbc(c.amplitude, p.dbc);
        noise += a * a / 2.0;
        strongest = std::max(strongest, a);
    }
    const double signal = c.amplitude * c.amplitude / 2.0;
    const double sinad = 10.0 * std::log10(signal / (noise + harmonic));
    return {20.0 * std::log10(c.amplitude / scale.fullScalePeak),
            10.0 * std::log10(harmonic / signal),
            10.0 * std::log10(signal / noise),
            sinad,
            20.0 * std::log10(c.amplitude / strongest),
            (sinad - 1.76) / 6.02,
            std::log2(scale.fullScaleRange() / std::sqrt(12.0 * (noise + harmonic)))};
}

// Where each reading lies against the truth, in its own standard uncertainties.
struct Tally {
    std::vector<double> z;
    int falseReadings = 0; // harmonics read where none was made
    int harmonicSlots = 0;
    int unexplainedLines = 0; // other lines found that were not made: noise passing the test

    void reading(const Figure& f, double truth, const std::string& what) {
        ASSERT_EQ(f.bound, Bound::Reading) << what;
        ASSERT_TRUE(f.u) << what;
        ASSERT_GT(*f.u, 0.0) << what;
        const double away = (f.value - truth) / *f.u;
        EXPECT_LT(std::abs(away), 5.0)
            << what << ": " << f.value << " ± " << *f.u << " against " << truth;
        z.push_back(away);
    }
    // A figure that may be a reading or, where it lies in the noise, a bound.
    void readingOrBound(const Figure& f, double truth, const std::string& what) {
        if (f.bound == Bound::Reading) {
            reading(f, truth, what);
        } else if (f.bound == Bound::Below) {
            EXPECT_LE(truth, f.value + 0.5) << what;
        } else {
            ASSERT_EQ(f.bound, Bound::Above) << what;
            EXPECT_GE(truth, f.value - 0.5) << what;
        }
    }
};

class MeasuredCase : public ::testing::TestWithParam<Case> {};

TEST_P(MeasuredCase, EveryReadingLiesWithinItsOwnUncertaintyOfTheTruth) {
    const Case& c = GetParam();
    const Truth truth = truthOf(c);
    const state::SampleScale scale = scaleOf(c.source);
    const MadeSignal signal = signalOf(c);
    Tally tally;
    for (unsigned seed = 1; seed <= 24; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        const Measurement m = measureBatch(signal.make(seed), c.rateHz, scale);
        EXPECT_EQ(m.samples, c.samples);
        EXPECT_FALSE(m.clipped);
        EXPECT_TRUE(m.notes.empty()) << m.notes.front();
        tally.reading(m.fundamentalBin, c.bin, "bin");
        ASSERT_EQ(m.fundamentalHz.has_value(), c.rateHz.has_value());
        if (c.rateHz) {
            tally.reading(*m.fundamentalHz, c.bin * *c.rateHz / c.samples, "hz");
        }
        tally.reading(m.fundamentalDbfs, truth.dbfs, "dbfs");
        tally.reading(m.dc, signal.dc, "dc");
        if (c.harmonics.empty()) {
            tally.readingOrBound(m.thdDb, -200.0, "thd");
        } else {
            tally.reading(m.thdDb, truth.thdDb, "thd");
        }
        tally.readingOrBound(m.snrDb, truth.snrDb, "snr");
        tally.readingOrBound(m.sinadDb, truth.sinadDb, "sinad");
        tally.readingOrBound(m.enobBits, truth.enob, "enob");
        tally.readingOrBound(m.enobFullScaleBits, truth.enobFullScale, "enob full scale");
        if (!c.harmonics.empty() || !c.spurs.empty()) {
            tally.reading(m.sfdrDb, truth.sfdrDb, "sfdr");
        } else {
            EXPECT_EQ(m.sfdrDb.bound, Bound::Above);
        }
        ASSERT_EQ(m.harmonics.size(), 8u);
        for (const Harmonic& h : m.harmonics) {
            const std::string what = "h" + std::to_string(h.order);
            const double at = std::fmod(h.order * c.bin, c.samples);
            EXPECT_NEAR(h.bin, at > c.samples / 2.0 ? c.samples - at : at, 0.01 * h.order) << what;
            const auto made = std::find_if(c.harmonics.begin(), c.harmonics.end(),
                                           [&](const Order& o) { return o.order == h.order; });
            if (made != c.harmonics.end()) {
                tally.reading(h.dbc, made->dbc, what);
            } else {
                ++tally.harmonicSlots;
                ASSERT_TRUE(h.dbc.measurable()) << what;
                if (h.dbc.bound == Bound::Reading) {
                    ++tally.falseReadings; // noise nearly five standard uncertainties high
                }
            }
        }
        // Every spur made is found; any other line found is a harmonic above the ninth
        // (8-bit samples of a periodic signal make them), else it is a false alarm.
        for (const Spur& p : c.spurs) {
            const auto found =
                std::find_if(m.otherLines.begin(), m.otherLines.end(),
                             [&](const OtherLine& o) { return std::abs(o.bin - p.bin) < 0.01; });
            ASSERT_NE(found, m.otherLines.end()) << "spur at " << p.bin;
            tally.reading(found->dbc, p.dbc, "spur");
        }
        for (const OtherLine& o : m.otherLines) {
            bool known = std::any_of(c.spurs.begin(), c.spurs.end(),
                                     [&](const Spur& p) { return std::abs(o.bin - p.bin) < 0.01; });
            for (int k = 10; k <= 64 && !known; ++k) {
                const double at = std::fmod(k * c.bin, c.samples);
                known = std::abs((at > c.samples / 2.0 ? c.samples - at : at) - o.bin) < 0.05;
            }
            if (!known) {
                ++tally.unexplainedLines;
            }
        }
    }
    const auto within =
        std::count_if(tally.z.begin(), tally.z.end(), [](double z) { return std::abs(z) <= 1.0; });
    const double share = static_cast<double>(within) / static_cast<double>(tally.z.size());
    EXPECT_GT(share, 0.55) << "the stated uncertainties are too small";
    EXPECT_LT(share, 0.85) << "the stated uncertainties are too large";
    EXPECT_LE(tally.falseReadings, 1) << "of " << tally.harmonicSlots;
    EXPECT_LE(tally.unexplainedLines, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Batches, MeasuredCase,
    ::testing::Values(
        Case{"OffBinWithTwoHarmonics", 1024, 20000.0, 50.37, 120.0, 0.5, {{2, -30}, {3, -36}}, {}},
        Case{"HarmonicsThatFoldBack",
             1024,
             9765.625,
             150.3,
             100.0,
             0.6,
             {{2, -35}, {4, -28}, {5, -38}},
             {}},
        Case{"LowLevelUnknownRate", 1024, std::nullopt, 201.71, 30.0, 0.6, {{3, -25}}, {}},
        Case{"SpurAboveTheHarmonics", 1024, 20000.0, 80.5, 110.0, 0.5, {{2, -38}}, {{333.25, -32}}},
        Case{"NearHalfTheRate", 1024, 5000.0, 460.2, 90.0, 0.5, {{2, -30}, {3, -33}, {9, -34}}, {}},
        Case{"LowBinNearFullScale", 1024, 100000.0, 3.3, 118.0, 0.5, {{2, -30}}, {}},
        Case{"ThdOfMinus39InNoise", 1024, 48000.0, 61.83, 100.0, 1.0, {{2, -40}, {3, -45}}, {}},
        Case{"NoisyToneOnly", 1024, 312.5, 97.0, 60.0, 2.0, {}, {}},
        Case{"SmallToneInNoise", 1024, 48000.0, 300.3, 6.0, 0.5, {}, {}},
        Case{"LowPassNoise", 1024, 48000.0, 33.3, 60.0, 1.5, {{2, -35}}, {}, Source::EightBit, 0.9},
        Case{"LongerBatch", 4096, 48000.0, 517.43, 100.0, 0.5, {{2, -40}, {7, -42}}, {}},
        Case{"ShortBatch", 256, std::nullopt, 20.61, 110.0, 0.5, {{3, -26}}, {}},
        Case{"SixteenBitTone", 4096, 48000.0, 85.1, 29204.0, 0.4, {{2, -90}}, {}, Source::Sixteen},
        Case{"FloatTone", 4096, 48000.0, 85.1, 0.891, 1e-5, {{2, -90}}, {}, Source::Float},
        // Low-pass floors, where the bins around a line lie lower than the floor under it
        // and the lines the fit takes out beside DC take the floor there with them: h3
        // folded in 7 bins from DC, a tone on the floor's slope.
        Case{"HarmonicFoldedBesideDcInLowPassNoise",
             1024,
             48000.0,
             343.67,
             0.48,
             6e-5,
             {{2, -40}, {3, -60}},
             {},
             Source::Float,
             0.951},
        Case{"ToneOnTheSlopeOfALowPassFloor",
             1024,
             48000.0,
             17.77,
             0.3,
             4.4e-4,
             {{2, -43}, {3, -23}},
             {},
             Source::Float,
             0.969}),
    [](const ::testing::TestParamInfo<Case>& info) { return info.param.name; });

// The floors follow the source: 997 Hz at -1 dBFS with h2 at -90 dBc and noise at
// -100 dBFS reads SNR near 95 dB from 16-bit samples (their own step leaves -101.8 dBFS)
// and near 99 dB from floating-point samples.
TEST(MeasureBatch, TheFloorsFollowTheSourcesResolution) {
    struct Row {
        Source source;
        double snr;
    };
    for (const Row row : {Row{Source::Sixteen, 95.0}, Row{Source::Float, 99.0}}) {
        const state::SampleScale scale = scaleOf(row.source);
        MadeSignal s;
        s.samples = 4096;
        s.dc = 0.0;
        s.quantise = row.source != Source::Float;
        const double bin = 997.0 * 4096 / 48000.0;
        const double a = scale.fullScalePeak * std::pow(10.0, -1.0 / 20.0);
        s.lines = {{bin, a, 0.3}, {2 * bin, fromDbc(a, -90.0), 1.1}};
        s.noise = scale.fullScalePeak / std::sqrt(2.0) * std::pow(10.0, -100.0 / 20.0);
        const Measurement m = measureBatch(s.make(3), 48000.0, scale);
        ASSERT_EQ(m.snrDb.bound, Bound::Reading);
        EXPECT_NEAR(m.snrDb.value, row.snr, 1.0);
        ASSERT_EQ(m.harmonics[0].dbc.bound, Bound::Reading);
        EXPECT_NEAR(m.harmonics[0].dbc.value, -90.0, 1.0);
        EXPECT_LT(*m.harmonics[0].dbc.u, 1.0);
    }
}

struct Crowded {
    std::string name;
    double bin;
    std::vector<Order> harmonics;
    std::vector<int> unmeasurable; // harmonic orders that cannot be told apart
    bool dcFolds;
    std::string reason; // a part of the note
};

// Near a third, a quarter, a fifth or a sixth of the rate, or with a harmonic by half
// the rate, the harmonics land on DC, half the rate, the fundamental or each other: every
// figure they enter cannot be measured, and no harmonic is given another's level.
TEST(MeasureBatch, HarmonicsThatFoldOntoAnotherLineMakeTheirFiguresUnmeasurable) {
    const double third = 1024 / 3.0;
    for (const Crowded& c : {
             Crowded{"16 kHz at 48 kHz",
                     third,
                     {{2, -30}, {3, -40}},
                     {2, 3, 4, 5, 6, 7, 8, 9},
                     true,
                     "h3 folds onto DC"},
             Crowded{"a quarter of the rate",
                     256.0,
                     {{2, -30}, {3, -30}},
                     {2, 3, 4, 5, 6, 7, 8, 9},
                     true,
                     "h2 folds onto half the rate"},
             Crowded{"a fifth of the rate",
                     204.8,
                     {{2, -60}, {3, -30}},
                     {2, 3, 4, 5, 6, 7, 8, 9},
                     true,
                     "h3 folds onto h2"},
             Crowded{"a sixth of the rate",
                     1024 / 6.0,
                     {{2, -40}},
                     {2, 3, 4, 5, 6, 7, 8, 9},
                     true,
                     "h6 folds onto DC"},
             Crowded{"h2 by half the rate",
                     256.3,
                     {{2, -30}, {3, -30}},
                     {2},
                     false,
                     "h2 folds onto half the rate"},
             Crowded{"a clean tone at a third",
                     third,
                     {},
                     {2, 3, 4, 5, 6, 7, 8, 9},
                     true,
                     "h2 folds onto the fundamental"},
         }) {
        SCOPED_TRACE(c.name);
        MadeSignal s;
        s.lines = {{c.bin, 100.0, std::nullopt}};
        for (const Order& h : c.harmonics) {
            s.lines.push_back({h.order * c.bin, fromDbc(100.0, h.dbc), std::nullopt});
        }
        s.noise = c.harmonics.empty() ? 0.0 : 0.3;
        const Measurement m = measureBatch(s.make(5), 48000.0);
        EXPECT_NEAR(m.fundamentalBin.value, c.bin, 0.01);
        for (const Figure& f : {m.thdDb, m.thdPercent, m.snrDb, m.sinadDb, m.sfdrDb, m.enobBits,
                                m.enobFullScaleBits}) {
            EXPECT_EQ(f.bound, Bound::Unmeasurable);
        }
        EXPECT_EQ(m.dc.bound == Bound::Unmeasurable, c.dcFolds);
        for (const Harmonic& h : m.harmonics) {
            const bool crowded = std::find(c.unmeasurable.begin(), c.unmeasurable.end(), h.order) !=
                                 c.unmeasurable.end();
            EXPECT_EQ(h.dbc.bound == Bound::Unmeasurable, crowded) << "h" << h.order;
        }
        ASSERT_FALSE(m.notes.empty());
        EXPECT_NE(m.notes.front().find(c.reason), std::string::npos) << m.notes.front();
        EXPECT_NE(m.notes.front().find("move the tone"), std::string::npos);
    }
}

// Another line's leakage stays off the harmonics: it is fitted with the tone.
TEST(MeasureBatch, OtherLinesAreFittedWithTheToneAndKeptOffItsHarmonics) {
    // Two equal tones 8.5 bins apart; the tone's own harmonics at -70 dBc.
    MadeSignal two;
    two.lines = {{100.3, 60.0, 0.2}, {108.8, 60.0, 1.3}, {200.6, fromDbc(60.0, -70.0), 0.0}};
    two.noise = 0.3;
    for (unsigned seed = 1; seed <= 6; ++seed) {
        const Measurement m = measureBatch(two.make(seed), 48000.0);
        ASSERT_EQ(m.otherLines.size(), 1u);
        EXPECT_NEAR(m.otherLines[0].dbc.value, 0.0, 0.05);
        // Whichever is taken as the fundamental, THD lies far below what leakage gave.
        ASSERT_TRUE(m.thdDb.measurable());
        EXPECT_LT(m.thdDb.value, -50.0);
    }
    // A -10 dBc line 5.5 bins from the second harmonic, which is made at -50 dBc.
    MadeSignal spur;
    spur.lines = {{100.3, 100.0, std::nullopt},
                  {200.6, fromDbc(100.0, -50.0), std::nullopt},
                  {206.1, fromDbc(100.0, -10.0), std::nullopt}};
    spur.noise = 0.2;
    spur.lowest = 0.0;
    spur.highest = 255.0;
    spur.dc = 120.0;
    spur.lines[0].amplitude = 80.0;
    spur.lines[1].amplitude = fromDbc(80.0, -50.0);
    spur.lines[2].amplitude = fromDbc(80.0, -10.0);
    for (unsigned seed = 1; seed <= 6; ++seed) {
        const Measurement m = measureBatch(spur.make(seed), 48000.0);
        const Figure& h2 = m.harmonics[0].dbc;
        ASSERT_EQ(h2.bound, Bound::Reading);
        EXPECT_NEAR(h2.value, -50.0, 4.0 * *h2.u);
        ASSERT_EQ(m.otherLines.size(), 1u);
        EXPECT_NEAR(m.otherLines[0].bin, 206.1, 0.01);
        EXPECT_NEAR(m.otherLines[0].dbc.value, -10.0, 0.05);
    }
}

// A line within a bin of a harmonic cannot be told from it: fitted as the harmonic, it
// would be read as one and pull the tone with it. The harmonic cannot be measured and
// says why; the tone and the other harmonics read their truth; no harmonic is made up.
TEST(MeasureBatch, ALineBesideAHarmonicMakesItUnmeasurable) {
    constexpr double kTone = 100.3;
    constexpr double kAmplitude = 0.4; // of full scale, float samples
    const struct {
        int order;    // the harmonic the line stands beside
        double apart; // bins
        double dbc;
    } cases[] = {
        {2, 0.7, -20.0}, {2, 0.6, -10.0}, {2, 0.3, -10.0},  {2, -0.5, -30.0},
        {3, 0.4, -10.0}, {3, 0.7, -30.0}, {2, 0.15, -10.0},
    };
    const double truths[] = {-63.0, -75.0}; // h2, h3 of the tone itself
    for (const auto& c : cases) {
        MadeSignal s;
        s.quantise = false;
        s.dc = 0.0;
        s.lines = {{kTone, kAmplitude, 0.4},
                   {2 * kTone, fromDbc(kAmplitude, truths[0]), 1.0},
                   {3 * kTone, fromDbc(kAmplitude, truths[1]), 1.7},
                   {c.order * kTone + c.apart, fromDbc(kAmplitude, c.dbc), 2.0}};
        s.noise = 2e-5;
        const Measurement m = measureBatch(s.make(2), 20000.0, state::SampleScale::floating());
        const std::string what = "a " + std::to_string(c.dbc) + " dBc line " +
                                 std::to_string(c.apart) + " bins from h" + std::to_string(c.order);
        EXPECT_EQ(m.harmonics[static_cast<std::size_t>(c.order - 2)].dbc.bound, Bound::Unmeasurable)
            << what;
        EXPECT_EQ(m.thdDb.bound, Bound::Unmeasurable) << what;
        ASSERT_FALSE(m.notes.empty()) << what;
        EXPECT_NE(
            m.notes.front().find("h" + std::to_string(c.order) + " cannot be measured: a line at"),
            std::string::npos)
            << what << ": " << m.notes.front();
        EXPECT_NEAR(m.fundamentalBin.value, kTone, 4.0 * *m.fundamentalBin.u) << what;
        EXPECT_NEAR(m.fundamentalDbfs.value, 20 * std::log10(kAmplitude),
                    4.0 * *m.fundamentalDbfs.u)
            << what;
        for (const Harmonic& h : m.harmonics) {
            if (h.dbc.bound != Bound::Reading) {
                continue;
            }
            if (h.order > 3) {
                // No such harmonic: at most the noise (2e-5 against 0.4), never the line.
                EXPECT_LT(h.dbc.value, -90.0) << what << ": h" << h.order << ", a harmonic made up";
                continue;
            }
            EXPECT_NEAR(h.dbc.value, truths[h.order - 2], 4.0 * *h.dbc.u)
                << what << ": h" << h.order;
        }
    }
}

// A second line within a bin of the tone is taken into the fit's tone: neither can be
// read, and the batch says so instead of giving either's figures.
TEST(MeasureBatch, ALineWithinABinOfTheToneIsSaidToBeInseparable) {
    for (const double apart : {-0.8, -0.3, 0.1, 0.5, 0.9}) {
        MadeSignal s;
        s.quantise = false;
        s.dc = 0.0;
        s.lines = {{90.2, 0.5, 0.4}, {90.2 + apart, fromDbc(0.5, -30.0), 2.0}};
        s.noise = 1e-5;
        try {
            measureBatch(s.make(3), 20000.0, state::SampleScale::floating());
            ADD_FAILURE() << "a line " << apart << " bins from the tone was measured as one tone";
        } catch (const NoTone& e) {
            EXPECT_NE(std::string(e.what()).find("a second line lies within a bin of the tone"),
                      std::string::npos)
                << e.what();
        }
    }
    // Further off, both are measured.
    MadeSignal s;
    s.quantise = false;
    s.dc = 0.0;
    s.lines = {{90.2, 0.5, 0.4}, {92.7, fromDbc(0.5, -30.0), 2.0}};
    s.noise = 1e-5;
    const Measurement m = measureBatch(s.make(3), 20000.0, state::SampleScale::floating());
    EXPECT_NEAR(m.fundamentalBin.value, 90.2, 4.0 * *m.fundamentalBin.u);
    ASSERT_FALSE(m.otherLines.empty());
    EXPECT_NEAR(m.otherLines[0].dbc.value, -30.0, 4.0 * *m.otherLines[0].dbc.u);
}

// Tones a bin from DC and from half the rate are measured whatever their phase; a tone
// half a bin from either cannot be told from DC or its quadratures apart.
TEST(MeasureBatch, TonesNextToDcAndHalfTheRateAreMeasuredAtEveryPhase) {
    for (const double bin : {1.1, 510.9}) {
        for (int k = 0; k < 12; ++k) {
            MadeSignal s;
            s.lines = {{bin, 100.0, k * std::numbers::pi / 6.0}};
            s.noise = 0.5;
            const Measurement m = measureBatch(s.make(static_cast<unsigned>(k) + 1), std::nullopt);
            EXPECT_NEAR(m.fundamentalBin.value, bin, 4.0 * *m.fundamentalBin.u) << bin << " " << k;
            EXPECT_NEAR(m.fundamentalDbfs.value, 20.0 * std::log10(100.0 / 127.5),
                        4.0 * *m.fundamentalDbfs.u);
        }
    }
    for (const double bin : {0.3, 511.7}) {
        MadeSignal s;
        s.lines = {{bin, 100.0, 0.7}};
        s.noise = 0.5;
        EXPECT_THROW(measureBatch(s.make(1), std::nullopt), NoTone) << bin;
    }
}

// A tone is taken when it stands out of the noise around it, white or coloured, with
// about one false alarm in a thousand batches of noise alone; a small tone in a quiet
// stretch is found and measured.
TEST(MeasureBatch, ToneOrNoiseIsDecidedAgainstTheNoiseAroundTheLine) {
    struct Noise {
        double lowPass;
        bool quantise;
    };
    // White, low-pass and steeply red noise (its floor rising towards DC, where a batch
    // holds too few cycles to read it beside a line), quantised and not.
    for (const Noise n : {Noise{0.0, true}, Noise{0.0, false}, Noise{0.9, true}, Noise{0.95, false},
                          Noise{0.99, false}, Noise{0.999, false}, Noise{0.999, true}}) {
        MadeSignal s;
        s.noise = 3.0;
        s.lowPass = n.lowPass;
        s.quantise = n.quantise;
        int taken = 0;
        for (unsigned seed = 1; seed <= 300; ++seed) {
            try {
                measureBatch(s.make(seed), std::nullopt,
                             n.quantise ? state::SampleScale::eightBit()
                                        : state::SampleScale::floating());
                ++taken;
            } catch (const NoTone&) {
            }
        }
        EXPECT_LE(taken, 3) << "noise taken for a tone, low pass " << n.lowPass;
    }
    // 0.5 counts in noise of 0.5 counts: 22 dB above its neighbouring bins.
    MadeSignal small;
    small.dc = 0.0;
    small.quantise = false;
    small.noise = 0.5;
    small.lines = {{300.3, 0.5, std::nullopt}};
    for (unsigned seed = 1; seed <= 20; ++seed) {
        const Measurement m =
            measureBatch(small.make(seed), 48000.0, state::SampleScale::floating());
        EXPECT_NEAR(m.fundamentalDbfs.value, 20.0 * std::log10(0.5), 4.0 * *m.fundamentalDbfs.u);
    }
    EXPECT_THROW(measureBatch(std::vector<double>(1024, 128.0), std::nullopt), NoTone);
    std::vector<double> alternating(1024);
    for (std::size_t i = 0; i < alternating.size(); ++i) {
        alternating[i] = i % 2 == 0 ? 0.0 : 255.0;
    }
    EXPECT_THROW(measureBatch(alternating, std::nullopt), NoTone);
}

// A floating-point recording can hold a sample that is no number: the batch says so rather
// than that it holds no tone.
TEST(MeasureBatch, ABatchWithASampleThatIsNoNumberSaysSo) {
    MadeSignal s;
    s.dc = 0.0;
    s.quantise = false;
    s.lines = {{100.3, 0.5, std::nullopt}};
    for (const double bad :
         {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
          -std::numeric_limits<double>::infinity()}) {
        std::vector<double> x = s.make(1);
        x[517] = bad;
        try {
            measureBatch(x, 48000.0, state::SampleScale::floating());
            ADD_FAILURE() << bad << " was measured";
        } catch (const NoTone& e) {
            EXPECT_STREQ(e.what(), kNotANumberReason);
        }
    }
}

// DC beside a tone 1.1 bins off it: the fit takes the floor right beside DC with it, so
// DC's uncertainty is not read from there alone. About 68 % of seeds lie within 1 u.
TEST(MeasureBatch, DcBesideAToneNextToItCarriesItsTrueUncertainty) {
    MadeSignal s;
    s.dc = 0.0;
    s.quantise = false;
    s.lines = {{1.1, 0.5, std::nullopt}};
    s.noise = 1e-3;
    int within = 0;
    constexpr int kSeeds = 60;
    for (unsigned seed = 1; seed <= kSeeds; ++seed) {
        const Measurement m = measureBatch(s.make(seed), 48000.0, state::SampleScale::floating());
        ASSERT_EQ(m.dc.bound, Bound::Reading);
        const double z = m.dc.value / *m.dc.u;
        EXPECT_LT(std::abs(z), 4.5) << "seed " << seed;
        within += std::abs(z) <= 1.0 ? 1 : 0;
    }
    EXPECT_GE(within, kSeeds / 2) << "DC's uncertainty is too small";
    EXPECT_LE(within, kSeeds * 9 / 10) << "DC's uncertainty is too large";
}

// ENOB referred to the converter's full scale: an ideal 8-bit quantiser reads 8 bits at
// any level, where the figure referred to the tone falls with the tone. A batch that
// reaches the rails is flagged clipped.
TEST(MeasureBatch, EnobIsReferredToFullScaleAndClippingIsFlagged) {
    for (const double dbfs : {-1.0, -20.0}) {
        MadeSignal s;
        s.lines = {{123.45, 127.5 * std::pow(10.0, dbfs / 20.0), 0.1}};
        s.noise = 0.05; // enough to make the quantisation's error noise-like
        const Measurement m = measureBatch(s.make(1), std::nullopt);
        ASSERT_EQ(m.enobFullScaleBits.bound, Bound::Reading);
        EXPECT_NEAR(m.enobFullScaleBits.value, 8.0, 0.1) << dbfs;
        EXPECT_NEAR(m.enobBits.value, 8.0 + dbfs / 6.02, 0.2) << dbfs;
        EXPECT_FALSE(m.clipped);
    }
    MadeSignal hot;
    hot.lines = {{60.3, 140.0, 0.0}};
    hot.noise = 0.3;
    hot.lowest = 0.0;
    hot.highest = 255.0;
    const Measurement m = measureBatch(hot.make(1), std::nullopt);
    EXPECT_TRUE(m.clipped);
    EXPECT_NE(m.notes.back().find("clipped"), std::string::npos);
    ASSERT_EQ(m.thdDb.bound, Bound::Reading);
    EXPECT_GT(m.thdDb.value, -40.0);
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
