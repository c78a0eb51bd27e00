#include "link/port_factory.h"

#include "link/direct_port.h"
#include "link/ppdev_port.h"
#include "link/simulated_unit.h"
#include "toolkit/failure.h"

namespace zentrova::link {

namespace {

std::unique_ptr<toolkit::PortIO> simulatedAt(std::uint16_t base, std::string notice) {
    SimulatedUnit::Settings settings;
    settings.base = isStandardBase(base) ? base : kStandardBases[0];
    settings.notice = std::move(notice);
    return std::make_unique<SimulatedUnit>(std::move(settings));
}

std::unique_ptr<toolkit::PortIO> ppdevAt(std::uint16_t base, const PortSystem& system) {
    PpdevCalls& calls = system.ppdev != nullptr ? *system.ppdev : kernelPpdevCalls();
    auto port = std::make_unique<PpdevPort>(calls, PpdevRoots{system.procRoot, system.devRoot});
    port->open(base);
    return port;
}

std::unique_ptr<toolkit::PortIO> directAt(std::uint16_t base, const PortSystem& system) {
    DirectIo& io = system.direct != nullptr ? *system.direct : machineDirectIo();
    auto port = std::make_unique<DirectPort>(io, listParports(system.procRoot));
    port->open(base);
    return port;
}

} // namespace

std::unique_ptr<toolkit::PortIO> openPort(PortChoice choice, std::int16_t base,
                                          const PortSystem& system) {
    const auto address = static_cast<std::uint16_t>(base);
    switch (choice) {
    case PortChoice::Simulated:
        return simulatedAt(address, "");
    case PortChoice::Ppdev:
        return ppdevAt(address, system);
    case PortChoice::Direct:
        return directAt(address, system);
    case PortChoice::Auto:
        break;
    }
    try {
        return ppdevAt(address, system);
    } catch (const toolkit::Failure& failure) {
        return simulatedAt(address, failure.description());
    }
}

} // namespace zentrova::link
