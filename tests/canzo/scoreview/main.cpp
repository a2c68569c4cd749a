#include <gtest/gtest.h>

#include <QApplication>
#include <QSettings>

#include "core/canzo.h"
#include "modalguard.h"
#include "runningtest.h"
#include "settingsfolder.h"

// LeakSanitizer's check, present only in sanitized runs
extern "C" void __lsan_do_leak_check() __attribute__((weak));

// The view's tests take the X server when there is one (the virtual one of
// the test script), else paint offscreen.
int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qEnvironmentVariableIsEmpty("DISPLAY") ? "offscreen" : "xcb");
    QApplication app(argc, argv);
    // settings of this process only: parallel test programs never share them,
    // and a run never touches the user's own
    CvTest::SettingsFolder settings;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings.path());
    // fonts, colours and the engine's tables, as the program's start does
    Cv::Canzo::init();
    ::testing::InitGoogleTest(&argc, argv);
    CvTest::RunningTest::install();
    // a dialog nobody answers fails its test instead of waiting for ever
    CvTest::ModalGuard modalGuard;
    const int result = RUN_ALL_TESTS();
    // what globals still hold at the end is no leak, nor what the libraries
    // the application unloads as it goes made: look before they go
    if (__lsan_do_leak_check) {
        __lsan_do_leak_check();
    }
    return result;
}
