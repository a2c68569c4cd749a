#include <gtest/gtest.h>

#include <QApplication>

#include "canzo.h"

// The view's tests take the X server when there is one (the virtual one of
// the test script), else paint offscreen.
int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qEnvironmentVariableIsEmpty("DISPLAY") ? "offscreen" : "xcb");
    QApplication app(argc, argv);
    // fonts, colours and the engine's tables, as the program's start does
    Cv::Canzo::init();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
