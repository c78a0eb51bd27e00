#pragma once
// The parallel port by direct I/O instructions (root only: without root, opening
// fails). It touches only the three standard bases and bases the kernel lists for a
// real parallel port; any other base is refused: opening on it fails, and at run time it
// reads 0xFF and ignores writes without a single instruction reaching the bus.

#include <cstdint>
#include <string>
#include <vector>

#include "link/direct_io.h"
#include "link/parport_listing.h"
#include "link/real_port.h"

namespace zentrova::link {

// True for a base that direct I/O may touch.
bool directBaseAllowed(std::uint16_t base, const std::vector<ParportEntry>& listed);

class DirectPort : public RealPort {
public:
    DirectPort(DirectIo& io, std::vector<ParportEntry> listed);

    // "direct I/O at 378h", for the base last written to.
    std::string description() const override;

private:
    Reach reach(std::uint16_t base) override;
    int readStatus(const Reach& port, std::uint16_t address, std::uint8_t& status) override;
    int writeData(const Reach& port, std::uint16_t address, std::uint8_t value) override;

    DirectIo& io_;
    std::vector<ParportEntry> listed_;
};

} // namespace zentrova::link
