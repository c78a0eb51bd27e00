// The yardstick of the program's start: a bare Qt window holding as many plain
// widgets as the analyser's main window (labels and push buttons with a short text,
// in a grid), started the same way and reporting its first paint the same way.
//
//     bare-window WIDGETS

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QWidget>
#include <cstdlib>

#include "qt/first_paint_report.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    const int widgets = argc > 1 ? std::atoi(argv[1]) : 0;
    QWidget window;
    window.setWindowTitle(QStringLiteral("Bare window"));
    constexpr int kColumns = 8;
    constexpr int kWidth = 80;
    constexpr int kHeight = 24;
    for (int i = 0; i < widgets; ++i) {
        const QString text = QString::number(i);
        QWidget* w = i % 2 == 0 ? static_cast<QWidget*>(new QLabel(text, &window))
                                : new QPushButton(text, &window);
        w->setGeometry((i % kColumns) * kWidth, (i / kColumns) * kHeight, kWidth, kHeight);
    }
    window.setFixedSize(kColumns * kWidth, (widgets / kColumns + 1) * kHeight);
    zentrova::qt::FirstPaintReport::watch(window, "bare-window");
    window.show();
    return QApplication::exec();
}
