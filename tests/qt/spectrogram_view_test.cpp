// The Spectrogram window in the real program: opened from the spectrum's menu, it
// follows every new batch the main window shows. A made chirp lies in every row's
// strongest column; the colour bar reads made tones' levels within 0.5 dB; a source
// change begins a new spectrogram; the row is the batch itself while the spectrum is
// averaged; Pause, Clear, the readout and Save picture.

#include <QDir>
#include <QImage>
#include <QMenu>
#include <QTest>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <numbers>
#include <vector>

#include "core/plot_procedures.h"
#include "qt/plot_tools.h"
#include "qt/save_folder.h"
#include "qt/spectrogram_picture.h"
#include "qt/spectrogram_window.h"
#include "qt/user_settings.h"
#include "spectrogram/colour_map.h"
#include "tests/formats/wav_fixture.h"
#include "tests/qt/spectrum_menu.h"
#include "tests/qt/started_app_view.h"
#include "tests/support/temp_dir.h"

namespace zentrova::qt::testing {
namespace {

namespace tk = toolkit;

constexpr int kPoints = 1024;

class SpectrogramView : public StartedAppView {
protected:
    void SetUp() override {
        userSettings()->clear();
        StartedAppView::SetUp();
        click(mainForm().get<tk::Label>("ZentrovaUnit"));
        tools = new PlotTools(*host->viewOf(mainForm()), app().context(), &app().spectrumExtras());
    }
    void TearDown() override {
        StartedAppView::TearDown();
        userSettings()->clear();
    }
    state::Context& c() { return app().context(); }

    // Opens the window from the spectrum's context menu.
    SpectrogramWindow& openFromMenu() {
        chooseFromSpectrumMenu(*tools, "Spectrogram...");
        EXPECT_NE(tools->spectrogramWindow(), nullptr);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(tools->spectrogramWindow()));
        return *tools->spectrogramWindow();
    }

    // A batch lands as playback lands one: its samples, where it came from, and the
    // spectrum drawn with the extras.
    void land(const std::vector<double>& eightBit, const std::string& source, double rate,
              const std::vector<double>& values = {}) {
        for (int i = 0; i < kPoints; ++i) {
            m().Samples[static_cast<std::size_t>(i) + 1] =
                static_cast<state::Int16>(eightBit[static_cast<std::size_t>(i)]);
        }
        state::ShownBatch& shown = c().shown;
        shown.taken = true;
        ++shown.serial;
        shown.source = source;
        shown.scalePair.reset();
        shown.stride = 1;
        shown.rateHz = rate;
        shown.values = values;
        shown.scale =
            values.empty() ? state::SampleScale::eightBit() : state::SampleScale::floating();
        app().gate().run([this] { core::Analysis(c(), app().spectrumExtras()); });
    }

    // Sines of the given amplitudes (8-bit counts) at the given lines, from sample
    // `first` on, rounded to codes.
    static std::vector<double> tones(const std::vector<std::pair<int, double>>& lines,
                                     long first = 0) {
        std::vector<double> v(kPoints, 127.5);
        for (int i = 0; i < kPoints; ++i) {
            for (const auto& [line, amplitude] : lines) {
                v[static_cast<std::size_t>(i)] +=
                    amplitude * std::sin(2 * std::numbers::pi * line * (first + i) / kPoints);
            }
            v[static_cast<std::size_t>(i)] = std::round(v[static_cast<std::size_t>(i)]);
        }
        return v;
    }

    // The colour map's step of a colour (-1 for none of its colours).
    static int stepOf(QRgb colour) {
        static const std::map<QRgb, int> steps = [] {
            std::map<QRgb, int> s;
            const auto& map = spectrogram::ColourMap::viridis();
            for (int i = spectrogram::ColourMap::kSteps - 1; i >= 0; --i) {
                s[map.at(static_cast<double>(i) / (spectrogram::ColourMap::kSteps - 1))] = i;
            }
            return s;
        }();
        const auto it = steps.find(colour | 0xFF000000u);
        return it == steps.end() ? -1 : it->second;
    }
    // The columns of an image's row x0..x0+width in the brightest colour of the row.
    static std::pair<int, int> strongestColumns(const QImage& image, int y, int x0, int width) {
        int best = -1;
        int first = -1;
        int last = -1;
        for (int x = 0; x < width; ++x) {
            const int step = stepOf(image.pixel(x0 + x, y));
            if (step > best) {
                best = step;
                first = last = x;
            } else if (step == best) {
                last = x;
            }
        }
        return {first, last};
    }

