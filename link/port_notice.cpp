#include "link/port_notice.h"

namespace zentrova::link {

std::string simulatedStandInMessage(const std::string& notice) {
    const std::string crcr = "\r\r";
    return "This computer has a parallel port, but the program cannot use it:" + crcr + notice +
           crcr +
           "Until this is mended, the program runs on the simulated unit: what it shows comes "
           "from no real unit and is no measurement. The window's title says so while it does.";
}

void tellWhySimulated(state::Context& c) {
    if (!c.port || !c.port->simulated()) {
        return;
    }
    const std::string notice = c.port->notice();
    if (notice.empty()) {
        return;
    }
    c.platform.beep();
    c.platform.messageBox(simulatedStandInMessage(notice), toolkit::MsgIcon::Exclamation);
}

} // namespace zentrova::link
