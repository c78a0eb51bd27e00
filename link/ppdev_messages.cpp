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
    if (error == ENXIO) {
        return device + " cannot be claimed: " + reason(error) +
               ". The driver gives this when another program holds the port (close it, or the "
               "other copy of this program), or when the port has gone (its card or adapter "
               "removed, or parport_pc unloaded: \"sudo modprobe parport_pc\" loads it again).";
    }
    return device + " cannot be claimed: " + reason(error) + ".";
}

std::string operationFailureMessage(const std::string& device, bool reading, int error) {
    const std::string what = device +
                             (reading ? " failed as its status register was read: "
                                      : " failed as its data register was written: ") +
                             reason(error) + ".";
    switch (error) {
    case ENODEV:
    case ENXIO:
        return what + " The port has gone: its card or adapter was removed, or its driver "
                      "unloaded. Once it is back, the next Single Plot opens it again.";
    case EIO:
        return what + " The port's hardware did not answer the driver. Check the port and its "
                      "adapter; the next Single Plot opens it again.";
    default:
        return what + " The next Single Plot opens the port again.";
    }
}

std::string lostPortMessage(const std::string& device) {
    return (device.empty() ? std::string("The port") : device) +
           " failed and cannot be opened again:";
}

} // namespace zentrova::link
