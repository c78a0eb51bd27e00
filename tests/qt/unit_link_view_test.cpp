// The live analyser end to end in the real windows, on the simulated unit: choose the
// P-Zentrova unit, take a single plot, save the next batch, and find the saved file
// whose spectrum peaks where the unit's signal and rate put it.

#include <QDir>
#include <filesystem>

#include "analysis/engine.h"
#include "disk/analysis_start.h"
#include "disk/batch_layout.h"
#include "disk/sample_file_reader.h"
#include "link/unit_rates.h"
#include "tests/qt/started_app_view.h"

namespace zentrova::qt::testing {
namespace {

namespace fs = std::filesystem;
namespace tk = toolkit;

using UnitLinkView = StartedAppView;

std::vector<fs::path> tzaFiles(const fs::path& folder) {
    std::vector<fs::path> out;
    for (const auto& e : fs::directory_iterator(folder)) {
        if (e.path().extension() == ".TZA") {
            out.push_back(e.path());
        }
    }
    return out;
}

TEST_F(UnitLinkView, ChooseTheUnitPlotAndSaveABatchThatPeaksAtTheSignalsFrequency) {
    platform.messages.clear();
    click(mainForm().get<tk::Label>("ZentrovaUnit"));
    click(mainForm().get<tk::CommandButton>("SinglePlot"));
    EXPECT_EQ(m().ResetNeeded, 0);
    EXPECT_EQ(m().UnitReady, 1);
    EXPECT_TRUE(widgetOf(mainForm().get<tk::TextBox>("Text1", 1))->isVisible());
    click(mainForm().get<tk::CheckBox>("SaveIt"));
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_FALSE(mainForm().get<tk::CheckBox>("SaveIt").ticked());

    const auto files = tzaFiles(work());
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(fs::file_size(files[0]), 2070u);

    // The file through the analysis, as playback would take its first batch.
    state::ZentrovaModule1 file;
    disk::prepareForAnalysis(file);
    disk::SampleFileReader reader(files[0]);
    EXPECT_EQ(reader.headerText(disk::HeaderUse::Description), "ZENTROVA101000AAAAAA");
    disk::takeBatch(file, reader.read(20, 1024), disk::BatchLayout::OneByte);
    analysis::runEngine(file);
    int peak = 3;
    for (int bin = 3; bin <= 508; ++bin) {
        if (file.Magnitude[static_cast<std::size_t>(bin)] >
            file.Magnitude[static_cast<std::size_t>(peak)]) {
            peak = bin;
        }
    }
    const double rate = link::unitSampleRate(link::UnitKind::PZentrova, 14, 0);
    // Magnitude(1) holds frequency bin 0.
    EXPECT_NEAR(peak - 1, 20000.0 * 1024 / rate, 1.0);
}

} // namespace
} // namespace zentrova::qt::testing
