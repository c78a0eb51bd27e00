#include "tests/link/fake_ppdev.h"

#include <cerrno>
#include <fstream>
#include <linux/ppdev.h>
#include <sys/ioctl.h>

namespace zentrova::testing {

int FakePpdev::open(const std::string& path) {
    opened.push_back(path);
    const auto found = devices.find(path);
    if (found == devices.end()) {
        return -ENOENT;
    }
    if (found->second.openError != 0) {
        return -found->second.openError;
    }
    paths_[nextFd_] = path;
    return nextFd_++;
}

void FakePpdev::close(int fd) {
    devices[paths_.at(fd)].closed = true;
    paths_.erase(fd);
}

bool FakePpdev::fails(Device& device, bool kind) {
    const bool failing = kind && device.failAfter >= 0 && device.transfers >= device.failAfter;
    ++device.transfers;
    device.failedTransfers += failing ? 1 : 0;
    return failing;
}

int FakePpdev::ioctl(int fd, unsigned long request, unsigned char* arg) {
    const auto path = paths_.find(fd);
    if (path == paths_.end()) {
        return -EBADF;
    }
    Device& device = devices[path->second];
    switch (request) {
    case PPCLAIM:
        if (device.claimError != 0) {
            return -device.claimError;
        }
        device.claimed = true;
        return 0;
    case PPRELEASE:
        device.released = true;
        return 0;
    case PPWDATA:
        if (!device.claimed) {
            return -EINVAL;
        }
        if (fails(device, device.failWrites)) {
            return -device.ioError;
        }
        device.data.push_back(*arg);
        if (device.unit != nullptr) {
            device.unit->Out32(device.unitBase, *arg);
        }
        return 0;
    case PPRSTATUS:
        if (!device.claimed) {
            return -EINVAL;
        }
        if (fails(device, device.failReads)) {
            return -device.ioError;
        }
        *arg = device.unit != nullptr ? static_cast<unsigned char>(device.unit->Inp32(
                                            static_cast<std::int16_t>(device.unitBase + 1)))
                                      : device.status;
        return 0;
    default:
        return -ENOTTY;
    }
}

void writeParportListing(const std::filesystem::path& root,
                         const std::vector<link::ParportEntry>& ports) {
    for (const auto& port : ports) {
        const auto folder = root / ("parport" + std::to_string(port.number));
        std::filesystem::create_directories(folder);
        // The kernel writes the base and the upper base, tab-separated.
        std::ofstream(folder / "base-addr") << port.base << '\t' << port.base + 0x400 << '\n';
    }
}

void ParportFixture::listPorts(const std::vector<link::ParportEntry>& ports) {
    writeParportListing(proc_.path(), ports);
    for (const auto& port : ports) {
        fake_.devices[device(port.number)];
    }
}

std::string ParportFixture::device(int number) const {
    return (dev_.path() / ("parport" + std::to_string(number))).string();
}

} // namespace zentrova::testing
