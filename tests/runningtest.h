#ifndef CV_TEST_RUNNINGTEST_H
#define CV_TEST_RUNNINGTEST_H

// Names the test that was running when the program is told to end
// (SIGTERM, as an entry that runs out of time is ended): the last line of
// the output says what the entry waited for.

#include <csignal>
#include <cstdio>
#include <cstring>

#include <unistd.h>

#include <gtest/gtest.h>

namespace CvTest {

class RunningTest : public ::testing::EmptyTestEventListener
{
public:
    // Call after InitGoogleTest.
    static void install()
    {
        ::testing::UnitTest::GetInstance()->listeners().Append(new RunningTest);
        setLine("ended before its first test\n");
        struct sigaction action = {};
        action.sa_handler = &terminated;
        sigemptyset(&action.sa_mask);
        sigaction(SIGTERM, &action, nullptr);
    }

    void OnTestStart(const ::testing::TestInfo& test) override
    {
        char text[sizeof(line())];
        std::snprintf(text, sizeof(text), "ended while %s.%s ran\n", test.test_suite_name(), test.name());
        setLine(text);
    }
    void OnTestEnd(const ::testing::TestInfo& test) override
    {
        char text[sizeof(line())];
        std::snprintf(text, sizeof(text), "ended after %s.%s\n", test.test_suite_name(), test.name());
        setLine(text);
    }

private:
    using Line = char[1024];
    static Line& line()
    {
        static Line text = {};
        return text;
    }
    static void setLine(const char* text)
    {
        // what the handler reads is always ended by a zero
        Line& l = line();
        l[0] = '\0';
        std::strncpy(l + 1, text, sizeof(Line) - 2);
        l[sizeof(Line) - 1] = '\0';
        l[0] = ' ';
    }
    static void terminated(int)
    {
        const char prefix[] = "\nSIGTERM:";
        const Line& l = line();
        ssize_t ignored = write(STDERR_FILENO, prefix, sizeof(prefix) - 1);
        ignored = write(STDERR_FILENO, l, strlen(l));
        (void)ignored;
        signal(SIGTERM, SIG_DFL);
        raise(SIGTERM);
    }
};

}  // namespace CvTest

#endif
