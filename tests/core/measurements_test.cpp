// Reading the plots: the value and frequency under a pixel column at the rate the batch
// was sampled at, the strongest bin, and both plots as CSV, checked against the
// analysis engine.

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdio>
#include <memory>
#include <numbers>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "analysis/analysis_plot.h"
#include "analysis/engine.h"
#include "measure/number_text.h"
#include "measure/plot_bins.h"
#include "measure/plot_csv.h"
#include "measure/shown_values.h"
#include "measure/spectrum_readout.h"
#include "state/numbers.h"
#include "state/scale_captions.h"
#include "tests/core/app_fixture.h"
#include "tests/support/text_lines.h"

namespace zentrova::testing {
namespace {

class MeasurementsTest : public AppFixture {
protected:
    void SetUp() override {
        writeSupport("ZentrovaClear.txt", "Zentrova first loaded 01-01-2001 00:00:00\r\n");
        writeSupport("ZentrovaHistory.txt", "C:\\\r\n");
        ASSERT_TRUE(start());
    }
    state::Context& c() { return app().context(); }
    // A batch landed from the unit at the rate of a pair: P-Zentrova 0..2, P-Marvix 3..4.
    void fromUnitAt(int pair) {
        c().shown.taken = true;
        c().shown.source = pair < 3 ? "P-Zentrova unit" : "P-Marvix unit";
        c().shown.scalePair = pair;
        c().shown.stride = 1;
        c().shown.when = {2026, 12, 16, 15, 30, 5};
    }
    // A batch landed from a played file at the rate of a pair (none: unknown).
    void fromFile(const std::string& name, std::optional<int> pair, int stride = 1) {
        c().shown.taken = true;
        c().shown.source = name;
        c().shown.scalePair = pair;
        c().shown.stride = stride;
        c().shown.when = {2026, 12, 16, 15, 30, 5};
    }
    // The pixel column (twips [left, left + 15)) that holds x.
    static double columnOf(double x) { return std::floor(x / 15) * 15; }
    std::optional<int> binInColumnOf(double x) {
        const double left = columnOf(x);
        return measure::binAtColumn(m(), measure::analysedValues(c()), left, left + 15);
    }
    // A full-scale sine at frequency index 50 of the batch, analysed.
    void analyseSine() {
        for (int n = 0; n < 1024; ++n) {
            m().Samples[static_cast<std::size_t>(n + 1)] = static_cast<state::Int16>(
                std::lround(127.5 + 127.5 * std::sin(2 * std::numbers::pi * 50 * n / 1024)));
        }
        analysis::runEngine(m());
    }
};

TEST_F(MeasurementsTest, TheReadoutGivesTheFrequencyWithTheDigitsABinsWidthSupports) {
    const struct {
        int pair;
        int stride;
        int bin;
        const char* frequency;
    } cases[] = {
        {1, 1, 3, "2 kHz"},     {1, 1, 19, "20 kHz"},  {1, 1, 400, "448 kHz"}, // 1.123 kHz a bin
        {1, 2, 19, "10.1 kHz"}, {0, 1, 19, "2.0 kHz"}, {2, 1, 100, "1.11 kHz"},
        {4, 1, 3, "28 Hz"},     {4, 1, 18, "241 Hz"},  {4, 1, 400, "5.65 kHz"},
        {3, 1, 1, "0 Hz"},
    };
    for (const auto& k : cases) {
        fromFile("12152001143005.TZA", k.pair, k.stride);
        m().Magnitude[static_cast<std::size_t>(k.bin)] = 1234.4;
        EXPECT_EQ(measure::readoutText(c(), k.bin), std::string(k.frequency) + "   1234")
            << k.pair << "/" << k.stride << "/" << k.bin;
    }
    fromFile("16CA2030.W26", std::nullopt); // an unknown rate reads as bins from 0 at DC
    EXPECT_EQ(measure::readoutText(c(), 18), "bin 17   1234");
    EXPECT_EQ(measure::frequencyText(1.15e6, 1123.046875), "1.150 MHz");
    EXPECT_EQ(measure::frequencyText(999, 0.5), "999.0 Hz");
}

// The rate is the one the batch was sampled at: the captions the disk zone, a re-ticked
// Run or the demonstration's Exit show afterwards change nothing.
TEST_F(MeasurementsTest, TheRateComesFromTheBatchNotFromTheScaleCaptions) {
    fromUnitAt(2); // V.Slow, 11.5 kHz
    for (const int shown : {1, 3, -1}) {
        state::showScalePair(c(), shown);
        EXPECT_EQ(measure::shownSampleRate(c()), 11500.0) << shown;
    }
    fromFile("15CE3007.W01", std::nullopt);
    state::showScalePair(c(), 1);
    EXPECT_EQ(measure::shownSampleRate(c()), std::nullopt);
}

// A column of pixels draws one or two bins; whichever is the strongest is read, so every
// bin can be read at the column that draws it, in line and bar mode, normal and
// expanded.
TEST_F(MeasurementsTest, EveryBinIsReadAtTheColumnThatDrawsIt) {
    fromUnitAt(1);
    for (const int bars : {0, 1}) {
        for (const int expanded : {0, 1}) {
            m().BarGraph = static_cast<state::Flag>(bars);
            m().BinStep = (expanded ? 10 : 1) * 2.0 * m().PlotWidth / 1024;
            m().LastBin = expanded ? 50.8 : 508;
            const int last = analysis::lastPlottedBin(m());
            for (int peak = 3; peak <= last; ++peak) {
                for (int i = 1; i <= 512; ++i) {
                    m().Magnitude[static_cast<std::size_t>(i)] = 100 + (i % 7);
                }
                m().Magnitude[static_cast<std::size_t>(peak)] = 5000;
                // Bin i is drawn at step i - 1 as a line, at i - 2 as a bar.
                const double x = analysis::binX(m(), peak - (bars ? 2 : 1));
                ASSERT_EQ(measure::drawnX(m(), peak), x);
                ASSERT_EQ(binInColumnOf(x), peak) << "bars " << bars << ", expanded " << expanded;
                ASSERT_EQ(measure::strongestBin(m(), measure::analysedValues(c())), peak);
            }
        }
    }
}

TEST_F(MeasurementsTest, ColumnsOutsideTheDrawnTraceHaveNoReadout) {
    fromUnitAt(1);
    for (const int bars : {0, 1}) {
        m().BarGraph = static_cast<state::Flag>(bars);
        const int last = analysis::lastPlottedBin(m());
        const double start = analysis::binX(m(), 1);
        const double end = measure::drawnX(m(), last);
        const double* v = measure::analysedValues(c());
        EXPECT_FALSE(measure::binAtColumn(m(), v, start - 15, start));
        EXPECT_EQ(measure::binAtColumn(m(), v, columnOf(start), columnOf(start) + 15), 3);
        EXPECT_EQ(measure::binAtColumn(m(), v, columnOf(end), columnOf(end) + 15), last);
        EXPECT_FALSE(measure::binAtColumn(m(), v, end + 0.01, end + 15));
    }
}

// Amplified, the display clips the lower half at ClipLevel; what is read off it is the
// analysis' values: a weaker tone a step lower clips too and must not win.
TEST_F(MeasurementsTest, AmplifiedTheReadoutPeakAndCsvReadTheValuesBeforeClipping) {
    for (int n = 0; n < 1024; ++n) {
        m().Samples[static_cast<std::size_t>(n + 1)] = static_cast<state::Int16>(
            std::lround(127.5 + 30 * std::sin(2 * std::numbers::pi * 16 * n / 1024) +
                        90 * std::sin(2 * std::numbers::pi * 18 * n / 1024)));
    }
    auto expected = std::make_unique<state::ZentrovaModule1>(m());
    expected->NormalScaling = 1;
    analysis::runEngine(*expected);
    fromUnitAt(1);
    app().gate().run([&] { mainForm().get<toolkit::CheckBox>("Amplified").userClick(); });
    ASSERT_EQ(m().NormalScaling, 0);
    ASSERT_EQ(m().Magnitude[17], m().ClipLevel) << "the display is clipped";
    ASSERT_EQ(m().Magnitude[19], m().ClipLevel);

    const double* v = measure::analysedValues(c());
    EXPECT_EQ(measure::strongestBin(m(), v), 19);
    EXPECT_EQ(v[19], expected->Magnitude[19]);
    const double x = measure::drawnX(m(), 19);
    EXPECT_EQ(binInColumnOf(x), 19);
    EXPECT_EQ(measure::readoutText(c(), 19),
              "20 kHz   " + std::to_string(std::lround(expected->Magnitude[19])));
    const auto rows = linesOf(measure::spectrumCsv(c()));
    EXPECT_EQ(rows[0], "# P-Zentrova unit, rate 1150000 Hz, batch 1024 samples, 2026-12-16 "
                       "15:30:05, display amplified (values before clipping)");
    for (const int bin : {1, 17, 19, 512}) {
        const std::string& row = rows[static_cast<std::size_t>(bin + 1)];
        EXPECT_DOUBLE_EQ(std::stod(row.substr(row.find(',') + 1)),
                         expected->Magnitude[static_cast<std::size_t>(bin)])
            << row;
    }

    app().gate().run([&] { mainForm().get<toolkit::CheckBox>("Amplified").userClick(); });
    ASSERT_EQ(m().NormalScaling, 1);
    EXPECT_EQ(linesOf(measure::spectrumCsv(c()))[0],
              "# P-Zentrova unit, rate 1150000 Hz, batch 1024 samples, 2026-12-16 15:30:05");
}

TEST_F(MeasurementsTest, BeforeTheFirstBatchThereIsNothingToMeasure) {
    EXPECT_FALSE(measure::hasBatch(c()));
    EXPECT_EQ(measure::readoutText(c(), 20), "No batch yet: nothing to measure");
    EXPECT_EQ(measure::spectrumCsv(c()), "# No batch yet: nothing to measure\n");
    EXPECT_EQ(measure::waveformCsv(c()), "# No batch yet: nothing to measure\n");
}

TEST_F(MeasurementsTest, TheSpectrumCsvHasTheEnginesValuesAtTheirFrequencies) {
    analyseSine();
    fromUnitAt(1);
    EXPECT_EQ(measure::strongestBin(m(), measure::analysedValues(c())), 51);
    platform.clock = {2027, 1, 2, 3, 4, 5}; // the export is later than the batch
    const auto rows = linesOf(measure::spectrumCsv(c()));
    ASSERT_EQ(rows.size(), 2u + 512u);
    EXPECT_EQ(rows[0],
              "# P-Zentrova unit, rate 1150000 Hz, batch 1024 samples, 2026-12-16 15:30:05");
    EXPECT_EQ(rows[1], "frequency_hz,magnitude");
    for (const int bin : {1, 50, 51, 52, 512}) {
        const std::string& row = rows[static_cast<std::size_t>(bin + 1)];
        const auto comma = row.find(',');
        EXPECT_NEAR(std::stod(row.substr(0, comma)), (bin - 1) * 1150000.0 / 1024, 1e-3) << row;
        EXPECT_DOUBLE_EQ(std::stod(row.substr(comma + 1)),
                         m().Magnitude[static_cast<std::size_t>(bin)])
            << row;
    }

    fromFile("16CA2030.W26", std::nullopt);
    const auto unknown = linesOf(measure::spectrumCsv(c()));
    EXPECT_EQ(unknown[0], "# 16CA2030.W26, rate unknown, batch 1024 samples, 2026-12-16 15:30:05");
    EXPECT_EQ(unknown[1], "bin,magnitude");
    EXPECT_EQ(unknown[2].substr(0, 2), "0,") << "DC is bin 0";
    EXPECT_EQ(unknown[52].substr(0, 3), "50,");
}

TEST_F(MeasurementsTest, TheWaveformCsvHasIndexTimeAndValue) {
    analyseSine();
    fromUnitAt(3); // P-Marvix Normal, 145 kHz
    const auto rows = linesOf(measure::waveformCsv(c()));
    ASSERT_EQ(rows.size(), 2u + 1024u);
    EXPECT_EQ(rows[1], "index,time_s,value");
    EXPECT_EQ(rows[2], "1,0," + std::to_string(m().Samples[1]));
    EXPECT_EQ(rows[3].substr(0, rows[3].rfind(',')), "2,6.896551724e-06");
    EXPECT_EQ(rows[1025], "1024,0.007055172414," + std::to_string(m().Samples[1024]));
    fromFile("16CA2030.W26", std::nullopt);
    EXPECT_EQ(linesOf(measure::waveformCsv(c()))[2], "1,," + std::to_string(m().Samples[1]));
}

} // namespace
} // namespace zentrova::testing

