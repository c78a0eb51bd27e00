/*
 * Checks PpdevPort on a fake ppdev layer, with the kernel's listing and the device files in
 * temporary folders. A test lists ports, sets a device's status or errors, opens a base and then
 * looks at what the fake recorded: names opened, data bytes, and whether the device was claimed,
 * released and closed. The first open() reports trouble by throwing, whereas a later access to a
 * base without a port only floats and leaves a notice.
 */
#include <gtest/gtest.h>

#include "link/ppdev_port.h"
#include "tests/link/fake_ppdev.h"
#include "toolkit/failure.h"

namespace zentrova::link {
namespace {

class PpdevPortTest : public testing::ParportFixture {
protected:
    PpdevRoots roots() const { return {proc_.path(), dev_.path()}; }

    // The failure open() throws, for a port set up to fail.
    toolkit::Failure openFailure(std::uint16_t base) {
        // The port is local, so it is already destroyed when the caller inspects the fake device.
        PpdevPort port(fake_, roots());
        try {
            port.open(base);
        } catch (const toolkit::Failure& failure) {
            return failure;
        }
        // ADD_FAILURE marks the test failed but does not leave the function, so a blank Failure
        // still has to be returned.
        ADD_FAILURE() << "open did not fail";
        return toolkit::Failure(0, "");
    }
};

TEST_F(PpdevPortTest, WritesDataAndReadsTheRawStatus) {
    listPorts({{0, 888}});
    fake_.devices[device(0)].status = 0x87;
    PpdevPort port(fake_, roots());
    port.open(888);

    port.Out32(888, 0x1A5); // only the low byte reaches the lines
    // The byte comes back exactly as the device gave it, with bit 7 not inverted.
    EXPECT_EQ(port.Inp32(889), 0x87);
    EXPECT_TRUE(fake_.devices[device(0)].claimed);
    EXPECT_EQ(fake_.devices[device(0)].data, std::vector<int>{0xA5});
    EXPECT_EQ(port.description(), device(0));
    EXPECT_FALSE(port.simulated());
}

TEST_F(PpdevPortTest, OtherRegistersFloat) {
    listPorts({{0, 888}});
    PpdevPort port(fake_, roots());
    port.open(888);
    port.Out32(889, 1); // status register
    port.Out32(890, 1); // control register
    EXPECT_TRUE(fake_.devices[device(0)].data.empty());
    EXPECT_EQ(port.Inp32(888), 0xFF);
    EXPECT_EQ(port.Inp32(890), 0xFF);
}

// Neither card sits at a standard address, so the place in the listing decides: 632 is the second
// port box and reaches the second entry, parport1.
TEST_F(PpdevPortTest, StandardBoxReachesTheCardListedInItsPlace) {
    listPorts({{0, 0xD100}, {1, 0xD200}});
    PpdevPort port(fake_, roots());
    port.open(632);
    port.Out32(632, 9);
    EXPECT_EQ(fake_.devices[device(1)].data, std::vector<int>{9});
    EXPECT_TRUE(fake_.devices[device(0)].data.empty());
}

// An access to another base switches ports by itself. The second device is opened at the first
// write to 632, and going back and forth opens nothing again; description() follows the base used
// last.
TEST_F(PpdevPortTest, ChangingBaseOpensEachPortOnceAndKeepsThem) {
    listPorts({{0, 888}, {1, 632}});
    fake_.devices[device(1)].status = 0x78;
    PpdevPort port(fake_, roots());
    port.open(888);
    port.Out32(632, 8);
    port.Out32(888, 4);
    port.Out32(632, 0);
    EXPECT_EQ(port.Inp32(633), 0x78);
    EXPECT_EQ(fake_.opened, (std::vector<std::string>{device(0), device(1)}));
    EXPECT_EQ(fake_.devices[device(1)].data, (std::vector<int>{8, 0}));
    EXPECT_EQ(port.description(), device(1));
}

// The write to 956 goes nowhere and its status reads 0xFF, without an exception. The notice lasts
// only until a base that has a port is used again.
TEST_F(PpdevPortTest, BaseWithoutAPortFloatsAndSaysWhy) {
    listPorts({{0, 888}});
    PpdevPort port(fake_, roots());
    port.open(888);
    port.Out32(956, 8);
    EXPECT_EQ(port.Inp32(957), 0xFF);
    EXPECT_EQ(fake_.opened.size(), 1u);
    EXPECT_EQ(port.notice(), "No parallel port at 3BCh.");
    port.Out32(888, 0);
    EXPECT_EQ(port.notice(), "");
}

TEST_F(PpdevPortTest, ReleasesAndClosesItsPortsWhenItGoes) {
    listPorts({{0, 888}});
    {
        // The inner scope ends the port's life before the checks, since release and close are
        // expected from its destructor.
        PpdevPort port(fake_, roots());
        port.open(888);
    }
    EXPECT_TRUE(fake_.devices[device(0)].released);
    EXPECT_TRUE(fake_.devices[device(0)].closed);
}

TEST_F(PpdevPortTest, PermissionDeniedAsksToJoinTheLpGroup) {
    listPorts({{0, 888}});
    fake_.devices[device(0)].openError = EACCES;
    const auto failure = openFailure(888);
    EXPECT_EQ(failure.code(), toolkit::failure_codes::PermissionDenied);
    EXPECT_NE(failure.description().find(device(0)), std::string::npos);
    EXPECT_NE(failure.description().find("lp group"), std::string::npos);
}

// Here the open succeeds and the claim fails, so a descriptor exists that must still be closed.
TEST_F(PpdevPortTest, PortHeldByTheLpDriverSaysSo) {
    listPorts({{0, 888}});
    fake_.devices[device(0)].claimError = EBUSY;
    const auto failure = openFailure(888);
    EXPECT_EQ(failure.code(), toolkit::failure_codes::DeviceUnavailable);
    EXPECT_NE(failure.description().find("held by another driver (lp"), std::string::npos);
    EXPECT_TRUE(fake_.devices[device(0)].closed);
}

TEST_F(PpdevPortTest, MissingDeviceAsksForThePpdevModule) {
    testing::writeParportListing(proc_.path(), {{0, 888}}); // listed, but no /dev entry
    const auto failure = openFailure(888);
    EXPECT_EQ(failure.description(),
              device(0) + " does not exist: load the ppdev module (\"sudo modprobe ppdev\").");
}

TEST_F(PpdevPortTest, NoListedPortSaysNoneWasFound) {
    EXPECT_NE(openFailure(888).description().find("No parallel port found"), std::string::npos);
    // Each openFailure call builds a new PpdevPort, so the second one sees this listing. A machine
    // with a port elsewhere gets a different message from one with none.
    listPorts({{0, 632}});
    EXPECT_EQ(openFailure(888).description(), "No parallel port at 378h.");
}

TEST_F(PpdevPortTest, OtherOpenErrorsNameTheSystemsReason) {
    listPorts({{0, 888}});
    fake_.devices[device(0)].openError = EIO;
    // The expected reason is taken from generic_category, so the test does not depend on the
    // system's wording for EIO.
    EXPECT_EQ(openFailure(888).description(),
              device(0) + " cannot be opened: " + std::generic_category().message(EIO) + ".");
}

} // namespace
} // namespace zentrova::link
