// The yardstick of the program's start: a bare Qt window of the main window's size
// holding as many plain widgets (labels and push buttons with a short text, in a
// grid), started the same way and reporting its first paint the same way.
//
//     bare-window WIDGETS [WIDTHxHEIGHT]

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "qt/first_paint_report.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    const int widgets = argc > 1 ? std::atoi(argv[1]) : 0;
    constexpr int kColumns = 8;
    constexpr int kHeight = 24;
    int width = 640;
    int height = (widgets / kColumns + 1) * kHeight;
    if (argc > 2) {
        std::sscanf(argv[2], "%dx%d", &width, &height);
    }
    const int rows = std::max(1, (widgets + kColumns - 1) / kColumns);
    const int cellWidth = width / kColumns;
    const int cellHeight = std::max(1, height / rows);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Bare window"));
    for (int i = 0; i < widgets; ++i) {
        const QString text = QString::number(i);
        QWidget* w = i % 2 == 0 ? static_cast<QWidget*>(new QLabel(text, &window))
                                : new QPushButton(text, &window);
        w->setGeometry((i % kColumns) * cellWidth, (i / kColumns) * cellHeight, cellWidth,
                       std::min(cellHeight, kHeight));
    }
    window.setFixedSize(width, height);
    zentrova::qt::FirstPaintReport::watch(window, "bare-window");
    window.show();
    return QApplication::exec();
}
