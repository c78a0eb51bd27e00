#include "link/ppdev_port.h"

#include <cerrno>
#include <linux/ppdev.h>
#include <sys/ioctl.h>
#include <utility>

#include "link/ppdev_messages.h"
#include "toolkit/failure.h"

namespace zentrova::link {

namespace {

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

std::string PpdevPort::description() const {
    if (written() == nullptr || written()->device.empty()) {
        return "parallel port (ppdev)";
    }
    return written()->device;
}

std::string PpdevPort::notice() const {
    return written() != nullptr ? written()->problem : "";
}

PpdevPort::Reach PpdevPort::reach(std::uint16_t base) {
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

PpdevPort::Reach PpdevPort::openDevice(int number) {
    Reach port;
    port.device = (roots_.dev / ("parport" + std::to_string(number))).string();
    if (const auto open = claimed_.find(number); open != claimed_.end()) {
        port.handle = open->second;
        return port;
    }
    const int fd = calls_.open(port.device);
    if (fd < 0) {
        port.problem = openFailureMessage(port.device, -fd);
        port.failureCode = failureCodeFor(-fd);
        return port;
    }
    if (const int error = calls_.ioctl(fd, PPCLAIM, nullptr); error != 0) {
        calls_.close(fd);
        port.problem = claimFailureMessage(port.device, -error);
        port.failureCode = failureCodeFor(-error);
        return port;
    }
    claimed_[number] = fd;
    port.handle = fd;
    return port;
}

int PpdevPort::readStatus(const Reach& port, std::uint16_t, std::uint8_t& status) {
    unsigned char byte = 0;
    const int error = calls_.ioctl(port.handle, PPRSTATUS, &byte);
    status = byte;
    return -error;
}

int PpdevPort::writeData(const Reach& port, std::uint16_t, std::uint8_t value) {
    unsigned char data = value;
    return -calls_.ioctl(port.handle, PPWDATA, &data);
}

void PpdevPort::letGo(const Reach& port) {
    for (auto it = claimed_.begin(); it != claimed_.end(); ++it) {
        if (it->second == port.handle) {
            // The driver refuses the release of a port that has gone; closing is enough.
            calls_.ioctl(port.handle, PPRELEASE, nullptr);
            calls_.close(port.handle);
            claimed_.erase(it);
            return;
        }
    }
}

} // namespace zentrova::link
