#include "link/ppdev_port.h"

#include <cerrno>
#include <linux/ppdev.h>
#include <sys/ioctl.h>
#include <utility>

#include "link/busy_wait.h"
#include "link/ppdev_messages.h"
#include "toolkit/failure.h"

namespace zentrova::link {

namespace {

constexpr std::int16_t kFloatingBus = 0xFF;

int failureCodeFor(int error) {
    namespace codes = toolkit::failure_codes;
    switch (error) {
    case EACCES:
    case EPERM:
        return codes::PermissionDenied;
    case ENOENT:
    case ENXIO:
    case ENODEV:
    case EBUSY:
        return codes::DeviceUnavailable;
    default:
        return codes::DeviceIo;
    }
}

} // namespace

PpdevPort::PpdevPort(PpdevCalls& calls, PpdevRoots roots)
    : calls_(calls), roots_(std::move(roots)) {}

PpdevPort::~PpdevPort() {
    for (const auto& [number, fd] : claimed_) {
        calls_.ioctl(fd, PPRELEASE, nullptr);
        calls_.close(fd);
    }
}

void PpdevPort::open(std::uint16_t base) {
    const Link& link = linkFor(base);
    written_ = &link;
    if (link.fd < 0) {
        throw toolkit::Failure(link.failureCode, link.problem);
    }
}

std::int16_t PpdevPort::Inp32(std::int16_t address) {
    const Link& link = linkFor(static_cast<std::uint16_t>(address - 1));
    unsigned char status = 0;
    if (link.fd < 0 || calls_.ioctl(link.fd, PPRSTATUS, &status) != 0) {
        return kFloatingBus;
    }
    return status;
}

void PpdevPort::Out32(std::int16_t address, std::int16_t value) {
    const Link& link = linkFor(static_cast<std::uint16_t>(address));
    written_ = &link;
    unsigned char data = static_cast<unsigned char>(value & 0xFF);
    if (link.fd >= 0) {
        calls_.ioctl(link.fd, PPWDATA, &data);
    }
}

void PpdevPort::settle(long passes) {
    busyWaitPasses(passes);
}

std::string PpdevPort::description() const {
    if (written_ == nullptr || written_->device.empty()) {
        return "parallel port (ppdev)";
    }
    return written_->device;
}

std::string PpdevPort::notice() const {
    return written_ != nullptr ? written_->problem : "";
}

const PpdevPort::Link& PpdevPort::linkFor(std::uint16_t base) {
    if (cached_ != nullptr && base == cachedBase_) {
        return *cached_;
    }
    auto found = links_.find(base);
    if (found == links_.end()) {
        found = links_.emplace(base, connect(base)).first;
    }
    cachedBase_ = base;
    cached_ = &found->second;
    return *cached_;
}

PpdevPort::Link PpdevPort::connect(std::uint16_t base) {
    if (!listed_) {
        ports_ = listParports(roots_.proc);
        listed_ = true;
    }
    const auto number = parportForBase(base, ports_);
    if (!number) {
        return {-1, "", noPortMessage(base, !ports_.empty()),
                toolkit::failure_codes::DeviceUnavailable};
    }
    return openDevice(*number);
}

PpdevPort::Link PpdevPort::openDevice(int number) {
    Link link;
    link.device = (roots_.dev / ("parport" + std::to_string(number))).string();
    if (const auto open = claimed_.find(number); open != claimed_.end()) {
        link.fd = open->second;
        return link;
    }
    const int fd = calls_.open(link.device);
    if (fd < 0) {
        link.problem = openFailureMessage(link.device, -fd);
        link.failureCode = failureCodeFor(-fd);
        return link;
    }
    if (const int error = calls_.ioctl(fd, PPCLAIM, nullptr); error != 0) {
        calls_.close(fd);
        link.problem = claimFailureMessage(link.device, -error);
        link.failureCode = failureCodeFor(-error);
        return link;
    }
    claimed_[number] = fd;
    link.fd = fd;
    return link;
}

} // namespace zentrova::link
