#include "qt/click_forwarder.h"

#include "qt/entry_guard.h"
#include <QMouseEvent>
#include <QWidget>

namespace zentrova::qt {

ClickForwarder::ClickForwarder(QWidget* target, std::function<void()> click,
                               std::function<void()> dblClick, QObject* parent)
    : QObject(parent), target_(target), click_(std::move(click)), dblClick_(std::move(dblClick)) {
    target_->installEventFilter(this);
}

bool ClickForwarder::eventFilter(QObject* watched, QEvent* event) {
    return guarded(false, [&] { return forward(watched, event); });
}

bool ClickForwarder::forward(QObject* watched, QEvent* event) {
    if (watched != target_) {
        return false;
    }
    const auto type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease &&
        type != QEvent::MouseButtonDblClick) {
        return false;
    }
    const auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() != Qt::LeftButton) {
        return false;
    }
    if (type == QEvent::MouseButtonPress) {
        pressed_ = true;
        afterDouble_ = false;
    } else if (type == QEvent::MouseButtonDblClick) {
        pressed_ = true;
        afterDouble_ = true;
        dblClick_();
    } else {
        const bool click =
            pressed_ && !afterDouble_ && target_->rect().contains(mouse->position().toPoint());
        pressed_ = false;
        afterDouble_ = false;
        if (click) {
            click_();
        }
    }
    return false;
}

} // namespace zentrova::qt
