#ifndef CV_BENCH_CHILDPROCESS_H
#define CV_BENCH_CHILDPROCESS_H

// Programs run as whole processes beside ours, measured by the kernel's
// account of each finished child: its CPU time (user and system); by its
// own peak resident memory; and by the wall clock from its start to its end.
//
// The kernel's peak for a child (ru_maxrss) is at least what the forked
// copy of this process held before it became the program, which in a
// benchmark that has read scores itself is more than the program ever
// takes. So the child is traced, and stopped as it exits: its memory is
// still there, and its high-water mark (VmHWM) is the program's own.

#include <sys/ptrace.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <signal.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <QByteArray>
#include <QFile>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace CvBench {

struct ChildRun {
    // negative when the program failed
    double cpuSeconds = -1.0;
    double wallSeconds = 0.0;
    double peakMegabytes = 0.0;
    bool ok() const { return cpuSeconds >= 0.0; }
};

// How a child ended: its exit status (-1 when a signal ended it or it did
// not start), the signal that ended it (0 for none), its CPU and wall time
// and its peak resident memory.
struct ChildExit {
    int status = -1;
    int signal = 0;
    double cpuSeconds = 0.0;
    double wallSeconds = 0.0;
    double peakMegabytes = 0.0;
};

// The high-water mark of a process's resident memory in kB; -1 when unknown.
inline long residentPeakKb(pid_t pid)
{
    char path[64];
    snprintf(path, sizeof(path), "/proc/%d/status", int(pid));
    FILE* f = fopen(path, "r");
    if (!f) {
        return -1;
    }
    long kb = -1;
    char line[256];
    while (fgets(line, sizeof(line), f)) {
        if (strncmp(line, "VmHWM:", 6) == 0) {
            kb = atol(line + 6);
            break;
        }
    }
    fclose(f);
    return kb;
}

// Waits for the traced child to end, passing on every signal it receives,
// and reads its peak as it exits (-1 when it was not traced); its status
// and resources as wait4 gives them.
inline bool waitTraced(pid_t pid, int* status, rusage* ru, long* peakKb)
{
    *peakKb = -1;
    for (;;) {
        const pid_t ended = wait4(pid, status, 0, ru);
        // a handler of this process's (Qt's, for its own children) may cut the wait short
        if (ended < 0 && errno == EINTR) {
            continue;
        }
        if (ended != pid) {
            return false;
        }
        if (!WIFSTOPPED(*status)) {
            return true;
        }
        const int sig = WSTOPSIG(*status);
        if (sig == SIGTRAP && (*status >> 16) == PTRACE_EVENT_EXIT) {
            *peakKb = residentPeakKb(pid);
            ptrace(PTRACE_CONT, pid, nullptr, nullptr);
        } else if (sig == SIGTRAP && *peakKb == -1 && (*status >> 16) == 0) {
            // the stop after the program started: from now on the exit stops it too
            ptrace(PTRACE_SETOPTIONS, pid, nullptr, reinterpret_cast<void*>(PTRACE_O_TRACEEXIT | PTRACE_O_EXITKILL));
            *peakKb = 0;
            ptrace(PTRACE_CONT, pid, nullptr, nullptr);
        } else {
            ptrace(PTRACE_CONT, pid, nullptr, reinterpret_cast<void*>(long(sig)));
        }
    }
}

// Runs program (found on PATH when not a path) with args in env, or in this
// process's environment when env is empty, writing its standard output and
// error into output, or nowhere when output is empty; cpuSeconds, when
// given, ends a runaway with SIGXCPU after that much processor time.
inline ChildExit runChildProcess(const QString& program, const QStringList& args,
                                 const QProcessEnvironment& env = {}, const QString& output = {},
                                 rlim_t cpuSeconds = 0)
{
    std::vector<QByteArray> words { program.toLocal8Bit() };
    for (const QString& a : args) {
        words.push_back(a.toLocal8Bit());
    }
    std::vector<QByteArray> envs;
    for (const QString& e : (env.isEmpty() ? QProcessEnvironment::systemEnvironment() : env).toStringList()) {
        envs.push_back(e.toLocal8Bit());
    }
    std::vector<char*> argv;
    std::vector<char*> envp;
    for (QByteArray& w : words) {
        argv.push_back(w.data());
    }
    for (QByteArray& e : envs) {
        envp.push_back(e.data());
    }
    argv.push_back(nullptr);
    envp.push_back(nullptr);
    const QByteArray outPath = output.isEmpty() ? QByteArray("/dev/null") : output.toLocal8Bit();
    timespec start {};
    clock_gettime(CLOCK_MONOTONIC, &start);
    const pid_t pid = fork();
    if (pid == 0) {
        const int out = open(outPath.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(out, 1);
        dup2(out, 2);
        if (cpuSeconds > 0) {
            const rlimit cpu { cpuSeconds, cpuSeconds + 5 };
            setrlimit(RLIMIT_CPU, &cpu);
        }
        // untraced (under a debugger, say), the kernel's peak is all there is
        ptrace(PTRACE_TRACEME, 0, nullptr, nullptr);
        execvpe(argv[0], argv.data(), envp.data());
        _exit(127);
    }
    int status = 0;
    rusage ru {};
    long peakKb = -1;
    ChildExit run;
    if (pid < 0 || !waitTraced(pid, &status, &ru, &peakKb)) {
        return run;
    }
    timespec end {};
    clock_gettime(CLOCK_MONOTONIC, &end);
    run.wallSeconds = double(end.tv_sec - start.tv_sec) + double(end.tv_nsec - start.tv_nsec) / 1e9;
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    run.cpuSeconds = double(ru.ru_utime.tv_sec + ru.ru_stime.tv_sec)
                     + double(ru.ru_utime.tv_usec + ru.ru_stime.tv_usec) / 1e6;
    run.peakMegabytes = double(peakKb > 0 ? peakKb : ru.ru_maxrss) / 1024.0;
    return run;
}

// The same for a program that must succeed. A failure prints what the
// program wrote.
inline ChildRun runChild(const QString& program, const QStringList& args, const QProcessEnvironment& env = {},
                         const QString& output = {})
{
    const ChildExit e = runChildProcess(program, args, env, output);
    ChildRun run;
    if (e.status != 0) {
        QFile log(output);
        fprintf(stderr, "%s failed%s\n", qPrintable(program),
                !output.isEmpty() && log.open(QIODevice::ReadOnly) ? (": " + log.readAll()).constData() : "");
        return run;
    }
    run.cpuSeconds = e.cpuSeconds;
    run.wallSeconds = e.wallSeconds;
    run.peakMegabytes = e.peakMegabytes;
    return run;
}

// The converter's environment: a home of its own, no display.
inline QProcessEnvironment converterEnvironment()
{
    static QTemporaryDir home;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", home.path());
    env.insert("XDG_CONFIG_HOME", home.path());
    env.insert("XDG_DATA_HOME", home.path());
    env.insert("QT_QPA_PLATFORM", "offscreen");
    return env;
}

}  // namespace CvBench

#endif
