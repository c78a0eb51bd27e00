// The spectrum's extras in the real window, with batches from the simulated unit: the
// context menu's entries, the average and peak hold as the user leaves them for the next
// start, peak hold and the markers in the picture, and the Measurements window.

#include <QActionGroup>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QMouseEvent>
#include <QSettings>
#include <QTest>
#include <filesystem>

#include "core/plot_procedures.h"
#include "measure/plot_bins.h"
#include "measure/shown_values.h"
#include "qt/colors.h"
#include "qt/geometry.h"
#include "qt/plot_tools.h"
#include "qt/user_settings.h"
#include "tests/qt/started_app_view.h"

namespace zentrova::qt::testing {
namespace {

namespace fs = std::filesystem;
namespace tk = toolkit;

class SpectrumExtrasView : public StartedAppView {
protected:
    void SetUp() override {
        userSettings()->clear();
        StartedAppView::SetUp();
        click(mainForm().get<tk::Label>("ZentrovaUnit"));
        window = host->viewOf(mainForm());
        tools = new PlotTools(*window, app().context(), &app().spectrumExtras());
        takeBatch();
    }
    void TearDown() override {
        StartedAppView::TearDown();
        userSettings()->clear();
    }
    void takeBatch() { click(mainForm().get<tk::CommandButton>("SinglePlot")); }
    measure::SpectrumExtras& extras() { return app().spectrumExtras(); }
    // The entries of a menu, and of its submenus as "Average/Off".
    static QStringList entriesOf(const QMenu& menu, const QString& prefix = {}) {
        QStringList texts;
        for (const QAction* a : menu.actions()) {
            if (a->isSeparator()) {
                continue;
            }
            texts << prefix + a->text();
            if (a->menu() != nullptr) {
                texts << entriesOf(*a->menu(), a->text() + "/");
            }
        }
        return texts;
    }
    QAction* entry(QMenu& menu, const QString& path) {
        QMenu* in = &menu;
        const QStringList parts = path.split('/');
        for (int i = 0; i < parts.size(); ++i) {
            for (QAction* a : in->actions()) {
                if (a->text() == parts[i]) {
                    if (i + 1 == parts.size()) {
                        return a;
                    }
                    in = a->menu();
                    break;
                }
            }
        }
        return nullptr;
    }
    // The pixels of a colour in the spectrum's panel.
    int pixelsOf(tk::Color colour) {
        const QImage picture =
            tools->pictureOf(PlotTools::Plot::Spectrum).convertToFormat(QImage::Format_RGB32);
        const QRgb wanted = toQColor(colour).rgb();
        int count = 0;
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x) {
                count += picture.pixel(x, y) == wanted ? 1 : 0;
            }
        }
        return count;
    }
    // The window's column where the plot draws a bin.
    int columnOf(int bin) {
        return static_cast<int>(measure::drawnX(m(), bin) / tk::kTwipsPerPixel);
    }

    FormView* window = nullptr;
    PlotTools* tools = nullptr;
    const QPoint spectrum{200, 200};
    const QPoint waveform{200, 60};
};

TEST_F(SpectrumExtrasView, TheSpectrumsMenuOffersTheExtrasAllOffAtFirst) {
    auto menu = tools->menuAt(spectrum);
    ASSERT_TRUE(menu);
    EXPECT_EQ(entriesOf(*menu),
              (QStringList{"Copy as CSV", "Save as CSV...", "Save picture...", "Mark peak",
                           "Measurements...", "Spectrogram...", "Sound Card...", "Average",
                           "Average/Off", "Average/4 batches", "Average/16 batches",
                           "Average/64 batches", "Restart average", "Peak hold", "Reset peak hold",
                           "Set marker A here", "Set marker B here", "Clear markers"}));
    EXPECT_TRUE(entry(*menu, "Average/Off")->isChecked());
    EXPECT_FALSE(entry(*menu, "Peak hold")->isChecked());
    EXPECT_FALSE(entry(*menu, "Restart average")->isEnabled());
    EXPECT_FALSE(entry(*menu, "Reset peak hold")->isEnabled());
    EXPECT_FALSE(entry(*menu, "Clear markers")->isEnabled());
    // The waveform's menu stays as it was.
    EXPECT_EQ(entriesOf(*tools->menuAt(waveform)),
              (QStringList{"Copy as CSV", "Save as CSV...", "Save picture..."}));

    // The entries do what they say.
    entry(*menu, "Average/16 batches")->trigger();
    entry(*menu, "Peak hold")->trigger();
    EXPECT_EQ(extras().averageLength(), 16);
    EXPECT_TRUE(extras().peakHold());
    auto again = tools->menuAt(spectrum);
    EXPECT_TRUE(entry(*again, "Average/16 batches")->isChecked());
    EXPECT_TRUE(entry(*again, "Peak hold")->isChecked());
    EXPECT_TRUE(entry(*again, "Restart average")->isEnabled());
}

