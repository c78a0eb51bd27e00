// Windows made when their forms first show: nothing before, then a window that shows
// what the form came to hold meanwhile, placed and brought forward as a window made
// at the start would have been.

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

#include "qt/deferred_window.h"
#include "tests/core/app_fixture.h"
#include "tests/qt/user_click.h"
#include "tests/qt/view_fixture.h"
#include "toolkit/failure.h"

namespace zentrova::qt::testing {
namespace {

namespace tk = toolkit;

using DeferredWindowOfAForm = ViewFixture;

TEST_F(DeferredWindowOfAForm, IsMadeOnlyWhenTheFormFirstShowsWithWhatTheFormHolds) {
    auto& label = addAt<tk::Label>({300, 300, 1500, 255}, "Label1");
    const DeferredWindow window(*host, form);
    // What happens to a hidden form makes no window.
    form.setCaption("Renamed while hidden");
    label.setCaption("Set while hidden");
    form.activate();
    form.hide();
    EXPECT_FALSE(window.made());
    EXPECT_EQ(host->viewOf(form), nullptr);

    form.show();
    ASSERT_TRUE(window.made());
    FormView* view = host->viewOf(form);
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view));
    EXPECT_EQ(view->windowTitle(), "Renamed while hidden");
    EXPECT_EQ(widgetOf<QLabel>(label)->text(), "Set while hidden");
    const QPoint offCentre =
        view->geometry().center() - view->screen()->availableGeometry().center();
    EXPECT_LE(offCentre.manhattanLength(), 2) << "centred as at its first show";

    // Made once: hidden and shown again, it is the same window.
    form.hide();
    EXPECT_FALSE(view->isVisible());
    form.show();
    EXPECT_EQ(host->viewOf(form), view);
    EXPECT_TRUE(view->isVisible());
}

TEST_F(DeferredWindowOfAForm, IsMadeAtOnceForAFormShownAlready) {
    form.show();
    const DeferredWindow window(*host, form);
    EXPECT_TRUE(window.made());
    ASSERT_NE(host->viewOf(form), nullptr);
    EXPECT_TRUE(QTest::qWaitForWindowExposed(host->viewOf(form)));
}

// The program's own windows as the program makes them: the main window at the start,
// the directory, error and demonstration windows when they first show.
class DeferredProgramWindows : public zentrova::testing::AppFixture {
protected:
    void SetUp() override {
        ASSERT_TRUE(start());
        host = std::make_unique<ViewHost>(app().gate());
        host->attach(mainForm());
        for (tk::Form* form : {&dirForm(), &app().errorForm(), &app().demoForm()}) {
            deferred.push_back(std::make_unique<DeferredWindow>(*host, *form));
        }
        ASSERT_TRUE(QTest::qWaitForWindowExposed(host->viewOf(mainForm())));
    }
    void TearDown() override {
        deferred.clear();
        host.reset();
    }
    void click(const tk::Control& control) {
        QWidget* w = host->widgetOf(control);
        ASSERT_NE(w, nullptr) << control.qualifiedName();
        userClick(w);
    }

    std::unique_ptr<ViewHost> host;
    std::vector<std::unique_ptr<DeferredWindow>> deferred;
};

TEST_F(DeferredProgramWindows, TheDirectoryWindowShowsTheFolderTheStartChose) {
    EXPECT_EQ(host->viewOf(dirForm()), nullptr) << "not made at the start";
    click(mainForm().get<tk::CommandButton>("PSDirectory", 2));
    ASSERT_NE(host->viewOf(dirForm()), nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(host->viewOf(dirForm())));
    auto* list = qobject_cast<QListWidget*>(host->widgetOf(dirForm().get<tk::DirList>("Dir1")));
    ASSERT_NE(list, nullptr);
    const tk::DirList& folders = dirForm().get<tk::DirList>("Dir1");
    const auto& entries = folders.entries();
    ASSERT_FALSE(entries.empty());
    EXPECT_EQ(list->count(), static_cast<int>(entries.size()));
    const auto current = std::find(entries.begin(), entries.end(), folders.path());
    ASSERT_NE(current, entries.end());
    EXPECT_EQ(list->currentRow(), static_cast<int>(current - entries.begin()));
}

TEST_F(DeferredProgramWindows, AReportStaysInFrontOfAWindowFirstShownAfterIt) {
    // A failure outside every handler opens the error window, itself made then.
    QTimer::singleShot(0, [] { throw tk::Failure(57, "Device I/O error"); });
    ASSERT_TRUE(QTest::qWaitFor([&] { return app().errorForm().visible(); }, 2000));
    QWidget* report = host->viewOf(app().errorForm());
    ASSERT_NE(report, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(report));

    app().gate().run([&] { dirForm().show(); });
    ASSERT_NE(host->viewOf(dirForm()), nullptr);
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == report; }, 2000))
        << "the report is brought back in front of the window made after it";
}

} // namespace
} // namespace zentrova::qt::testing
