#pragma once
// One line on standard error once a window has been painted for the first time:
//
//     <name>: painted, <count> widgets, <width>x<height>
//
// where the count is every widget inside the window, and the size its client area's
// in logical pixels. The start-up benchmark starts
// the program and a bare Qt window side by side and times each from its start to this
// line. Header-only and plain Qt, so that the bare window reports the same way without
// the program's libraries.

#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <string>

namespace zentrova::qt {

class FirstPaintReport : public QObject {
public:
    // Watches `window`; the report deletes itself after its line, or with the window.
    static void watch(QWidget& window, std::string name) {
        window.installEventFilter(new FirstPaintReport(window, std::move(name)));
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &window_ && event->type() == QEvent::Paint) {
            window_.removeEventFilter(this);
            // The paint event comes first; the painted window reaches the screen when
            // the paint it starts has ended, once the event loop runs again.
            QTimer::singleShot(0, &window_, [this] {
                const auto count = window_.findChildren<QWidget*>().size();
                std::fprintf(stderr, "%s: painted, %lld widgets, %dx%d\n", name_.c_str(),
                             static_cast<long long>(count), window_.width(), window_.height());
                std::fflush(stderr);
                deleteLater();
            });
        }
        return false;
    }

private:
    FirstPaintReport(QWidget& window, std::string name)
        : QObject(&window), window_(window), name_(std::move(name)) {}

    QWidget& window_;
    std::string name_;
};

} // namespace zentrova::qt
