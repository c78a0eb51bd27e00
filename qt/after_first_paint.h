#pragma once
// Runs a function once, when the event loop next turns after a window's first paint:
// by then the painted window has reached the screen. Work the window does not need to
// be seen (its icon, a report of the start) waits here instead of delaying the first
// picture. Header-only and plain Qt, so that the start-up benchmark's bare window can
// use it without the program's libraries.

#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <utility>

namespace zentrova::qt {

class AfterFirstPaint : public QObject {
public:
    // The watcher lives with the window and goes after it has run `then`. Of several
    // watchers on one window, the one added last runs first.
    static void watch(QWidget& window, std::function<void()> then) {
        window.installEventFilter(new AfterFirstPaint(window, std::move(then)));
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &window_ && event->type() == QEvent::Paint) {
            window_.removeEventFilter(this);
            // The paint event comes first; the painted window reaches the screen when
            // the paint it starts has ended, once the event loop runs again.
            // `then` is the caller's entry point: it catches what it throws (the bare
            // window of the benchmarks has nothing that could).
            QTimer::singleShot(0, this, [this] {
                then_();
                deleteLater();
            });
        }
        return false;
    }

private:
    AfterFirstPaint(QWidget& window, std::function<void()> then)
        : QObject(&window), window_(window), then_(std::move(then)) {}

    QWidget& window_;
    std::function<void()> then_;
};

} // namespace zentrova::qt
