// A whole recording's rows: rows start exactly every hop samples whatever the blocks
// the samples come in; a made linear chirp lies in every row's strongest line; and a
// picture of many rows keeps the loudest of the rows each picture row stands for.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "spectrogram/file_grid.h"
#include "spectrogram/hop_rows.h"
#include "spectrogram/level_transform.h"
#include "tests/spectrogram/made_signals.h"

namespace zentrova::spectrogram {
namespace {

struct HopCase {
    int points;
    int hop;
    std::size_t block;
};

class RowStarts : public ::testing::TestWithParam<HopCase> {};

TEST_P(RowStarts, ARowStartsEveryHopSamples) {
    const HopCase c = GetParam();
    const int total = 5000;
    std::vector<double> ramp(total);
    for (int i = 0; i < total; ++i) {
        ramp[static_cast<std::size_t>(i)] = i;
    }
    std::vector<double> starts;
    HopRows rows(c.points, c.hop, [&](const double* s) {
        // Each row is consecutive samples.
        for (int i = 1; i < c.points; ++i) {
            ASSERT_EQ(s[i], s[0] + i);
        }
        starts.push_back(s[0]);
    });
    for (std::size_t at = 0; at < ramp.size(); at += c.block) {
        rows.push(ramp.data() + at, std::min(c.block, ramp.size() - at));
    }
    ASSERT_EQ(static_cast<std::int64_t>(starts.size()), HopRows::rowsIn(total, c.points, c.hop));
    for (std::size_t r = 0; r < starts.size(); ++r) {
        EXPECT_EQ(starts[r], static_cast<double>(r) * c.hop);
    }
}

INSTANTIATE_TEST_SUITE_P(Hops, RowStarts,
                         ::testing::Values(HopCase{1024, 1024, 1024}, HopCase{1024, 256, 1000},
                                           HopCase{1024, 1, 4999}, HopCase{256, 700, 3},
                                           HopCase{64, 64, 1}, HopCase{1024, 3000, 777}));

TEST(HopRows, CountsRowsOfShortStreamsAndRefusesNoHop) {
    EXPECT_EQ(HopRows::rowsIn(1023, 1024, 1), 0);
    EXPECT_EQ(HopRows::rowsIn(1024, 1024, 512), 1);
    EXPECT_EQ(HopRows::rowsIn(2048, 1024, 512), 3);
    EXPECT_THROW(HopRows(1024, 0, [](const double*) {}), std::invalid_argument);
}

// 1 kHz to 20 kHz over 10 s at 48 kHz: in every row the strongest line lies within one
// line of the chirp's frequency at the row's middle.
TEST(FileRows, AChirpLiesInEveryRowsStrongestLine) {
    const double rate = 48000.0;
    const auto scale = state::SampleScale::signedInteger(16);
    const auto samples = testing::chirp(1000.0, 20000.0, 10.0, rate, 16000.0, scale);
    for (const int hop : {1024, 300}) {
        LevelTransform transform(1024);
        std::vector<float> db(513);
        long row = 0;
        int checked = 0;
        HopRows rows(1024, hop, [&](const double* s) {
            transform.levels(s, scale, db.data());
            const double middle = (row * hop + 512.0) / rate;
            const double expected = testing::chirpHz(1000.0, 20000.0, 10.0, middle) * 1024 / rate;
            EXPECT_LE(std::abs(testing::strongestLine(db.data(), 513) - expected), 1.0)
                << "hop " << hop << " row " << row;
            ++row;
            ++checked;
        });
        rows.push(samples.data(), samples.size());
        EXPECT_EQ(checked, HopRows::rowsIn(static_cast<std::int64_t>(samples.size()), 1024, hop));
    }
}

TEST(FileGrid, HoldsOnePictureRowPerRowWhileTheyFit) {
    FileGrid grid(4, 3, 10);
    ASSERT_EQ(grid.pictureRows(), 3);
    const float rows[3][4] = {{-10, -20, -30, -40}, {-1, -2, -3, -4}, {-50, -60, -70, -80}};
    for (const auto& r : rows) {
        grid.add(r);
    }
    for (int p = 0; p < 3; ++p) {
        EXPECT_EQ(grid.firstRowOf(p), p);
        EXPECT_TRUE(std::equal(rows[p], rows[p] + 4, grid.pictureRow(p)));
    }
}

TEST(FileGrid, MergesManyRowsIntoTheLoudestOfEachAndStaysItsSize) {
    // 10,000 rows into 2,000 picture rows: five rows each; a short event in one row
    // (row 5003, line 1) stays visible in its picture row.
    FileGrid grid(3, 10000, 2000);
    ASSERT_EQ(grid.pictureRows(), 2000);
    for (int r = 0; r < 10000; ++r) {
        const float level = r == 5003 ? -3.0f : -90.0f + static_cast<float>(r % 5);
        const float row[3] = {-100.0f, level, -100.0f};
        grid.add(row);
    }
    grid.add(std::vector<float>(3, 0.0f).data()); // past the announced rows: ignored
    EXPECT_EQ(grid.added(), 10000);
    EXPECT_EQ(grid.firstRowOf(1000), 5000);
    EXPECT_EQ(grid.firstRowOf(1999), 9995);
    EXPECT_EQ(grid.pictureRow(1000)[1], -3.0f);
    EXPECT_EQ(grid.pictureRow(999)[1], -86.0f);
    EXPECT_EQ(grid.pictureRow(1999)[0], -100.0f);
    const LevelRange range = grid.followingRange();
    EXPECT_EQ(range.top, -3.0);
}

TEST(FileGrid, AnUnevenMergeCoversEveryRow) {
    FileGrid grid(1, 7, 3);
    for (int r = 0; r < 7; ++r) {
        const float level = static_cast<float>(r);
        grid.add(&level);
    }
    // Picture rows stand for rows {0,1,2}, {3,4}, {5,6}.
    EXPECT_EQ(grid.firstRowOf(1), 3);
    EXPECT_EQ(grid.firstRowOf(2), 5);
    EXPECT_EQ(grid.pictureRow(0)[0], 2.0f);
    EXPECT_EQ(grid.pictureRow(1)[0], 4.0f);
    EXPECT_EQ(grid.pictureRow(2)[0], 6.0f);
}

} // namespace
} // namespace zentrova::spectrogram
