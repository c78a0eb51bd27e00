// The batch shown as the window keeps it while files play: the rate each slot plays a
// file at (the same figures zentrova-analyse is held to), and the time it was read.

#include <gtest/gtest.h>

#include <fstream>
#include <optional>

#include "measure/plot_csv.h"
#include "measure/shown_values.h"
#include "measure/spectrum_readout.h"
#include "state/scale_captions.h"
#include "tests/disk/disk_fixture.h"
#include "tests/support/played_rates.h"

namespace zentrova::testing {
namespace {

namespace tk = toolkit;

class ShownBatchTest : public DiskFixture {
protected:
    state::Context& c() { return app().context(); }
    void put(const PlayedRate& r) {
        std::ofstream(samples() / r.name, std::ios::binary) << playedFile(r);
    }
};

// Played one after the other, so a file of unknown rate follows one whose rate is known
// and must not borrow it.
TEST_F(ShownBatchTest, EachFileReadsAtTheRateItsSlotPlaysItAt) {
    for (const PlayedRate& r : playedRates()) {
        put(r); // all there before the directory window lists the folder
    }
    for (const PlayedRate& r : playedRates()) {
        choose(r.slot, "C:\\SAMPLES", r.name);
        click(main<tk::CommandButton>("SinglePlotDisk"));
        ASSERT_TRUE(measure::hasBatch(c())) << r.name;
        EXPECT_EQ(c().shown.source, r.name);
        const auto rate = measure::shownSampleRate(c());
        if (r.rate == 0) {
            EXPECT_EQ(rate, std::nullopt) << r.name << " in slot " << r.slot;
            EXPECT_EQ(measure::readoutText(c(), 20).rfind("bin 19   ", 0), 0u);
        } else {
            EXPECT_EQ(rate, r.rate) << r.name << " in slot " << r.slot;
        }
    }
}

TEST_F(ShownBatchTest, TheCsvGivesTheTimeTheBatchWasRead) {
    const PlayedRate normal = playedRates()[2];
    put(normal);
    choose(normal.slot, "C:\\SAMPLES", normal.name);
    platform.clock = {2026, 3, 4, 5, 6, 7};
    click(main<tk::CommandButton>("SinglePlotDisk"));
    platform.clock = {2026, 3, 4, 9, 0, 0};
    const std::string csv = measure::spectrumCsv(c());
    EXPECT_EQ(csv.substr(0, csv.find('\n')),
              "# 12152001143006.TZA, rate 1150000 Hz, batch 1024 samples, 2026-03-04 05:06:07");
    // Captions shown afterwards (a disk Run re-ticked, the demonstration's Exit) leave
    // the batch's rate alone.
    state::showScalePair(c(), 2);
    EXPECT_EQ(measure::shownSampleRate(c()), 1150000.0);
}

} // namespace
} // namespace zentrova::testing
