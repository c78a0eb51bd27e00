#include "qt/message_box.h"

#include <QApplication>
#include <QMessageBox>

#include "qt/font_warm_up.h"

namespace zentrova::qt {

namespace {

QMessageBox::Icon qtIcon(toolkit::MsgIcon icon) {
    switch (icon) {
    case toolkit::MsgIcon::Information:
        return QMessageBox::Information;
    case toolkit::MsgIcon::Exclamation:
        return QMessageBox::Warning;
    case toolkit::MsgIcon::Critical:
        return QMessageBox::Critical;
    case toolkit::MsgIcon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

} // namespace

QString messageText(const std::string& text) {
    QString shown = QString::fromStdString(text);
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return shown;
}

toolkit::MsgAnswer showMessageBox(const std::string& text, toolkit::MsgIcon icon,
                                  toolkit::MsgButtons buttons) {
    // A box at the start may come before the program waits for its font configuration:
    // its text would make Qt load a second one meanwhile.
    FontWarmUp::waitForRunning();
    QMessageBox box(QApplication::activeWindow());
    box.setWindowTitle(QString::fromLatin1(toolkit::kMessageTitle));
    box.setTextFormat(Qt::PlainText);
    box.setText(messageText(text));
    box.setIcon(qtIcon(icon));
    if (buttons == toolkit::MsgButtons::RetryCancel) {
        box.setStandardButtons(QMessageBox::Retry | QMessageBox::Cancel);
        box.setDefaultButton(QMessageBox::Retry);
        box.setEscapeButton(QMessageBox::Cancel);
    } else {
        box.setStandardButtons(QMessageBox::Ok);
        box.setEscapeButton(QMessageBox::Ok);
    }
    const int chosen = box.exec();
    if (buttons == toolkit::MsgButtons::RetryCancel) {
        return chosen == QMessageBox::Retry ? toolkit::MsgAnswer::Retry
                                            : toolkit::MsgAnswer::Cancel;
    }
    return toolkit::MsgAnswer::Ok;
}

} // namespace zentrova::qt
