#include "link/simulated_unit.h"

#include <cmath>

#include "link/base_text.h"
#include "link/busy_wait.h"

namespace zentrova::link {

namespace {

constexpr std::uint8_t kIdlePattern = 0xF8;     // also the ready pattern of a batch start
constexpr std::uint8_t kIdleLeft = 0x78;        // a command has been released
constexpr std::uint8_t kFoscOne = 0xF0;         // Fosc step answer for state 1
constexpr std::uint8_t kNoUnitStatus = 0x80;    // status inputs all low, Busy inverted
constexpr std::uint32_t kTapeLength = 1u << 14; // a power of two, above kCaptureLength

} // namespace

SimulatedUnit::SimulatedUnit() : SimulatedUnit(Settings{}) {}

SimulatedUnit::SimulatedUnit(Settings settings)
    : settings_(std::move(settings)), dataAddress_(static_cast<std::int16_t>(settings_.base)),
      statusAddress_(static_cast<std::int16_t>(settings_.base + 1)), random_(settings_.seed) {
    if (!settings_.source) {
        settings_.source = std::make_shared<BuiltInSignal>();
    }
}

std::int16_t SimulatedUnit::Inp32(std::int16_t address) {
    if (address != statusAddress_) {
        return kNoUnitStatus;
    }
    if (settings_.paced) {
        pace_.access();
        if (captureReady_ && phase_ == Phase::LowHalf) {
            // The unit answers once its capture is sampled.
            pace_.waitUntil(*captureReady_);
            captureReady_.reset();
        }
    }
    return faults_.silent ? faults_.silentStatus : status_;
}

void SimulatedUnit::settle(long passes) {
    if (settings_.paced) {
        pace_.owe(passesDuration(passes, settings_.pauseScale));
    }
}

std::chrono::nanoseconds SimulatedUnit::captureTime() const {
    return std::chrono::nanoseconds(std::llround(kCaptureLength / sampleRate() * 1e9));
}

void SimulatedUnit::Out32(std::int16_t address, std::int16_t value) {
    const auto lines = static_cast<std::uint8_t>(value & 0xFF);
    if (address != dataAddress_) {
        return;
    }
    if (settings_.paced) {
        pace_.access();
    }
    if (lines == lines_) {
        return;
    }
    lines_ = lines;
    if (!faults_.silent) {
        follow(lines);
    }
}

std::string SimulatedUnit::description() const {
    return "simulated " + unitKindName(settings_.kind) + " unit at " + baseText(settings_.base);
}

void SimulatedUnit::follow(std::uint8_t lines) {
    captureReady_.reset();
    if (phase_ == Phase::Quiet && lines != 8) {
        return;
    }
    switch (lines) {
    case 8:
        attend();
        break;
    case 0:
        release();
        break;
    case 1:
        if (phase_ == Phase::LowHalf) {
            showHigh();
        }
        break;
    case 4:
        if (phase_ == Phase::HighHalf) {
            endSample();
        }
        break;
    case 9:
        stepFosc();
        break;
    case 10:
    case 11:
        channel_ = lines - 9;
        fosc_ = faults_.foscStuckAt.value_or(1);
        firstFoscStep_ = true;
        acknowledge();
        break;
    case 13:
    case 14:
    case 15:
        rateCommand_ = lines;
        acknowledge();
        break;
    default:
        break;
    }
}

void SimulatedUnit::attend() {
    phase_ = Phase::Started;
    status_ = kIdlePattern;
}

void SimulatedUnit::release() {
    switch (phase_) {
    case Phase::Started:
        beginCapture();
        sample_ = 0;
        showLow();
        break;
    case Phase::SampleEnded:
        ++sample_;
        if (faults_.stopAfterSample > 0 && sample_ >= faults_.stopAfterSample) {
            phase_ = Phase::Quiet;
            status_ = faults_.silentStatus;
        } else if (sample_ >= kCaptureLength) {
            phase_ = Phase::Idle;
            status_ = kIdlePattern;
        } else {
            showLow();
        }
        break;
    case Phase::Command:
        phase_ = Phase::Released;
        status_ = kIdleLeft;
        break;
    default:
        break;
    }
}

void SimulatedUnit::showLow() {
    const std::uint8_t value = capture_[captureStart_ + static_cast<std::uint32_t>(sample_)];
    status_ = static_cast<std::uint8_t>((value & 0x0F) << 3);
    phase_ = Phase::LowHalf;
}

void SimulatedUnit::showHigh() {
    const std::uint8_t value = capture_[captureStart_ + static_cast<std::uint32_t>(sample_)];
    status_ = static_cast<std::uint8_t>(0x80 | ((value >> 4) << 3));
    phase_ = Phase::HighHalf;
}

void SimulatedUnit::endSample() {
    phase_ = Phase::SampleEnded;
}

void SimulatedUnit::acknowledge() {
    phase_ = Phase::Command;
    status_ = kIdlePattern;
}

void SimulatedUnit::stepFosc() {
    if (faults_.foscStuckAt) {
        fosc_ = *faults_.foscStuckAt;
    } else if (!(faults_.wrongFoscFirst && firstFoscStep_)) {
        fosc_ ^= 1;
    }
    firstFoscStep_ = false;
    phase_ = Phase::Command;
    status_ = fosc_ != 0 ? kFoscOne : kIdlePattern;
}

void SimulatedUnit::beginCapture() {
    capture_ = tapeFor(channel_, sampleRate()).data();
    // The whole capture lies within the tape: a batch that would run past its end (and
    // wrap round to its start, a jump in the signal) begins a capture's length earlier.
    captureStart_ = random_.next() & (kTapeLength - 1);
    if (captureStart_ > kTapeLength - kCaptureLength) {
        captureStart_ -= kCaptureLength;
    }
    if (settings_.paced) {
        captureReady_ = pace_.unitTime() + captureTime();
    }
}

const std::vector<std::uint8_t>& SimulatedUnit::tapeFor(int channel, double rate) {
    const std::pair<int, long> key{channel, std::lround(rate)};
    auto found = tapes_.find(key);
    if (found == tapes_.end()) {
        std::vector<std::uint8_t> tape(kTapeLength);
        settings_.source->record(channel, rate, tape);
        found = tapes_.emplace(key, std::move(tape)).first;
    }
    return found->second;
}

} // namespace zentrova::link
