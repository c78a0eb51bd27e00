// The program's main, directory and error windows in the view's fonts: every caption
// fits its box, with the texts the started program shows in them. With
// ZENTROVA_SCREENSHOT_DIR set, the directory and error windows are saved there as PNG
// files.

#include <QComboBox>
#include <QFontMetrics>
#include <QLineEdit>
#include <QTest>
#include <filesystem>

#include "platform/platform_failure.h"
#include "tests/qt/caption_fit.h"
#include "tests/qt/started_app_view.h"

namespace zentrova::qt::testing {
namespace {

class WindowCaptions : public StartedAppView {
protected:
    void expectCaptionsFit(const toolkit::Form& form) {
        for (const auto& control : form.controls()) {
            QWidget* w = widgetOf(*control);
            std::string why;
            if (w != nullptr) {
                EXPECT_TRUE(captionFits(*control, w, why))
                    << form.name() << "." << control->qualifiedName() << " \"" << control->caption()
                    << "\": " << why;
            }
        }
    }

    // The directory window, filled by dirshow as the disk zone's green buttons fill it.
    void openDirectory() {
        app().gate().run([this] { app().context().call.dirshow(); });
        open(dirForm());
    }
};

// Hidden controls are checked too: the rate buttons, the other unit's "Not Selected"
// label, "Saved", "Disk Mode" and all ten scale rows show at some point.
TEST_F(WindowCaptions, MainWindow) {
    ASSERT_EQ(mainForm().get<toolkit::Label>("DateLabel").caption(), "12-15-2001");
    expectCaptionsFit(mainForm());
}

// A scale row names its unit kind, rate and index at its end, out of sight right of
// the box; its marks, numbers and "kHz" show whole, from the line's left margin.
TEST_F(WindowCaptions, ScaleRowsShowEverythingBeforeTheirUnitName) {
    constexpr int kLineMargin = 2;
    for (const char* row : {"Text1", "Text2"}) {
        for (int k = 0; k < 5; ++k) {
            const auto& box = mainForm().get<toolkit::TextBox>(row, k);
            SCOPED_TRACE(box.qualifiedName());
            auto* line = qobject_cast<QLineEdit*>(widgetOf(box));
            ASSERT_NE(line, nullptr);
            const QString text = QString::fromStdString(box.text());
            const qsizetype tail = text.indexOf(" P-");
            ASSERT_GT(tail, 0) << box.text();
            QString shown = text.left(tail);
            while (shown.endsWith(' ')) {
                shown.chop(1);
            }
            const int lastInk =
                kLineMargin + QFontMetrics(line->font()).tightBoundingRect(shown).right();
            EXPECT_LT(lastInk, line->width()) << shown.toStdString();
        }
    }
}

TEST_F(WindowCaptions, DirectoryWindow) {
    openDirectory();
    ASSERT_EQ(dirForm().get<toolkit::Label>("Defaultharddrive").caption(), "Hard Drive = C:");
    expectCaptionsFit(dirForm());
    screenshot(dirForm(), "directory-window.png");
}

// A drive taken away while the directory window is open: the user picks it, and the
// error window reports it.
TEST_F(WindowCaptions, ErrorWindowForADriveTakenAway) {
    openDirectory();
    std::filesystem::remove_all(dRoot());
    auto* drives = qobject_cast<QComboBox*>(widgetOf(dirForm().get<toolkit::DriveList>("Drive1")));
    ASSERT_NE(drives, nullptr);
    QTest::keyClick(drives, Qt::Key_Down); // c: to d:
    ASSERT_TRUE(errorForm().visible());
    ASSERT_EQ(errorForm().get<toolkit::Label>("Label3").caption(), "Error number 71");
    ASSERT_TRUE(QTest::qWaitForWindowExposed(host->viewOf(errorForm())));
    expectCaptionsFit(errorForm());
    screenshot(errorForm(), "error-window.png");
}

// Each failure's description and plain explanation, as the error window shows them
// when no step of the program names itself.
TEST_F(WindowCaptions, ErrorWindowForEveryFailureCode) {
    for (int code : {6, 52, 53, 57, 62, 68, 70, 71, 75, 76}) {
        SCOPED_TRACE(code);
        m().ErrorContext.clear();
        app().gate().run(
            [&] { app().context().call.waitresponse(code, platform::failureDescription(code)); });
        expectCaptionsFit(errorForm());
    }
}

} // namespace
} // namespace zentrova::qt::testing