TEST_F(SpectrumExtrasView, AverageAndPeakHoldAreKeptInTheUsersSettingsForTheNextStart) {
    std::vector<fs::path> files;
    for (const auto& f : fs::directory_iterator(work())) {
        files.push_back(f.path());
    }
    tools->setAverage(64);
    tools->setPeakHold(true);
    // Not in the working folder's support files.
    std::vector<fs::path> after;
    for (const auto& f : fs::directory_iterator(work())) {
        after.push_back(f.path());
    }
    EXPECT_EQ(files.size(), after.size());
    EXPECT_TRUE(fs::exists(userSettings()->fileName().toStdString()));

    // The next start: another program's extras, the same settings.
    measure::SpectrumExtras next;
    new PlotTools(*window, app().context(), &next);
    EXPECT_EQ(next.averageLength(), 64);
    EXPECT_TRUE(next.peakHold());

    // A value the menu does not offer (a hand-edited file) is taken as off.
    userSettings()->setValue("spectrum/average", 5);
    measure::SpectrumExtras edited;
    new PlotTools(*window, app().context(), &edited);
    EXPECT_EQ(edited.averageLength(), 0);
}

TEST_F(SpectrumExtrasView, PeakHoldShowsInItsOwnColourAndGoesWithEveryExtraOff) {
    const QImage plain = tools->pictureOf(PlotTools::Plot::Spectrum);
    EXPECT_EQ(pixelsOf(core::kPeakHoldColor), 0);
    tools->setPeakHold(true);
    for (int k = 0; k < 4; ++k) {
        takeBatch(); // the unit's noise differs from batch to batch
    }
    EXPECT_GT(pixelsOf(core::kPeakHoldColor), 0);

    tools->setPeakHold(false);
    tools->setAverage(4);
    takeBatch();
    tools->setAverage(0);
    // The batch in hand drawn again without extras: the picture of the same batch as
    // the program without extras draws it.
    core::Analysis(app().context());
    const QImage own = tools->pictureOf(PlotTools::Plot::Spectrum);
    tools->clearMarkers(); // a redraw through the program's own path
    EXPECT_EQ(tools->pictureOf(PlotTools::Plot::Spectrum), own);
    EXPECT_EQ(pixelsOf(core::kPeakHoldColor), 0);
    EXPECT_EQ(plain.size(), own.size());
}

// Markers snap to the strongest bin within a few columns of the pointer: set a few
// columns beside the unit's 20 kHz tone (bin 19), A lands on it.
TEST_F(SpectrumExtrasView, MarkersSnapToTheToneAndTheReadoutGivesTheirDifference) {
    const QPoint nearTone(columnOf(19) + 3, 250);
    ASSERT_TRUE(tools->setMarkerAt('A', nearTone));
    EXPECT_EQ(extras().markers().a, 19);
    const QPoint farRight(columnOf(300), 250);
    ASSERT_TRUE(tools->setMarkerAt('B', farRight));
    ASSERT_TRUE(extras().markers().b);
    EXPECT_NEAR(*extras().markers().b, 300, 8);
    EXPECT_FALSE(tools->setMarkerAt('B', waveform)) << "only over the spectrum";

    EXPECT_GT(pixelsOf(core::kMarkerAColor), 20);
    EXPECT_GT(pixelsOf(core::kMarkerBColor), 20);
    const QString readout = tools->readoutAt(spectrum);
    EXPECT_TRUE(readout.contains("\nB \u2212 A: ")) << readout.toStdString();
    EXPECT_TRUE(readout.contains(" dB")) << readout.toStdString();
    // The CSV says where they stand.
    const std::string csv = tools->csvOf(PlotTools::Plot::Spectrum);
    EXPECT_NE(csv.find("# marker A: 20 kHz (bin 18)\n"), std::string::npos) << csv.substr(0, 300);

    tools->clearMarkers();
    EXPECT_EQ(pixelsOf(core::kMarkerAColor), 0);
    EXPECT_FALSE(tools->readoutAt(spectrum).contains("B \u2212 A"));
}

// The pointer held still over the tone's column while new batches come: the readout
// reads each new batch, here one taken at another rate.
TEST_F(SpectrumExtrasView, TheReadoutFollowsNewBatchesUnderAStillPointer) {
    const QPoint atTone(columnOf(19), 300);
    QMouseEvent move(QEvent::MouseMove, QPointF(atTone), QPointF(window->mapToGlobal(atTone)),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &move);
    ASSERT_TRUE(tools->readout().isVisible());
    EXPECT_TRUE(tools->readout().text().startsWith("20 kHz   "))
        << tools->readout().text().toStdString();
    click(mainForm().get<tk::OptionButton>("Option1", 2)); // V.Slow: a batch at 11.5 kHz
    EXPECT_EQ(tools->readout().text(), tools->readoutAt(atTone));
    EXPECT_TRUE(tools->readout().text().contains(" Hz   "))
        << tools->readout().text().toStdString();
    EXPECT_FALSE(tools->readout().text().contains("kHz")) << tools->readout().text().toStdString();
}

