// Where the program shows web pages: the switches that leave the web
// engine without its sandbox, root, and the user-namespace probe compared
// with the system's own unshare tool, for root and for an unprivileged user.

#include <gtest/gtest.h>

#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "canzo/online/unprivilegeduser.h"
#include "online/websandbox.h"

namespace tst_websandbox {

using Cv::WebSandbox;
using State = WebSandbox::State;

// The rows are command lines a user may start the program with, each read
// for whether it leaves the web engine without its sandbox; the program
// needs none of them: as root it switches the sandbox off itself, which
// AppInstanceSessionAsRoot shows with no switch given.
TEST(WebSandbox, TheSwitchesThatLeavePagesWithoutTheSandbox)
{
    const struct {
        QStringList arguments;
        State state;
    } cases[] = {
        { {}, State::On },
        { { "--disable-gpu", "--host-resolver-rules=MAP * ~NOTFOUND, EXCLUDE 127.0.0.1" }, State::On },
        { { "--disable-gpu", "--no-sandbox" }, State::SwitchedOff },
        { { "-no-sandbox" }, State::SwitchedOff },
        { { "--no-sandbox=1" }, State::SwitchedOff },
        { { "--NO-SANDBOX" }, State::SwitchedOff },
        { { "--disable-namespace-sandbox" }, State::SwitchedOff },
        { { "--disable-seccomp-filter-sandbox" }, State::SwitchedOff },
        { { "--disable-gpu-sandbox" }, State::SwitchedOff },
        { { "--single-process" }, State::SwitchedOff },
        // a score named so, and look-alike switches, are no switches
        { { "no-sandbox", "--no-sandboxing", "--sandbox" }, State::On },
    };
    for (const auto& c : cases) {
        const QString args = c.arguments.join(' ');
        EXPECT_EQ(WebSandbox::stateFor(false, c.arguments, false, true), c.state) << qPrintable(args);
        // root and the environment's switch decide before the arguments
        EXPECT_EQ(WebSandbox::stateFor(true, c.arguments, false, true), State::Root) << qPrintable(args);
        EXPECT_EQ(WebSandbox::stateFor(false, c.arguments, true, true), State::SwitchedOff) << qPrintable(args);
        // without user namespaces a sandbox left on cannot run
        EXPECT_EQ(WebSandbox::stateFor(false, c.arguments, false, false),
                  c.state == State::On ? State::NoUserNamespaces : c.state)
            << qPrintable(args);
    }
    for (State s : { State::Root, State::NoUserNamespaces, State::SwitchedOff }) {
        EXPECT_FALSE(WebSandbox::reason(s).isEmpty());
    }
    EXPECT_TRUE(WebSandbox::reason(State::On).isEmpty());
}

TEST(WebSandbox, TheProbeAgreesWithTheSystem)
{
    if (!CvTest::UnprivilegedUser::needed()) {
        EXPECT_NE(WebSandbox::state(), State::Root);
        GTEST_SKIP() << "compares root with an unprivileged user";
    }
    EXPECT_EQ(WebSandbox::state(), State::Root);
    // pages are shown, the web engine told to run without the sandbox
    EXPECT_TRUE(WebSandbox::available());
    EXPECT_EQ(qgetenv("QTWEBENGINE_DISABLE_SANDBOX"), "1");
    // root may create any namespace
    EXPECT_TRUE(WebSandbox::userNamespacesUsable());

    CvTest::UnprivilegedUser user;
    ASSERT_TRUE(user.valid());
    const bool system = user.sandboxCanRun();
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // as a program started by the user is: its own files in /proc are its own
        const bool became = user.become() && prctl(PR_SET_DUMPABLE, 1, 0, 0, 0) == 0;
        _exit(!became ? 2 : WebSandbox::userNamespacesUsable() ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_NE(WEXITSTATUS(status), 2) << "cannot become the user";
    EXPECT_EQ(WEXITSTATUS(status) == 0, system);
}

}  // namespace tst_websandbox
