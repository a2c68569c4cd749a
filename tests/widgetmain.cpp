#include <gtest/gtest.h>

#include <QApplication>
#include <QSettings>

#include "modalguard.h"
#include "runningtest.h"
#include "settingsfolder.h"

// LeakSanitizer's check, present only in sanitized runs
extern "C" void __lsan_do_leak_check() __attribute__((weak));

// Test programs that make widgets need a QApplication.
int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    // settings of this process only: parallel test programs never share them,
    // and a run never touches the user's own
    CvTest::SettingsFolder settings;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings.path());
    ::testing::InitGoogleTest(&argc, argv);
    CvTest::RunningTest::install();
    // a dialog nobody answers fails its test instead of waiting for ever
    CvTest::ModalGuard modalGuard;
    const int result = RUN_ALL_TESTS();
    // what globals still hold at the end is no leak: look before they go
    if (__lsan_do_leak_check) {
        __lsan_do_leak_check();
    }
    return result;
}
