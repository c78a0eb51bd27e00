#pragma once
// The parallel port by direct I/O instructions (root only). It touches only the
// three standard bases and bases the kernel lists for a real parallel port; any other
// base is refused: opening on it fails, and at run time it reads 0xFF and ignores
// writes without a single instruction reaching the bus.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "link/direct_io.h"
#include "link/parport_listing.h"
#include "link/port_io.h"

namespace zentrova::link {

// True for a base that direct I/O may touch.
bool directBaseAllowed(std::uint16_t base, const std::vector<ParportEntry>& listed);

class DirectPort : public PortIO {
public:
    DirectPort(DirectIo& io, std::vector<ParportEntry> listed);

    // Gains access to a base; throws toolkit::Failure when the base is refused or
    // access is not granted (not root).
    void open(std::uint16_t base);

    // base + 1 reads the status register, base takes a data write; nothing else.
    std::int16_t Inp32(std::int16_t address) override;
    void Out32(std::int16_t address, std::int16_t value) override;
    void settle(long passes) override;
    bool simulated() const override { return false; }
    std::string description() const override;

private:
    struct Access {
        bool granted = false;
        std::string problem;
        int failureCode = 0;
    };

    const Access& accessFor(std::uint16_t base);
    Access gain(std::uint16_t base);

    DirectIo& io_;
    std::vector<ParportEntry> listed_;
    std::map<std::uint16_t, Access> access_;
    std::uint16_t written_ = 0;
};

} // namespace zentrova::link
