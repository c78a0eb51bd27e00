/*
 * Starts the program on a simulated unit and acts on it as a user or the view would, with clicks
 * and ticks going through the gate. Tests call startWith first, since the other members work on
 * the running program's forms.
 */
#include "tests/link/unit_fixture.h"

namespace zentrova::testing {

void UnitFixture::startWith(int unitKind, std::uint16_t base) {
    // The file names 888 whatever base is, so another base puts the unit where the settings do not
    // point.
    writeSettings(" 888", " " + std::to_string(unitKind) + " ", "C:\\", workFolder());
    link::SimulatedUnit::Settings settings;
    settings.base = base;
    unit = std::make_unique<link::SimulatedUnit>(settings);
    // The caller owns the port; tap only points at it and is set again whenever a port is made.
    realPort = [this](state::Int16) {
        auto port = std::make_unique<UnitTap>(*unit);
        tap = port.get();
        return port;
    };
    ASSERT_TRUE(start());
    ASSERT_NE(tap, nullptr);
    tap->rearm();
    platform.messages.clear(); // the welcome message of a first start
    platform.beeps = 0;
    platform.waits.clear();
    platform.repainted.clear();
}

void UnitFixture::click(toolkit::Control& control) {
    app().gate().run([&control] { control.userClick(); });
}

bool UnitFixture::tick() {
    return app().gate().tick(main<toolkit::Timer>("Timer1"));
}

int UnitFixture::shownPair() {
    int shown = -1;
    for (int k = 0; k < 5; ++k) {
        const bool one = main<toolkit::TextBox>("Text1", k).visible();
        const bool two = main<toolkit::TextBox>("Text2", k).visible();
        // A pair with just one of its boxes showing also gives -1.
        if (one != two || (one && shown >= 0)) {
            return -1;
        }
        if (one) {
            shown = k;
        }
    }
    return shown;
}

std::vector<int> batchWrites(int count) {
    std::vector<int> w{8, 0};
    // Each sample takes three writes, so 1024 samples make 2 + 3 * 1024 = 3074 values.
    for (int i = 0; i < count; ++i) {
        w.insert(w.end(), {0, 1, 4});
    }
    return w;
}

} // namespace zentrova::testing
