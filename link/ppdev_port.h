#pragma once
// The parallel port through the Linux ppdev driver (/dev/parportN). Each base the
// program uses is mapped to its port on first use, and the opened devices stay open
// while the program runs, so that changing between port boxes costs nothing.

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "link/parport_listing.h"
#include "link/port_io.h"
#include "link/ppdev_calls.h"

namespace zentrova::link {

// Where the kernel's port listing and the device files are found.
struct PpdevRoots {
    std::filesystem::path proc = kParportProcRoot;
    std::filesystem::path dev = kDeviceRoot;
};

class PpdevPort : public PortIO {
public:
    explicit PpdevPort(PpdevCalls& calls, PpdevRoots roots = {});
    ~PpdevPort() override;
    PpdevPort(const PpdevPort&) = delete;
    PpdevPort& operator=(const PpdevPort&) = delete;

    // Maps a base to its port, opens and claims it. Throws toolkit::Failure with the
    // reason (and what to do) when that cannot be done.
    void open(std::uint16_t base);

    // base + 1 reads the status register; base takes a data write. Other addresses,
    // and bases that reach no port, read 0xFF (a floating bus) and ignore writes.
    std::int16_t Inp32(std::int16_t address) override;
    void Out32(std::int16_t address, std::int16_t value) override;
    void settle(long passes) override;
    bool simulated() const override { return false; }
    // The device of the base last written to.
    std::string description() const override;
    // Why the base last written to reaches no port; empty when it does.
    std::string notice() const override;

private:
    struct Link {
        int fd = -1;
        std::string device;
        std::string problem;
        int failureCode = 0;
    };

    const Link& linkFor(std::uint16_t base);
    Link connect(std::uint16_t base);
    Link openDevice(int number);

    PpdevCalls& calls_;
    PpdevRoots roots_;
    std::vector<ParportEntry> ports_;
    bool listed_ = false;
    std::map<std::uint16_t, Link> links_; // by base
    std::map<int, int> claimed_;          // port number to open descriptor
    std::uint16_t cachedBase_ = 0;
    const Link* cached_ = nullptr;
    const Link* written_ = nullptr;
};

} // namespace zentrova::link
