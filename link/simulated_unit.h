#pragma once
// A sampling unit in software: the unit's firmware as a state machine on the port's
// registers, so that the program runs fully without a port and without a unit.
//
// Like the unit's PIC, it follows the level of the data lines: writing the value that
// already stands on them changes nothing. What it answers, by the value written:
//
//   8        attention, or start of a batch: status 0xF8 (ready, and the idle pattern)
//   0 after 8   a batch begins: the unit captures 2048 samples of its input and shows
//            the low half of the first: bit 7 = 0, bits 3-6 the low nibble
//   1        the high half of the current sample: bit 7 = 1, bits 3-6 the high nibble
//   4        end of the sample; the status stays as it was (bit 7 = 1)
//   0 after 4   the low half of the next sample
//   10, 11   channel 1, 2; starts a set-up: status 0xF8 (idle) while it stands
//   13-15    rate Slow, Normal, V.Slow: status 0xF8 while it stands
//   9        a Fosc step: toggles the Fosc state and shows it: 0xF8 for Fosc 0, 0xF0
//            for Fosc 1 (bits 4-7 set, bit 3 the inverted state)
//   0 after a command or a Fosc step   status 0x78: the idle pattern is left
//
// A set-up (channel command) puts the Fosc state back to 1, so that the first Fosc
// step gives 0 and the second 1: a reset wanting Fosc 0 takes one step, one wanting
// Fosc 1 two, whatever the unit held before.
//
// A capture is taken whole when the batch begins, from one stretch of the recorded
// input, so a batch never has a gap, however late its samples are read. A paced unit
// (the program's) takes a real unit's time: the first half of a batch shows only once
// its 2048 samples have been sampled at the rate, every access takes a real port's
// time and a settling pause its passes; the time is slept, not spun (see UnitPace).
// Every read still reads the status afresh, so the polls count as they would.
//
// Status bits 0-2 read 0. The unit answers only on its own base (status at base + 1);
// any other address reads 0x80, a status register with no unit behind it (every input
// low, Busy inverted), so a reset on another base fails at its first step, and writes
// elsewhere are lost.

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "link/signal_source.h"
#include "link/unit_pace.h"
#include "link/unit_rates.h"
#include "link/xorshift.h"
#include "toolkit/port_io.h"

namespace zentrova::link {

class SimulatedUnit : public toolkit::PortIO {
public:
    static constexpr int kCaptureLength = 2048;

    // Faults a real unit can show, for trying the program's error paths.
    struct Faults {
        // The unit never answers: the status register shows silentStatus.
        bool silent = false;
        // What the status shows while the unit does not answer; 0x80 is an unpowered
        // unit (all inputs low, Busy inverted).
        std::uint8_t silentStatus = 0x80;
        // When above 0: in every batch the unit answers this many samples, then stops
        // answering (silentStatus) until the next attention.
        int stopAfterSample = 0;
        // The first Fosc step of every set-up is lost: it is acknowledged but shows the
        // state from before the step, so a reset wanting Fosc 0 sees 1 first.
        bool wrongFoscFirst = false;
        // The Fosc state never changes from this value: a reset wanting the other state
        // never sees it.
        std::optional<int> foscStuckAt{};
    };

    struct Settings {
        std::uint16_t base = 0x378;
        UnitKind kind = UnitKind::PZentrova;
        // What the unit samples; the built-in signal when empty.
        std::shared_ptr<const SignalSource> source{};
        // Seeds where in its input each batch starts, as a free-running unit would.
        std::uint32_t seed = 12345;
        // Why the simulated unit stands in for a real port (see PortIO::notice).
        std::string notice{};
        // Takes the time a unit on a real port takes; at once when false.
        bool paced = false;
        // The user's scale of the settling pauses, for a paced unit.
        double pauseScale = 1.0;
    };

    SimulatedUnit();
    explicit SimulatedUnit(Settings settings);
    // A batch in progress points into the unit's own recordings.
    SimulatedUnit(const SimulatedUnit&) = delete;
    SimulatedUnit& operator=(const SimulatedUnit&) = delete;

    std::int16_t Inp32(std::int16_t address) override;
    void Out32(std::int16_t address, std::int16_t value) override;
    void settle(long passes) override;
    bool simulated() const override { return true; }
    std::string description() const override;
    std::string notice() const override { return settings_.notice; }

    // The kind of unit to play, following the user's choice.
    void setKind(UnitKind kind) { settings_.kind = kind; }
    void unitChosen(int kind) override {
        setKind(kind == 2 ? UnitKind::PMarvix : UnitKind::PZentrova);
    }
    void setFaults(const Faults& faults) { faults_ = faults; }

    int channel() const { return channel_; }
    int rateCommand() const { return rateCommand_; }
    int fosc() const { return fosc_; }
    double sampleRate() const { return unitSampleRate(settings_.kind, rateCommand_, fosc_); }
    // The time a capture of kCaptureLength samples takes at the current rate.
    std::chrono::nanoseconds captureTime() const;

private:
    enum class Phase { Idle, Started, LowHalf, HighHalf, SampleEnded, Command, Released, Quiet };

    void follow(std::uint8_t lines);
    void attend();
    void release();
    void showHigh();
    void endSample();
    void acknowledge();
    void stepFosc();
    void showLow();
    void beginCapture();
    const std::vector<std::uint8_t>& tapeFor(int channel, double rate);

    Settings settings_;
    Faults faults_;
    std::int16_t dataAddress_;
    std::int16_t statusAddress_;
    std::uint8_t lines_ = 0;
    std::uint8_t status_ = 0xF8;
    Phase phase_ = Phase::Idle;
    int channel_ = 1;
    int rateCommand_ = 14;
    int fosc_ = 0;
    bool firstFoscStep_ = true;
    const std::uint8_t* capture_ = nullptr;
    std::uint32_t captureStart_ = 0;
    int sample_ = 0;
    Xorshift32 random_;
    std::map<std::pair<int, long>, std::vector<std::uint8_t>> tapes_;
    UnitPace pace_;
    // When the capture begun last has been sampled, until its first half is read.
    std::optional<UnitPace::Clock::time_point> captureReady_;
};

} // namespace zentrova::link
