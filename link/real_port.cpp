#include "link/real_port.h"

#include "link/busy_wait.h"
#include "toolkit/failure.h"

namespace zentrova::link {

void RealPort::open(std::uint16_t base) {
    const Reach& port = reachFor(base);
    written_ = &port;
    if (port.handle < 0) {
        throw toolkit::Failure(port.failureCode, port.problem);
    }
}

std::int16_t RealPort::Inp32(std::int16_t address) {
    const auto status = static_cast<std::uint16_t>(address);
    const Reach& port = reachFor(static_cast<std::uint16_t>(status - 1));
    return port.handle < 0 ? toolkit::kFloatingBus : readStatus(port, status);
}

void RealPort::Out32(std::int16_t address, std::int16_t value) {
    const auto base = static_cast<std::uint16_t>(address);
    const Reach& port = reachFor(base);
    written_ = &port;
    if (port.handle >= 0) {
        writeData(port, base, static_cast<std::uint8_t>(value & 0xFF));
    }
}

void RealPort::settle(long passes) {
    busyWaitPasses(passes);
}

const RealPort::Reach& RealPort::reachFor(std::uint16_t base) {
    if (cached_ != nullptr && base == cachedBase_) {
        return *cached_;
    }
    auto found = reaches_.find(base);
    if (found == reaches_.end()) {
        found = reaches_.emplace(base, reach(base)).first;
    }
    cachedBase_ = base;
    cached_ = &found->second;
    return *cached_;
}

} // namespace zentrova::link
