/*
 * Clicks on the unit labels, rate buttons and channel box become command fields in the shared
 * context, which ResetUnit then sends to the unit. Choosing a unit kind swaps the visible controls
 * and selects a rate button, whose click handler changes the scale captions and, unless loading,
 * resets the unit. The fields therefore have to be set before the button is selected.
 */
#include "link/unit_choice.h"

#include "link/acquisition.h"
#include "link/run_controls.h"
#include "link/unit_reset.h"
#include "state/scale_captions.h"
#include "state/settings_writer.h"

namespace zentrova::link {

namespace tk = toolkit;

namespace {

tk::OptionButton& rate(state::Context& c, int k) {
    return c.main.get<tk::OptionButton>("Option1", k);
}

void showAndRepaint(state::Context& c, tk::Control& control) {
    control.show();
    c.platform.repaint(control);
}

// The simulated unit plays the kind the user chose; a real unit is what it is.
void playKind(state::Context& c, int kind) {
    if (c.port) {
        c.port->unitChosen(kind);
    }
}

} // namespace

void ZentrovaUnit_Click(state::Context& c) {
    playKind(c, 1);
    // ResetUnit sends RateIndex + 13, so 1 gives rate command 14.
    c.m.RateIndex = 1;
    c.m.ChannelCommand = 10;
    auto& label5 = c.main.get<tk::Label>("Label5");
    label5.hide();
    c.platform.repaint(label5);
    c.main.get<tk::Label>("Label8").show();
    rate(c, 3).hide();
    rate(c, 4).hide();
    c.main.get<tk::CheckBox>("Channel").hide();
    for (int k : {0, 1, 2}) {
        showAndRepaint(c, rate(c, k));
    }
    rate(c, 1).select(); // runs Option1_Click(1) while SelectedUnit holds the earlier kind
    c.m.SelectedUnit = 1;
    state::saveDefaultsOrReport(c);
}

void MarvixUnit_Click(state::Context& c) {
    playKind(c, 2);
    // Option1_Click leaves RateIndex alone for buttons 3 and 4, so it must be set here to keep
    // rate command 14 for this kind.
    c.m.RateIndex = 1;
    c.m.ChannelCommand = 10;
    c.main.get<tk::Label>("Label5").show();
    c.main.get<tk::Label>("Label8").hide();
    showAndRepaint(c, rate(c, 3));
    showAndRepaint(c, rate(c, 4));
    showAndRepaint(c, c.main.get<tk::CheckBox>("Channel"));
    for (int k : {0, 1, 2}) {
        rate(c, k).hide();
    }
    rate(c, 3).select();
    c.m.SelectedUnit = 2;
    state::saveDefaultsOrReport(c);
}

void Option1_Click(state::Context& c, int index) {
    state::showScalePair(c, index);
    showPicMode(c);
    if (index == 3 || index == 4) {
        // Button 3 gives 4 & 1 = 0 and button 4 gives 5 & 1 = 1.
        c.m.FoscBit = static_cast<state::Flag>((index + 1) & 1);
    } else {
        c.m.RateIndex = static_cast<state::Int16>(index);
    }
    // While Loading is nonzero, only the captions and fields change, and nothing is sent to the
    // unit.
    if (c.m.Loading == 0) {
        ResetUnit(c);
        if (!c.main.get<tk::CheckBox>("ContinuousButton0").ticked()) {
            SinglePlot_Click(c);
        }
    }
}

void Channel_Click(state::Context& c) {
    showPicMode(c);
    c.m.ChannelCommand = c.main.get<tk::CheckBox>("Channel").ticked() ? 11 : 10;
    ResetUnit(c);
    AcquireBatch(c);
}

void wireUnitChoice(state::Context& c) {
    // The callbacks hold the context by reference, so it must outlive the controls.
    c.main.get<tk::Label>("ZentrovaUnit").onClick([&c] { ZentrovaUnit_Click(c); });
    c.main.get<tk::Label>("Label5").onClick([&c] { ZentrovaUnit_Click(c); });
    c.main.get<tk::Label>("MarvixUnit").onClick([&c] { MarvixUnit_Click(c); });
    c.main.get<tk::Label>("Label8").onClick([&c] { MarvixUnit_Click(c); });
    for (int k = 0; k < 5; ++k) {
        rate(c, k).onClick([&c, k] { Option1_Click(c, k); });
    }
    c.main.get<tk::CheckBox>("Channel").onClick([&c] { Channel_Click(c); });
}

} // namespace zentrova::link
