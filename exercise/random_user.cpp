#include "exercise/random_user.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QFileDialog>
#include <QPointer>
#include <QTest>
#include <array>

namespace zentrova::exercise {

namespace {

const std::array<Qt::Key, 16> kKeys = {
    Qt::Key_Return, Qt::Key_Escape, Qt::Key_Tab,       Qt::Key_Backspace, Qt::Key_Up, Qt::Key_Down,
    Qt::Key_Left,   Qt::Key_Right,  Qt::Key_Space,     Qt::Key_1,         Qt::Key_2,  Qt::Key_5,
    Qt::Key_A,      Qt::Key_Z,      Qt::Key_Backslash, Qt::Key_Asterisk};

} // namespace

RandomUser::RandomUser(std::mt19937& random, std::function<std::vector<QWidget*>()> windows,
                       std::function<bool()> busy)
    : random_(random), windows_(std::move(windows)), busy_(std::move(busy)) {}

bool RandomUser::act() {
    QWidget* window = pickWindow();
    if (window == nullptr) {
        return false;
    }
    if (qobject_cast<QFileDialog*>(window) != nullptr) {
        // A save dialog reaches the whole file system: it is only ever cancelled.
        QTest::keyClick(window, Qt::Key_Escape);
        return true;
    }
    QWidget* target = pickWidget(window);
    const int what = std::uniform_int_distribution<int>(0, 99)(random_);
    if (what < 55) {
        click(target);
    } else if (what < 75) {
        doubleClick(target);
    } else if (what < 80) {
        rightClick(target);
    } else {
        key(target);
    }
    return true;
}

QWidget* RandomUser::pickWindow() {
    if (QWidget* popup = QApplication::activePopupWidget(); popup != nullptr) {
        return popup;
    }
    if (QWidget* modal = QApplication::activeModalWidget(); modal != nullptr) {
        return modal;
    }
    if (busy_()) {
        return nullptr; // user input waits for the running handler
    }
    std::vector<QWidget*> shown;
    for (QWidget* w : windows_()) {
        if (w->isVisible()) {
            shown.push_back(w);
        }
    }
    if (shown.empty()) {
        return nullptr;
    }
    return shown[std::uniform_int_distribution<std::size_t>(0, shown.size() - 1)(random_)];
}

QWidget* RandomUser::pickWidget(QWidget* window) {
    std::vector<QWidget*> candidates{window};
    for (QWidget* child : window->findChildren<QWidget*>()) {
        if (child->isVisible() && child->isEnabled() && child->width() > 0 && child->height() > 0) {
            candidates.push_back(child);
        }
    }
    return candidates[std::uniform_int_distribution<std::size_t>(0,
                                                                 candidates.size() - 1)(random_)];
}

QPoint RandomUser::somewhere(const QWidget* target) {
    return {std::uniform_int_distribution<int>(0, std::max(0, target->width() - 1))(random_),
            std::uniform_int_distribution<int>(0, std::max(0, target->height() - 1))(random_)};
}

void RandomUser::click(QWidget* target) {
    QTest::mouseClick(target, Qt::LeftButton, {}, somewhere(target));
}

void RandomUser::doubleClick(QWidget* target) {
    const QPoint at = somewhere(target);
    QPointer<QWidget> alive(target);
    QTest::mouseClick(target, Qt::LeftButton, {}, at);
    if (alive != nullptr && alive->isVisible()) {
        QTest::mouseDClick(alive, Qt::LeftButton, {}, at);
    }
}

void RandomUser::rightClick(QWidget* target) {
    const QPoint at = somewhere(target);
    QContextMenuEvent menu(QContextMenuEvent::Mouse, at, target->mapToGlobal(at));
    QApplication::sendEvent(target, &menu);
}

void RandomUser::key(QWidget* target) {
    const Qt::Key k =
        kKeys[std::uniform_int_distribution<std::size_t>(0, kKeys.size() - 1)(random_)];
    QTest::keyClick(target, k);
}

} // namespace zentrova::exercise
