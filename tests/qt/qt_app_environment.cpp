// The QApplication that the view tests run in. Without a chosen platform plugin the
// tests run on the offscreen platform, so they need no display. The user's settings of
// the program are kept in a temporary folder, apart from the user's own.

#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>

#include "qt/guarded_application.h"
#include <gtest/gtest.h>

namespace {

class QtAppEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
            qputenv("QT_QPA_PLATFORM", "offscreen");
        }
        app_ = new zentrova::qt::GuardedApplication(argc_, argv_);
        settings_ = new QTemporaryDir;
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings_->path());
    }
    void TearDown() override {
        delete settings_;
        settings_ = nullptr;
        delete app_;
        app_ = nullptr;
    }

private:
    int argc_ = 1;
    char name_[9] = "qt_tests";
    char* argv_[2] = {name_, nullptr};
    QApplication* app_ = nullptr;
    QTemporaryDir* settings_ = nullptr;
};

const auto* const environment = ::testing::AddGlobalTestEnvironment(new QtAppEnvironment);

} // namespace
