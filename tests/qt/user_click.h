#pragma once
// A user's click on a control's widget: a check box or option button on its
// indicator, not on the empty space right of its caption; anything else in its middle.

#include <QAbstractButton>
#include <QTest>
#include <QWidget>

namespace zentrova::qt::testing {

inline void userClick(QWidget* w) {
    const bool indicator =
        qobject_cast<QAbstractButton*>(w) != nullptr && !w->inherits("QPushButton");
    QTest::mouseClick(w, Qt::LeftButton, {},
                      indicator ? QPoint(6, w->height() / 2) : w->rect().center());
}

} // namespace zentrova::qt::testing
