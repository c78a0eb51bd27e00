// AcquireBatch and the run controls against the simulated unit: the exchanges of a
// batch, the nibble halves, a unit that stops answering, Single Plot, Run and Save
// Next Batch with the Saved flash, and the guard before a unit kind is chosen.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "link/acquisition.h"
#include "link/run_controls.h"
#include "tests/link/unit_fixture.h"

namespace zentrova::testing {
namespace {

namespace tk = toolkit;
namespace fs = std::filesystem;

constexpr state::Int16 kOld = 999; // no sample can hold it

class AcquisitionTest : public UnitFixture {
protected:
    void acquire() {
        app().gate().run([this] { link::AcquireBatch(app().context()); });
    }
    void fillOld() { std::fill(m().Samples.begin(), m().Samples.end(), kOld); }
    int newSamples() {
        int n = 0;
        for (std::size_t i = 1; i <= 2048; ++i) {
            if (m().Samples[i] != kOld) {
                ++n;
            }
        }
        return n;
    }
    std::vector<fs::path> savedFiles() const {
        std::vector<fs::path> files;
        for (const auto& e : fs::directory_iterator(work())) {
            if (e.path().extension() == ".TZA" ||
                e.path().filename().string().find("tmp") != std::string::npos) {
                files.push_back(e.path());
            }
        }
        return files;
    }
};

TEST(NibbleTest, HalvesMakeTheSample) {
    const struct {
        int low, high, sample;
    } cases[] = {{0x50, 0xB8, 122}, {0x07, 0x87, 0}, {0x78, 0xF8, 255}};
    for (const auto& c : cases) {
        EXPECT_EQ(link::lowHalf(c.low) | link::highHalf(c.high), c.sample) << c.low;
    }
}

TEST_F(AcquisitionTest, ABatchIs1024ExchangesOr2048WithSync) {
    for (const bool sync : {false, true}) {
        startWith(1);
        box("SyncButton").setValue(sync ? 1 : 0);
        fillOld();
        m().ResetNeeded = 1;
        acquire();
        const int n = sync ? 2048 : 1024;
        EXPECT_EQ(tap->writes, batchWrites(n));
        EXPECT_EQ(newSamples(), n);
        EXPECT_EQ(m().ResetNeeded, 0);
        EXPECT_TRUE(platform.messages.empty());
        tap->rearm();
    }
}

TEST_F(AcquisitionTest, TheSamplesAreTheUnitsInput) {
    startWith(1);
    acquire();
    // The built-in signal sits around mid-scale with a swing of tens of steps.
    int lo = 255, hi = 0;
    for (std::size_t i = 1; i <= 1024; ++i) {
        lo = std::min<int>(lo, m().Samples[i]);
        hi = std::max<int>(hi, m().Samples[i]);
    }
    EXPECT_LT(lo, 110);
    EXPECT_GT(hi, 146);
}

struct StopCase {
    const char* name;
    bool bySave; // the batch of a tick of Save Next Batch, else of a Run tick
    bool silent;
    int stopAfter;
    int newSamples;
};

class BatchFailureTest : public AcquisitionTest, public ::testing::WithParamInterface<StopCase> {};

// A run is on; the batch of its next tick, or the one that ticking Save Next Batch
// takes, meets a unit that does not answer.
TEST_P(BatchFailureTest, KeepsWhatWasReadAndAsksForAReset) {
    const StopCase& p = GetParam();
    startWith(1);
    click(box("ContinuousButton0"));
    ASSERT_TRUE(box("ContinuousButton0").ticked());
    ASSERT_FALSE(box("SaveIt").ticked());
    fillOld();
    unit->setFaults({.silent = p.silent, .stopAfterSample = p.stopAfter});
    tap->rearm();
    bool runStillTicked = false;
    bool saveStillTicked = false;
    platform.onMessage = [&](const FakePlatform::Message&) {
        runStillTicked = box("ContinuousButton0").ticked();
        saveStillTicked = box("SaveIt").ticked();
        EXPECT_FALSE(tick());
    };
    if (p.bySave) {
        click(box("SaveIt"));
    } else {
        ASSERT_TRUE(tick());
    }
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text, "No PIC response while trying to obtain sample data\r"
                                         "Check your power and cable connections then try again");
    EXPECT_EQ(platform.messages[0].icon, tk::MsgIcon::Exclamation);
    EXPECT_EQ(platform.messages[0].beepsBefore, 1);
    EXPECT_TRUE(runStillTicked) << "Run is unticked only after the message has closed";
    EXPECT_EQ(saveStillTicked, p.bySave);
    EXPECT_FALSE(box("ContinuousButton0").ticked());
    EXPECT_FALSE(box("SaveIt").ticked());
    EXPECT_EQ(m().ResetNeeded, 1);
    EXPECT_EQ(newSamples(), p.newSamples);
    EXPECT_TRUE(savedFiles().empty());
    EXPECT_TRUE(platform.waits.empty()) << "no Saved flash";
    if (p.silent) {
        EXPECT_EQ(tap->reads, 100000) << "the ready poll is bounded by PollLimit reads";
        EXPECT_EQ(tap->writes, std::vector<int>{8}) << "no reset first, no write after";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BatchFailureTest,
    ::testing::Values(StopCase{"RunTickSilentUnit", false, true, 0, 0},
                      StopCase{"RunTickStopsAtSample300", false, false, 299, 299},
                      StopCase{"SaveNextBatchSilentUnit", true, true, 0, 0},
                      StopCase{"SaveNextBatchStopsAtSample300", true, false, 299, 299}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AcquisitionTest, SinglePlotBeforeAUnitKindIsChosenIsRefused) {
    startWith(0);
    for (const char* control : {"SinglePlot", "ContinuousButton0", "SaveIt"}) {
        platform.messages.clear();
        platform.beeps = 0;
        click(main<tk::Control>(control));
        ASSERT_EQ(platform.messages.size(), 1u) << control;
        EXPECT_EQ(platform.messages[0].text,
                  "You must select a PIC unit first by clicking on its name caption");
        EXPECT_EQ(platform.messages[0].beepsBefore, 1);
        EXPECT_TRUE(tap->writes.empty());
        EXPECT_FALSE(box("ContinuousButton0").ticked());
        EXPECT_FALSE(box("SaveIt").ticked());
    }
}

TEST_F(AcquisitionTest, SinglePlotResetsWhenNeededAndEndsAnyRun) {
    startWith(1);
    box("ContinuousButton1").setValue(1);
    m().DataSource = 1;
    ASSERT_EQ(m().ResetNeeded, 1);
    click(main<tk::Control>("SinglePlot"));
    std::vector<int> expected{8, 0, 8, 0, 10, 0, 14, 0, 9, 0};
    const auto batch = batchWrites(1024);
    expected.insert(expected.end(), batch.begin(), batch.end());
    EXPECT_EQ(tap->writes, expected);
    EXPECT_EQ(m().DataSource, 0);
    EXPECT_TRUE(main<tk::Label>("Active0").visible());
    EXPECT_FALSE(main<tk::Label>("Active1").visible());
    EXPECT_FALSE(box("ContinuousButton1").ticked());
    EXPECT_EQ(shownPair(), 1);

    tap->rearm(); // the next single plot needs no reset
    click(main<tk::Control>("SinglePlot"));
    EXPECT_EQ(tap->writes, batch);
}

TEST_F(AcquisitionTest, RunTakesABatchOnEveryTickUntilUnticked) {
    startWith(1);
    main<tk::Timer>("Timer1").setEnabled(false);
    click(box("ContinuousButton0"));
    EXPECT_TRUE(box("ContinuousButton0").ticked());
    EXPECT_TRUE(main<tk::Timer>("Timer1").enabled());
    EXPECT_EQ(m().ResetNeeded, 0);
    for (int i = 0; i < 3; ++i) {
        tap->rearm();
        ASSERT_TRUE(tick());
        EXPECT_EQ(tap->writes, batchWrites(1024));
    }
    click(box("ContinuousButton0"));
    tap->rearm();
    tick();
    EXPECT_TRUE(tap->writes.empty());
}

TEST_F(AcquisitionTest, RunWithNoUnitAnsweringEndsUntickedWithTheResetMessage) {
    startWith(1);
    main<tk::Timer>("Timer1").setEnabled(false);
    unit->setFaults({.silent = true});
    click(box("ContinuousButton0"));
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text.substr(0, 33), "No PIC response Default Pt0 reset");
    EXPECT_FALSE(box("ContinuousButton0").ticked());
    EXPECT_FALSE(main<tk::Timer>("Timer1").enabled());
}

TEST_F(AcquisitionTest, SaveNextBatchDuringARunSavesOneBatchAndTheRunGoesOn) {
    startWith(1);
    click(box("ContinuousButton0"));
    tap->rearm();
    platform.waits.clear();
    platform.beeps = 0;
    const auto& saved = main<tk::Label>("Saved");
    bool flashed = false;
    platform.onWait = [&](double) {
        // The label stands in the box's place, repainted, after the beep; no tick runs.
        flashed = saved.visible() && !box("SaveIt").visible() && box("SaveIt").ticked() &&
                  platform.beeps == 1 && platform.repainted.back() == "Saved";
        EXPECT_FALSE(tick());
    };
    click(box("SaveIt"));
    EXPECT_TRUE(flashed);
    EXPECT_FALSE(saved.visible());
    EXPECT_EQ(tap->writes, batchWrites(2048)) << "no reset first";
    ASSERT_EQ(platform.waits.size(), 1u);
    EXPECT_DOUBLE_EQ(platform.waits[0], 0.8);
    EXPECT_FALSE(box("SaveIt").ticked());
    EXPECT_TRUE(box("SaveIt").visible());
    EXPECT_TRUE(box("ContinuousButton0").ticked());
    EXPECT_EQ(platform.repainted.back(), "SaveIt");

    const auto files = savedFiles();
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0].filename(), "12152001143005.TZA");
    std::ifstream in(files[0], std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    const std::string b = bytes.str();
    ASSERT_EQ(b.size(), 2070u);
    EXPECT_EQ(b.substr(0, 20), "ZENTROVA101000AAAAAA");
    for (std::size_t i = 1; i <= 2048; ++i) {
        ASSERT_EQ(static_cast<unsigned char>(b[19 + i]), m().Samples[i]) << i;
    }
    EXPECT_EQ(b.substr(2068), "\r\n");
}

TEST_F(AcquisitionTest, ABatchThatCannotBeSavedIsReportedWithTheFilesNameAndLeavesNoFile) {
    startWith(1);
    // A folder in the way of the file's name: the write fails, as on a full or
    // read-only disk.
    fs::create_directory(work() / "12152001143005.TZA");
    click(box("SaveIt"));
    EXPECT_TRUE(app().errorForm().visible());
    EXPECT_EQ(app().errorForm().get<tk::Label>("Label7").caption(), "12152001143005.TZA");
    EXPECT_FALSE(box("SaveIt").ticked());
    EXPECT_TRUE(platform.waits.empty()) << "no Saved flash";
    EXPECT_TRUE(fs::is_directory(work() / "12152001143005.TZA"));
    for (const auto& e : fs::directory_iterator(work())) {
        EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos) << e.path();
    }
    EXPECT_EQ(m().ResetNeeded, 0);
}

} // namespace
} // namespace zentrova::testing
