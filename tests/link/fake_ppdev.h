#pragma once
// A fake ppdev layer: devices by path, each with the errors its open and claim give,
// its status byte and the data bytes written to it. And a /proc parport listing
// written into a temporary folder, and a fixture with both.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "link/parport_listing.h"
#include "link/ppdev_calls.h"
#include "tests/support/temp_dir.h"
#include "toolkit/port_io.h"

namespace zentrova::testing {

class FakePpdev : public link::PpdevCalls {
public:
    struct Device {
        int openError = 0;  // errno value open() fails with, 0 to succeed
        int claimError = 0; // errno value PPCLAIM fails with
        unsigned char status = 0;
        std::vector<int> data; // bytes written by PPWDATA
        bool claimed = false;
        bool released = false;
        bool closed = false;
        // A unit wired to the port, at `unitBase`: writes reach it, reads answer from it
        // (status above is then unused).
        toolkit::PortIO* unit = nullptr;
        std::int16_t unitBase = 0x378;
        // The port failing under the driver: once `failAfter` transfers (data writes
        // and status reads) have been made, every read (failReads) or write (failWrites)
        // fails with ioError. Negative: never.
        long failAfter = -1;
        int ioError = 0;
        bool failReads = false;
        bool failWrites = false;
        long transfers = 0;       // transfers made, the failing ones included
        long failedTransfers = 0; // of which failed
    };

    int open(const std::string& path) override;
    void close(int fd) override;
    int ioctl(int fd, unsigned long request, unsigned char* arg) override;

    std::map<std::string, Device> devices; // by path; a path not here does not exist
    std::vector<std::string> opened;       // every path open() was asked for

private:
    // Counts a transfer; true when it fails.
    static bool fails(Device& device, bool kind);

    std::map<int, std::string> paths_; // open descriptors
    int nextFd_ = 3;
};

// Writes <root>/parportN/base-addr for each port, as the kernel lists them.
void writeParportListing(const std::filesystem::path& root,
                         const std::vector<link::ParportEntry>& ports);

// A machine's parallel ports in temporary folders: the kernel's listing in proc_, the
// device files in dev_, and the fake ppdev calls that answer for those devices.
class ParportFixture : public ::testing::Test {
protected:
    // Lists the ports and makes their devices exist.
    void listPorts(const std::vector<link::ParportEntry>& ports);
    // The device file of parportN.
    std::string device(int number) const;

    TempDir proc_;
    TempDir dev_;
    FakePpdev fake_;
};

} // namespace zentrova::testing
