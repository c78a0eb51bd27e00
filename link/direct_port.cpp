#include "link/direct_port.h"

#include <algorithm>
#include <cerrno>
#include <system_error>
#include <utility>

#include "link/base_text.h"
#include "link/busy_wait.h"
#include "toolkit/failure.h"

namespace zentrova::link {

namespace {

constexpr std::int16_t kFloatingBus = 0xFF;
constexpr int kRegistersUsed = 2; // data and status

std::string refusal(std::uint16_t base) {
    return "Direct port access refuses " + baseText(base) +
           ": it is neither a standard port base (378h, 278h, 3BCh) nor a parallel port "
           "the kernel lists.";
}

std::string denial(std::uint16_t base, int error) {
    if (error == EPERM || error == EACCES) {
        return "Direct port access needs root: run as root, or use --port=ppdev.";
    }
    if (error == ENOSYS) {
        return "Direct port access is only available on x86 machines; use --port=ppdev.";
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

void DirectPort::open(std::uint16_t base) {
    written_ = base;
    const Access& access = accessFor(base);
    if (!access.granted) {
        throw toolkit::Failure(access.failureCode, access.problem);
    }
}

std::int16_t DirectPort::Inp32(std::int16_t address) {
    const auto status = static_cast<std::uint16_t>(address);
    if (!accessFor(static_cast<std::uint16_t>(status - 1)).granted) {
        return kFloatingBus;
    }
    return io_.in(status);
}

void DirectPort::Out32(std::int16_t address, std::int16_t value) {
    const auto base = static_cast<std::uint16_t>(address);
    written_ = base;
    if (accessFor(base).granted) {
        io_.out(base, static_cast<std::uint8_t>(value & 0xFF));
    }
}

void DirectPort::settle(long passes) {
    busyWaitPasses(passes);
}

std::string DirectPort::description() const {
    return "direct I/O at " + baseText(written_);
}

const DirectPort::Access& DirectPort::accessFor(std::uint16_t base) {
    auto found = access_.find(base);
    if (found == access_.end()) {
        found = access_.emplace(base, gain(base)).first;
    }
    return found->second;
}

DirectPort::Access DirectPort::gain(std::uint16_t base) {
    if (!directBaseAllowed(base, listed_)) {
        return {false, refusal(base), toolkit::failure_codes::PermissionDenied};
    }
    if (const int error = io_.permit(base, kRegistersUsed); error != 0) {
        const int code = error == -ENOSYS ? toolkit::failure_codes::DeviceUnavailable
                                          : toolkit::failure_codes::PermissionDenied;
        return {false, denial(base, -error), code};
    }
    return {true, "", 0};
}

} // namespace zentrova::link
