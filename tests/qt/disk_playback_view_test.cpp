// Recorded files end to end in the real windows: open the TZA slot's directory window,
// double-click a file, and the main window plays it continuously on the timer, the
// progress bar moving and the plot changing batch by batch.

#include <QProgressBar>
#include <QTest>
#include <filesystem>
#include <fstream>

#include "tests/qt/started_app_view.h"

namespace zentrova::qt::testing {
namespace {

namespace fs = std::filesystem;
namespace tk = toolkit;

using DiskPlaybackView = StartedAppView;

TEST_F(DiskPlaybackView, ADoubleClickedFilePlaysOnTheTimer) {
    // Four batches of different ramps, so that every batch draws a different trace.
    fs::create_directories(cRoot() / "samples");
    std::string bytes = "ZENTROVA101000AAAAAA";
    for (int b = 0; b < 4; ++b) {
        for (int i = 0; i < 1024; ++i) {
            bytes += static_cast<char>((i * (b + 1)) % 256);
        }
    }
    bytes += "\r\n";
    std::ofstream(cRoot() / "samples" / "12152001143005.TZA", std::ios::binary) << bytes;

    click(mainForm().get<tk::CommandButton>("PSDirectory", 2));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(host->viewOf(dirForm())));
    app().gate().run([&] { dirForm().get<tk::DirList>("Dir1").userOpen("C:\\SAMPLES"); });
    auto& list = dirForm().get<tk::FileList>("File1");
    ASSERT_EQ(list.files(), std::vector<std::string>{"12152001143005.TZA"});
    app().gate().run([&] { list.userActivate(0); });
    ASSERT_FALSE(dirForm().visible());
    ASSERT_TRUE(mainForm().get<tk::CheckBox>("ContinuousButton1").ticked());

    auto* bar =
        qobject_cast<QProgressBar*>(widgetOf(mainForm().get<tk::ProgressBar>("ProgressBar1")));
    ASSERT_NE(bar, nullptr);
    std::vector<int> positions;
    std::vector<QImage> plots;
    for (int round = 0; round < 3; ++round) {
        const int before = m().FilePosition;
        ASSERT_TRUE(QTest::qWaitFor([&] { return m().FilePosition != before; }, 2000));
        positions.push_back(m().FilePosition);
        const auto& model = mainForm().get<tk::ProgressBar>("ProgressBar1");
        const double shown =
            double(bar->value() - bar->minimum()) / (bar->maximum() - bar->minimum());
        EXPECT_NEAR(shown, (model.value() - model.min()) / (model.max() - model.min()), 0.01);
        plots.push_back(grab(mainForm()).copy(QRect(8, 16, 402, 105)));
    }
    EXPECT_NE(positions[0], positions[1]);
    EXPECT_NE(plots[0], plots[1]) << "each batch draws its own trace";
    EXPECT_FALSE(errorForm().visible());
}

// The shipped sample recordings in the directory window, one of them selected, and the
// main window playing another: the pictures of the user's guide.
TEST_F(DiskPlaybackView, TheShippedSamplesInTheDirectoryWindowAndPlaying) {
    fs::create_directories(cRoot() / "samples");
    for (const auto& e : fs::directory_iterator(fs::path(ZENTROVA_DATA_DIR) / "samples")) {
        fs::copy_file(e.path(), cRoot() / "samples" / e.path().filename());
    }
    click(mainForm().get<tk::CommandButton>("PSDirectory", 3));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(host->viewOf(dirForm())));
    app().gate().run([&] { dirForm().get<tk::DirList>("Dir1").userOpen("C:\\SAMPLES"); });
    auto& list = dirForm().get<tk::FileList>("File1");
    ASSERT_EQ(list.files().size(), 7u);
    app().gate().run([&] { list.userSelect(1); });
    EXPECT_EQ(dirForm().get<tk::Label>("Label2").caption(), "File bytes = 2068");
    screenshot(dirForm(), "directory-samples.png");

    app().gate().run([&] { list.userActivate(1); });
    ASSERT_FALSE(dirForm().visible());
    ASSERT_TRUE(QTest::qWaitFor([&] { return m().FilePosition != 0; }, 2000));
    app().gate().run([&] { mainForm().get<tk::CheckBox>("ContinuousButton1").setValue(0); });
    screenshot(mainForm(), "playback.png");
}

} // namespace
} // namespace zentrova::qt::testing
