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
#include "tests/core/app_fixture.h"
#include "tests/link/fake_ppdev.h"
#include "tests/support/temp_dir.h"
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

} // namespace
} // namespace zentrova::testing
