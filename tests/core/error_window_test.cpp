#include <gtest/gtest.h>

#include "core/error_window.h"
#include "core/startup.h"
#include "tests/core/app_fixture.h"

namespace zentrova::testing {
namespace {

namespace tk = toolkit;

class ErrorWindowTest : public AppFixture {
protected:
    void SetUp() override {
        writeSupport("ZentrovaClear.txt", "x\r\n");
        writeSupport("ZentrovaHistory.txt", "C:\\\r\n");
        ASSERT_TRUE(start());
        app().context().call.showinput = [this] { ++inputPlots; };
        app().context().call.Analysis = [this] { ++analysisPlots; };
    }
    void report(const std::string& context, int code) {
        m().ErrorContext = context;
        app().context().call.waitresponse(code, "description " + std::to_string(code));
    }
    std::string label(const char* name) { return app().errorForm().get<tk::Label>(name).caption(); }
    int inputPlots = 0;
    int analysisPlots = 0;
};

TEST_F(ErrorWindowTest, ExplanationFollowsTheCodeUnlessTheStepIsAProblem) {
    const struct {
        int code;
        const char* context;
        const char* explanation;
    } cases[] = {
        {6, "X", "You appear to have found an excessively large number"},
        {68, "X", "Drive not ready"},
        {71, "Problem Trying to Change Drive", "Drive not ready or your disk is corrupted"},
        {53, "ZentrovaNotesDIR.TXT", "File not found at stated location"},
        {57, "X", "There may be something wrong with your disk"},
        {70, "X", "Are you trying to write to a Read-Only disk?"},
        {75, "X", "Are you trying to write to a Read-Only disk?"},
        {76, "C:\\DATA\\A.TZA",
         "File Path not found. If you are in Directory and the filter is On, click it Off"},
        {9, "problem in lower case", "Drive not ready or your disk is corrupted"},
    };
    for (const auto& c : cases) {
        report(c.context, c.code);
        EXPECT_EQ(label("Label1"), c.explanation) << c.code;
        EXPECT_EQ(label("Label3"), "Error number " + std::to_string(c.code));
        EXPECT_EQ(label("Label2"), "description " + std::to_string(c.code));
        EXPECT_EQ(label("Label7"), c.context);
        EXPECT_EQ(m().ErrorContext, "");
        EXPECT_EQ(m().Scratch, c.context);
        EXPECT_EQ(m().SystemErrorText, "");
    }
}

TEST_F(ErrorWindowTest, AnUnexplainedCodeShowsTheStartTextOnceThenNothing) {
    EXPECT_EQ(label("Label1"), "Label1");
    report("C:\\X", 9);
    EXPECT_EQ(label("Label1"), core::systemErrorStartText());
    EXPECT_TRUE(app().errorForm().visible());
    EXPECT_EQ(platform.beeps, 1);
    report("C:\\X", 9);
    EXPECT_EQ(label("Label1"), "");
}

TEST_F(ErrorWindowTest, OkRedrawsBothPlotsEachTimeAndLeavesTheWindowOpen) {
    report("C:\\X", 53);
    auto& ok = app().errorForm().get<tk::CommandButton>("Exit");
    app().gate().run([&] { ok.userClick(); });
    app().gate().run([&] { ok.userClick(); });
    EXPECT_EQ(inputPlots, 2);
    EXPECT_EQ(analysisPlots, 2);
    EXPECT_TRUE(app().errorForm().visible());
    EXPECT_TRUE(mainForm().visible());
}

TEST_F(ErrorWindowTest, DoubleClickOnTheStepShowsTheActiveSlotsFullPath) {
    m().CurrentSlot = 2;
    m().SlotPath[2] = "C:\\DATA\\12152001143005.TZA";
    app().gate().run([&] { app().errorForm().get<tk::Label>("Label7").userDblClick(); });
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text, "Full path name = \r\rC:\\DATA\\12152001143005.TZA");
    EXPECT_EQ(platform.messages[0].icon, tk::MsgIcon::Information);
}

} // namespace
} // namespace zentrova::testing
