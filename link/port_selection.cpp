#include "link/port_selection.h"

#include "link/run_controls.h"
#include "link/unit_reset.h"
#include "state/settings_writer.h"

namespace zentrova::link {

namespace tk = toolkit;

namespace {

tk::CheckBox& portBox(state::Context& c, int k) {
    return c.main.get<tk::CheckBox>("Port", k);
}

} // namespace

std::string portSavedMessage() {
    return "You've got it!\r\rThis Port value has been saved";
}

void Port_Click(state::Context& c, int index) {
    if (!portBox(c, 0).ticked() && !portBox(c, 1).ticked() && !portBox(c, 2).ticked()) {
        portBox(c, 0).tick(); // tests 378h through Port_Click(0)
        return;
    }
    if (!portBox(c, index).ticked()) {
        return;
    }
    c.m.PortData = static_cast<state::Int16>(kPortBases[index]);
    c.m.PortStatus = static_cast<state::Int16>(c.m.PortData + 1);
    for (int k = 0; k < 3; ++k) {
        if (k != index) {
            portBox(c, k).untick();
        }
    }
    ResetUnit(c);
    if (c.m.ResetNeeded == 1) {
        return;
    }
    SinglePlot_Click(c);
    c.platform.beep();
    if (state::saveDefaultsOrReport(c)) {
        c.platform.messageBox(portSavedMessage(), tk::MsgIcon::Exclamation);
    }
}

void wirePortSelection(state::Context& c) {
    for (int k = 0; k < 3; ++k) {
        portBox(c, k).onClick([&c, k] { Port_Click(c, k); });
    }
}

} // namespace zentrova::link
