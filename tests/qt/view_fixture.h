#pragma once
// A form with its real window on the offscreen platform, and helpers to reach the
// widget that shows a control.

#include <QColor>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>
#include <utility>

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

    // Adds a control to the form at a rectangle in twips.
    template <class T, class... Args> T& addAt(toolkit::Rect rect, Args&&... args) {
        T& control = form.add<T>(std::forward<Args>(args)...);
        control.setRect(rect);
        return control;
    }

    template <class W> W* widgetOf(const toolkit::Control& control) const {
        auto* w = qobject_cast<W*>(host->widgetOf(control));
        EXPECT_NE(w, nullptr) << control.qualifiedName();
        return w;
    }

    // The colour a grab of the window shows at a logical pixel.
    static QColor colourAt(const QImage& grab, int x, int y) {
        const qreal r = grab.devicePixelRatio();
        return grab.pixelColor(static_cast<int>(x * r), static_cast<int>(y * r));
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
