// The simulated unit as the program runs it: each batch one whole stretch of its input
// however late its samples are read, and at a unit's pace (its sampling time and a
// real port's transfer) without spinning the processor, the polls counting as before.

#include <gtest/gtest.h>

#include <time.h>

#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "link/simulated_unit.h"
#include "tests/link/pc_side.h"

namespace zentrova::link {
namespace {

using namespace std::chrono_literals;
using testing::readBatch;
using testing::resetUnit;

// Counts up modulo 251, a count that the unit's recording of its input is no multiple
// of, so a batch that jumped anywhere in it shows.
class Count251 : public SignalSource {
public:
    void record(int, double, std::span<std::uint8_t> tape) const override {
        for (std::size_t i = 0; i < tape.size(); ++i) {
            tape[i] = static_cast<std::uint8_t>(i % 251);
        }
    }
};

// Passes everything on; stops the process for a while at one status read of a batch,
// as a busy machine's scheduler does, and counts the reads.
class StallingPort : public toolkit::PortIO {
public:
    explicit StallingPort(toolkit::PortIO& port) : port_(port) {}
    std::int16_t Inp32(std::int16_t address) override {
        if (++reads == stallAtRead) {
            std::this_thread::sleep_for(stall);
        }
        return port_.Inp32(address);
    }
    void Out32(std::int16_t address, std::int16_t value) override { port_.Out32(address, value); }
    void settle(long passes) override { port_.settle(passes); }
    bool simulated() const override { return true; }
    std::string description() const override { return port_.description(); }

    long reads = 0;
    long stallAtRead = -1;
    std::chrono::milliseconds stall{0};

private:
    toolkit::PortIO& port_;
};

::testing::AssertionResult continuous(const std::vector<int>& samples) {
    for (std::size_t i = 1; i < samples.size(); ++i) {
        if (samples[i] != (samples[i - 1] + 1) % 251) {
            return ::testing::AssertionFailure()
                   << "sample " << i + 1 << " is " << samples[i] << " after " << samples[i - 1];
        }
    }
    return ::testing::AssertionSuccess();
}

double threadCpuSeconds() {
    timespec t{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

SimulatedUnit::Settings counting(bool paced) {
    SimulatedUnit::Settings settings;
    settings.source = std::make_shared<Count251>();
    settings.paced = paced;
    return settings;
}

TEST(SimulatedUnitPaceTest, EveryBatchIsOneStretchOfItsInputWhenTheProcessStalls) {
    SimulatedUnit unit(counting(true));
    StallingPort port(unit);
    ASSERT_EQ(resetUnit(port, {.base = 0x378}).failedStep, 0);
    for (int batch = 0; batch < 64; ++batch) {
        // Every eighth batch stops for 20 ms half-way through; the others read as fast
        // as they can.
        port.reads = 0;
        port.stallAtRead = batch % 8 == 0 ? 2000 : -1;
        port.stall = 20ms;
        const auto outcome = readBatch(port, 0x378, 2048);
        ASSERT_TRUE(outcome.complete) << "batch " << batch;
        EXPECT_TRUE(continuous(outcome.samples)) << "batch " << batch;
    }
}

// At V.Slow (11.5 kHz) a capture of 2048 samples takes 178 ms: the batch is not ready
// before, and the time is slept. The reads are those of an unpaced unit, one by one.
TEST(SimulatedUnitPaceTest, ABatchTakesItsSamplingTimeAsleepWithTheSamePolls) {
    std::vector<long> reads;
    for (const bool paced : {false, true}) {
        SimulatedUnit unit(counting(paced));
        StallingPort port(unit);
        ASSERT_EQ(resetUnit(port, {.base = 0x378, .rateIndex = 2}).failedStep, 0);
        ASSERT_NEAR(unit.sampleRate(), 11.5e3, 100);
        port.reads = 0;
        const auto wallStart = std::chrono::steady_clock::now();
        const double cpuStart = threadCpuSeconds();
        const auto outcome = readBatch(port, 0x378, 1024);
        const double cpu = threadCpuSeconds() - cpuStart;
        const double wall =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
        ASSERT_TRUE(outcome.complete);
        reads.push_back(port.reads);
        if (paced) {
            const double sampling = 2048 / unit.sampleRate();
            EXPECT_GE(wall, sampling) << "ready before its samples were taken";
            EXPECT_LT(cpu, 0.5 * wall) << "the wait spins the processor";
        }
    }
    EXPECT_EQ(reads[0], reads[1]);
}

} // namespace
} // namespace zentrova::link