    PlotTools* tools = nullptr;
};

// 1 kHz to 20 kHz over 10 s at 48 kHz, batch after batch: every kept row's strongest
// column lies within one line of the chirp at the row's middle.
TEST_F(SpectrogramView, AChirpLiesInEveryRowsStrongestColumn) {
    SpectrogramWindow& window = openFromMenu();
    const double rate = 48000.0;
    const double sweep = 19000.0 / 10.0;
    const int batches = static_cast<int>(10.0 * rate / kPoints);
    for (int b = 0; b < batches; ++b) {
        std::vector<double> v(kPoints);
        for (int i = 0; i < kPoints; ++i) {
            const double t = (static_cast<double>(b) * kPoints + i) / rate;
            v[static_cast<std::size_t>(i)] =
                std::round(127.5 + 100.0 * std::sin(2 * std::numbers::pi *
                                                    (1000.0 * t + 0.5 * sweep * t * t)));
        }
        land(v, "chirp.wav", rate);
    }
    const auto& rows = window.rows();
    ASSERT_EQ(rows.added(), static_cast<std::uint64_t>(batches));
    ASSERT_GE(rows.rows(), spectrogram::kLeastRows);
    const QImage image = window.frame().levels;
    ASSERT_EQ(image.width(), 513);
    for (int age = 0; age < rows.rows(); ++age) {
        const double b = static_cast<double>(rows.info(age).number - 1);
        const double middle = (b * kPoints + kPoints / 2.0) / rate;
        const double expected = (1000.0 + sweep * middle) * kPoints / rate;
        const auto [first, last] = strongestColumns(image, age, 0, image.width());
        EXPECT_LE(std::abs(first - expected), 1.0) << "batch " << b;
        EXPECT_LE(std::abs(last - expected), 1.0) << "batch " << b;
    }
    // The window as the user sees it, for the guide, when pictures are asked for.
    const QString pictures = qEnvironmentVariable("ZENTROVA_SCREENSHOT_DIR");
    if (!pictures.isEmpty()) {
        EXPECT_TRUE(window.grab().toImage().save(pictures + "/spectrogram-window.png"));
    }
    // The unit's batch shown when the window opened was another signal.
    EXPECT_EQ(window.status(), "New spectrogram: the source, rate, file, slot or channel "
                               "changed; now chirp.wav, sampled at 48000 Hz");
}

// Tones of known level, read back through the colour bar of the saved picture.
TEST_F(SpectrogramView, TheColourBarReadsMadeTonesWithinHalfADecibel) {
    SpectrogramWindow& window = openFromMenu();
    window.setRange(spectrogram::LevelRange{-70.0, 0.0});
    // 8-bit counts: -6 and -26 dBFS at lines 100 and 300; at full resolution (floats,
    // the 8-bit samples idle): -20 and -60 dBFS at lines 50 and 400.
    struct Tone {
        int line;
        double dbfs;
    };
    const auto check = [&](const std::vector<Tone>& made) {
        const QImage picture = window.picture();
        const SpectrogramLayout layout = layoutAround(window.frame().levels.size());
        for (const Tone& t : made) {
            const QRgb colour = picture.pixel(layout.plot.left() + t.line, layout.plot.top());
            int bestY = -1;
            int bestDistance = 1 << 30;
            for (int y = layout.colourBar.top(); y <= layout.colourBar.bottom(); ++y) {
                const QRgb bar = picture.pixel(layout.colourBar.center().x(), y);
                const int d = std::abs(qRed(bar) - qRed(colour)) +
                              std::abs(qGreen(bar) - qGreen(colour)) +
                              std::abs(qBlue(bar) - qBlue(colour));
                if (d < bestDistance) {
                    bestDistance = d;
                    bestY = y;
                }
            }
            EXPECT_NEAR(colourBarLevel(layout, window.range(), bestY), t.dbfs, 0.5) << t.line;
        }
    };
    const auto amplitude = [](double dbfs) { return 127.5 * std::pow(10.0, dbfs / 20.0); };
    land(tones({{100, amplitude(-6.0)}, {300, amplitude(-26.0)}}), "tones", 48000.0);
    check({{100, -6.0}, {300, -26.0}});

    std::vector<double> values(kPoints);
    for (int i = 0; i < kPoints; ++i) {
        values[static_cast<std::size_t>(i)] =
            0.1 * std::sin(2 * std::numbers::pi * 50 * i / kPoints) +
            0.001 * std::sin(2 * std::numbers::pi * 400 * i / kPoints);
    }
    land(std::vector<double>(kPoints, 128.0), "tones", 48000.0, values);
    check({{50, -20.0}, {400, -60.0}});
}

TEST_F(SpectrogramView, ASourceChangeBeginsANewSpectrogramAndSaysSo) {
    SpectrogramWindow& window = openFromMenu();
    for (int b = 0; b < 5; ++b) {
        land(tones({{64, 50.0}}), "first.wav", 44100.0);
    }
    EXPECT_EQ(window.rows().rows(), 5);
    // The same file at another rate is another signal too.
    land(tones({{64, 50.0}}), "first.wav", 22050.0);
    EXPECT_EQ(window.rows().rows(), 1);
    EXPECT_TRUE(window.status().startsWith("New spectrogram: the source, rate, file, slot or "
                                           "channel changed; now first.wav"));
    land(tones({{64, 50.0}}), "second.TZA", 22050.0);
    EXPECT_EQ(window.rows().rows(), 1);
    EXPECT_EQ(window.rows().info(0).number, 1u);
    EXPECT_TRUE(window.status().contains("second.TZA"));
}

TEST_F(SpectrogramView, EachRowIsTheBatchItselfWhileTheSpectrumIsAveraged) {
    tools->setAverage(16);
    SpectrogramWindow& window = openFromMenu();
    // A tone in every second batch only: the average would show it in every row.
    for (int b = 0; b < 20; ++b) {
        land(b % 2 == 0 ? tones({{200, 60.0}}) : tones({}), "alternate.wav", 48000.0);
    }
    for (int age = 0; age < 20; ++age) {
        const bool on = (window.rows().info(age).number - 1) % 2 == 0;
        const float level = window.rows().row(age)[200];
        if (on) {
            EXPECT_NEAR(level, 20 * std::log10(60.0 / 127.5), 0.2) << age;
        } else {
            EXPECT_LT(level, -100.0f) << age;
        }
    }
}

TEST_F(SpectrogramView, PauseClearReadoutAndSavePicture) {
    SpectrogramWindow& window = openFromMenu();
    land(tones({{128, 63.75}}), "tone.wav", 8192.0);
    window.setPaused(true);
    land(tones({{128, 63.75}}), "tone.wav", 8192.0);
    EXPECT_EQ(window.rows().rows(), 1);
    window.setPaused(false); // takes the batch shown now
    EXPECT_EQ(window.rows().rows(), 2);

    // The readout over the newest row at the tone's line: 128 lines of 8 Hz.
    const SpectrogramLayout layout = window.plotLayout();
    const int x = layout.plot.left() + static_cast<int>((128.5) * layout.plot.width() / 513);
    const QString text = window.readoutAt(QPoint(x, layout.plot.top()));
    EXPECT_TRUE(text.startsWith("batch 2, ")) << text.toStdString();
    EXPECT_TRUE(text.contains("1.024 kHz")) << text.toStdString();
    EXPECT_TRUE(text.contains("-6.0 dBFS")) << text.toStdString();
    EXPECT_TRUE(window.readoutAt(QPoint(0, 0)).isEmpty());

    // Saved where the user chose; the next save dialog opens there, as the main
    // window's do.
    const zentrova::testing::TempDir reports;
    const auto path = (reports / "spectrogram.png").string();
    ASSERT_TRUE(window.savePictureTo(path));
    const QImage saved(QString::fromStdString(path));
    EXPECT_EQ(saved.size(), window.picture().size());
    EXPECT_EQ(QDir(saveDialogFolder()).canonicalPath(),
              QDir(QString::fromStdString(reports.path().string())).canonicalPath());

    window.clear();
    EXPECT_EQ(window.rows().rows(), 0);
    EXPECT_EQ(window.status(), kNoRowsText);
    land(tones({{128, 63.75}}), "tone.wav", 8192.0);
    EXPECT_EQ(window.rows().rows(), 1);
}

// Two recordings of one name in two folders, played in turn from one slot: the second
// is another signal and begins a new spectrogram, none of the first's rows kept.
TEST_F(SpectrogramView, AFileOfTheSameNameFromAnotherFolderBeginsANewSpectrogram) {
    const auto tone = [](const std::filesystem::path& p, int line) {
        std::vector<double> v;
        for (int n = 0; n < 8 * kPoints; ++n) {
            v.push_back(0.5 * std::sin(2 * std::numbers::pi * line * n / kPoints));
        }
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary)
            << formats::wavFile(formats::WavEncoding::Signed16, 1, 48000, v);
    };
    tone(cRoot() / "samples" / "tone.wav", 50);
    tone(dRoot() / "tone.wav", 300);
    const auto play = [&](const std::string& folder) {
        click(mainForm().get<tk::CommandButton>("PSDirectory", 3));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(host->viewOf(dirForm())));
        app().gate().run([&] { dirForm().get<tk::DirList>("Dir1").userOpen(folder); });
        auto& list = dirForm().get<tk::FileList>("File1");
        const auto at = std::find(list.files().begin(), list.files().end(), "tone.wav");
        ASSERT_NE(at, list.files().end());
        app().gate().run([&] { list.userActivate(static_cast<int>(at - list.files().begin())); });
    };
    const auto strongest = [](const float* row) {
        return static_cast<int>(std::max_element(row, row + kPoints / 2 + 1) - row);
    };
    SpectrogramWindow& window = openFromMenu();
    play("C:\\SAMPLES");
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.rows().rows() >= 5; }, 20000));
    ASSERT_EQ(strongest(window.rows().row(0)), 50);
    play("D:\\");
    ASSERT_TRUE(QTest::qWaitFor([&] { return strongest(window.rows().row(0)) == 300; }, 20000));
    app().gate().run([&] { mainForm().get<tk::CheckBox>("ContinuousButton1").setValue(0); });
    for (int age = 0; age < window.rows().rows(); ++age) {
        EXPECT_EQ(strongest(window.rows().row(age)), 300)
            << "row " << age << " is the other file's";
    }
    EXPECT_TRUE(window.status().startsWith("New spectrogram")) << window.status().toStdString();
}

} // namespace
} // namespace zentrova::qt::testing
