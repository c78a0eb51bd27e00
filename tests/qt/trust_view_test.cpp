// The real windows where an ordinary user meets a failure: a double-click on a folder
// this user may not read, a failure that escapes what Qt called, a report followed by
// another window, and the close button pressed while a handler waits.

#include <QListWidget>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "core/error_window.h"
#include "tests/qt/started_app_view.h"
#include "toolkit/failure.h"

namespace zentrova::qt::testing {
namespace {

namespace fs = std::filesystem;
namespace tk = toolkit;

using TrustView = StartedAppView;

// The row of the folder list that shows a name.
int rowOf(QListWidget* list, const QString& name) {
    for (int r = 0; r < list->count(); ++r) {
        if (list->item(r)->text() == name) {
            return r;
        }
    }
    return -1;
}

TEST_F(TrustView, ADoubleClickOnAnUnreadableFolderIsReportedAndTheProgramGoesOn) {
    if (::geteuid() == 0) {
        GTEST_SKIP() << "root reads every folder; run as an unprivileged user";
    }
    fs::create_directories(cRoot() / "samples" / "locked");
    fs::permissions(cRoot() / "samples" / "locked", fs::perms::none);
    click(mainForm().get<tk::CommandButton>("PSDirectory", 2));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(host->viewOf(dirForm())));
    app().gate().run([&] { dirForm().get<tk::DirList>("Dir1").userOpen("C:\\SAMPLES"); });
    auto* list = qobject_cast<QListWidget*>(widgetOf(dirForm().get<tk::DirList>("Dir1")));
    ASSERT_NE(list, nullptr);
    const int row = rowOf(list, "locked");
    ASSERT_GE(row, 0);
    const int rows = list->count();

    const QRect box = list->visualItemRect(list->item(row));
    // As the user does: a click, then the double-click.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, box.center());
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, box.center());
    fs::permissions(cRoot() / "samples" / "locked", fs::perms::owner_all);

    EXPECT_TRUE(errorForm().visible());
    EXPECT_EQ(errorForm().get<tk::Label>("Label3").caption(), "Error number 70");
    EXPECT_EQ(errorForm().get<tk::Label>("Label2").caption(), "Permission denied");
    EXPECT_EQ(dirForm().get<tk::DirList>("Dir1").path(), "C:\\samples");
    EXPECT_EQ(list->count(), rows) << "the list keeps what it showed";
}

TEST_F(TrustView, AFailureThatEscapesWhatQtCalledIsShownAndTheProgramGoesOn) {
    bool after = false;
    // Outside every handler of the program: a slot of a Qt timer.
    QTimer::singleShot(0, [] { throw tk::Failure(57, "Device I/O error"); });
    QTimer::singleShot(10, [&after] { after = true; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return after; }, 2000)) << "the event loop goes on";
    EXPECT_TRUE(errorForm().visible());
    EXPECT_EQ(errorForm().get<tk::Label>("Label3").caption(), "Error number 57");
    EXPECT_EQ(errorForm().get<tk::Label>("Label2").caption(), "Device I/O error");
    EXPECT_EQ(errorForm().get<tk::Label>("Label7").caption(), core::kUnexpectedContext);

    // And one inside a handler that did not take care of it.
    app().gate().run([&] { app().gate().run([] { throw std::runtime_error("bad state"); }); });
    EXPECT_EQ(errorForm().get<tk::Label>("Label3").caption(), "Error number 51");
    EXPECT_EQ(errorForm().get<tk::Label>("Label2").caption(), "bad state");
    EXPECT_FALSE(app().gate().ended());
}

TEST_F(TrustView, AReportStaysInFrontOfTheWindowShownAfterItUntilItIsAnswered) {
    click(mainForm().get<tk::CommandButton>("PSDirectory", 2));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(host->viewOf(dirForm())));
    // The history cannot be written when the window is left.
    writeSteps.failing = zentrova::testing::WriteStep::Create;
    writeSteps.error = EACCES;
    click(dirForm().get<tk::CommandButton>("Quit"));
    writeSteps.failing = zentrova::testing::WriteStep::None;
    ASSERT_TRUE(mainForm().visible());
    ASSERT_TRUE(errorForm().visible());
    QWidget* report = host->viewOf(errorForm());
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == report; }, 2000))
        << "the main window, shown after the report, is in front of it";

    click(errorForm().get<tk::CommandButton>("Exit"));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return QApplication::activeWindow() == host->viewOf(mainForm()); }, 2000));
    EXPECT_TRUE(errorForm().visible()) << "answered, it stays open behind the main window";
}

TEST_F(TrustView, TheCloseButtonPressedWhileAHandlerRunsIsTakenWhenItEnds) {
    open(dirForm());
    QWidget* window = host->viewOf(dirForm());
    app().gate().run([&] {
        window->close(); // the frame's close button while the handler runs
        QTest::qWait(50);
        EXPECT_TRUE(dirForm().visible()) << "held while the handler runs";
    });
    ASSERT_TRUE(QTest::qWaitFor([&] { return !dirForm().visible(); }, 2000))
        << "taken once the handler has ended";
    EXPECT_TRUE(mainForm().get<tk::Timer>("Timer1").enabled()) << "left as EXIT leaves";
}

} // namespace
} // namespace zentrova::qt::testing
