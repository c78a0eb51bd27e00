#include "link/direct_port.h"

#include <algorithm>
#include <cerrno>
#include <system_error>
#include <utility>

#include "link/base_text.h"
#include "toolkit/failure.h"

namespace zentrova::link {

namespace {

constexpr int kRegistersUsed = 2; // data and status

std::string refusal(std::uint16_t base) {
    return "Direct port access refuses " + baseText(base) +
           ": it is neither a standard port base (378h, 278h, 3BCh) nor a parallel port "
           "the kernel lists.";
}

// Why the machine refuses direct access, and what to do. The driver is offered in its
// place only where the kernel lists a port for it to reach.
std::string denial(std::uint16_t base, int error, bool portListed) {
    const std::string driver =
        portListed ? " Or reach the port through the parallel-port driver with --port=ppdev." : "";
    if (error == EPERM || error == EACCES) {
        return "Direct port access needs root: start the program as root (for example with "
               "sudo)." +
               driver;
    }
    if (error == EOPNOTSUPP) {
        return "Direct port access is only available on x86 machines." + driver;
    }
    if (error == ENOSYS) {
        return "Direct port access is refused by this kernel (no ioperm here, as in many "
               "containers and virtual machines)." +
               driver;
    }
    return "Direct port access to " + baseText(base) +
           " failed: " + std::generic_category().message(error) + ".";
}

} // namespace

bool directBaseAllowed(std::uint16_t base, const std::vector<ParportEntry>& listed) {
    return isStandardBase(base) ||
           std::any_of(listed.begin(), listed.end(),
                       [base](const ParportEntry& port) { return port.base == base; });
}

DirectPort::DirectPort(DirectIo& io, std::vector<ParportEntry> listed)
    : io_(io), listed_(std::move(listed)) {}

std::string DirectPort::description() const {
    return written() != nullptr ? written()->device : "direct I/O";
}

DirectPort::Reach DirectPort::reach(std::uint16_t base) {
    Reach port;
    port.device = "direct I/O at " + baseText(base);
    if (!directBaseAllowed(base, listed_)) {
        port.problem = refusal(base);
        port.failureCode = toolkit::failure_codes::PermissionDenied;
    } else if (const int error = io_.permit(base, kRegistersUsed); error != 0) {
        port.problem = denial(base, -error, !listed_.empty());
        port.failureCode = error == -ENOSYS || error == -EOPNOTSUPP
                               ? toolkit::failure_codes::DeviceUnavailable
                               : toolkit::failure_codes::PermissionDenied;
    } else {
        port.handle = 0;
    }
    return port;
}

// The port instructions cannot fail once access is granted.
int DirectPort::readStatus(const Reach&, std::uint16_t address, std::uint8_t& status) {
    status = static_cast<std::uint8_t>(io_.in(address));
    return 0;
}

int DirectPort::writeData(const Reach&, std::uint16_t address, std::uint8_t value) {
    io_.out(address, value);
    return 0;
}

} // namespace zentrova::link
