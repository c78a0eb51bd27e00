// The Measurements window reads a batch exactly as `zentrova-analyse measure` reads the
// file it came from: for a WAV file at its own resolution and for the unit's own file,
// played in the real program, the window's text is the command's, character for
// character.

#include <QTest>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include "qt/measurements_window.h"
#include "qt/plot_tools.h"
#include "qt/user_settings.h"
#include "tests/app/run_program.h"
#include "tests/formats/wav_fixture.h"
#include "tests/qt/started_app_view.h"

namespace zentrova::qt::testing {
namespace {

namespace fs = std::filesystem;
namespace tk = toolkit;

class MeasurementsView : public StartedAppView {
protected:
    void SetUp() override {
        userSettings()->clear();
        StartedAppView::SetUp();
        tools = new PlotTools(*host->viewOf(mainForm()), app().context(), &app().spectrumExtras());
        fs::create_directories(cRoot() / "samples");
    }
    void TearDown() override {
        StartedAppView::TearDown();
        userSettings()->clear();
    }
    // Plays the file from the slot until a batch has landed, then stops.
    void play(int slot, const std::string& name) {
        click(mainForm().get<tk::CommandButton>("PSDirectory", slot));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(host->viewOf(dirForm())));
        app().gate().run([&] { dirForm().get<tk::DirList>("Dir1").userOpen("C:\\SAMPLES"); });
        auto& list = dirForm().get<tk::FileList>("File1");
        const auto at = std::find(list.files().begin(), list.files().end(), name);
        ASSERT_NE(at, list.files().end());
        const auto before = app().context().shown.serial;
        app().gate().run([&] { list.userActivate(static_cast<int>(at - list.files().begin())); });
        ASSERT_TRUE(QTest::qWaitFor([&] { return app().context().shown.serial > before; }, 5000));
        app().gate().run([&] { mainForm().get<tk::CheckBox>("ContinuousButton1").setValue(0); });
    }
    std::string measured(const std::string& name) {
        const zentrova::testing::ProgramRun run =
            zentrova::testing::runProgram(ZENTROVA_ANALYSE, {"measure", name}, cRoot() / "samples");
        EXPECT_EQ(run.exitCode, 0) << run.err;
        return run.out;
    }
    PlotTools* tools = nullptr;
};

// A tone with a harmonic in noise, every batch of the file the same, so that whichever
// batch the window shows is the one the command measures.
std::vector<double> repeatedBatches(double scale, int batches) {
    std::mt19937 gen(3);
    std::normal_distribution<double> noise(0.0, 0.004 * scale);
    std::vector<double> one(1024);
    for (int i = 0; i < 1024; ++i) {
        one[static_cast<std::size_t>(i)] =
            scale * (0.8 * std::cos(2 * std::numbers::pi * 37.0 * i / 1024 + 0.4) +
                     0.008 * std::cos(2 * std::numbers::pi * 74.0 * i / 1024)) +
            noise(gen);
    }
    std::vector<double> all;
    for (int b = 0; b < batches; ++b) {
        all.insert(all.end(), one.begin(), one.end());
    }
    return all;
}

TEST_F(MeasurementsView, TheWindowsTextIsWhatMeasureGivesForTheSameBatch) {
    std::ofstream(cRoot() / "samples" / "TONE.WAV", std::ios::binary)
        << formats::wavFile(formats::WavEncoding::Signed16, 1, 48000, repeatedBatches(32767.0, 3));
    std::string unit = "ZENTROVA101000AAAAAA";
    for (const double v : repeatedBatches(127.0, 4)) {
        unit += static_cast<char>(std::clamp<long>(std::lround(127.5 + v), 0, 255));
    }
    std::ofstream(cRoot() / "samples" / "12152001143005.TZA", std::ios::binary) << unit + "\r\n";
    const struct {
        int slot;
        const char* name;
    } files[] = {{3, "TONE.WAV"}, {2, "12152001143005.TZA"}};
    for (const auto& f : files) {
        play(f.slot, f.name);
        MeasurementsWindow& window = tools->showMeasurements();
        window.refresh();
        EXPECT_EQ(window.text().toStdString(), measured(f.name)) << f.name;
    }
}

} // namespace
} // namespace zentrova::qt::testing
