/*
 * Checks how the bytes of a sample file map to batches of 1024 samples: which layout a slot uses,
 * where each batch starts, how many whole batches a file length holds, and how the bytes become
 * samples. The one-byte layout takes each byte as a sample, the two-byte layout the second byte of
 * each pair. The tests need no files, only strings and lengths.
 */
#include <gtest/gtest.h>

#include <string>

#include "disk/batch_layout.h"
#include "state/zentrova_module1.h"
#include "toolkit/failure.h"

namespace zentrova::disk {
namespace {

TEST(BatchLayoutTest, TheSlotDecidesTheLayout) {
    EXPECT_EQ(layoutForSlot(2), BatchLayout::OneByte);
    for (int slot : {0, 1, 3}) {
        EXPECT_EQ(layoutForSlot(slot), BatchLayout::TwoByte) << slot;
    }
    // The header takes 20 bytes. Batch 1 then starts at 20 + 1024 = 1044 with one byte per sample
    // and at 20 + 2048 = 2068 with two.
    EXPECT_EQ(batchOffset(0, BatchLayout::OneByte), 20);
    EXPECT_EQ(batchOffset(1, BatchLayout::OneByte), 1044);
    EXPECT_EQ(batchOffset(1, BatchLayout::TwoByte), 2068);
}

TEST(BatchLayoutTest, OneByteLayoutTakesEveryByteUnsigned) {
    std::string bytes(1024, '\0');
    for (int i = 0; i < 1024; ++i) {
        bytes[i] = static_cast<char>((i * 7) % 256);
    }
    bytes[0] = 0;
    bytes[1] = 10;
    bytes[2] = 13;
    bytes[3] = 26;
    bytes[4] = static_cast<char>(255);
    state::ZentrovaModule1 m;
    // A marker just past the batch, which must survive: a batch fills samples 1 to 1024 only.
    m.Samples[1025] = 77;
    takeBatch(m, bytes, BatchLayout::OneByte);
    for (int i = 1; i <= 1024; ++i) {
        ASSERT_EQ(m.Samples[i], static_cast<unsigned char>(bytes[i - 1])) << i;
    }
    // Through a signed char this byte would arrive as -1.
    EXPECT_EQ(m.Samples[5], 255);
    EXPECT_EQ(m.Samples[1025], 77);
}

TEST(BatchLayoutTest, TwoByteLayoutTakesTheSecondByteOfEachPair) {
    // The filler shows up as 238 if the first byte of a pair is taken by mistake.
    std::string bytes(2048, static_cast<char>(0xEE));
    for (int i = 1; i <= 1024; ++i) {
        bytes[2 * i - 1] = static_cast<char>(i % 256); // byte 2i, counted from 1
    }
    state::ZentrovaModule1 m;
    takeBatch(m, bytes, BatchLayout::TwoByte);
    for (int i = 1; i <= 1024; ++i) {
        ASSERT_EQ(m.Samples[i], i % 256) << i;
    }
}

TEST(BatchLayoutTest, TooFewBytesForABatchFailAndLeaveTheSamples) {
    state::ZentrovaModule1 m;
    m.Samples[1] = 42;
    for (auto layout : {BatchLayout::OneByte, BatchLayout::TwoByte}) {
        // One byte short of a batch, 1023 or 2047. The failure must come before the first sample
        // is stored, or the 42 would become 1.
        const std::string bytes(static_cast<std::size_t>(batchBytes(layout) - 1), '\x01');
        try {
            takeBatch(m, bytes, layout);
            ADD_FAILURE() << "no failure";
        } catch (const toolkit::Failure& f) {
            EXPECT_EQ(f.code(), toolkit::failure_codes::InputPastEnd);
        }
        EXPECT_EQ(m.Samples[1], 42);
    }
}

TEST(BatchLayoutTest, PlayableBatchesOfAFile) {
    // In the 4117 row two batches would end at 4116 and leave one byte instead of the two-byte
    // trailer, so only one counts.
    const struct {
        std::int64_t length;
        BatchLayout layout;
        std::int64_t batches;
    } cases[] = {
        {2070, BatchLayout::OneByte, 2}, // a saved file in the TZA slot
        {2070, BatchLayout::TwoByte, 1}, // the same file through "All"
        {4118, BatchLayout::TwoByte, 2},
        {4117, BatchLayout::TwoByte, 1}, // the second batch would run into the trailer
        {2068, BatchLayout::TwoByte, 1}, // header and one batch, no trailer
        {2067, BatchLayout::TwoByte, 0},
        {2050, BatchLayout::TwoByte, 0}, // accepted by selection, but no whole batch
        {1044, BatchLayout::OneByte, 1},
        {1043, BatchLayout::OneByte, 0},
        {3113, BatchLayout::OneByte, 3},
        {0, BatchLayout::OneByte, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.length);
        EXPECT_EQ(playableBatches(c.length, c.layout), c.batches);
    }
}

} // namespace
} // namespace zentrova::disk
