#include "link/ppdev_messages.h"

#include <cerrno>
#include <system_error>

#include "link/base_text.h"

namespace zentrova::link {

namespace {

std::string heldByDriver(const std::string& device) {
    return device + " is held by another driver (lp, the printer driver). Unload it with "
                    "\"sudo rmmod lp\" (and keep it from loading at boot if no printer is "
                    "on the port), then start the program again.";
}

std::string reason(int error) {
    return std::generic_category().message(error);
}

} // namespace

std::string noPortMessage(std::uint16_t base, bool anyListed) {
    if (!anyListed) {
        return "No parallel port found: the kernel lists none. If the machine has one, load "
               "its driver with \"sudo modprobe parport_pc\".";
    }
    return "No parallel port at " + baseText(base) + ".";
}

std::string openFailureMessage(const std::string& device, int error) {
    switch (error) {
    case EACCES:
    case EPERM:
        return device + " cannot be opened: permission denied. Join the lp group with "
                        "\"sudo usermod -aG lp $USER\", then log out and log in again.";
    case ENOENT:
        return device + " does not exist: load the ppdev module (\"sudo modprobe ppdev\").";
    case EBUSY:
        return heldByDriver(device);
    default:
        return device + " cannot be opened: " + reason(error) + ".";
    }
}

std::string claimFailureMessage(const std::string& device, int error) {
    if (error == EBUSY) {
        return heldByDriver(device);
    }
    return device + " cannot be claimed: " + reason(error) + ".";
}

} // namespace zentrova::link
