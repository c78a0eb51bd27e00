// Reading the plots: the frequency under a column at the shown rate, the strongest
// bin, and both plots as CSV, checked against the analysis engine.

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "analysis/analysis_plot.h"
#include "analysis/engine.h"
#include "core/measurements.h"
#include "state/numbers.h"
#include "state/scale_captions.h"
#include "tests/core/app_fixture.h"

namespace zentrova::testing {
namespace {

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        out.push_back(line);
    }
    return out;
}

class MeasurementsTest : public AppFixture {
protected:
    void SetUp() override {
        writeSupport("ZentrovaClear.txt", "Zentrova first loaded 01-01-2001 00:00:00\r\n");
        writeSupport("ZentrovaHistory.txt", "C:\\\r\n");
        ASSERT_TRUE(start());
    }
    state::Context& c() { return app().context(); }
    // A batch from the unit at the rate of a pair: P-Zentrova 0..2, P-Marvix 3..4.
    void fromUnitAt(int pair) {
        m().DataSource = 0;
        m().SelectedUnit = pair < 3 ? 1 : 2;
        m().RateIndex = static_cast<state::Int16>(pair < 3 ? pair : 1);
        m().FoscBit = pair == 4 ? 1 : 0;
    }
    // A played file whose description shows pair k (none when k is outside 0..4).
    void fromFileShowing(int k) {
        m().DataSource = 1;
        state::showScalePair(c(), k);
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

TEST_F(MeasurementsTest, TheReadoutGivesTheFrequencyUnderAColumnAtTheShownRate) {
    const struct {
        int pair;
        int bin;
        const char* frequency;
    } cases[] = {
        {1, 3, "2.246 kHz"}, {1, 18, "19.09 kHz"}, {1, 400, "448.1 kHz"},
        {4, 3, "28.32 Hz"},  {4, 18, "240.7 Hz"},  {4, 400, "5.65 kHz"},
    };
    for (const auto& k : cases) {
        fromUnitAt(k.pair);
        m().Magnitude[static_cast<std::size_t>(k.bin)] = 1234;
        // Anywhere within half a step of where the plot draws the bin.
        for (const double dx : {-0.4, 0.0, 0.4}) {
            const double x = analysis::binX(m(), k.bin - 1 + dx);
            ASSERT_EQ(core::binAtColumn(m(), x), k.bin) << x;
        }
        EXPECT_EQ(core::readoutText(c(), k.bin), std::string(k.frequency) + "   1234")
            << k.pair << "/" << k.bin;
    }
    fromFileShowing(4); // a file's rate is the one its description shows
    EXPECT_EQ(core::readoutText(c(), 18), "240.7 Hz   1234");
    fromFileShowing(-1); // a Marvix file: no pair shown
    EXPECT_EQ(core::readoutText(c(), 18), "bin 18   1234");
    fromUnitAt(1);
    m().SelectedUnit = 0; // no unit chosen
    EXPECT_EQ(core::readoutText(c(), 18), "bin 18   1234");
}

TEST_F(MeasurementsTest, ColumnsOutsideTheDrawnBinsHaveNoReadout) {
    EXPECT_FALSE(core::binAtColumn(m(), m().PlotLeft));
    EXPECT_FALSE(core::binAtColumn(m(), analysis::binX(m(), 1)));
    EXPECT_TRUE(core::binAtColumn(m(), analysis::binX(m(), 2)));
    const int last = analysis::lastPlottedBin(m());
    EXPECT_TRUE(core::binAtColumn(m(), analysis::binX(m(), last - 1)));
    EXPECT_FALSE(core::binAtColumn(m(), analysis::binX(m(), last)));
}

TEST_F(MeasurementsTest, TheSpectrumCsvHasTheEnginesValuesAtTheirFrequencies) {
    analyseSine();
    fromUnitAt(1);
    EXPECT_EQ(core::strongestBin(m()), 51);
    const auto rows = linesOf(core::spectrumCsv(c(), {2026, 12, 16, 15, 30, 5}));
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

    fromFileShowing(-1);
    m().SlotName[2] = "16CA2030.W26";
    m().CurrentSlot = 2;
    const auto unknown = linesOf(core::spectrumCsv(c(), {2026, 12, 16, 15, 30, 5}));
    EXPECT_EQ(unknown[0], "# 16CA2030.W26, rate unknown, batch 1024 samples, 2026-12-16 15:30:05");
    EXPECT_EQ(unknown[1], "bin,magnitude");
    EXPECT_EQ(unknown[52].substr(0, 3), "51,");
}

TEST_F(MeasurementsTest, TheWaveformCsvHasIndexTimeAndValue) {
    analyseSine();
    fromUnitAt(3); // P-Marvix Normal, 145 kHz
    const auto rows = linesOf(core::waveformCsv(c(), {2026, 12, 16, 15, 30, 5}));
    ASSERT_EQ(rows.size(), 2u + 1024u);
    EXPECT_EQ(rows[1], "index,time_s,value");
    EXPECT_EQ(rows[2], "1,0," + std::to_string(m().Samples[1]));
    EXPECT_EQ(rows[3].substr(0, rows[3].rfind(',')), "2,6.896551724e-06");
    EXPECT_EQ(rows[1025], "1024,0.007055172414," + std::to_string(m().Samples[1024]));
    fromFileShowing(-1);
    EXPECT_EQ(linesOf(core::waveformCsv(c(), {2026, 12, 16, 15, 30, 5}))[2],
              "1,," + std::to_string(m().Samples[1]));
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
    const toolkit::DateTime when{2026, 12, 16, 15, 30, 5};
    const std::string spectrum = core::spectrumCsv(c(), when);
    const std::string waveform = core::waveformCsv(c(), when);
    const std::string readout = core::readoutText(c(), 51);
    const std::string frequency = core::frequencyText(1123.046875);
    {
        const GermanLocale german;
        if (!german.active()) {
            GTEST_SKIP() << "the de_DE.UTF-8 locale is not generated on this machine";
        }
        char decimal[8];
        std::snprintf(decimal, sizeof decimal, "%.1f", 0.5);
        ASSERT_STREQ(decimal, "0,5") << "the locale writes a decimal comma";
        EXPECT_EQ(core::spectrumCsv(c(), when), spectrum);
        EXPECT_EQ(core::waveformCsv(c(), when), waveform);
        EXPECT_EQ(core::readoutText(c(), 51), readout);
        EXPECT_EQ(core::frequencyText(1123.046875), frequency);
        EXPECT_DOUBLE_EQ(state::leadingNumber("12.5"), 12.5);
        EXPECT_DOUBLE_EQ(state::leadingNumber(" -3.25E2 x"), -325.0);
    }
    EXPECT_EQ(frequency, "1.123 kHz");
}

} // namespace
} // namespace zentrova::testing
