// The platform services on Qt: message boxes, repainting now, the text viewer and
// the end of the program.

#include <QApplication>
#include <QDateTime>
#include <QFontMetrics>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include "qt/fonts.h"
#include "qt/geometry.h"
#include "qt/message_box.h"
#include "qt/qt_platform.h"
#include "tests/qt/box_answerer.h"
#include "tests/qt/paint_counter.h"
#include "tests/qt/view_fixture.h"
#include "toolkit/failure.h"

namespace zentrova::qt::testing {
namespace {

using toolkit::MsgAnswer;
using toolkit::MsgButtons;
using toolkit::MsgIcon;

class QtPlatformTest : public ViewFixture {
protected:
    QtPlatform platform{*host};
};

TEST_F(QtPlatformTest, MessageBoxIsTitledZentrovaAndBreaksLinesAtCarriageReturns) {
    BoxAnswerer user([](QMessageBox* box) { box->button(QMessageBox::Ok)->click(); });
    const auto answer = platform.messageBox("Full path name = \r\rC:\\DATA\\A.TZA",
                                            MsgIcon::Information, MsgButtons::Ok);
    EXPECT_EQ(answer, MsgAnswer::Ok);
    EXPECT_EQ(user.shown.title, "Zentrova");
    EXPECT_EQ(user.shown.text, "Full path name = \n\nC:\\DATA\\A.TZA");
    EXPECT_EQ(user.shown.icon, QMessageBox::Information);
    EXPECT_EQ(user.shown.buttons, 1);
}

// The height the platform gives a text is at least what a word-wrapped label of that
// width in that font needs to show it whole (the error window lays itself out by it).
TEST_F(QtPlatformTest, TextHeightHoldsTheTextAsALabelLaysItOut) {
    const std::string longText =
        "Not a WAV file this program can play: the format chunk says 6 channels of 16-bit "
        "samples at 48000 Hz in an extensible format whose sub-format is not PCM";
    const struct {
        const char* what;
        std::string text;
        toolkit::Font font;
        int widthTwips;
    } cases[] = {
        {"one short line", "Error number 53", {}, 2775},
        {"a long message", longText, {}, 2775},
        {"a long message in a larger font", longText, {"MS Sans Serif", 9.75, false}, 2775},
        {"a narrow box", longText, {}, 855},
        {"lines broken by the text", "first line\rsecond line\r\rfourth", {}, 2775},
        {"a word longer than the box", std::string(120, 'W'), {}, 2775},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QLabel label;
        label.setFont(toQFont(c.font));
        label.setWordWrap(true);
        label.setMargin(0);
        label.setIndent(0);
        label.setTextFormat(Qt::PlainText);
        label.setText(messageText(c.text));
        const int width = toPixels(c.widthTwips);
        const int needed = label.heightForWidth(width);
        const int given = platform.textHeight(c.text, c.font, c.widthTwips);
        EXPECT_GE(given, needed * toolkit::kTwipsPerPixel);
        EXPECT_LE(given,
                  (needed + 2 * QFontMetrics(label.font()).lineSpacing()) * toolkit::kTwipsPerPixel)
            << "not far more than needed";
    }
}

TEST_F(QtPlatformTest, MessageBoxAnswersWithTheButtonChosen) {
    struct Case {
        MsgIcon icon;
        MsgButtons buttons;
        std::function<void(QMessageBox*)> user;
        QMessageBox::Icon shownIcon;
        MsgAnswer answer;
    };
    const auto press = [](QMessageBox::StandardButton b) {
        return [b](QMessageBox* box) { box->button(b)->click(); };
    };
    const auto escape = [](QMessageBox* box) { QTest::keyClick(box, Qt::Key_Escape); };
    const Case cases[] = {
        {MsgIcon::Exclamation, MsgButtons::RetryCancel, press(QMessageBox::Retry),
         QMessageBox::Warning, MsgAnswer::Retry},
        {MsgIcon::Exclamation, MsgButtons::RetryCancel, press(QMessageBox::Cancel),
         QMessageBox::Warning, MsgAnswer::Cancel},
        {MsgIcon::Critical, MsgButtons::RetryCancel, escape, QMessageBox::Critical,
         MsgAnswer::Cancel},
        {MsgIcon::None, MsgButtons::Ok, escape, QMessageBox::NoIcon, MsgAnswer::Ok},
    };
    for (const Case& c : cases) {
        BoxAnswerer user(c.user);
        EXPECT_EQ(platform.messageBox("Unit not responding", c.icon, c.buttons), c.answer);
        EXPECT_TRUE(user.answered);
        EXPECT_EQ(user.shown.icon, c.shownIcon);
    }
}

TEST_F(QtPlatformTest, NowIsTheLocalDateAndTimeToTheSecond) {
    const auto fields = [](const QDateTime& t) {
        return std::vector<int>{t.date().year(), t.date().month(),  t.date().day(),
                                t.time().hour(), t.time().minute(), t.time().second()};
    };
    for (int reading = 0; reading < 2; ++reading) {
        const QDateTime before = QDateTime::currentDateTime();
        const toolkit::DateTime now = platform.now();
        const QDateTime after = QDateTime::currentDateTime();
        const std::vector<int> got{now.year, now.month, now.day, now.hour, now.minute, now.second};
        EXPECT_TRUE(got == fields(before) || got == fields(after)) << "reading " << reading;
    }
}

TEST_F(QtPlatformTest, RepaintShowsAControlAtOnce) {
    auto& label = addAt<toolkit::Label>({300, 300, 1500, 255}, "Label6");
    open();
    PaintCounter paints(widgetOf<QLabel>(label));
    label.setCaption("Round 1");
    platform.repaint(label);
    EXPECT_EQ(paints.count, 1);
}

TEST_F(QtPlatformTest, TextViewerGoesToTheGivenLauncher) {
    std::vector<std::string> started;
    QtPlatform withLauncher(*host, [&](const std::string& path) {
        if (path.empty()) {
            throw toolkit::Failure(toolkit::failure_codes::FileNotFound, "File not found");
        }
        started.push_back(path);
    });
    withLauncher.startTextViewer("/home/u/.local/share/zentrova/ZentrovaNotesDIR.TXT");
    EXPECT_EQ(started,
              std::vector<std::string>{"/home/u/.local/share/zentrova/ZentrovaNotesDIR.TXT"});
    EXPECT_THROW(withLauncher.startTextViewer(""), toolkit::Failure);
}

TEST_F(QtPlatformTest, WithoutALauncherNoViewerStarts) {
    EXPECT_THROW(platform.startTextViewer("/home/u/.local/share/zentrova/ZentrovaNotesDIR.TXT"),
                 toolkit::Failure);
}

TEST_F(QtPlatformTest, EndClosesEveryWindowAndLeavesTheEventLoopWithItsCode) {
    FormView& view = open();
    bool unwound = false;
    bool shownAfterEnd = true;
    QTimer::singleShot(0, [&] {
        gate.run([&] {
            try {
                platform.endProgram(3);
            } catch (const toolkit::ProgramEnd&) {
                unwound = true;
                throw;
            }
        });
        shownAfterEnd = view.isVisible();
    });
    EXPECT_EQ(host->exec(), 3);
    EXPECT_TRUE(unwound);
    EXPECT_FALSE(shownAfterEnd);
    EXPECT_EQ(host->viewOf(form), nullptr) << "the windows go with the loop";
}

TEST_F(QtPlatformTest, EndDuringStartUpSkipsTheEventLoop) {
    open();
    gate.run([&] { platform.endProgram(2); });
    QTimer guard; // ends the loop, should it run
    guard.callOnTimeout([] { QCoreApplication::exit(99); });
    guard.start(200);
    EXPECT_EQ(host->exec(), 2);
}

TEST_F(QtPlatformTest, ClosingAWindowAfterTheEndAsksNoOne) {
    int closes = 0;
    form.onClose([&] { ++closes; });
    FormView& view = open();
    gate.run([&] { platform.endProgram(0); });
    EXPECT_FALSE(view.isVisible());
    view.close();
    EXPECT_EQ(closes, 0);
}

} // namespace
} // namespace zentrova::qt::testing
