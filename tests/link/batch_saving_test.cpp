// Save Next Batch when a recording of the same name is there already (a save in the
// same second, or another copy of the program saving in this folder): the recording
// is kept, and the user is told in the error window.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/link/unit_fixture.h"

namespace zentrova::testing {
namespace {

namespace tk = toolkit;

class BatchSavingTest : public UnitFixture {};

TEST_F(BatchSavingTest, ATakenNameIsReportedAndTheRecordingKept) {
    startWith(1);
    const std::string recording = "ZENTROVA101000AAAAAA recorded earlier";
    writeSupport("12152001143005.TZA", recording);
    platform.waits.clear();

    click(box("SaveIt"));

    EXPECT_EQ(readSupport("12152001143005.TZA"), recording);
    auto& report = app().errorForm();
    ASSERT_TRUE(report.visible());
    EXPECT_EQ(report.get<tk::Label>("Label3").caption(), "Error number 58");
    EXPECT_EQ(report.get<tk::Label>("Label7").caption(), "12152001143005.TZA");
    EXPECT_NE(report.get<tk::Label>("Label1").caption().find("kept"), std::string::npos)
        << report.get<tk::Label>("Label1").caption();
    EXPECT_FALSE(box("SaveIt").ticked());
    EXPECT_TRUE(platform.waits.empty()) << "no Saved flash";
    for (const auto& e : std::filesystem::directory_iterator(work())) {
        EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos) << e.path();
    }

    // The next second's save goes through.
    platform.clock.second = 6;
    click(box("SaveIt"));
    EXPECT_TRUE(std::filesystem::exists(work() / "12152001143006.TZA"));
    EXPECT_EQ(readSupport("12152001143005.TZA"), recording);
}

} // namespace
} // namespace zentrova::testing
