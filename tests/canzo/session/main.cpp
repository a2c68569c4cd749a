#include <gtest/gtest.h>

#include "runningtest.h"

// Each test starts the program itself, which makes the application object.
int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    CvTest::RunningTest::install();
    return RUN_ALL_TESTS();
}
