// The rows of a live spectrogram: each batch a row, newest first, as many as there is
// room for; two tones switching on and off at known batches show exactly there; and a
// change of source or batch length begins a new spectrogram.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "spectrogram/live_spectrogram.h"
#include "tests/spectrogram/made_signals.h"

namespace zentrova::spectrogram {
namespace {

using state::SampleScale;

constexpr double kRate = 115200.0;
constexpr int kPoints = 1024;

// A batch of the 8-bit unit: tone A (line 100) and tone B (line 300) at -6 dBFS each
// where asked for, one after the other in time.
std::vector<double> unitBatch(long batch, bool a, bool b) {
    const SampleScale scale = SampleScale::eightBit();
    std::vector<double> v(kPoints, scale.midpoint);
    const long first = batch * kPoints;
    const double amplitude = 0.5 * 127.5 / 2;
    for (const auto& [on, line] : {std::pair{a, 100}, std::pair{b, 300}}) {
        if (on) {
            const auto t = testing::tone(kPoints, line * kRate / kPoints, kRate, amplitude,
                                         SampleScale::floating(), first);
            for (int i = 0; i < kPoints; ++i) {
                v[static_cast<std::size_t>(i)] += t[static_cast<std::size_t>(i)];
            }
        }
    }
    for (double& s : v) {
        s = std::round(s);
    }
    return v;
}

TEST(LiveSpectrogram, TonesSwitchingOnAndOffShowInExactlyTheirBatches) {
    // A is on in batches 10..19, B in 15..39; 50 batches in all.
    const auto aOn = [](long n) { return n >= 10 && n < 20; };
    const auto bOn = [](long n) { return n >= 15 && n < 40; };
    LiveSpectrogram rows;
    for (long n = 0; n < 50; ++n) {
        rows.add("unit", unitBatch(n, aOn(n), bOn(n)), SampleScale::eightBit(), kRate, n * 0.01);
    }
    ASSERT_EQ(rows.rows(), 50);
    const double each = 20 * std::log10(0.25); // -12 dBFS: each tone half of -6 dBFS
    for (int age = 0; age < 50; ++age) {
        const long n = 49 - age;
        EXPECT_EQ(rows.info(age).number, static_cast<std::uint64_t>(n + 1));
        const float* row = rows.row(age);
        for (const auto& [on, line] : {std::pair{aOn(n), 100}, std::pair{bOn(n), 300}}) {
            if (on) {
                EXPECT_NEAR(row[line], each, 0.2) << "batch " << n << " line " << line;
            } else {
                // Off: nothing but the 8-bit codes' rounding, far below the tone.
                EXPECT_LT(row[line], each - 50.0) << "batch " << n << " line " << line;
            }
        }
    }
    EXPECT_EQ(rows.lineHz(100), 100 * kRate / kPoints);
    EXPECT_NEAR(rows.info(0).seconds, 0.49, 1e-9);
}

TEST(LiveSpectrogram, KeepsTheNewestRowsItHasRoomFor) {
    LiveSpectrogram rows(kLeastRows);
    const auto scale = SampleScale::floating();
    for (int n = 0; n < kLeastRows + 40; ++n) {
        rows.add("wav", testing::tone(64, 1000.0 * (n % 16), 32000.0, 0.5, scale), scale, 32000.0,
                 n);
    }
    EXPECT_EQ(rows.rows(), kLeastRows);
    EXPECT_EQ(rows.added(), static_cast<std::uint64_t>(kLeastRows + 40));
    EXPECT_EQ(rows.info(0).number, static_cast<std::uint64_t>(kLeastRows + 40));
    EXPECT_EQ(rows.info(kLeastRows - 1).number, 41u);
    EXPECT_EQ(rows.allLevels().size(), static_cast<std::size_t>(kLeastRows) * 33);
    // Each row's strongest line is its own batch's tone: 1000 Hz is line 2 of 64 at 32 kHz.
    for (int age = 0; age < kLeastRows; ++age) {
        const auto n = static_cast<int>(rows.info(age).number) - 1;
        if (n % 16 != 0) {
            EXPECT_EQ(testing::strongestLine(rows.row(age), 33), 2 * (n % 16)) << age;
        }
    }
    // More room keeps every row; less keeps the newest.
    rows.setCapacity(400);
    EXPECT_EQ(rows.rows(), kLeastRows);
    EXPECT_EQ(rows.info(0).number, static_cast<std::uint64_t>(kLeastRows + 40));
    rows.add("wav", testing::tone(64, 3000.0, 32000.0, 0.5, scale), scale, 32000.0, 999);
    EXPECT_EQ(rows.rows(), kLeastRows + 1);
    EXPECT_EQ(testing::strongestLine(rows.row(0), 33), 6);
    EXPECT_EQ(rows.info(kLeastRows).number, 41u);
    rows.setCapacity(10); // never below the least
    EXPECT_EQ(rows.capacity(), kLeastRows);
    EXPECT_EQ(rows.info(0).number, static_cast<std::uint64_t>(kLeastRows + 41));
    EXPECT_EQ(testing::strongestLine(rows.row(0), 33), 6);
}

TEST(LiveSpectrogram, ANewSourceOrBatchLengthBeginsANewSpectrogram) {
    LiveSpectrogram rows;
    const auto scale = SampleScale::floating();
    const auto batch = testing::tone(128, 1000.0, 8000.0, 0.5, scale);
    EXPECT_TRUE(rows.add("a|1", batch, scale, 8000.0, 5.0));
    EXPECT_FALSE(rows.add("a|1", batch, scale, 8000.0, 6.0));
    EXPECT_EQ(rows.rows(), 2);
    EXPECT_TRUE(rows.add("b|1", batch, scale, std::nullopt, 7.0));
    EXPECT_EQ(rows.rows(), 1);
    EXPECT_EQ(rows.info(0).number, 1u);
    EXPECT_EQ(rows.info(0).seconds, 0.0);
    EXPECT_EQ(rows.lineHz(3), std::nullopt);
    const auto longer = testing::tone(256, 1000.0, 8000.0, 0.5, scale);
    EXPECT_TRUE(rows.add("b|1", longer, scale, std::nullopt, 8.0));
    EXPECT_EQ(rows.lines(), 129);
    EXPECT_EQ(rows.rows(), 1);
    rows.clear();
    EXPECT_EQ(rows.rows(), 0);
    EXPECT_TRUE(rows.allLevels().empty());
    EXPECT_TRUE(rows.add("b|1", longer, scale, std::nullopt, 9.0));
}

} // namespace
} // namespace zentrova::spectrogram
