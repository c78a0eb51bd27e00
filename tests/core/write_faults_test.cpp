// Every file the program writes, with a step of its write made to fail: the file that
// was there stays byte for byte, no temporary file is left, the error window names the
// file, the program goes on, and the same action writes the file once the fault is
// lifted.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "link/simulated_unit.h"
#include "tests/core/app_fixture.h"

namespace zentrova::testing {
namespace {

namespace fs = std::filesystem;
namespace tk = toolkit;

class WriteFaultsTest : public AppFixture,
                        public ::testing::WithParamInterface<std::tuple<int, WriteStep>> {
protected:
    void click(tk::Control& c) {
        app().gate().run([&c] { c.userClick(); });
    }
    std::vector<std::string> leftovers() {
        std::vector<std::string> out;
        for (const auto& e : fs::directory_iterator(work())) {
            if (e.path().filename().string().find(".tmp") != std::string::npos) {
                out.push_back(e.path().filename().string());
            }
        }
        return out;
    }
    // Runs the action that writes one of the program's files.
    void act(int file) {
        auto& main = mainForm();
        switch (file) {
        case 0: // the unit kind is saved in the settings
            click(main.get<tk::Label>("MarvixUnit"));
            break;
        case 1: // Save Scales, after Edit Scales
            if (main.get<tk::CommandButton>("Command2").visible()) {
                click(main.get<tk::CommandButton>("Command2"));
            }
            click(main.get<tk::CommandButton>("Command1"));
            break;
        case 2: // leaving the directory window writes the history
            click(main.get<tk::CommandButton>("PSDirectory", 2));
            click(dirForm().get<tk::CommandButton>("Quit"));
            break;
        case 3: // Save Next Batch
            click(main.get<tk::CheckBox>("SaveIt"));
            break;
        }
    }
};

const char* const kFiles[] = {"ZentrovaSettings.txt", "ZentrovaScales.TXT", "ZentrovaHistory.txt",
                              "12152001143005.TZA"};

TEST_P(WriteFaultsTest, TheOldFileStaysTheFailureIsShownAndTheNextWriteWorks) {
    const auto [file, step] = GetParam();
    const int errors[] = {ENOSPC, EACCES, EIO, EROFS};
    writeSettings(" 888", " 1 ", "C:\\", workFolder());
    realPort = [](state::Int16) { return std::make_unique<link::SimulatedUnit>(); };
    ASSERT_TRUE(start());
    const fs::path path = work() / kFiles[file];
    const bool existed = fs::exists(path);
    const std::string before = existed ? readSupport(kFiles[file]) : "";

    writeSteps.failing = step;
    writeSteps.error = errors[static_cast<int>(step) % 4];
    act(file);
    ASSERT_FALSE(app().gate().ended());
    EXPECT_TRUE(app().errorForm().visible());
    EXPECT_EQ(app().errorForm().get<tk::Label>("Label7").caption(), kFiles[file]);
    // Leaving the directory window shows the main window after the report: the report
    // stays in front of it until it is answered.
    EXPECT_TRUE(app().errorForm().keptInFront());
    EXPECT_EQ(fs::exists(path), existed);
    if (existed) {
        EXPECT_EQ(readSupport(kFiles[file]), before);
    }
    EXPECT_TRUE(leftovers().empty());

    writeSteps.failing = WriteStep::None;
    app().errorForm().hide();
    act(file);
    EXPECT_FALSE(app().errorForm().visible());
    EXPECT_TRUE(fs::exists(path));
    EXPECT_TRUE(leftovers().empty());
}

INSTANTIATE_TEST_SUITE_P(
    FilesAndSteps, WriteFaultsTest,
    ::testing::Combine(::testing::Range(0, 4),
                       ::testing::Values(WriteStep::Create, WriteStep::FirstWrite,
                                         WriteStep::LaterWrite, WriteStep::Sync, WriteStep::Close,
                                         WriteStep::Rename)),
    [](const auto& info) {
        std::string name =
            std::string(kFiles[std::get<0>(info.param)]) + "_" + stepName(std::get<1>(info.param));
        for (char& ch : name) {
            if (ch == ' ' || ch == '.') {
                ch = '_';
            }
        }
        return name;
    });

} // namespace
} // namespace zentrova::testing
