#pragma once
// A form with its real window on the offscreen platform, and helpers to reach the
// widget that shows a control.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

#include "qt/view_host.h"
#include "toolkit/event_gate.h"
#include "toolkit/form.h"

namespace zentrova::qt::testing {

class ViewFixture : public ::testing::Test {
protected:
    // Shows the form in its window and waits until the window is on screen.
    FormView& open() {
        FormView& view = host->attach(form);
        form.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&view));
        return view;
    }

    // A test that ended the program leaves Qt's "quit now" mark, which would end
    // every later modal loop at once; the application's own loop clears it.
    void TearDown() override {
        if (gate.ended()) {
            QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
            QCoreApplication::exec();
        }
    }

    template <class W> W* widgetOf(const toolkit::Control& control) const {
        auto* w = qobject_cast<W*>(host->widgetOf(control));
        EXPECT_NE(w, nullptr) << control.qualifiedName();
        return w;
    }

    // Handles events for a while, as the running program would between events.
    static void spin(int ms) {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < ms) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        }
    }

    toolkit::EventGate gate;
    toolkit::Form form{"TestForm", "Test window", 4500, 3000}; // 300 x 200 pixels
    std::unique_ptr<ViewHost> host = std::make_unique<ViewHost>(gate);
};

} // namespace zentrova::qt::testing
