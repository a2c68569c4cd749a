#include <gtest/gtest.h>

// Each test starts the program itself, which makes the application object.
int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
