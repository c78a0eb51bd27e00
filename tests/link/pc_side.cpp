/*
 * Plays the PC's half of the handshake: data goes out at the base and the unit's answers come back
 * at base + 1. resetUnit and readBatch share one pattern, a write followed by waitFor on the
 * status bits that acknowledge it, so the order of writes and waits is the protocol itself. A wait
 * that runs out ends the call early, and the outcome tells how far it got.
 */
#include "tests/link/pc_side.h"

#include <cmath>
#include <functional>

namespace zentrova::testing {

namespace {

constexpr int kPollLimit = 1000; // the simulated unit answers at once
constexpr int kIdle = 0xF8;

// Hands back only whether the test passed, not the byte that passed it, so callers that need the
// value read the status again.
bool waitFor(toolkit::PortIO& port, std::int16_t status, const std::function<bool(int)>& test) {
    for (int reads = 0; reads < kPollLimit; ++reads) {
        if (test(port.Inp32(status) & 0xFF)) {
            return true;
        }
    }
    return false;
}

} // namespace

void RecordingPort::Out32(std::int16_t address, std::int16_t value) {
    if (address == base_) {
        dataWrites.push_back(value);
    }
    port_.Out32(address, value);
}

int foscRead(int status) {
    // Halves go to even in the default rounding mode: 0xF4 gives 31.5, then 32 and state 0, while
    // 0xF0 gives 31 and state 1.
    return static_cast<int>(std::nearbyint(status / 8.0 + 1.0)) & 1;
}

ResetOutcome resetUnit(toolkit::PortIO& port, const ResetRequest& request) {
    const std::int16_t data = request.base;
    const auto status = static_cast<std::int16_t>(request.base + 1);
    ResetOutcome outcome;
    const auto isIdle = [](int s) { return (s & 0xF8) == kIdle; };
    const auto leftIdle = [](int s) { return (s & 0xF8) != kIdle; };

    port.Out32(data, 8);
    port.settle(10000);
    port.Out32(data, 0);
    port.settle(10000);
    port.Out32(data, 8);
    // Bit 7 is forced on, so 0x78 passes here as well as 0xF8; isIdle needs bit 7 really set.
    if (!waitFor(port, status, [](int s) { return ((s | 0x80) & 0xF8) == 0xF8; })) {
        outcome.failedStep = 1;
        return outcome;
    }
    const int commands[] = {request.channelCommand, request.rateIndex + 13};
    int step = 2;
    for (const int command : commands) {
        // Takes the 8 off the lines before the first command; the second command finds the 0 that
        // ended the first pass.
        if (step == 2) {
            port.Out32(data, 0);
        }
        port.Out32(data, static_cast<std::int16_t>(command));
        if (!waitFor(port, status, isIdle)) {
            outcome.failedStep = step;
            return outcome;
        }
        port.Out32(data, 0);
        if (!waitFor(port, status, leftIdle)) {
            outcome.failedStep = step + 1;
            return outcome;
        }
        step += 2;
    }
    while (outcome.foscSteps < request.foscStepLimit) {
        ++outcome.foscSteps;
        port.Out32(data, 9);
        if (!waitFor(port, status, [](int s) { return (s & 0xF0) == 0xF0; })) {
            outcome.failedStep = 6;
            return outcome;
        }
        const int report = port.Inp32(status) & 0xFF;
        outcome.foscReports.push_back(report);
        port.Out32(data, 0);
        if (!waitFor(port, status, [](int s) { return (s & 0xF0) != 0xF0; })) {
            outcome.failedStep = 7;
            return outcome;
        }
        if (foscRead(report) == request.foscBit) {
            return outcome;
        }
    }
    outcome.failedStep = 8;
    return outcome;
}

BatchOutcome readBatch(toolkit::PortIO& port, std::int16_t base, int count) {
    const auto status = static_cast<std::int16_t>(base + 1);
    BatchOutcome outcome;
    port.Out32(base, 8);
    if (!waitFor(port, status, [](int s) { return ((s | 0x80) & 0xF8) == 0xF8; })) {
        return outcome;
    }
    port.Out32(base, 0);
    for (int i = 0; i < count; ++i) {
        port.Out32(base, 0);
        if (!waitFor(port, status, [](int s) { return (s & 0x80) == 0; })) {
            return outcome;
        }
        const int low = ((port.Inp32(status) & 0xFF) / 8) & 15;
        port.Out32(base, 1);
        if (!waitFor(port, status, [](int s) { return (s & 0x80) != 0; })) {
            return outcome;
        }
        // Status bits 3 to 6 carry each half: 0x28 gives a low half of 5, and 0xD0 doubled is
        // 0x1A0, masked to 0xA0, so the sample is 0xA5.
        const int high = ((port.Inp32(status) & 0xFF) * 2) & 0xF0;
        outcome.samples.push_back(low | high);
        port.Out32(base, 4);
        port.settle(1000);
    }
    outcome.complete = true;
    return outcome;
}

} // namespace zentrova::testing
