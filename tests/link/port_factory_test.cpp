#include <gtest/gtest.h>

#include <cerrno>

#include "link/port_factory.h"
#include "tests/link/fake_ppdev.h"
#include "tests/link/pc_side.h"
#include "tests/support/temp_dir.h"
#include "toolkit/failure.h"

namespace zentrova::link {
namespace {

class PortFactoryTest : public testing::ParportFixture {
protected:
    PortFactoryTest() {
        system_.procRoot = proc_.path();
        system_.devRoot = dev_.path();
        system_.ppdev = &fake_;
    }
    void listPort(int number, std::uint16_t base, int openError = 0) {
        listPorts({{number, base}});
        fake_.devices[device(number)].openError = openError;
    }

    PortSystem system_;
};

TEST_F(PortFactoryTest, AutoTakesAPortThatOpens) {
    listPort(0, 888);
    const auto port = openPort(PortChoice::Auto, 888, system_);
    EXPECT_FALSE(port->simulated());
    EXPECT_EQ(port->description(), device(0));
    EXPECT_EQ(port->notice(), "");
}

// Auto stands the simulated unit in quietly only on a machine without a parallel
// port. Where the machine has one that cannot be used, the unit's notice says what
// failed and how to mend it, for the program to tell the user.
TEST_F(PortFactoryTest, AutoTellsWhyAPortOfTheMachineIsNotUsed) {
    struct Case {
        const char* machine;
        std::vector<ParportEntry> listed;
        int openError;
        int claimError;
        bool deviceFileOnly; // /dev/parport0 is there, the kernel lists no port
        std::vector<std::string> says; // empty: nothing to tell
    };
    const Case cases[] = {
        {"no parallel port", {}, 0, 0, false, {}},
        {"not in the lp group",
         {{0, 888}},
         EACCES,
         0,
         false,
         {"permission denied", "sudo usermod -aG lp $USER", "log in again"}},
        {"denied by policy", {{0, 888}}, EPERM, 0, false, {"sudo usermod -aG lp $USER"}},
        {"printer driver holds it, open", {{0, 888}}, EBUSY, 0, false, {"lp", "sudo rmmod lp"}},
        {"printer driver holds it, claim", {{0, 888}}, 0, EBUSY, false, {"sudo rmmod lp"}},
        {"port at another base", {{0, 632}}, 0, 0, false, {"No parallel port at 378h", "278h"}},
        {"device without a listing", {}, 0, 0, true, {"parport_pc"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.machine);
        testing::TempDir proc;
        testing::TempDir dev;
        testing::FakePpdev fake;
        testing::writeParportListing(proc.path(), c.listed);
        for (const auto& port : c.listed) {
            auto& device = fake.devices[(dev / ("parport" + std::to_string(port.number))).string()];
            device.openError = c.openError;
            device.claimError = c.claimError;
        }
        if (c.deviceFileOnly) {
            dev.write("parport0", "");
        }
        const PortSystem system{proc.path(), dev.path(), &fake, nullptr};

        const auto port = openPort(PortChoice::Auto, 888, system);
        EXPECT_TRUE(port->simulated());
        if (c.says.empty()) {
            EXPECT_EQ(port->notice(), "");
        }
        for (const std::string& piece : c.says) {
            EXPECT_NE(port->notice().find(piece), std::string::npos) << port->notice();
        }
    }
}

TEST_F(PortFactoryTest, AutoDoesNotOpenAPortForABaseItDoesNotServe) {
    listPort(0, 888);
    EXPECT_TRUE(openPort(PortChoice::Auto, 632, system_)->simulated());
}

TEST_F(PortFactoryTest, PpdevThatCannotOpenIsAFailure) {
    listPort(0, 888, EACCES);
    EXPECT_THROW(openPort(PortChoice::Ppdev, 888, system_), toolkit::Failure);
    EXPECT_THROW(openPort(PortChoice::Ppdev, 632, system_), toolkit::Failure);
}

TEST_F(PortFactoryTest, DirectRefusesAnUnlistedOddBase) {
    EXPECT_THROW(openPort(PortChoice::Direct, 0x3F8, system_), toolkit::Failure);
}

TEST_F(PortFactoryTest, SimulatedUnitSitsOnTheChosenStandardBase) {
    struct Case {
        std::int16_t base;
        std::int16_t answering;
    };
    for (const auto c : {Case{888, 888}, Case{632, 632}, Case{956, 956}, Case{0, 888}}) {
        const auto port = openPort(PortChoice::Simulated, c.base, system_);
        EXPECT_TRUE(port->simulated());
        EXPECT_EQ(testing::resetUnit(*port, {.base = c.answering}).failedStep, 0) << c.base;
        EXPECT_TRUE(fake_.opened.empty());
    }
}

} // namespace
} // namespace zentrova::link
