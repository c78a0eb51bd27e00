#include "link/port_factory.h"

#include <system_error>

#include "link/base_text.h"
#include "link/direct_port.h"
#include "link/ppdev_port.h"
#include "link/simulated_unit.h"
#include "toolkit/failure.h"

namespace zentrova::link {

namespace {

constexpr const char* kTryWithoutUnit =
    "To try the program without a unit, start it with --port=sim.";

std::unique_ptr<toolkit::PortIO> simulatedAt(std::uint16_t base, std::string notice,
                                             const PortSystem& system) {
    SimulatedUnit::Settings settings;
    settings.base = isStandardBase(base) ? base : kStandardBases[0];
    settings.notice = std::move(notice);
    settings.paced = system.pacedSimulation;
    settings.pauseScale = system.pauseScale;
    return std::make_unique<SimulatedUnit>(std::move(settings));
}

std::unique_ptr<toolkit::PortIO> ppdevAt(std::uint16_t base, const PortSystem& system) {
    PpdevCalls& calls = system.ppdev != nullptr ? *system.ppdev : kernelPpdevCalls();
    auto port = std::make_unique<PpdevPort>(calls, PpdevRoots{system.procRoot, system.devRoot});
    port->setPauseScale(system.pauseScale);
    port->open(base);
    return port;
}

std::unique_ptr<toolkit::PortIO> directAt(std::uint16_t base, const PortSystem& system) {
    DirectIo& io = system.direct != nullptr ? *system.direct : machineDirectIo();
    auto port = std::make_unique<DirectPort>(io, listParports(system.procRoot));
    port->setPauseScale(system.pauseScale);
    port->open(base);
    return port;
}

// True when the kernel lists a parallel port or a port's device file is there.
bool machineHasParport(const PortSystem& system) {
    if (!listParports(system.procRoot).empty()) {
        return true;
    }
    std::error_code ec;
    for (std::filesystem::directory_iterator it(system.devRoot, ec), end; !ec && it != end;
         it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.rfind("parport", 0) == 0 && name.size() > 7 &&
            name.find_first_not_of("0123456789", 7) == std::string::npos) {
            return true;
        }
    }
    return false;
}

// Why a port of the machine is not used for the base, and what to do.
std::string unusedPortNotice(std::uint16_t base, const std::string& reason,
                             const PortSystem& system) {
    const auto ports = listParports(system.procRoot);
    if (ports.empty() || parportForBase(base, ports)) {
        return reason;
    }
    std::string bases;
    for (const ParportEntry& port : ports) {
        bases += (bases.empty() ? "" : ", ") + baseText(port.base);
    }
    return reason + " This machine's parallel " + (ports.size() == 1 ? "port is" : "ports are") +
           " at " + bases +
           ". To use it, start the program with --port=ppdev and tick the box of its base.";
}

} // namespace

std::unique_ptr<toolkit::PortIO> openPort(PortChoice choice, std::int16_t base,
                                          const PortSystem& system) {
    const auto address = static_cast<std::uint16_t>(base);
    try {
        switch (choice) {
        case PortChoice::Simulated:
            return simulatedAt(address, "", system);
        case PortChoice::Ppdev:
            return ppdevAt(address, system);
        case PortChoice::Direct:
            return directAt(address, system);
        case PortChoice::Auto:
            break;
        }
    } catch (const toolkit::Failure& failure) {
        throw toolkit::Failure(failure.code(), failure.description() + " " + kTryWithoutUnit);
    }
    try {
        return ppdevAt(address, system);
    } catch (const toolkit::Failure& failure) {
        // Without any port there is nothing to mend, and the title says which unit
        // answers; a port that is there but cannot be used is told.
        if (!machineHasParport(system)) {
            return simulatedAt(address, "", system);
        }
        return simulatedAt(address, unusedPortNotice(address, failure.description(), system),
                           system);
    }
}

} // namespace zentrova::link
