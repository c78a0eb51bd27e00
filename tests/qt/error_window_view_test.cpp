// The error window on screen with a system message far longer than its box: laid out
// by the desktop's own measure of the text, the message shows whole, the error number
// beneath it is not covered and the window is as tall as its form.

#include <QLabel>
#include <QTest>
#include <QTextLayout>

#include "core/error_window.h"
#include "qt/geometry.h"
#include "qt/qt_platform.h"
#include "tests/qt/started_app_view.h"

namespace zentrova::qt::testing {
namespace {

namespace tk = toolkit;

class ErrorWindowView : public StartedAppView {
protected:
    // Reports the failure and lays the window out on screen by the desktop's own measure
    // of the text; the label that holds the system message.
    const QLabel* report(int code, const std::string& text) {
        app().context().call.waitresponse(code, text);
        open(errorForm());
        const QtPlatform desktop(*host);
        core::fitErrorMessage(errorForm(), desktop);
        QCoreApplication::processEvents();
        return label("Label2");
    }
    const QLabel* label(const char* name) {
        return qobject_cast<const QLabel*>(widgetOf(errorForm().get<tk::Label>(name)));
    }
};

TEST_F(ErrorWindowView, ALongMessageShowsWholeAboveTheErrorNumber) {
    m().ErrorContext = "C:\\SAMPLES\\SIX.WAV";
    const auto* message = report(
        321, "Not a WAV file this program can play: the format chunk says 6 channels of 16-bit "
             "samples at 48000 Hz in an extensible format whose sub-format is not PCM, and the "
             "data chunk is 924 bytes shorter than its header says");
    const auto* number = label("Label3");
    ASSERT_NE(message, nullptr);
    ASSERT_NE(number, nullptr);
    EXPECT_LE(message->heightForWidth(message->width()), message->height())
        << "the message is cut off";
    EXPECT_GE(number->geometry().top(), message->geometry().bottom() - 1)
        << "the error number lies over the message";
    const FormView* window = host->viewOf(errorForm());
    ASSERT_NE(window, nullptr);
    EXPECT_GT(errorForm().clientHeight(), 4260);
    EXPECT_EQ(window->height(), toPixels(errorForm().clientHeight()));
    EXPECT_TRUE(QRect(QPoint(0, 0), window->size())
                    .contains(widgetOf(errorForm().get<tk::Label>("Label1"))->geometry()));
    screenshot(errorForm(), "error-window-long-message.png");
}

// A word longer than the box's line (a sub-format's GUID, a long path) breaks inside
// itself rather than running past the box's edges: every line the label lays out fits
// its width, and the text reads as it was given.
TEST_F(ErrorWindowView, AWordLongerThanTheBoxBreaksInsideItself) {
    const std::string guid = "{03020100-0504-0706-0809-0A0B0C0D0E0F}";
    const std::string text = "Not a WAV file this program can play: its extensible format's "
                             "sub-format " +
                             guid + ", is neither PCM nor float";
    const auto* message = report(321, text);
    ASSERT_NE(message, nullptr);
    QString shown = message->text();
    shown.remove(QChar(0x200B));
    EXPECT_EQ(shown.toStdString(), text);
    QTextLayout layout(message->text(), message->font());
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(message->contentsRect().width());
        EXPECT_LE(line.naturalTextWidth(), message->contentsRect().width() + 0.5)
            << "a line runs past the box: "
            << message->text().mid(line.textStart(), line.textLength()).toStdString();
    }
    layout.endLayout();
    EXPECT_LE(message->heightForWidth(message->width()), message->height());
}

} // namespace
} // namespace zentrova::qt::testing
