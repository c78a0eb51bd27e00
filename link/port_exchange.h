#pragma once
// The PC's side of an exchange with a unit: writes to the data register and reads of
// the status register at the port base in use, and the two kinds of wait the
// exchanges are made of.

#include <cstdint>

#include "state/context.h"

namespace zentrova::link {

class PortExchange {
public:
    explicit PortExchange(state::Context& c)
        : port_(*c.port), platform_(c.platform), data_(c.m.PortData), status_(c.m.PortStatus) {}

    void out(int value) { port_.Out32(data_, static_cast<std::int16_t>(value)); }
    // One fresh read of the status register, as a byte.
    int in() { return port_.Inp32(status_) & 0xFF; }
    void settle(long passes) { port_.settle(passes); }

    // Reads the status back to back until `done` holds for a read. False when more than
    // `seconds` have passed on the monotonic clock, which is looked at before each read.
    template <class Test> bool waitFor(Test done, double seconds = 1.0) {
        const double start = platform_.monotonicSeconds();
        while (platform_.monotonicSeconds() - start <= seconds) {
            if (done(in())) {
                return true;
            }
        }
        return false;
    }

    // Reads the status back to back until `done` holds, at most `limit` reads.
    template <class Test> bool poll(Test done, std::int32_t limit) {
        for (std::int32_t reads = 0; reads < limit; ++reads) {
            if (done(in())) {
                return true;
            }
        }
        return false;
    }

private:
    toolkit::PortIO& port_;
    toolkit::PlatformServices& platform_;
    std::int16_t data_;
    std::int16_t status_;
};

} // namespace zentrova::link
