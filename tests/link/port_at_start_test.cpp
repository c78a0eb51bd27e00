// The port the started program takes with --port=auto, on machines in temporary folders
// (the kernel's listing and the device files) behind the fake ppdev layer: a port that
// is there but cannot be used is told once, in front of the main window; a machine
// without a port starts on the simulated unit without a word.

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include "core/main_form.h"
#include "link/port_factory.h"
#include "link/port_notice.h"
#include "tests/core/app_fixture.h"
#include "tests/link/fake_ppdev.h"
#include "tests/support/temp_dir.h"
#include "toolkit/color.h"
#include "toolkit/controls.h"

namespace zentrova::testing {
namespace {

namespace tk = toolkit;

// The machine's ports, made before the started program and gone after it, which keeps
// the port it opened until its end.
struct FakeParports {
    TempDir proc_;
    TempDir dev_;
    FakePpdev ppdev_;
};

class PortAtStartTest : protected FakeParports, public AppFixture {
protected:
    PortAtStartTest() {
        realPort = [this](state::Int16 base) {
            return link::openPort(link::PortChoice::Auto, base,
                                  {proc_.path(), dev_.path(), &ppdev_, nullptr});
        };
        platform.onMessage = [this](const FakePlatform::Message&) {
            mainShownAtMessage_.push_back(mainForm().visible());
        };
    }
    // Lists parport0 at 378h; its open and claim fail with these errors.
    void listPort(int openError, int claimError = 0) {
        writeParportListing(proc_.path(), {{0, 888}});
        auto& device = ppdev_.devices[(dev_ / "parport0").string()];
        device.openError = openError;
        device.claimError = claimError;
    }
    void markNotFirstRun() {
        writeSupport("ZentrovaClear.txt", "Zentrova first loaded 01-01-2001 00:00:00\r\n");
        writeSupport("ZentrovaHistory.txt", "C:\\\r\n");
    }

