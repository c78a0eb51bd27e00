#pragma once
// Answers the next message box the way a user would, once it has been open for a
// while, and notes what it showed. Owned by the test, so no answer is left pending
// for a later test.

#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QTimer>
#include <functional>

namespace zentrova::qt::testing {

class BoxAnswerer {
public:
    struct Shown {
        QString title;
        QString text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        int buttons = 0;
    };

    explicit BoxAnswerer(std::function<void(QMessageBox*)> answer, int afterMs = 0)
        : answer_(std::move(answer)), afterMs_(afterMs) {
        since_.start();
        poll_.callOnTimeout([this] { look(); });
        poll_.start(2);
    }

    Shown shown;
    bool answered = false;
    qint64 openedForMs = -1;

private:
    void look() {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr) {
            since_.restart();
            return;
        }
        if (since_.elapsed() < afterMs_) {
            return;
        }
        poll_.stop();
        shown = {box->windowTitle(), box->text(), box->icon(),
                 static_cast<int>(box->buttons().size())};
        openedForMs = since_.elapsed();
        answered = true;
        answer_(box);
    }

    std::function<void(QMessageBox*)> answer_;
    int afterMs_;
    QTimer poll_;
    QElapsedTimer since_;
};

} // namespace zentrova::qt::testing
