#pragma once
// Opens the backend chosen with --port for the program's port base.

#include <cstdint>
#include <filesystem>
#include <memory>

#include "link/direct_io.h"
#include "link/parport_listing.h"
#include "link/port_choice.h"
#include "link/ppdev_calls.h"
#include "toolkit/port_io.h"

namespace zentrova::link {

// Where the machine's ports are found; the real machine unless told otherwise.
struct PortSystem {
    std::filesystem::path procRoot = kParportProcRoot;
    std::filesystem::path devRoot = kDeviceRoot;
    PpdevCalls* ppdev = nullptr; // the kernel's calls when null
    DirectIo* direct = nullptr;  // the machine's port instructions when null
    // The user's scale of the settling pauses (1: about 20 ns an empty loop pass).
    double pauseScale = 1.0;
    // The simulated unit takes a unit's time, as in the programs (SimulatedUnit::
    // Settings::paced); otherwise it answers at once, for measuring the software's own
    // cost.
    bool pacedSimulation = false;
};

// Opens the chosen backend for a base. ppdev and direct throw toolkit::Failure with
// the reason (and what to do) when they cannot be opened. Auto takes ppdev when the
// base reaches a port that opens, and otherwise the simulated unit. Its notice() is
// empty when the machine has no parallel port at all; when it has one that cannot be
// used for the base, the notice says what failed and how to mend it. The simulated
// unit sits at the base when it is a standard one, else at 378h.
std::unique_ptr<toolkit::PortIO> openPort(PortChoice choice, std::int16_t base,
                                          const PortSystem& system = {});

} // namespace zentrova::link
