#include "link/real_port.h"

#include "link/busy_wait.h"
#include "link/ppdev_messages.h"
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
    const auto base = static_cast<std::uint16_t>(status - 1);
    const Reach& port = reachFor(base);
    if (port.handle < 0) {
        return toolkit::kFloatingBus;
    }
    std::uint8_t value = 0;
    if (const int error = readStatus(port, status, value); error != 0) {
        failed(base, true, error);
    }
    return value;
}

void RealPort::Out32(std::int16_t address, std::int16_t value) {
    const auto base = static_cast<std::uint16_t>(address);
    const Reach& port = reachFor(base);
    written_ = &port;
    if (port.handle < 0) {
        return;
    }
    if (const int error = writeData(port, base, static_cast<std::uint8_t>(value & 0xFF));
        error != 0) {
        failed(base, false, error);
    }
}

void RealPort::settle(long passes) {
    busyWaitPasses(passes, pauseScale_);
}

const RealPort::Reach& RealPort::reachFor(std::uint16_t base) {
    if (cached_ != nullptr && base == cachedBase_) {
        return *cached_;
    }
    auto found = reaches_.find(base);
    if (found == reaches_.end()) {
        Reach port = reach(base);
        if (lost_.count(base) != 0) {
            if (port.handle < 0) {
                // Not kept: the next operation tries again.
                throw toolkit::Failure(port.failureCode,
                                       lostPortMessage(port.device) + " " + port.problem);
            }
            lost_.erase(base);
        }
        found = reaches_.emplace(base, std::move(port)).first;
    }
    cachedBase_ = base;
    cached_ = &found->second;
    return *cached_;
}

void RealPort::failed(std::uint16_t base, bool reading, int error) {
    const auto found = reaches_.find(base);
    const std::string device = found->second.device;
    letGo(found->second);
    reaches_.erase(found);
    lost_.insert(base);
    cached_ = nullptr;
    written_ = nullptr;
    throw toolkit::Failure(toolkit::failure_codes::DeviceIo,
                           operationFailureMessage(device, reading, error));
}

} // namespace zentrova::link
