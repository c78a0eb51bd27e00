// The Sound Card window in the real program, against a real sound server the test
// starts: opened from the spectrum's menu, it lists the server's inputs, rates and
// channels; Single Plot and Run show the played tone in the main window in Audio Mode,
// measured in the Measurements window; the server stopped during a run stops the run
// with one message in the error window.

#include <QCheckBox>
#include <QDir>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <chrono>

#include "audio/audio_messages.h"
#include "qt/measurements_window.h"
#include "qt/plot_tools.h"
#include "qt/sound_card_window.h"
#include "qt/user_settings.h"
#include "tests/audio/played_signal.h"
#include "tests/audio/sound_server.h"
#include "tests/qt/spectrum_menu.h"
#include "tests/qt/started_app_view.h"

namespace zentrova::qt::testing {
namespace {

namespace tk = toolkit;
using zentrova::testing::kTestMonitor;

class SoundCardView : public StartedAppView {
protected:
    void SetUp() override {
        ZENTROVA_NEED_SOUND_SERVER(server);
        userSettings()->clear();
        StartedAppView::SetUp();
        open(mainForm());
        tools = new PlotTools(*host->viewOf(mainForm()), app().context(), &app().spectrumExtras());
        server.play(zentrova::testing::writePlayedSignal(played, 30.0));
    }
    void TearDown() override {
        StartedAppView::TearDown();
        userSettings()->clear();
    }

    SoundCardWindow& openFromMenu() {
        chooseFromSpectrumMenu(*tools, "Sound Card...");
        EXPECT_NE(tools->soundCardWindow(), nullptr);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(tools->soundCardWindow()));
        return *tools->soundCardWindow();
    }
    template <typename W> W* child(QWidget& w, const char* text) {
        for (W* c : w.findChildren<W*>()) {
            if (c->text() == text) {
                return c;
            }
        }
        ADD_FAILURE() << "no " << text;
        return nullptr;
    }
    bool labelShown(const char* name) {
        return widgetOf(mainForm().get<tk::Label>(name))->isVisible();
    }

    zentrova::testing::SoundServer server;
    zentrova::testing::TempDir played;
    PlotTools* tools = nullptr;
};

TEST_F(SoundCardView, ListsTheInputsAndSinglePlotShowsTheToneInAudioMode) {
    SoundCardWindow& w = openFromMenu();
    ASSERT_TRUE(w.chooseInput(kTestMonitor));
    const int at = w.inputBox().findData(QString(kTestMonitor));
    ASSERT_GE(at, 0);
    EXPECT_TRUE(w.inputBox().itemText(at).endsWith(" (default)"))
        << w.inputBox().itemText(at).toStdString();
    for (const int rate : {44100, 48000, 96000}) {
        EXPECT_GE(w.rateBox().findData(rate), 0) << rate;
    }
    EXPECT_EQ(w.rateBox().currentData().toInt(), 48000) << "the input's own rate first";
    EXPECT_EQ(w.channelBox().count(), 2);
    MeasurementsWindow& measurements = tools->showMeasurements();

    QTest::qWait(300); // well inside the played signal
    QTest::mouseClick(child<QPushButton>(w, "Single Plot"), Qt::LeftButton);
    EXPECT_FALSE(errorForm().visible());
    EXPECT_TRUE(labelShown("Active2"));
    EXPECT_FALSE(labelShown("Active0"));
    EXPECT_NE(host->viewOf(mainForm())->window()->windowTitle().indexOf("sound card"), -1);
    EXPECT_NE(w.status().indexOf("Batches dropped at gaps in the stream: 0"), -1)
        << w.status().toStdString();
    EXPECT_NE(w.status().indexOf("48000 Hz, 32-bit float, channel 1 of 2"), -1)
        << w.status().toStdString();
    measurements.refresh();
    // The fundamental's line: "fundamental: 997.0... ± ... Hz (...), -1.0... ± ... dBFS".
    const QRegularExpressionMatch line =
        QRegularExpression(R"(fundamental: ([0-9.]+) ± [0-9.]+ Hz.*, (-?[0-9.]+) ± [0-9.]+ dBFS)")
            .match(measurements.text());
    ASSERT_TRUE(line.hasMatch()) << measurements.text().toStdString();
    EXPECT_NEAR(line.captured(1).toDouble(), zentrova::testing::kChannel1.hz, 0.01 * 48000 / 1024);
    EXPECT_NEAR(line.captured(2).toDouble(), zentrova::testing::kChannel1.dbfs, 0.2);
    screenshot(mainForm(), "sound-card-main-window.png");
    const QString dir = qEnvironmentVariable("ZENTROVA_SCREENSHOT_DIR");
    if (!dir.isEmpty()) {
        EXPECT_TRUE(w.grab().save(QDir(dir).filePath("sound-card-window.png")));
    }
}

TEST_F(SoundCardView, RunFollowsTheStreamUntilItIsUnticked) {
    SoundCardWindow& w = openFromMenu();
    ASSERT_TRUE(w.chooseInput(kTestMonitor));
    QCheckBox* run = child<QCheckBox>(w, "Run");
    run->click();
    ASSERT_TRUE(w.runBox().isChecked());
    const std::uint64_t before = app().context().shown.serial;
    QTest::qWait(500);
    const std::uint64_t during = app().context().shown.serial;
    // 500 ms hold about 23 batches of 1024 at 48 kHz; the window shows most of them.
    EXPECT_GE(during - before, 10u);
    run->click();
    QTest::qWait(100);
    const std::uint64_t after = app().context().shown.serial;
    QTest::qWait(200);
    EXPECT_EQ(app().context().shown.serial, after) << "the run went on after Run was unticked";
    EXPECT_FALSE(errorForm().visible());
}

TEST_F(SoundCardView, TheServerStoppedDuringARunStopsItWithOneMessage) {
    SoundCardWindow& w = openFromMenu();
    ASSERT_TRUE(w.chooseInput(kTestMonitor));
    child<QCheckBox>(w, "Run")->click();
    QTest::qWait(200);
    server.stop();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !w.runBox().isChecked(); }, 5000));
    EXPECT_TRUE(errorForm().visible());
    bool told = false;
    for (const auto& c : errorForm().controls()) {
        if (c->kind() == tk::ControlKind::Label &&
            errorForm().get<tk::Label>(c->name()).caption() == audio::serverGoneMessage()) {
            told = true;
        }
    }
    EXPECT_TRUE(told);
}

} // namespace
} // namespace zentrova::qt::testing
