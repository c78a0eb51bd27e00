// The main window's plot tools in the real window: the context menu's entries on each
// plot, the readout under the pointer, Mark peak (in line and bar mode, amplified or
// not), the rate of the batch from the unit, and the CSV and picture files.

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QMouseEvent>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "measure/plot_bins.h"
#include "measure/shown_values.h"
#include "qt/plot_tools.h"
#include "qt/user_settings.h"
#include "state/scale_captions.h"
#include "tests/qt/started_app_view.h"

namespace zentrova::qt::testing {
namespace {

namespace fs = std::filesystem;
namespace tk = toolkit;

class PlotToolsView : public StartedAppView {
protected:
    void SetUp() override {
        StartedAppView::SetUp();
        click(mainForm().get<tk::Label>("ZentrovaUnit"));
        click(mainForm().get<tk::CommandButton>("SinglePlot")); // a batch at the Normal rate
        window = host->viewOf(mainForm());
        tools = new PlotTools(*window, app().context());
    }
    QStringList entriesAt(QPoint p) {
        QStringList texts;
        if (auto menu = tools->menuAt(p)) {
            for (const QAction* a : menu->actions()) {
                if (!a->isSeparator()) {
                    texts << a->text();
                }
            }
        }
        return texts;
    }
    // The pointer moved to a point of the window, as the window gets it.
    void pointAt(QPoint p) {
        QMouseEvent move(QEvent::MouseMove, QPointF(p), QPointF(window->mapToGlobal(p)),
                         Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(window, &move);
    }
    std::string read(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }

    FormView* window = nullptr;
    PlotTools* tools = nullptr;
    const QPoint waveform{200, 60};  // inside the input panel (twips 240..1815 high)
    const QPoint spectrum{200, 200}; // inside the analysis panel
};

TEST_F(PlotToolsView, EachPlotHasItsContextMenuAndNothingElseHasOne) {
    EXPECT_EQ(entriesAt(waveform),
              (QStringList{"Copy as CSV", "Save as CSV...", "Save picture..."}));
    EXPECT_EQ(entriesAt(spectrum),
              (QStringList{"Copy as CSV", "Save as CSV...", "Save picture...", "Mark peak"}));
    EXPECT_TRUE(entriesAt(QPoint(470, 100)).isEmpty()); // the controls' side
}

TEST_F(PlotToolsView, TheReadoutFollowsThePointerOverTheSpectrumAndGoesWhenItLeaves) {
    pointAt(spectrum);
    const QString text = tools->readoutAt(spectrum);
    const double left = spectrum.x() * tk::kTwipsPerPixel;
    const int bin = *measure::binAtColumn(m(), m().Magnitude.data(), left, left + 15);
    EXPECT_TRUE(text.endsWith(QString::fromStdString(
        "   " + std::to_string(std::lround(m().Magnitude[static_cast<std::size_t>(bin)])))))
        << text.toStdString();
    EXPECT_TRUE(text.contains("kHz")) << text.toStdString();
    EXPECT_TRUE(tools->readout().isVisible());
    EXPECT_EQ(tools->readout().text(), text);

    pointAt(waveform);
    EXPECT_FALSE(tools->readout().isVisible());
    EXPECT_TRUE(tools->readoutAt(waveform).isEmpty());

    pointAt(spectrum);
    EXPECT_TRUE(tools->readout().isVisible());
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(window, &leave);
    EXPECT_FALSE(tools->readout().isVisible());
}

// The simulated unit's 20 kHz at 1.15 MHz falls nearest bin 19, at 20.2 kHz: shown
// with the digits a bin's width (1.12 kHz) supports. The readout stands beside the bin
// where the plot draws it, a step further left in bar mode; amplified, the display
// clips the tone and its neighbours alike, and the peak is still read from the
// analysis' values.
TEST_F(PlotToolsView, MarkPeakFindsTheUnitsToneInEveryDisplayMode) {
    const struct {
        const char* box;
        int step; // bin 19 drawn at this bin step
    } modes[] = {{nullptr, 18}, {"BarGraphOn", 17}, {"Amplified", 17}};
    for (const auto& mode : modes) {
        if (mode.box != nullptr) {
            click(mainForm().get<tk::CheckBox>(mode.box));
        }
        tools->markPeak();
        EXPECT_TRUE(tools->readout().isVisible());
        EXPECT_TRUE(tools->readout().text().startsWith("Peak: 20 kHz   "))
            << tools->readout().text().toStdString();
        const double x = (m().BinStep * mode.step + m().PlotLeft) / tk::kTwipsPerPixel;
        EXPECT_EQ(tools->readout().x(), static_cast<int>(x) + 12) << (mode.box ? mode.box : "");
        // The column that draws the tone reads it too.
        const QPoint atTone(static_cast<int>(x), 300);
        EXPECT_TRUE(tools->readoutAt(atTone).startsWith("20 kHz   "))
            << tools->readoutAt(atTone).toStdString();
    }
    EXPECT_GT(tools->readout().text().mid(15).toInt(), m().ClipLevel * 2)
        << "amplified, the value before clipping";
    const QImage shot = screenshot(mainForm(), "mark-peak.png");
    EXPECT_EQ(shot.size(), window->grab().size()) << "the readout is part of the window";
}

// The rate is the one the batch was taken at: a rate chosen takes a new batch there,
// and captions shown later change nothing.
TEST_F(PlotToolsView, TheReadoutFollowsTheRateOfTheBatchFromTheUnit) {
    EXPECT_EQ(measure::shownSampleRate(app().context()), 1150000.0);
    click(mainForm().get<tk::OptionButton>("Option1", 0)); // Slow: a batch at 115 kHz
    EXPECT_EQ(measure::shownSampleRate(app().context()), 115000.0);
    state::showScalePair(app().context(), 2);
    EXPECT_EQ(measure::shownSampleRate(app().context()), 115000.0);
    tools->markPeak();
    EXPECT_TRUE(tools->readout().text().startsWith("Peak: "))
        << tools->readout().text().toStdString();
    EXPECT_TRUE(tools->readout().text().contains(" kHz   "))
        << tools->readout().text().toStdString();
}

// Choosing a unit takes its first batch before the program names the new kind; that
// batch reads at the new kind's rate, not the earlier kind's, nor as bins.
TEST_F(PlotToolsView, AUnitsFirstBatchReadsAtItsOwnRate) {
    const struct {
        const char* label;
        const char* source;
        int pair;
    } choices[] = {{"MarvixUnit", "P-Marvix unit", 3}, {"ZentrovaUnit", "P-Zentrova unit", 1}};
    for (const auto& choice : choices) {
        const auto before = app().context().shown.serial;
        click(mainForm().get<tk::Label>(choice.label));
        ASSERT_GT(app().context().shown.serial, before) << choice.label << " took no batch";
        EXPECT_EQ(app().context().shown.source, choice.source);
        EXPECT_EQ(measure::shownSampleRate(app().context()), measure::pairSampleRate(choice.pair))
            << choice.label;
    }
}

TEST_F(PlotToolsView, CsvAndPictureFilesOfBothPlots) {
    const fs::path csv = work() / "spectrum.csv";
    ASSERT_TRUE(tools->saveCsvTo(PlotTools::Plot::Spectrum, csv.string()));
    const std::string text = read(csv);
    EXPECT_EQ(text.rfind("# P-Zentrova unit, rate 1150000 Hz, batch 1024 samples, ", 0), 0u)
        << text.substr(0, 80);
    EXPECT_NE(text.find("\nfrequency_hz,magnitude\n"), std::string::npos);
    // Two fields a row under every locale: a decimal comma would make three. The test
    // command runs this again under a German locale.
    std::istringstream rows(text.substr(text.find("magnitude\n") + 10));
    int count = 0;
    for (std::string row; std::getline(rows, row); ++count) {
        ASSERT_EQ(std::count(row.begin(), row.end(), ','), 1) << row;
    }
    EXPECT_EQ(count, 512);

    const fs::path png = work() / "waveform.png";
    ASSERT_TRUE(tools->savePictureTo(PlotTools::Plot::Waveform, png.string()));
    QImage picture(QString::fromStdString(png.string()));
    ASSERT_FALSE(picture.isNull());
    const qreal ratio = window->devicePixelRatioF();
    EXPECT_EQ(picture.width(), static_cast<int>(std::lround(6015 / 15 * ratio)));
    EXPECT_EQ(picture.height(), static_cast<int>(std::lround(1575 / 15 * ratio)));
    EXPECT_EQ(picture.pixelColor(1, 1), QColor(0, 0, 0x80)) << "the navy panel";
    int yellow = 0; // the trace
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            yellow += picture.pixelColor(x, y) == QColor(0xFF, 0xFF, 0);
        }
    }
    EXPECT_GT(yellow, 300);
}

// Save picture's picture is one for a report: the plot as the window shows it, whole,
// with the spectrum's frequency scale under it, a heading naming the source and rate
// above, and the marked peak's readout below.
TEST_F(PlotToolsView, TheReportPictureHasTheScaleTheSourceAndTheReadout) {
    tools->markPeak();
    const QImage bare =
        tools->pictureOf(PlotTools::Plot::Spectrum).convertToFormat(QImage::Format_RGB32);
    const fs::path png = work() / "spectrum-report.png";
    ASSERT_TRUE(
        tools->savePictureTo(PlotTools::Plot::Spectrum, png.string(), PlotTools::Picture::Report));
    const QImage report =
        QImage(QString::fromStdString(png.string())).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(report.isNull());
    const QString dir = qEnvironmentVariable("ZENTROVA_SCREENSHOT_DIR");
    if (!dir.isEmpty()) {
        EXPECT_TRUE(report.save(QDir(dir).filePath("spectrum-report.png")));
    }
    ASSERT_GT(report.width(), bare.width());
    ASSERT_GT(report.height(), bare.height());

    // The plot is in it pixel for pixel, its left edge at the margin.
    int plotTop = -1;
    const int left = (report.width() - bare.width()) > 0 ? 8 * window->devicePixelRatioF() : 0;
    for (int y = 0; y + bare.height() <= report.height() && plotTop < 0; ++y) {
        if (report.copy(static_cast<int>(left), y, bare.width(), bare.height()) == bare) {
            plotTop = y;
        }
    }
    ASSERT_GE(plotTop, 0) << "the plot is not in the picture whole";

    // Dark (text) pixels of a band of rows across the picture.
    const auto darkIn = [&report](int top, int bottom) {
        int dark = 0;
        for (int y = std::max(0, top); y < std::min(bottom, report.height()); ++y) {
            for (int x = 0; x < report.width(); ++x) {
                dark += qGray(report.pixel(x, y)) < 96;
            }
        }
        return dark;
    };
    const int plotBottom = plotTop + bare.height();
    EXPECT_GT(darkIn(0, plotTop), 100) << "the heading: what, source and rate";
    // The scale's numbers under the panel, in the window's own colours.
    int scaleInk = 0;
    const QRgb scaleBack = report.pixel(static_cast<int>(left) + 2, plotBottom + 2);
    for (int y = plotBottom; y < plotBottom + 30 && y < report.height(); ++y) {
        for (int x = static_cast<int>(left); x < left + bare.width(); ++x) {
            scaleInk += report.pixel(x, y) != scaleBack;
        }
    }
    EXPECT_GT(scaleInk, 50) << "the frequency scale under the plot";
    EXPECT_GT(darkIn(plotBottom + 30, report.height()), 50) << "the readout's line";
    EXPECT_EQ(tools->pictureOf(PlotTools::Plot::Spectrum).size(), bare.size())
        << "the bare plot stays as it was";
}

// A marked peak's readout stays beside its line when the window is enlarged, its text
// at the window's new scale and whole inside the window.
TEST_F(PlotToolsView, TheReadoutFollowsTheWindowsScale) {
    tools->markPeak();
    const QLabel& readout = tools->readout();
    ASSERT_TRUE(readout.isVisible());
    const QPoint nearAtOne = tools->toForm(QPointF(readout.pos()));
    const QSize sizeAtOne = readout.size();
    const qreal pointsAtOne = readout.font().pointSizeF();

    const QSize enlarged = window->formSize() * 2;
    window->resize(enlarged);
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->size() == enlarged; }, 2000));
    QCoreApplication::processEvents();
    ASSERT_EQ(window->scale(), 2.0);
    ASSERT_TRUE(readout.isVisible());
    const QPoint nearAtTwo = tools->toForm(QPointF(readout.pos()));
    EXPECT_LE((nearAtTwo - nearAtOne).manhattanLength(), 2)
        << "at " << nearAtTwo.x() << "," << nearAtTwo.y() << ", was " << nearAtOne.x() << ","
        << nearAtOne.y();
    EXPECT_DOUBLE_EQ(readout.font().pointSizeF(), 2 * pointsAtOne);
    EXPECT_GT(readout.width(), 1.6 * sizeAtOne.width());
    EXPECT_TRUE(QRect(QPoint(0, 0), window->size()).contains(readout.geometry()));
    EXPECT_GE(readout.width(), readout.sizeHint().width()) << "the text is not clipped";
}