    std::vector<bool> mainShownAtMessage_;
};

TEST_F(PortAtStartTest, APortThatCannotBeUsedIsToldOnceInFrontOfTheMainWindow) {
    const struct {
        const char* machine;
        int openError;
        int claimError;
        const char* fix;
    } cases[] = {
        {"not in the lp group", EACCES, 0, "sudo usermod -aG lp $USER"},
        {"the printer driver holds it", 0, EBUSY, "sudo rmmod lp"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.machine);
        platform.messages.clear();
        mainShownAtMessage_.clear();
        platform.beeps = 0;
        markNotFirstRun();
        listPort(c.openError, c.claimError);
        ASSERT_TRUE(start());

        ASSERT_EQ(platform.messages.size(), 1u);
        const auto& told = platform.messages[0];
        EXPECT_NE(told.text.find((dev_ / "parport0").string()), std::string::npos) << told.text;
        EXPECT_NE(told.text.find(c.fix), std::string::npos) << told.text;
        EXPECT_NE(told.text.find("runs on the simulated unit"), std::string::npos) << told.text;
        EXPECT_EQ(told.icon, tk::MsgIcon::Exclamation);
        EXPECT_EQ(told.beepsBefore, 1);
        EXPECT_EQ(mainShownAtMessage_, std::vector<bool>{true});
        EXPECT_EQ(mainForm().caption(), std::string(core::kMainCaption) + core::kSimulatedTitle);
    }
}

TEST_F(PortAtStartTest, AFirstStartTellsItAfterTheWelcome) {
    listPort(EACCES);
    ASSERT_TRUE(start());
    ASSERT_EQ(platform.messages.size(), 2u);
    EXPECT_EQ(platform.messages[0].text.substr(0, 8), "WELCOME!");
    EXPECT_NE(platform.messages[1].text.find("lp group"), std::string::npos);
}

TEST_F(PortAtStartTest, NoPortAtAllOrAPortThatOpensSaysNothing) {
    markNotFirstRun();
    ASSERT_TRUE(start());
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_EQ(mainForm().caption(), std::string(core::kMainCaption) + core::kSimulatedTitle);

    listPort(0);
    ASSERT_TRUE(start());
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_EQ(mainForm().caption(), core::kMainCaption);
    EXPECT_EQ(ppdev_.devices[(dev_ / "parport0").string()].data, std::vector<int>{0});
}

// While the simulated unit is the source, the mode label says so in the window itself,
// in red where a unit's "PIC Mode" is green; a real port keeps "PIC Mode".
TEST_F(PortAtStartTest, TheModeLabelTellsTheSimulatedUnit) {
    markNotFirstRun();
    writeSettings(" 888", " 1 ", "C:\\", workFolder());
    ASSERT_TRUE(start());
    auto& mode = mainForm().get<tk::Label>("Active0");
    EXPECT_EQ(mode.caption(), link::kSimulatedModeCaption);
    EXPECT_EQ(mode.foreColor(), tk::colors::Red);
    EXPECT_TRUE(mode.visible());
    // A batch taken keeps it: the simulated unit is still the source.
    app().gate().run([this] { mainForm().get<tk::CommandButton>("SinglePlot").userClick(); });
    EXPECT_EQ(mode.caption(), link::kSimulatedModeCaption);
    EXPECT_TRUE(mode.visible());

    listPort(0);
    ASSERT_TRUE(start());
    EXPECT_EQ(mainForm().get<tk::Label>("Active0").caption(), "PIC Mode");
    EXPECT_EQ(mainForm().get<tk::Label>("Active0").foreColor(), tk::colors::DarkGreen);
}

// A direct-I/O layer that refuses access as the machine would.
class RefusingDirectIo : public link::DirectIo {
public:
    explicit RefusingDirectIo(int error) : error_(error) {}
    int permit(std::uint16_t, int) override { return -error_; }
    std::uint8_t in(std::uint16_t) override { return 0xFF; }
    void out(std::uint16_t, std::uint8_t) override {}

private:
    int error_;
};

struct ChosenPortCase {
    const char* machine;
    link::PortChoice choice;
    bool listed;    // the kernel lists a port at 378h
    int openError;  // of its device
    int claimError; //
    int directError;
    const char* first; // what the message starts with
    const char* fix;
};

class ChosenPortAtStartTest : protected FakeParports,
                              public AppFixture,
                              public ::testing::WithParamInterface<ChosenPortCase> {
protected:
    ChosenPortAtStartTest() : direct_(GetParam().directError) {
        realPort = [this](state::Int16 base) {
            return link::openPort(GetParam().choice, base,
                                  {proc_.path(), dev_.path(), &ppdev_, &direct_});
        };
    }
    RefusingDirectIo direct_;
};

// A port chosen with --port=ppdev or --port=direct that cannot be used ends the start
// with what failed and what to do first; nothing of a Windows library or of copying
// files again.
TEST_P(ChosenPortAtStartTest, EndsTheStartWithWhatFailedAndWhatToDo) {
    const ChosenPortCase& p = GetParam();
    writeSupport("ZentrovaClear.txt", "Zentrova first loaded 01-01-2001 00:00:00\r\n");
    writeSupport("ZentrovaHistory.txt", "C:\\\r\n");
    if (p.listed) {
        writeParportListing(proc_.path(), {{0, 888}});
        auto& device = ppdev_.devices[(dev_ / "parport0").string()];
        device.openError = p.openError;
        device.claimError = p.claimError;
    }
    EXPECT_FALSE(start());
    ASSERT_EQ(platform.messages.size(), 1u);
    const auto& told = platform.messages[0];
    std::string first = p.first;
    if (first == "DEVICE") {
        first = (dev_ / "parport0").string();
    }
    EXPECT_EQ(told.text.rfind(first, 0), 0u) << told.text;
    EXPECT_NE(told.text.find(p.fix), std::string::npos) << told.text;
    EXPECT_NE(told.text.find("--port=sim"), std::string::npos) << told.text;
    for (const char* windows : {"INPOUT32", "DLL", "FTP", "original disk", "Hard Drive"}) {
        EXPECT_EQ(told.text.find(windows), std::string::npos) << windows << " in " << told.text;
    }
    EXPECT_EQ(told.icon, tk::MsgIcon::Critical);
    EXPECT_EQ(told.beepsBefore, 1);
    EXPECT_TRUE(platform.ended);
    EXPECT_EQ(platform.exitCode, 1);
    EXPECT_FALSE(mainForm().visible());
}

INSTANTIATE_TEST_SUITE_P(
    Machines, ChosenPortAtStartTest,
    ::testing::Values(ChosenPortCase{"PpdevNoPort", link::PortChoice::Ppdev, false, 0, 0, 0,
                                     "No parallel port found", "sudo modprobe parport_pc"},
                      ChosenPortCase{"PpdevPermission", link::PortChoice::Ppdev, true, EACCES, 0, 0,
                                     "DEVICE", "sudo usermod -aG lp $USER"},
                      ChosenPortCase{"PpdevHeldByLp", link::PortChoice::Ppdev, true, 0, EBUSY, 0,
                                     "DEVICE", "sudo rmmod lp"},
                      ChosenPortCase{"PpdevClaimRefused", link::PortChoice::Ppdev, true, 0, ENXIO,
                                     0, "DEVICE", "another program holds the port"},
                      ChosenPortCase{"DirectNotRoot", link::PortChoice::Direct, false, 0, 0, EPERM,
                                     "Direct port access needs root", "sudo"},
                      ChosenPortCase{"DirectNoIoperm", link::PortChoice::Direct, true, 0, 0, ENOSYS,
                                     "Direct port access is refused by this kernel",
                                     "--port=ppdev"}),
    [](const auto& info) { return std::string(info.param.machine); });

} // namespace
} // namespace zentrova::testing
