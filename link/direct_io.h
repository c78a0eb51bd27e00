#pragma once
// Direct I/O port access (ioperm, inb, outb) behind a small interface, so that the
// direct port's guard can be tried without touching hardware.

#include <cstdint>

namespace zentrova::link {

class DirectIo {
public:
    virtual ~DirectIo() = default;
    // Grants access to count ports from first; 0, or minus the errno value.
    virtual int permit(std::uint16_t first, int count) = 0;
    virtual std::uint8_t in(std::uint16_t address) = 0;
    virtual void out(std::uint16_t address, std::uint8_t value) = 0;
};

// The machine's own port instructions. Built only on x86; elsewhere permit() fails
// with ENOSYS and nothing is ever touched.
DirectIo& machineDirectIo();

} // namespace zentrova::link