TEST_F(SpectrumExtrasView, TheMeasurementsWindowFollowsEachBatchAndCopiesItsText) {
    auto menu = tools->menuAt(spectrum);
    entry(*menu, "Measurements...")->trigger();
    MeasurementsWindow* w = tools->measurementsWindow();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    EXPECT_TRUE(w->isWindow());
    EXPECT_FALSE(w->isModal());
    EXPECT_EQ(w->windowTitle(), "Measurements");
    // The unit's tone: 20 kHz at the Normal rate, near full scale.
    EXPECT_TRUE(w->text().contains("file: P-Zentrova unit\n")) << w->text().toStdString();
    EXPECT_TRUE(w->text().contains("rate: 1150000.000 Hz\n")) << w->text().toStdString();
    EXPECT_TRUE(w->text().contains("thd: ")) << w->text().toStdString();

    // Averaged with the spectrum, batch by batch; a redraw is not a batch.
    // The text follows at the display's pace, not within the batch's own handling.
    const auto shows = [w](const char* start) {
        for (int k = 0; k < 100 && !w->text().startsWith(start); ++k) {
            QTest::qWait(10);
        }
        return w->text().startsWith(start);
    };
    tools->setAverage(4);
    EXPECT_TRUE(shows("Average of 1 of 4 batches\n")) << w->text().toStdString();
    takeBatch();
    takeBatch();
    EXPECT_TRUE(shows("Average of 3 of 4 batches\n")) << w->text().toStdString();
    click(mainForm().get<tk::CheckBox>("BarGraphOn"));
    QTest::qWait(80);
    EXPECT_TRUE(shows("Average of 3 of 4 batches\n")) << w->text().toStdString();
    tools->restartAverage();
    EXPECT_TRUE(shows("Average of 1 of 4 batches\n")) << w->text().toStdString();

    w->copy();
    EXPECT_EQ(QApplication::clipboard()->text(), w->text());

    // The main window stays usable while it is open.
    takeBatch();
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(shows("Average of 2 of 4 batches\n")) << w->text().toStdString();
}

TEST_F(SpectrumExtrasView, TheMeasurementsWindowSaysWhenThereIsNothingToMeasure) {
    const struct {
        const char* name;
        std::function<void()> batch;
        QString expected;
    } cases[] = {
        {"no batch yet", [this] { app().context().shown.taken = false; },
         QString::fromUtf8(measure::kNothingToMeasure)},
        {"a flat batch",
         [this] {
             zeroBatch();
             app().context().shown.taken = true;
             ++app().context().shown.serial;
         },
         QString::fromUtf8(kNoToneText)},
    };
    for (const auto& k : cases) {
        k.batch();
        MeasurementsWindow& w = tools->showMeasurements();
        w.refresh();
        EXPECT_EQ(w.text(), k.expected) << k.name;
    }
}

// Enlarged to twice its size, the window shows the same readout, menu, markers and
// picture at the pointer's place on the larger plot.
TEST_F(SpectrumExtrasView, AnEnlargedWindowReadsAndMarksWhereThePointerIs) {
    const QSize base = window->formSize();
    window->resize(base * 2);
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->scale() == 2.0; }, 2000));
    QCoreApplication::processEvents();
    const QPoint tone(columnOf(19), 300); // the form's point of the tone's column
    const QPoint onScreen = tools->toWindow(tone) + QPoint(1, 1);
    EXPECT_EQ(tools->toForm(QPointF(onScreen)), tone);

    QMouseEvent move(QEvent::MouseMove, QPointF(onScreen), QPointF(window->mapToGlobal(onScreen)),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &move);
    EXPECT_TRUE(tools->readout().isVisible());
    EXPECT_TRUE(tools->readout().text().startsWith("20 kHz   "))
        << tools->readout().text().toStdString();
    EXPECT_GT(tools->readout().x(), onScreen.x()) << "beside the pointer";

    ASSERT_TRUE(tools->setMarkerAt('A', tone));
    EXPECT_EQ(extras().markers().a, 19);
    const QImage picture = tools->pictureOf(PlotTools::Plot::Spectrum);
    const QRect panel = toPixels(core::analysisPanel(m()));
    EXPECT_EQ(picture.size(), panel.size() * 2 * picture.devicePixelRatio());
    EXPECT_GT(pixelsOf(core::kMarkerAColor), 40) << "the marker in the larger picture";
}

} // namespace
} // namespace zentrova::qt::testing
