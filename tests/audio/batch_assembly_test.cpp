// Cutting a stream into batches of consecutive samples: a gap never glued into a batch.

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

#include "audio/batch_assembly.h"

namespace zentrova::audio {
namespace {

std::vector<double> run(double from, std::size_t n) {
    std::vector<double> v(n);
    std::iota(v.begin(), v.end(), from);
    return v;
}

// A stream given in pieces of every size makes the same batches, each one stretch of
// the input.
TEST(BatchAssembly, PiecesOfAnySizeMakeConsecutiveBatches) {
    for (const std::size_t piece : {1u, 7u, 256u, 1000u, 1024u, 5000u}) {
        BatchAssembly a(1024, 8);
        const std::vector<double> all = run(0, 4 * 1024 + 10);
        for (std::size_t i = 0; i < all.size(); i += piece) {
            a.add(std::span(all).subspan(i, std::min(piece, all.size() - i)));
        }
        a.mark();
        ASSERT_EQ(a.waiting(), 4u) << piece;
        for (int k = 0; k < 4; ++k) {
            const auto b = a.takeOldest();
            ASSERT_TRUE(b) << piece;
            EXPECT_EQ(b->values, run(k * 1024.0, 1024)) << piece << " batch " << k;
            EXPECT_EQ(b->serial, static_cast<std::uint64_t>(k + 1));
            EXPECT_EQ(b->followsPrevious, k > 0);
        }
        EXPECT_FALSE(a.takeOldest());
        EXPECT_EQ(a.dropped(), 0);
    }
}

// A gap drops the batch it falls in, and the next batch begins after it; a gap on a
// batch's boundary drops nothing, but the next batch does not follow the last.
TEST(BatchAssembly, AGapDropsTheBatchItFallsInAndIsCounted) {
    const struct {
        const char* what;
        std::size_t before; // samples before the gap
        long dropped;
        std::size_t batchesBefore;
    } cases[] = {
        {"in the first batch", 300, 1, 0},
        {"on a boundary", 1024, 0, 1},
        {"one sample into the second batch", 1025, 1, 1},
        {"one sample before a boundary", 2047, 1, 1},
    };
    for (const auto& c : cases) {
        BatchAssembly a(1024, 8);
        a.add(run(0, c.before));
        a.gap();
        a.add(run(100000, 2048));
        a.mark();
        EXPECT_EQ(a.dropped(), c.dropped) << c.what;
        ASSERT_EQ(a.waiting(), c.batchesBefore + 2) << c.what;
        for (std::size_t k = 0; k < c.batchesBefore; ++k) {
            a.takeOldest();
        }
        const auto after = a.takeOldest();
        EXPECT_EQ(after->values, run(100000, 1024)) << c.what;
        EXPECT_FALSE(after->followsPrevious) << c.what;
        EXPECT_TRUE(a.takeOldest()->followsPrevious) << c.what;
    }
}

TEST(BatchAssembly, GapsInARowDropOnlyTheBatchesThatWereBegun) {
    BatchAssembly a(1024, 8);
    a.gap();
    a.gap();
    a.add(run(0, 10));
    a.gap();
    a.gap();
    EXPECT_EQ(a.dropped(), 1);
    EXPECT_EQ(a.waiting(), 0u);
}

// A reader that falls behind loses the oldest batches, counted apart from the gaps;
// the newest is taken with the older ones let go.
TEST(BatchAssembly, AReaderThatFallsBehindMissesTheOldestAndTheNewestIsKept) {
    BatchAssembly a(4, 3);
    a.add(run(0, 4 * 5));
    a.mark();
    EXPECT_EQ(a.missed(), 2);
    EXPECT_EQ(a.dropped(), 0);
    EXPECT_EQ(a.takeOldest()->values, run(8, 4));
    EXPECT_EQ(a.takeNewest()->values, run(16, 4));
    EXPECT_EQ(a.waiting(), 0u);
    EXPECT_EQ(a.missed(), 2);
}

// A batch is given out only once the stream has been found sound past it; samples
// found lost later drop every batch since the last mark and the one being gathered.
TEST(BatchAssembly, ABatchWaitsUntilTheStreamIsFoundSoundPastIt) {
    BatchAssembly a(4, 16);
    a.add(run(0, 8));
    EXPECT_EQ(a.waiting(), 0u);
    EXPECT_FALSE(a.takeNewest());
    a.mark();
    a.add(run(8, 10)); // two more batches and two samples, not yet vouched for
    EXPECT_EQ(a.waiting(), 2u);
    EXPECT_EQ(a.takeOldest()->values, run(0, 4));
    a.lostSinceMark();
    EXPECT_EQ(a.dropped(), 3); // the two batches after the mark and the begun one
    EXPECT_EQ(a.takeNewest()->values, run(4, 4));
    EXPECT_FALSE(a.takeOldest());
    a.add(run(50, 4));
    a.mark();
    const auto next = a.takeOldest();
    EXPECT_EQ(next->values, run(50, 4));
    EXPECT_FALSE(next->followsPrevious);
}

TEST(BatchAssembly, RefusesABatchOfNothing) {
    EXPECT_THROW(BatchAssembly(0, 1), std::invalid_argument);
    EXPECT_THROW(BatchAssembly(1024, 0), std::invalid_argument);
}

} // namespace
} // namespace zentrova::audio
