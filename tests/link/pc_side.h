#pragma once
// A small stand-in for the PC side of the unit's protocol, to show that a unit
// answers it right: the reset and command handshake and the nibble batch handshake,
// with waits bounded by a count of status reads.

#include <cstdint>
#include <vector>

#include "toolkit/port_io.h"

namespace zentrova::testing {

// Passes every operation on, and records the values written to the data register.
class RecordingPort : public toolkit::PortIO {
public:
    RecordingPort(toolkit::PortIO& port, std::int16_t base) : port_(port), base_(base) {}
    std::int16_t Inp32(std::int16_t address) override { return port_.Inp32(address); }
    void Out32(std::int16_t address, std::int16_t value) override;
    void settle(long passes) override { port_.settle(passes); }
    bool simulated() const override { return port_.simulated(); }
    std::string description() const override { return port_.description(); }

    std::vector<int> dataWrites;

private:
    toolkit::PortIO& port_;
    std::int16_t base_;
};

struct ResetRequest {
    std::int16_t base = 888;
    int channelCommand = 10;
    int rateIndex = 1;
    int foscBit = 0;
    int foscStepLimit = 16;
};

struct ResetOutcome {
    // 0 on success; otherwise the step (1 to 7) whose wait ran out, or 8 when the Fosc
    // state never matched within the step limit.
    int failedStep = 0;
    int foscSteps = 0;
    std::vector<int> foscReports; // status byte of every step 6a read
};

ResetOutcome resetUnit(toolkit::PortIO& port, const ResetRequest& request);

// The Fosc state that a status byte reports: S / 8 + 1 rounded half to even, lowest bit.
int foscRead(int status);

struct BatchOutcome {
    bool complete = false;
    std::vector<int> samples; // the samples read in full before any failure
};

BatchOutcome readBatch(toolkit::PortIO& port, std::int16_t base, int count);

} // namespace zentrova::testing
