#include "link/direct_io.h"

#include <cerrno>

#if defined(__x86_64__) || defined(__i386__)
#include <sys/io.h>
#define ZENTROVA_HAS_PORT_IO 1
#endif

namespace zentrova::link {

namespace {

class MachineDirectIo : public DirectIo {
public:
#ifdef ZENTROVA_HAS_PORT_IO
    int permit(std::uint16_t first, int count) override {
        return ioperm(first, count, 1) == 0 ? 0 : -errno;
    }
    std::uint8_t in(std::uint16_t address) override {
        return inb(address);
    }
    void out(std::uint16_t address, std::uint8_t value) override {
        outb(value, address);
    }
#else
    int permit(std::uint16_t, int) override {
        return -EOPNOTSUPP; // no port instructions on this kind of machine
    }
    std::uint8_t in(std::uint16_t) override {
        return 0xFF;
    }
    void out(std::uint16_t, std::uint8_t) override {}
#endif
};

} // namespace

DirectIo& machineDirectIo() {
    static MachineDirectIo io;
    return io;
}

} // namespace zentrova::link
