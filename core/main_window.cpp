#include "core/main_window.h"

#include "state/scale_captions.h"

namespace zentrova::core {

namespace tk = toolkit;

namespace {

bool selected(state::Context& c, int k) {
    return c.main.get<tk::OptionButton>("Option1", k).value();
}

void showNote(state::Context& c, std::string text, tk::MsgIcon icon) {
    c.m.Prompt = std::move(text);
    c.platform.messageBox(c.m.Prompt, icon);
}

} // namespace

std::string samplingCaution() {
    return std::string("Beware when sampling higher frequency waveforms that you do not sample at "
                       "'Sub-Harmonic' rates,") +
           " which will give erroneous results. For example, sampling a 20kHz waveform at the "
           "Zentrova" +
           " 'V.Slow' rate could be interpreted as it having a frequency of only about 3kHz.";
}

std::string tooltipNote() {
    return std::string("The windowing toolkit this program is built with does not seem to cause "
                       "the yellowish 'Tool Tip Text' notes to cancel themselves when") +
           " the mouse cursor remains over them, unlike in some other software. You must shift "
           "the" +
           " cursor away for them to become hidden again.";
}

void showDateTime(state::Context& c) {
    const auto now = c.platform.now();
    c.main.get<tk::Label>("DateLabel").setCaption(tk::dateText(now));
    c.main.get<tk::Label>("TimeLabel").setCaption(tk::timeText(now));
}

void ShowScale(state::Context& c) {
    int shown = -1;
    if (c.m.SelectedUnit == 1) {
        for (int k : {0, 1, 2}) {
            if (selected(c, k)) {
                shown = k;
                break;
            }
        }
    } else if (c.m.SelectedUnit == 2) {
        for (int k : {3, 4}) {
            if (selected(c, k)) {
                shown = k;
                break;
            }
        }
    }
    state::showScalePair(c, shown);
}

namespace {

// The unit's continuous run, or a file's, is on.
bool unitRunning(const state::Context& c) {
    return c.main.get<tk::CheckBox>("ContinuousButton0").ticked() && c.m.DataSource == 0;
}

bool diskRunning(const state::Context& c) {
    return c.main.get<tk::CheckBox>("ContinuousButton1").ticked() && c.m.DataSource == 1;
}

} // namespace

void Timer1_Timer(state::Context& c) {
    if (unitRunning(c)) {
        state::Context::run(c.call.AcquireBatch);
        showDateTime(c);
    }
    if (diskRunning(c)) {
        state::Context::run(c.call.PlotDisk);
        showDateTime(c);
    }
}

void wireMainWindow(state::Context& c) {
    c.main.get<tk::Label>("Label12").onClick([&c] { c.platform.endProgram(0); });
    c.main.onClose([&c] { c.platform.endProgram(0); });
    c.main.get<tk::Label>("SpecialNote").onClick([&c] {
        showNote(c, samplingCaution(), tk::MsgIcon::Exclamation);
    });
    c.main.get<tk::Label>("Label4").onClick(
        [&c] { showNote(c, tooltipNote(), tk::MsgIcon::Information); });
    auto& timer = c.main.get<tk::Timer>("Timer1");
    timer.onTick([&c] { Timer1_Timer(c); });
    // Between runs a tick does nothing, and the window's timer may rest.
    timer.idleWhile([&c] { return !unitRunning(c) && !diskRunning(c); });
    // A file's playback only feeds the plots: a batch played faster than the screen
    // shows them is never seen. The unit's run keeps its pace (the unit sets it).
    timer.displayPacedWhile([&c] { return diskRunning(c); });
}

} // namespace zentrova::core