// The save dialogs open in a folder the user knows: the home folder, the documents
// folder once there is one, and from then on the folder last saved to, the next start
// included, while it is still there. Never the hidden working folder.
TEST_F(PlotToolsView, TheSaveDialogsOpenWhereTheUserLastSaved) {
    const QByteArray home = qgetenv("HOME");
    const QByteArray config = qgetenv("XDG_CONFIG_HOME");
    const fs::path user = work().parent_path() / "user-home";
    fs::create_directories(user);
    qputenv("HOME", QByteArray::fromStdString(user.string()));
    qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString((user / ".config").string()));
    userSettings()->remove("plots/lastSaveFolder");

    // Opens the entry's dialog, notes the folder it shows and saves as `name` there (or
    // in `elsewhere`), or cancels when no name is given.
    const auto saveThrough = [this](const char* entry, const fs::path& elsewhere,
                                    const std::string& name) {
        QString shown;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (dialog == nullptr) {
                return;
            }
            shown = dialog->directory().absolutePath();
            if (name.empty()) {
                dialog->reject();
                return;
            }
            dialog->selectFile(QString::fromStdString((elsewhere / name).string()));
            static_cast<QDialog*>(dialog)->accept();
        });
        const auto menu = tools->menuAt(spectrum);
        for (QAction* a : menu->actions()) {
            if (a->text() == entry) {
                a->trigger();
            }
        }
        return shown.toStdString();
    };
    const std::string csv = "Save as CSV...";
    const std::string picture = "Save picture...";
    EXPECT_EQ(saveThrough(csv.c_str(), user, ""), user.string()) << "home, without documents";
    fs::create_directories(user / "Documents");
    EXPECT_EQ(saveThrough(picture.c_str(), user, ""), (user / "Documents").string());

    const fs::path reports = user / "reports";
    fs::create_directories(reports);
    saveThrough(csv.c_str(), reports, "first.csv");
    ASSERT_TRUE(fs::exists(reports / "first.csv"));
    EXPECT_EQ(saveThrough(picture.c_str(), user, ""), reports.string()) << "the last folder";
    fs::remove_all(reports);
    EXPECT_EQ(saveThrough(csv.c_str(), user, ""), (user / "Documents").string())
        << "a folder that has gone";
    EXPECT_FALSE(errorForm().visible());

    qputenv("HOME", home);
    if (config.isNull()) {
        qunsetenv("XDG_CONFIG_HOME");
    } else {
        qputenv("XDG_CONFIG_HOME", config);
    }
    userSettings()->remove("plots/lastSaveFolder");
}

