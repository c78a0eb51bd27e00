// The font configuration loaded ahead on a second thread is the one Qt then uses: Qt
// finds it in place and loads no second one. A program of its own, so that nothing
// has loaded the configuration before the test.
//
// fontconfig loads its configuration on demand wherever it is asked for it, so a
// warm-up that loaded nothing would still find one in place afterwards. The test
// therefore stands between the program and fontconfig's FcInit: it sees which thread
// loads the configuration, and can hold the loading back.

#include <dlfcn.h>
#include <fontconfig/fontconfig.h>

#include <QApplication>
#include <QFont>
#include <QFontInfo>
#include <QGuiApplication>
#include <QMessageBox>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <thread>

#include "qt/font_warm_up.h"
#include "qt/message_box.h"
#include <gtest/gtest.h>

namespace {

const std::thread::id mainThread = std::this_thread::get_id();
std::atomic<bool> loadedOffMain{false}; // a load ran on another thread and ended
std::atomic<bool> holdOffMain{false};   // a load on another thread waits while set

} // namespace

extern "C" FcBool FcInit() {
    using Load = FcBool (*)();
    static const auto load = reinterpret_cast<Load>(dlsym(RTLD_NEXT, "FcInit"));
    const bool offMain = std::this_thread::get_id() != mainThread;
    while (offMain && holdOffMain) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    const FcBool loaded = load();
    if (offMain) {
        loadedOffMain = true;
    }
    return loaded;
}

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

TEST(FontWarmUp, LoadsTheConfigurationOnItsOwnThreadBeforeTheWaitEnds) {
    loadedOffMain = false;
    FontWarmUp fonts;
    fonts.wait();
    EXPECT_TRUE(loadedOffMain) << "the warm-up loaded nothing";
}

// A message box shown before the program's own wait (the working folder's, at the
// start) lays out its text only once the loading has ended.
TEST(FontWarmUp, AMessageBoxWaitsForTheLoading) {
    int argc = 1;
    char name[] = "font_warm_up_test";
    char* argv[] = {name, nullptr};
    QApplication application(argc, argv);
    holdOffMain = true;
    loadedOffMain = false;
    FontWarmUp fonts;
    std::thread release([] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        holdOffMain = false;
    });
    bool loadedWhenShown = false;
    bool shown = false;
    QTimer::singleShot(0, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            shown = true;
            loadedWhenShown = loadedOffMain;
            box->accept();
        }
    });
    showMessageBox("The working folder cannot be locked.", toolkit::MsgIcon::Exclamation,
                   toolkit::MsgButtons::Ok);
    release.join();
    EXPECT_TRUE(shown);
    EXPECT_TRUE(loadedWhenShown) << "the box was laid out while the configuration loaded";
}

TEST(FontWarmUp, EndsWithoutBeingWaitedFor) {
    { const FontWarmUp fonts; }
    EXPECT_NE(FcConfigGetCurrent(), nullptr);
}

} // namespace
} // namespace zentrova::qt
