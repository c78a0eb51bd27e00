#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/error_window.h"
#include "core/startup.h"
#include "state/error_steps.h"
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

// A message that fits keeps the window as built; a system message or an explanation
// too long for its box gets a box that holds it whole, nothing below it is covered and
// the window grows by as much; the next short one puts the window back.
TEST_F(ErrorWindowTest, ALongMessageShowsWholeAndAShortOneKeepsTheLayout) {
    const std::string longText =
        "Not a WAV file this program can play: the format chunk says 6 channels of 16-bit "
        "samples at 48000 Hz in an extensible format whose sub-format is not PCM, and the "
        "data chunk is 924 bytes shorter than its header says";
    tk::Form& window = app().errorForm();
    const auto rect = [&window](const char* name) { return window.find(name)->rect(); };
    const auto bottom = [&rect](const char* name) { return rect(name).top + rect(name).height; };
    const auto holds = [&](const char* name) {
        const auto& l = window.get<tk::Label>(name);
        return platform.textHeight(l.caption(), l.font(), l.rect().width) <= l.rect().height;
    };
    const auto built = [&] {
        std::vector<std::pair<std::string, tk::Rect>> rects;
        for (const auto& c : window.controls()) {
            rects.emplace_back(c->name(), c->rect());
        }
        return rects;
    };
    const auto asBuilt = built();

    const struct {
        const char* what;
        std::string description;
        int code; // 0: an explanation as long as the system message
        bool grows;
    } cases[] = {
        {"short", "description 53", 53, false},
        {"a long system message", longText, 321, true},
        {"a long explanation", "description 0", 0, true},
        {"short again", "description 57", 57, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        m().ErrorContext = "C:\\SAMPLES\\SIX.WAV";
        if (c.code == 0) {
            m().SystemErrorText = longText;
        }
        app().context().call.waitresponse(c.code == 0 ? 999 : c.code, c.description);
        EXPECT_TRUE(holds("Label2"));
        EXPECT_TRUE(holds("Label1"));
        if (!c.grows) {
            EXPECT_EQ(built(), asBuilt);
            EXPECT_EQ(window.clientHeight(), 4260);
            continue;
        }
        EXPECT_GT(window.clientHeight(), 4260);
        EXPECT_GE(rect("Label3").top, bottom("Label2") - 15) << "the error number is not covered";
        EXPECT_GE(bottom("Shape1"), bottom("Label3"));
        EXPECT_GE(rect("Shape2").top, bottom("Shape1"));
        EXPECT_GE(bottom("Shape2"), bottom("Label1"));
        EXPECT_LE(bottom("Shape2"), window.clientHeight());
        EXPECT_EQ(window.clientHeight() - bottom("Shape2"), 4260 - (1680 + 2415))
            << "the margin below as built";
    }
}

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

// The sound card's faults (code 68, device unavailable) are no drive's: under its step
// the window keeps the explanation the sound card gives.
TEST_F(ErrorWindowTest, TheSoundCardsFaultKeepsItsOwnExplanation) {
    m().SystemErrorText = "Do what the message says.";
    report(state::kSoundCardStep, 68);
    EXPECT_EQ(label("Label1"), "Do what the message says.");
    EXPECT_EQ(label("Label7"), state::kSoundCardStep);
    report("X", 68);
    EXPECT_EQ(label("Label1"), "Drive not ready");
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
