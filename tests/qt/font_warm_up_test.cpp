// The font configuration loaded ahead on a second thread is the one Qt then uses: Qt
// finds it in place and loads no second one. A program of its own, so that nothing
// has loaded the configuration before the test.

#include "qt/font_warm_up.h"

#include <fontconfig/fontconfig.h>

#include <QFont>
#include <QFontInfo>
#include <QGuiApplication>
#include <gtest/gtest.h>

namespace zentrova::qt {
namespace {

TEST(FontWarmUp, LoadsTheConfigurationQtThenUses) {
    FontWarmUp fonts;
    fonts.wait();
    FcConfig* const loaded = FcConfigGetCurrent();
    ASSERT_NE(loaded, nullptr);

    int argc = 1;
    char name[] = "font_warm_up_test";
    char* argv[] = {name, nullptr};
    QGuiApplication application(argc, argv);
    const QFontInfo info(QFont(QStringLiteral("Liberation Sans"), 8));
    EXPECT_EQ(info.family(), QStringLiteral("Liberation Sans"));
    EXPECT_EQ(FcConfigGetCurrent(), loaded);
}

TEST(FontWarmUp, EndsWithoutBeingWaitedFor) {
    { const FontWarmUp fonts; }
    EXPECT_NE(FcConfigGetCurrent(), nullptr);
}

} // namespace
} // namespace zentrova::qt
