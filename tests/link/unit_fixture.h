#pragma once
// The started program (tests/core/app_fixture.h) with the simulated unit on the port,
// seen through a tap that keeps every value written to the data register, counts the
// status reads, and can stop passing writes on to the unit, so that the unit stays
// where the handshake left it, as a unit whose cable has come loose.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "link/simulated_unit.h"
#include "tests/core/app_fixture.h"
#include "toolkit/controls.h"

namespace zentrova::testing {

class UnitTap : public toolkit::PortIO {
public:
    explicit UnitTap(link::SimulatedUnit& unit) : unit_(unit) {}
    std::int16_t Inp32(std::int16_t address) override {
        ++reads;
        return unit_.Inp32(address);
    }
    void Out32(std::int16_t address, std::int16_t value) override {
        writes.push_back(value);
        if (passOn < 0 || passed_ < passOn) {
            ++passed_;
            unit_.Out32(address, value);
        }
    }
    void settle(long) override {}
    void unitChosen(int kind) override { unit_.unitChosen(kind); }
    bool simulated() const override { return true; }
    std::string description() const override { return unit_.description(); }

    // Forgets what was seen; from now on only the next `n` writes reach the unit (all
    // of them when n is negative).
    void rearm(int n = -1) {
        writes.clear();
        reads = 0;
        passOn = n;
        passed_ = 0;
    }

    std::vector<int> writes;
    long reads = 0;
    int passOn = -1;

private:
    link::SimulatedUnit& unit_;
    int passed_ = 0;
};

class UnitFixture : public AppFixture {
protected:
    // Starts with a unit kind from the settings (0 none, 1 P-Zentrova, 2 P-Marvix) and
    // the simulated unit at `base`, then forgets the start's port traffic.
    void startWith(int unitKind, std::uint16_t base = 0x378);

    // A user's click on a control, through the gate.
    void click(toolkit::Control& control);
    // One tick of Timer1, as the view gives it; false when the gate held it back.
    bool tick();

    template <class T> T& main(const char* name, int index = -1) {
        return mainForm().get<T>(name, index);
    }
    toolkit::CheckBox& box(const char* name, int index = -1) {
        return main<toolkit::CheckBox>(name, index);
    }
    // The index of the one scale caption pair that shows, -1 when none or more.
    int shownPair();

    std::unique_ptr<link::SimulatedUnit> unit;
    UnitTap* tap = nullptr;
};

// The data-register values of one good batch of `count` samples.
std::vector<int> batchWrites(int count);

} // namespace zentrova::testing
