#pragma once
// What the backends on a real parallel port (ppdev, direct I/O) share. Each base the
// program names is reached on first use and kept, with the reason and the failure code
// when it cannot be, so that changing between port boxes costs nothing and a refusal is
// not asked again on every operation. base + 1 reads the status register and base takes
// a data write; other addresses, and bases that reach no port, read 0xFF (a floating
// bus) and ignore writes, so nothing is touched that was not granted.
//
// A port that fails under an operation (its device removed, its hardware gone) ends
// that operation with a toolkit::Failure that says what the driver reported; the port
// is let go, and the next operation on its base tries to reach it again, failing the
// same way, with the reason, for as long as it cannot.

#include <cstdint>
#include <map>
#include <set>
#include <string>

#include "toolkit/port_io.h"

namespace zentrova::link {

class RealPort : public toolkit::PortIO {
public:
    RealPort() = default;
    // The last base used is kept as a pointer into the port's own table.
    RealPort(const RealPort&) = delete;
    RealPort& operator=(const RealPort&) = delete;

    // Reaches a base. Throws toolkit::Failure with the reason (and what to do) when that
    // cannot be done.
    void open(std::uint16_t base);

    std::int16_t Inp32(std::int16_t address) final;
    void Out32(std::int16_t address, std::int16_t value) final;
    // Busy-waits, so that the unit has time to follow the data lines.
    void settle(long passes) final;
    bool simulated() const final { return false; }

    // The user's scale of the settling pauses (1 for about 20 ns a pass).
    void setPauseScale(double scale) { pauseScale_ = scale; }
    double pauseScale() const { return pauseScale_; }

protected:
    struct Reach {
        int handle = -1;     // the backend's handle of the port; negative when none is reached
        std::string device;  // what the base reaches, for the user
        std::string problem; // why it reaches no port
        int failureCode = 0;
    };

    // The base last opened or written to; nullptr before any.
    const Reach* written() const { return written_; }

private:
    // Finds and claims the port of a base; called once per base, and again after the
    // port failed.
    virtual Reach reach(std::uint16_t base) = 0;
    // Reads the status register of a reached port at address into status; 0, or the
    // errno value the driver reported.
    virtual int readStatus(const Reach& port, std::uint16_t address, std::uint8_t& status) = 0;
    // 0, or the errno value the driver reported.
    virtual int writeData(const Reach& port, std::uint16_t address, std::uint8_t value) = 0;
    // Lets go of a port that failed.
    virtual void letGo(const Reach&) {}

    const Reach& reachFor(std::uint16_t base);
    [[noreturn]] void failed(std::uint16_t base, bool reading, int error);

    std::map<std::uint16_t, Reach> reaches_; // by base
    std::set<std::uint16_t> lost_;           // bases whose port failed under an operation
    std::uint16_t cachedBase_ = 0;
    const Reach* cached_ = nullptr;
    const Reach* written_ = nullptr;
    double pauseScale_ = 1.0;
};

} // namespace zentrova::link
