/*
 * Reads batches of samples from a simulated unit as the PC side does and checks what arrives.
 * Tests of the sample order give the unit a signal with a known pattern, read it with readBatch
 * and compare. The nibble tests write to the port directly, to see the status for each half of a
 * sample. Others set faults, or read at a base where the unit is not, and check how far a batch
 * gets.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "link/simulated_unit.h"
#include "tests/link/pc_side.h"

namespace zentrova::link {
namespace {

using testing::readBatch;
using testing::resetUnit;

// Channel 1 counts up through every byte value, channel 2 counts down.
class RampSignal : public SignalSource {
public:
    void record(int channel, double, std::span<std::uint8_t> tape) const override {
        for (std::size_t i = 0; i < tape.size(); ++i) {
            // The cast keeps the low byte, so both ramps wrap without a gap: on channel 2 sample
            // 255 is 0 and sample 256 is 255 again.
            tape[i] = static_cast<std::uint8_t>(channel == 2 ? 255 - i : i);
        }
    }
};

// Gives the same byte everywhere, so a status depends on the value alone and not on where in the
// signal the unit is.
class ConstantSignal : public SignalSource {
public:
    explicit ConstantSignal(std::uint8_t value) : value_(value) {}
    void record(int, double, std::span<std::uint8_t> tape) const override {
        std::fill(tape.begin(), tape.end(), value_);
    }

private:
    std::uint8_t value_;
};

SimulatedUnit rampUnit() {
    return SimulatedUnit({.source = std::make_shared<RampSignal>()});
}

// Every sample follows its predecessor by step (mod 256).
::testing::AssertionResult stepsBy(const std::vector<int>& samples, int step) {
    // Starts at the second sample, so a run of none or one passes. The mask wraps a step below
    // zero: 0 with step -1 gives -1, and -1 & 0xFF is 255.
    for (std::size_t i = 1; i < samples.size(); ++i) {
        if (samples[i] != ((samples[i - 1] + step) & 0xFF)) {
            return ::testing::AssertionFailure()
                   << "sample " << i + 1 << " is " << samples[i] << " after " << samples[i - 1];
        }
    }
    return ::testing::AssertionSuccess();
}

TEST(SimulatedBatchTest, DeliversAWholeBatchOfItsInput) {
    SimulatedUnit unit = rampUnit();
    ASSERT_EQ(resetUnit(unit, {}).failedStep, 0);
    const auto batch = readBatch(unit, 888, 1024);
    ASSERT_TRUE(batch.complete);
    ASSERT_EQ(batch.samples.size(), 1024u);
    EXPECT_TRUE(stepsBy(batch.samples, 1));
}

TEST(SimulatedBatchTest, ChannelTwoIsTheOtherInput) {
    SimulatedUnit unit = rampUnit();
    ASSERT_EQ(resetUnit(unit, {.channelCommand = 11}).failedStep, 0);
    EXPECT_TRUE(stepsBy(readBatch(unit, 888, 1024).samples, -1));
}

TEST(SimulatedBatchTest, ReproducesTheBuiltInSignal) {
    SimulatedUnit unit;
    ASSERT_EQ(resetUnit(unit, {}).failedStep, 0);
    const auto batch = readBatch(unit, 888, 1024);
    ASSERT_TRUE(batch.complete);

    std::vector<std::uint8_t> input(1 << 15);
    // Recorded at the unit's own rate, since the samples depend on it, and longer than the batch
    // so that a late start can still be found.
    BuiltInSignal().record(1, unit.sampleRate(), input);
    // The unit runs free: the batch is a run of the input from wherever it started.
    const auto found = std::search(input.begin(), input.end(), batch.samples.begin(),
                                   batch.samples.end(), [](int a, int b) { return a == b; });
    EXPECT_NE(found, input.end());
}

TEST(SimulatedBatchTest, SuccessiveBatchesStartAtDifferentPoints) {
    SimulatedUnit unit = rampUnit();
    const int first = readBatch(unit, 888, 4).samples.at(0);
    const int second = readBatch(unit, 888, 4).samples.at(0);
    const int third = readBatch(unit, 888, 4).samples.at(0);
    // The ramp repeats after 256 samples, so two batches may begin on the same value by chance;
    // only three equal starts fail.
    EXPECT_FALSE(first == second && second == third);
}

TEST(SimulatedBatchTest, HoldsTwoThousandAndFortyEightSamples) {
    SimulatedUnit unit = rampUnit();
    EXPECT_TRUE(readBatch(unit, 888, 2048).complete);
    const auto tooLong = readBatch(unit, 888, 2049);
    EXPECT_FALSE(tooLong.complete);
    EXPECT_EQ(tooLong.samples.size(), 2048u);
}

// Bits 3 to 6 hold half a sample, with bit 7 down for the low half and up for the high one. For
// 0x7A that is 0xA << 3 = 0x50, then (0x7 << 3) | 0x80 = 0xB8.
struct NibbleCase {
    std::uint8_t sample;
    int lowStatus;
    int highStatus;
};

class SimulatedNibbleTest : public ::testing::TestWithParam<NibbleCase> {};

TEST_P(SimulatedNibbleTest, ShowsEachHalfInBitsThreeToSix) {
    const auto& c = GetParam();
    SimulatedUnit unit({.source = std::make_shared<ConstantSignal>(c.sample)});
    unit.Out32(888, 8);
    EXPECT_EQ(unit.Inp32(889), 0xF8); // ready
    unit.Out32(888, 0);
    EXPECT_EQ(unit.Inp32(889), c.lowStatus);
    unit.Out32(888, 1);
    EXPECT_EQ(unit.Inp32(889), c.highStatus);
    unit.Out32(888, 4);
    EXPECT_EQ(unit.Inp32(889), c.highStatus); // bit 7 stays up until the next request
    // Asks for the next sample, which the constant signal makes equal, so the low status returns.
    unit.Out32(888, 0);
    EXPECT_EQ(unit.Inp32(889), c.lowStatus);
}

INSTANTIATE_TEST_SUITE_P(Samples, SimulatedNibbleTest,
                         ::testing::Values(NibbleCase{0x7A, 0x50, 0xB8},
                                           NibbleCase{0x00, 0x00, 0x80},
                                           NibbleCase{0xFF, 0x78, 0xF8}));

TEST(SimulatedBatchTest, StopAfterASampleEndsEveryBatchThere) {
    SimulatedUnit unit = rampUnit();
    unit.setFaults({.stopAfterSample = 299});
    // The second pass shows that the count starts afresh with each batch.
    for (int batch = 0; batch < 2; ++batch) {
        const auto stopped = readBatch(unit, 888, 1024);
        EXPECT_FALSE(stopped.complete);
        EXPECT_EQ(stopped.samples.size(), 299u);
        EXPECT_TRUE(stepsBy(stopped.samples, 1));
    }
    // The fault is still set here: it holds back samples but not the reset exchange.
    EXPECT_EQ(resetUnit(unit, {}).failedStep, 0); // the attention wakes it
    unit.setFaults({});
    EXPECT_TRUE(readBatch(unit, 888, 1024).complete);
}

TEST(SimulatedBatchTest, SilentUnitIsNeverReady) {
    SimulatedUnit unit;
    unit.setFaults({.silent = true});
    const auto batch = readBatch(unit, 888, 1024);
    EXPECT_FALSE(batch.complete);
    EXPECT_TRUE(batch.samples.empty());
}

TEST(SimulatedBatchTest, NoBatchOnAnotherBase) {
    SimulatedUnit unit;
    // The floating bus looks ready and acknowledges the high half, never the low one.
    EXPECT_TRUE(readBatch(unit, 632, 1).samples.empty());
}

} // namespace
} // namespace zentrova::link
