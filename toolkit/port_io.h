#pragma once
// Byte access to the parallel port: the two operations every exchange with a unit
// is made of. The real port (ppdev or direct I/O) and the simulated unit are
// interchangeable behind them.

#include <cstdint>
#include <string>

namespace zentrova::toolkit {

// What a read gives where no register answers: every line high, like a floating bus.
inline constexpr std::int16_t kFloatingBus = 0xFF;

class PortIO {
public:
    virtual ~PortIO() = default;
    // Reads the register at an I/O address afresh; the low byte is its content, the
    // upper byte 0.
    virtual std::int16_t Inp32(std::int16_t address) = 0;
    // Drives the low byte of the value onto the register at once.
    virtual void Out32(std::int16_t address, std::int16_t value) = 0;
    // A settling pause of a number of empty loop passes, for the unit to follow.
    virtual void settle(long passes) = 0;
    // The unit kind the user has chosen: 1 P-Zentrova, 2 P-Marvix. A real port has
    // whatever unit is wired to it and ignores this; the simulated unit plays the kind.
    virtual void unitChosen(int /*kind*/) {}
    // True when the simulated unit answers instead of a real port.
    virtual bool simulated() const = 0;
    // A short text for the user: "simulated unit", "/dev/parport0", ...
    virtual std::string description() const = 0;
    // Why this backend answers rather than the one that was asked for (for example the
    // simulated unit standing in for a port that could not be opened); empty when there
    // is nothing to tell.
    virtual std::string notice() const { return {}; }
};

} // namespace zentrova::toolkit
