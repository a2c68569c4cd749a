#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include <QGuiApplication>
#include <QSettings>

#include "runningtest.h"
#include "settingsfolder.h"

// LeakSanitizer's check, present only in sanitized runs
extern "C" void __lsan_do_leak_check() __attribute__((weak));

namespace {

// A death test's child of the "threadsafe" style runs this program again and
// dies without cleaning up: a folder it made would stay.
bool isDeathTestChild(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--gtest_internal_run_death_test", 31) == 0) {
            return true;
        }
    }
    return false;
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QGuiApplication app(argc, argv);
    // settings of this process only: parallel test programs never share them,
    // and a run never touches the user's own; a death test's child gets a
    // place no file can be written to
    std::unique_ptr<CvTest::SettingsFolder> settings;
    QString settingsPath = "/dev/null/settings";
    if (!isDeathTestChild(argc, argv)) {
        settings = std::make_unique<CvTest::SettingsFolder>();
        settingsPath = settings->path();
    }
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsPath);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsPath);
    ::testing::InitGoogleTest(&argc, argv);
    CvTest::RunningTest::install();
    const int result = RUN_ALL_TESTS();
    // what globals still hold at the end is no leak: look before they go
    if (__lsan_do_leak_check) {
        __lsan_do_leak_check();
    }
    return result;
}
