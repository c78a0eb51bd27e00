#pragma once
// Chooses an entry of the spectrum's context menu as a user would, by its text.

#include <QAction>
#include <QMenu>
#include <QString>
#include <gtest/gtest.h>

#include "qt/plot_tools.h"

namespace zentrova::qt::testing {

inline void chooseFromSpectrumMenu(PlotTools& tools, const QString& text) {
    auto menu = tools.menuAt(QPoint(200, 200));
    ASSERT_TRUE(menu);
    for (QAction* a : menu->actions()) {
        if (a->text() == text) {
            a->trigger();
            return;
        }
    }
    ADD_FAILURE() << "no " << text.toStdString() << " in the spectrum's menu";
}

} // namespace zentrova::qt::testing
