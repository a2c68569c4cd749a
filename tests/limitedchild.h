#ifndef CV_TEST_LIMITEDCHILD_H
#define CV_TEST_LIMITEDCHILD_H

// Runs work in a forked child under processor-time and address-space
// limits, so a hang or a runaway allocation ends the child and not the test
// program.

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <functional>

#include <gtest/gtest.h>

#include <QByteArray>

namespace CvTest {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool underAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool underAddressSanitizer = true;
#else
constexpr bool underAddressSanitizer = false;
#endif
#else
constexpr bool underAddressSanitizer = false;
#endif

struct ChildLimits
{
    rlim_t cpuSoft = 2;  // seconds of processor time before SIGXCPU
    rlim_t cpuHard = 30;
    rlim_t extraBytes = 0;  // address space beyond what the process maps; 0: no limit
};

// Runs work in a child under the limits; true with the child's report when
// it wrote the report and exited cleanly, false after a failure added to the
// test.
inline bool runLimitedChild(const std::function<QByteArray()>& work, const ChildLimits& limits, QByteArray* report)
{
    int fds[2];
    if (pipe(fds) != 0) {
        ADD_FAILURE() << "no pipe";
        return false;
    }
    fflush(nullptr);
    const pid_t pid = fork();
    if (pid < 0) {
        ADD_FAILURE() << "no fork";
        return false;
    }
    if (pid == 0) {
        close(fds[0]);
        if (limits.extraBytes > 0) {
            long pages = 0;
            if (FILE* f = fopen("/proc/self/statm", "r")) {
                if (fscanf(f, "%ld", &pages) != 1) {
                    pages = 0;
                }
                fclose(f);
            }
            const rlim_t size = rlim_t(pages) * rlim_t(sysconf(_SC_PAGESIZE)) + limits.extraBytes;
            const struct rlimit as = { size, size };
            setrlimit(RLIMIT_AS, &as);
        }
        const struct rlimit cpu = { limits.cpuSoft, limits.cpuHard };
        setrlimit(RLIMIT_CPU, &cpu);
        // nothing may leave the child but its report and exit status
        QByteArray out;
        try {
            out = work();
        } catch (...) {
            _exit(4);
        }
        const ssize_t n = write(fds[1], out.constData(), size_t(out.size()));
        _exit(n == out.size() ? 0 : 3);
    }
    close(fds[1]);
    report->clear();
    char buffer[4096];
    ssize_t n = 0;
    while ((n = read(fds[0], buffer, sizeof(buffer))) > 0) {
        report->append(buffer, int(n));
    }
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        ADD_FAILURE() << (WIFSIGNALED(status) ? "child ended by signal " : "child exited with ")
                      << (WIFSIGNALED(status) ? WTERMSIG(status) : WEXITSTATUS(status));
        return false;
    }
    return true;
}

}  // namespace CvTest

#endif