namespace zentrova::testing {
namespace {

// The process under a German desktop's locale (decimal comma), as Qt leaves it; put
// back when the test ends.
class GermanLocale {
public:
    GermanLocale() : before_(std::setlocale(LC_ALL, nullptr)) {
        active_ = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
    }
    ~GermanLocale() { std::setlocale(LC_ALL, before_.c_str()); }
    bool active() const { return active_; }

private:
    std::string before_;
    bool active_ = false;
};

TEST_F(MeasurementsTest, CsvReadoutAndSupportFileNumbersAreTheSameUnderEveryLocale) {
    analyseSine();
    fromUnitAt(1);
    const std::string spectrum = measure::spectrumCsv(c());
    const std::string waveform = measure::waveformCsv(c());
    const std::string readout = measure::readoutText(c(), 51);
    const std::string frequency = measure::frequencyText(1123.046875, 1.123046875);
    {
        const GermanLocale german;
        if (!german.active()) {
            GTEST_SKIP() << "the de_DE.UTF-8 locale is not generated on this machine";
        }
        char decimal[8];
        std::snprintf(decimal, sizeof decimal, "%.1f", 0.5);
        ASSERT_STREQ(decimal, "0,5") << "the locale writes a decimal comma";
        EXPECT_EQ(measure::spectrumCsv(c()), spectrum);
        EXPECT_EQ(measure::waveformCsv(c()), waveform);
        EXPECT_EQ(measure::readoutText(c(), 51), readout);
        EXPECT_EQ(measure::frequencyText(1123.046875, 1.123046875), frequency);
        EXPECT_DOUBLE_EQ(state::leadingNumber("12.5"), 12.5);
        EXPECT_DOUBLE_EQ(state::leadingNumber(" -3.25E2 x"), -325.0);
    }
    EXPECT_EQ(frequency, "1.123 kHz");
    EXPECT_EQ(readout, "56 kHz   " + std::to_string(std::lround(m().Magnitude[51])));
}

} // namespace
} // namespace zentrova::testing
