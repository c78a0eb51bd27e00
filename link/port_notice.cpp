#include "link/port_notice.h"

#include "toolkit/color.h"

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

void markSimulatedSource(state::Context& c) {
    auto& mode = c.main.get<toolkit::Label>("Active0");
    mode.setCaption(kSimulatedModeCaption);
    mode.setForeColor(toolkit::colors::Red);
    mode.setToolTip("The simulated unit is the data source: no unit answers on the port, and "
                    "what is shown is its built-in signal, no measurement ");
}

std::string portStartFailureMessage(const std::string& reason) {
    return reason + "\r\r" +
           "The analyser has not started: the port it was told to use cannot be used.";
}

} // namespace zentrova::link
