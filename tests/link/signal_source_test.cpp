#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>
#include <vector>

#include "link/signal_source.h"

namespace zentrova::link {
namespace {

constexpr int kLength = 1024;

// Magnitude of the input's frequency components, bins 0 to kLength / 2, after a Hann
// window so that a tone between bins does not spread far.
std::vector<double> spectrum(int channel, double sampleRate) {
    std::vector<std::uint8_t> tape(kLength);
    BuiltInSignal().record(channel, sampleRate, tape);
    std::vector<double> magnitude(kLength / 2 + 1);
    for (int bin = 0; bin <= kLength / 2; ++bin) {
        std::complex<double> sum;
        for (int i = 0; i < kLength; ++i) {
            const double angle = 2.0 * std::numbers::pi * i / kLength;
            const double window = 0.5 - 0.5 * std::cos(angle);
            sum += window * (tape[i] - 128.0) * std::polar(1.0, -angle * bin);
        }
        magnitude[bin] = std::abs(sum);
    }
    return magnitude;
}

double binOf(double hertz, double sampleRate) {
    return hertz * kLength / sampleRate;
}

// The strongest magnitude within one bin of a frequency.
double near(const std::vector<double>& magnitude, double bin) {
    const int centre = static_cast<int>(std::lround(bin));
    return *std::max_element(magnitude.begin() + std::max(centre - 1, 0),
                             magnitude.begin() + std::min(centre + 2, kLength / 2 + 1));
}

double median(std::vector<double> values) {
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    return values[values.size() / 2];
}

struct ToneCase {
    const char* name;
    int channel;
    double sampleRate;
    double strongest;             // Hz, as the spectrum shows it (aliased)
    std::vector<double> alsoSeen; // further peaks, Hz, aliases among them
};

class BuiltInSignalTest : public ::testing::TestWithParam<ToneCase> {};

TEST_P(BuiltInSignalTest, ShowsItsTonesWhereTheRateFoldsThem) {
    const auto& c = GetParam();
    const auto magnitude = spectrum(c.channel, c.sampleRate);
    const auto peak = std::max_element(magnitude.begin() + 2, magnitude.end()) - magnitude.begin();
    EXPECT_NEAR(static_cast<double>(peak), binOf(c.strongest, c.sampleRate), 1.0);
    const double floor = median(magnitude);
    for (const double hertz : c.alsoSeen) {
        EXPECT_GT(near(magnitude, binOf(hertz, c.sampleRate)), 20.0 * floor) << hertz << " Hz";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Rates, BuiltInSignalTest,
    ::testing::Values(ToneCase{"ZentrovaNormal", 1, 1.15e6, 20000, {60000, 100000}},
                      // 60 kHz folds to 55 kHz.
                      ToneCase{"ZentrovaSlow", 1, 1.15e5, 20000, {40000, 55000}},
                      // 20, 60 and 100 kHz fold to 3, 2.5 and 3.5 kHz: the caution's
                      // "only about 3kHz".
                      ToneCase{"ZentrovaVerySlow", 1, 1.15e4, 3000, {2500, 3500}},
                      ToneCase{"MarvixNormalChannelTwo", 2, 145.0e3, 3200, {9600, 45000}},
                      // 9.6 kHz folds to 4.9 kHz, 45 kHz to 1.5 kHz.
                      ToneCase{"MarvixSlowChannelTwo", 2, 14.5e3, 3200, {4900, 1500}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BuiltInSignalTest, StaysInsideTheConvertersRange) {
    std::vector<std::uint8_t> tape(1 << 14);
    for (const int channel : {1, 2}) {
        BuiltInSignal().record(channel, 1.0e6, tape);
        const auto [low, high] = std::minmax_element(tape.begin(), tape.end());
        EXPECT_GT(*low, 0) << channel; // no clipping
        EXPECT_LT(*high, 255) << channel;
        EXPECT_GT(*high - *low, 150) << channel; // uses most of the range
    }
}

} // namespace
} // namespace zentrova::link
