#pragma once
// The parallel port through the Linux ppdev driver (/dev/parportN). Each base the
// program uses is mapped to its port on first use, and the opened devices stay open
// while the program runs.

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "link/parport_listing.h"
#include "link/ppdev_calls.h"
#include "link/real_port.h"

namespace zentrova::link {

// Where the kernel's port listing and the device files are found.
struct PpdevRoots {
    std::filesystem::path proc = kParportProcRoot;
    std::filesystem::path dev = kDeviceRoot;
};

class PpdevPort : public RealPort {
public:
    explicit PpdevPort(PpdevCalls& calls, PpdevRoots roots = {});
    ~PpdevPort() override;

    // The device of the base last written to.
    std::string description() const override;
    // Why the base last written to reaches no port; empty when it does.
    std::string notice() const override;

private:
    Reach reach(std::uint16_t base) override;
    int readStatus(const Reach& port, std::uint16_t address, std::uint8_t& status) override;
    int writeData(const Reach& port, std::uint16_t address, std::uint8_t value) override;
    void letGo(const Reach& port) override;
    Reach openDevice(int number);

    PpdevCalls& calls_;
    PpdevRoots roots_;
    std::vector<ParportEntry> ports_;
    bool listed_ = false;
    std::map<int, int> claimed_; // port number to open descriptor
};

} // namespace zentrova::link
