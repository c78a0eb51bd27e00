/*
 * Checks what openPort returns or throws for a port choice, a base and a PortSystem, which holds
 * the listing root, the device root, a ppdev layer and, in some tests, a direct I/O. Temporary
 * folders and a fake stand for the machine, so a test lists ports and sets device errors first and
 * opens afterwards. Auto falls back to the simulated unit and explains itself through notice(),
 * while Ppdev and Direct throw a toolkit::Failure whose description carries the advice.
 */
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

    // Points at fake_ rather than holding its own, so errors a test sets on the fake after
    // construction still reach openPort.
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
        bool deviceFileOnly;           // /dev/parport0 is there, the kernel lists no port
        std::vector<std::string> says; // empty: nothing to tell
    };
    // Each case asks for base 888, which is 378h. The port at another base sits at 632, which is
    // 278h, and the notice must name both: the base that was wanted and the one that is there.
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
    // Every case gets its own folders and fake, so a listing, a device file or an error of one
    // case cannot leak into the next.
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

        // Declared after the fake it may use, so the port is destroyed first.
        const auto port = openPort(PortChoice::Auto, 888, system);
        EXPECT_TRUE(port->simulated());
        if (c.says.empty()) {
            EXPECT_EQ(port->notice(), "");
        }
        // The pieces are looked for one by one, which leaves the wording between them free to
        // change.
        for (const std::string& piece : c.says) {
            EXPECT_NE(port->notice().find(piece), std::string::npos) << port->notice();
        }
    }
}

// The machine's only port would open, but it is at 888 and 632 is asked for, so Auto must give the
// simulated unit instead of a port at the wrong base.
TEST_F(PortFactoryTest, AutoDoesNotOpenAPortForABaseItDoesNotServe) {
    listPort(0, 888);
    EXPECT_TRUE(openPort(PortChoice::Auto, 632, system_)->simulated());
}

TEST_F(PortFactoryTest, PpdevThatCannotOpenIsAFailure) {
    listPort(0, 888, EACCES);
    // Two different failures: at 888 the listed device refuses to open, while at 632 no port is
    // listed.
    EXPECT_THROW(openPort(PortChoice::Ppdev, 888, system_), toolkit::Failure);
    EXPECT_THROW(openPort(PortChoice::Ppdev, 632, system_), toolkit::Failure);
}

// A direct I/O whose permission the machine refuses with an errno value.
class RefusedDirectIo : public DirectIo {
public:
    explicit RefusedDirectIo(int error) : error_(error) {}
    // Takes a positive errno value and returns it negated: EPERM in the constructor comes back as
    // -EPERM.
    int permit(std::uint16_t, int) override { return -error_; }
    std::uint8_t in(std::uint16_t) override { return 0xFF; }
    void out(std::uint16_t, std::uint8_t) override {}

private:
    int error_;
};

// --port=ppdev and --port=direct that cannot open tell the machine's reason, what to do
// about it, and how to try the program without a unit.
TEST_F(PortFactoryTest, AnExplicitChoiceThatCannotOpenSaysWhatToDo) {
    struct Case {
        const char* machine;
        PortChoice choice;
        bool portListed;
        int error; // of open() for ppdev, of the permission for direct
        std::vector<std::string> says;
        // Text that must be absent. Advice to use --port=ppdev is expected only where a port is
        // listed; without one it would lead the user to another failure.
        const char* notSaid = nullptr;
    };
    const Case cases[] = {
        {"ppdev, no port",
         PortChoice::Ppdev,
         false,
         0,
         {"No parallel port found", "sudo modprobe parport_pc"}},
        {"ppdev, not in the lp group",
         PortChoice::Ppdev,
         true,
         EACCES,
         {"permission denied", "sudo usermod -aG lp $USER"}},
        {"ppdev, printer driver", PortChoice::Ppdev, true, EBUSY, {"sudo rmmod lp"}},
        {"direct, not root, no port",
         PortChoice::Direct,
         false,
         EPERM,
         {"needs root", "sudo"},
         "--port=ppdev"},
        {"direct, not root, a port",
         PortChoice::Direct,
         true,
         EPERM,
         {"needs root", "--port=ppdev"}},
        {"direct, no ioperm",
         PortChoice::Direct,
         false,
         ENOSYS,
         {"refused by this kernel"},
         "--port=ppdev"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.machine);
        testing::TempDir proc;
        testing::FakePpdev fake;
        if (c.portListed) {
            testing::writeParportListing(proc.path(), {{0, 888}});
            fake.devices[(dev_ / "parport0").string()].openError = c.error;
        }
        // The case's one error value arms both the fake device, when a port is listed, and this
        // direct I/O; the choice decides which of them matters.
        RefusedDirectIo direct(c.error);
        const PortSystem system{proc.path(), dev_.path(), &fake, &direct};
        try {
            openPort(c.choice, 888, system);
            // Reached only if openPort returned. Without it, a case that opens would pass with
            // none of its texts checked.
            ADD_FAILURE() << "opened";
        } catch (const toolkit::Failure& failure) {
            const std::string text = failure.description();
            for (const std::string& piece : c.says) {
                EXPECT_NE(text.find(piece), std::string::npos) << text;
            }
            EXPECT_NE(text.find("To try the program without a unit, start it with --port=sim."),
                      std::string::npos)
                << text;
            if (c.notSaid != nullptr) {
                EXPECT_EQ(text.find(c.notSaid), std::string::npos) << text;
            }
        }
    }
}

// Nothing is listed in this test, and 0x3F8 is none of the standard bases 888, 632 and 956.
TEST_F(PortFactoryTest, DirectRefusesAnUnlistedOddBase) {
    EXPECT_THROW(openPort(PortChoice::Direct, 0x3F8, system_), toolkit::Failure);
}

TEST_F(PortFactoryTest, SimulatedUnitSitsOnTheChosenStandardBase) {
    struct Case {
        std::int16_t base;
        std::int16_t answering;
    };
    // Base 0 is not a standard base, and the unit then answers at 888; the other three answer
    // where they were asked to.
    for (const auto c : {Case{888, 888}, Case{632, 632}, Case{956, 956}, Case{0, 888}}) {
        const auto port = openPort(PortChoice::Simulated, c.base, system_);
        EXPECT_TRUE(port->simulated());
        // A failedStep of 0 means the whole reset handshake ran at that base, which proves more
        // than simulated() alone: a unit sitting elsewhere would let a wait run out.
        EXPECT_EQ(testing::resetUnit(*port, {.base = c.answering}).failedStep, 0) << c.base;
        // The simulated choice must leave the ppdev layer alone, even though system_ offers one.
        EXPECT_TRUE(fake_.opened.empty());
    }
}

} // namespace
} // namespace zentrova::link