class PlotToolsBeforeABatch : public StartedAppView {
protected:
    void SetUp() override {
        StartedAppView::SetUp();
        window = host->viewOf(mainForm());
        tools = new PlotTools(*window, app().context());
    }
    FormView* window = nullptr;
    PlotTools* tools = nullptr;
};

TEST_F(PlotToolsBeforeABatch, SaysThereIsNothingToMeasureYet) {
    tools->markPeak();
    EXPECT_EQ(tools->readout().text(), "No batch yet: nothing to measure");
    EXPECT_EQ(tools->readoutAt(QPoint(200, 200)), "No batch yet: nothing to measure");
    for (const auto plot : {PlotTools::Plot::Spectrum, PlotTools::Plot::Waveform}) {
        EXPECT_EQ(tools->csvOf(plot), "# No batch yet: nothing to measure\n");
    }
}

TEST_F(PlotToolsView, AFileThatCannotBeWrittenGoesToTheErrorWindow) {
    const fs::path nowhere = work() / "no-such-folder" / "spectrum.csv";
    EXPECT_FALSE(tools->saveCsvTo(PlotTools::Plot::Spectrum, nowhere.string()));
    EXPECT_TRUE(errorForm().visible());
    EXPECT_EQ(errorForm().get<tk::Label>("Label7").caption(), nowhere.string());
    EXPECT_FALSE(fs::exists(nowhere));
}

} // namespace
} // namespace zentrova::qt::testing
