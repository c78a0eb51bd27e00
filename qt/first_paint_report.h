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

#include <QWidget>
#include <cstdio>
#include <string>

#include "qt/after_first_paint.h"

namespace zentrova::qt {

struct FirstPaintReport {
    static void watch(QWidget& window, std::string name) {
        AfterFirstPaint::watch(window, [&window, name = std::move(name)] {
            const auto count = window.findChildren<QWidget*>().size();
            std::fprintf(stderr, "%s: painted, %lld widgets, %dx%d\n", name.c_str(),
                         static_cast<long long>(count), window.width(), window.height());
            std::fflush(stderr);
        });
    }
};

} // namespace zentrova::qt
