#include "link/acquisition.h"

#include <optional>

#include "link/batch_saving.h"
#include "link/port_exchange.h"
#include "link/unit_rates.h"
#include "toolkit/failure.h"

namespace zentrova::link {

namespace tk = toolkit;

namespace {

bool ticked(state::Context& c, const char* name) {
    return c.main.get<tk::CheckBox>(name).ticked();
}

bool readyPattern(int s) {
    return ((s | 0x80) & 0xF8) == 0xF8;
}
bool lowAcknowledged(int s) {
    return (s & 0x80) == 0;
}
bool highAcknowledged(int s) {
    return (s & 0x80) != 0;
}

// Reads samples 1..count; false as soon as the unit stops answering.
bool readSamples(state::Context& c, PortExchange& port, int count) {
    const std::int32_t limit = c.m.PollLimit;
    for (int i = 1; i <= count; ++i) {
        port.out(0);
        if (!port.poll(lowAcknowledged, limit)) {
            return false;
        }
        const int low = lowHalf(port.in());
        port.out(1);
        if (!port.poll(highAcknowledged, limit)) {
            return false;
        }
        const int high = highHalf(port.in());
        c.m.Samples[static_cast<std::size_t>(i)] = static_cast<state::Int16>(low | high);
        port.out(4);
        port.settle(kSamplePause);
    }
    return true;
}

bool takeBatch(state::Context& c, int count) {
    PortExchange port(c);
    port.out(8);
    if (!port.poll(readyPattern, c.m.PollLimit)) {
        return false;
    }
    port.out(0);
    return readSamples(c, port, count);
}

// `reason` is what a port that failed reported, in front of the message; empty when
// the unit stopped answering.
void failBatch(state::Context& c, const std::string& reason = "") {
    c.platform.beep();
    c.platform.messageBox(reason.empty() ? batchFailureMessage()
                                         : reason + "\r\r" + batchFailureMessage(),
                          tk::MsgIcon::Exclamation);
    c.main.get<tk::CheckBox>("ContinuousButton0").untick();
    c.main.get<tk::CheckBox>("SaveIt").untick();
    c.m.ResetNeeded = 1;
}

// The rate button in effect (0..2 P-Zentrova's, 3..4 P-Marvix's); none before a unit
// is chosen.
std::optional<int> selectedRate(state::Context& c) {
    for (int k = 0; k < 5; ++k) {
        if (c.main.get<tk::OptionButton>("Option1", k).value()) {
            return k;
        }
    }
    return std::nullopt;
}

// The batch just taken: from the unit kind and rate chosen, sampled now. The rate
// button tells both: a unit's first batch is taken while its rate button is selected,
// before SelectedUnit names the new kind.
void noteBatch(state::Context& c) {
    state::ShownBatch& b = c.shown;
    b.taken = true;
    ++b.serial;
    b.stride = 1;
    b.rateHz.reset();
    b.values.clear(); // Samples is the batch itself
    b.origin = "port " + std::to_string(c.m.PortData); // the unit on another port is another
    b.scale = state::SampleScale::eightBit();
    b.when = c.platform.now();
    if (const auto k = selectedRate(c)) {
        b.source = unitKindName(*k < 3 ? UnitKind::PZentrova : UnitKind::PMarvix) + " unit";
        b.scalePair = *k;
        return;
    }
    switch (c.m.SelectedUnit) {
    case 1:
        b.source = unitKindName(UnitKind::PZentrova) + " unit";
        b.scalePair = c.m.RateIndex;
        break;
    case 2:
        b.source = unitKindName(UnitKind::PMarvix) + " unit";
        b.scalePair = c.m.FoscBit == 0 ? 3 : 4;
        break;
    default:
        b.source = "no unit";
        b.scalePair.reset();
        break;
    }
}

} // namespace

std::string batchFailureMessage() {
    return "No PIC response while trying to obtain sample data\r"
           "Check your power and cable connections then try again";
}

void AcquireBatch(state::Context& c) {
    const bool saving = ticked(c, "SaveIt");
    const int count = saving || ticked(c, "SyncButton") ? 2048 : 1024;
    try {
        if (!takeBatch(c, count)) {
            failBatch(c);
            return;
        }
    } catch (const tk::Failure& failure) {
        // The port itself failed: the exchange ends at its first failing call.
        failBatch(c, failure.description());
        return;
    }
    noteBatch(c);
    state::Context::run(c.call.showinput);
    state::Context::run(c.call.Analysis);
    if (saving) {
        saveBatchWithFeedback(c, count);
    }
    c.m.ResetNeeded = 0;
}

} // namespace zentrova::link
