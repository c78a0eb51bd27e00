#include "link/run_controls.h"

#include "link/acquisition.h"
#include "link/unit_reset.h"

namespace zentrova::link {

namespace tk = toolkit;

namespace {

tk::CheckBox& box(state::Context& c, const char* name) {
    return c.main.get<tk::CheckBox>(name);
}

void refuse(state::Context& c) {
    c.platform.beep();
    c.platform.messageBox(kChooseUnitFirst, tk::MsgIcon::Exclamation);
}

} // namespace

bool noUnitChosen(state::Context& c) {
    return c.main.get<tk::Label>("Label5").visible() && c.main.get<tk::Label>("Label8").visible();
}

void showPicMode(state::Context& c) {
    state::Context::run(c.call.otherSourceTaken);
    c.m.DataSource = 0;
    c.main.get<tk::Label>("Active0").show();
    c.main.get<tk::Label>("Active1").hide();
}

void SinglePlot_Click(state::Context& c) {
    if (noUnitChosen(c)) {
        refuse(c);
        return;
    }
    state::Context::run(c.call.ShowScale);
    showPicMode(c);
    box(c, "ContinuousButton0").untick();
    box(c, "ContinuousButton1").untick();
    if (c.m.ResetNeeded == 1) {
        ResetUnit(c);
    }
    if (c.m.ResetNeeded == 0) {
        AcquireBatch(c);
    }
}

void ContinuousButton0_Click(state::Context& c) {
    auto& run = box(c, "ContinuousButton0");
    if (!run.ticked()) {
        return;
    }
    if (noUnitChosen(c)) {
        refuse(c);
        run.untick();
        return;
    }
    if (c.m.ResetNeeded == 1) {
        ResetUnit(c);
    }
    state::Context::run(c.call.ShowScale);
    if (run.ticked()) {
        c.main.get<tk::Timer>("Timer1").setEnabled(true);
        box(c, "ContinuousButton1").untick();
        showPicMode(c);
    }
}

void SaveIt_Click(state::Context& c) {
    auto& save = box(c, "SaveIt");
    if (!save.ticked()) {
        return;
    }
    if (noUnitChosen(c)) {
        refuse(c);
        save.untick();
        return;
    }
    state::Context::run(c.call.ShowScale);
    showPicMode(c);
    box(c, "ContinuousButton1").untick();
    AcquireBatch(c);
    save.untick();
}

void wireRunControls(state::Context& c) {
    c.call.ResetUnit = [&c] { ResetUnit(c); };
    c.call.AcquireBatch = [&c] { AcquireBatch(c); };
    c.call.SinglePlot_Click = [&c] { SinglePlot_Click(c); };
    c.main.get<tk::CommandButton>("SinglePlot").onClick([&c] { SinglePlot_Click(c); });
    box(c, "ContinuousButton0").onClick([&c] { ContinuousButton0_Click(c); });
    box(c, "SaveIt").onClick([&c] { SaveIt_Click(c); });
}

} // namespace zentrova::link
