// Run by tests/scripts/testrun.py only, under scripts/testenv.sh with a time
// limit shorter than this test: the entry is told to end while the test
// runs, and the output names it.

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

TEST(RunningTest, DISABLED_RunsPastItsEntrysLimit)
{
    for (int i = 0; i < 600; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    FAIL() << "not told to end within 60 s";
}
