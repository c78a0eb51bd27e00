// A parallel port that fails under the driver in the middle of an exchange (its device
// removed: ENODEV, or its hardware gone: EIO): the exchange ends at the first failing
// call, the message says what the driver reported and then the unit's own message, and
// the next Single Plot opens the port again.

#include <gtest/gtest.h>

#include <cerrno>
#include <memory>
#include <string>

#include "link/acquisition.h"
#include "link/port_factory.h"
#include "link/ppdev_messages.h"
#include "link/simulated_unit.h"
#include "link/unit_reset.h"
#include "tests/core/app_fixture.h"
#include "tests/link/fake_ppdev.h"
#include "tests/support/temp_dir.h"
#include "toolkit/controls.h"

namespace zentrova::testing {
namespace {

namespace tk = toolkit;

// The machine's port, made before the started program and gone after it.
struct MachineWithPort {
    TempDir proc_;
    TempDir dev_;
    FakePpdev ppdev_;
    link::SimulatedUnit unit_;
};

struct FailureCase {
    const char* name;
    int error;
    bool reads;       // the status reads fail, else the data writes
    const char* said; // the system's words for the error
};

class PortFailureTest : protected MachineWithPort,
                        public AppFixture,
                        public ::testing::WithParamInterface<FailureCase> {
protected:
    void SetUp() override {
        writeParportListing(proc_.path(), {{0, 888}});
        device().unit = &unit_;
        device().unitBase = 888;
        realPort = [this](state::Int16 base) {
            return link::openPort(link::PortChoice::Ppdev, base,
                                  {proc_.path(), dev_.path(), &ppdev_, nullptr});
        };
        writeSettings(" 888", " 1 ", "C:\\", workFolder());
        ASSERT_TRUE(start());
        platform.messages.clear();
        platform.autoAdvance = 1e-6;
    }
    std::string deviceFile() const { return (dev_.path() / "parport0").string(); }
    FakePpdev::Device& device() { return ppdev_.devices[deviceFile()]; }
    void singlePlot() {
        app().gate().run([this] { mainForm().get<tk::CommandButton>("SinglePlot").userClick(); });
    }
    void failFromNow(long after) {
        const FailureCase& p = GetParam();
        device().failAfter = device().transfers + after;
        device().ioError = p.error;
        device().failReads = p.reads;
        device().failWrites = !p.reads;
    }
};

TEST_P(PortFailureTest, EndsTheBatchAtTheFirstFailingCallAndSaysWhy) {
    const FailureCase& p = GetParam();
    singlePlot(); // the reset and a good batch
    ASSERT_TRUE(platform.messages.empty());
    ASSERT_EQ(m().ResetNeeded, 0);

    failFromNow(3000); // in the middle of the next batch
    const auto opens = ppdev_.opened.size();
    singlePlot();
    EXPECT_EQ(device().failedTransfers, 1) << "no call after the first that failed";
    ASSERT_EQ(platform.messages.size(), 1u);
    const std::string& text = platform.messages[0].text;
    const std::string unitMessage = "\r\r" + link::batchFailureMessage();
    ASSERT_GT(text.size(), unitMessage.size());
    EXPECT_EQ(text.substr(text.size() - unitMessage.size()), unitMessage);
    EXPECT_EQ(text.rfind(deviceFile() +
                             (p.reads ? " failed as its status register was read: "
                                      : " failed as its data register was written: ") +
                             p.said,
                         0),
              0u)
        << text;
    EXPECT_EQ(platform.messages[0].icon, tk::MsgIcon::Exclamation);
    EXPECT_EQ(m().ResetNeeded, 1);
    EXPECT_TRUE(device().closed) << "the failed port is let go";

    // The port is back: the next Single Plot opens it again, resets the unit and takes
    // its batch.
    device().failAfter = -1;
    platform.messages.clear();
    singlePlot();
    EXPECT_TRUE(platform.messages.empty()) << platform.messages[0].text;
    EXPECT_EQ(ppdev_.opened.size(), opens + 1);
    EXPECT_EQ(m().ResetNeeded, 0);
}

TEST_P(PortFailureTest, APortStillGoneIsToldAtTheNextSinglePlot) {
    singlePlot();
    failFromNow(10);
    singlePlot();
    ASSERT_EQ(platform.messages.size(), 1u);
    device().openError = ENOENT; // the device file has gone with the port
    const long transfers = device().transfers;
    platform.messages.clear();
    singlePlot();
    ASSERT_EQ(platform.messages.size(), 1u);
    const std::string& text = platform.messages[0].text;
    EXPECT_EQ(text.rfind(link::lostPortMessage(deviceFile()), 0), 0u) << text;
    EXPECT_NE(text.find("does not exist"), std::string::npos) << text;
    EXPECT_NE(text.find(link::resetFailureMessage("No PIC response Default Pt0 reset")),
              std::string::npos)
        << text;
    EXPECT_EQ(device().transfers, transfers);
    EXPECT_EQ(m().ResetNeeded, 1);

    // And once it is back, it is used again.
    device().openError = 0;
    device().failAfter = -1;
    platform.messages.clear();
    singlePlot();
    EXPECT_TRUE(platform.messages.empty()) << platform.messages[0].text;
    EXPECT_EQ(m().ResetNeeded, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Driver, PortFailureTest,
    ::testing::Values(FailureCase{"ReadRemoved", ENODEV, true, "No such device."},
                      FailureCase{"WriteIoError", EIO, false, "Input/output error."}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace zentrova::testing
