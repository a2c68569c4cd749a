#ifndef CV_BENCH_CHILDPROCESS_H
#define CV_BENCH_CHILDPROCESS_H

// Programs run as whole processes beside ours, measured by the kernel's
// account of each finished child: its CPU time (user and system) and its
// peak resident memory, which counts from what this process held when it
// started the child; and by the wall clock from its start to its end.

#include <sys/resource.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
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
// not start), its CPU and wall time and its peak resident memory.
struct ChildExit {
    int status = -1;
    double cpuSeconds = 0.0;
    double wallSeconds = 0.0;
    double peakMegabytes = 0.0;
};

// Runs program (found on PATH when not a path) with args in env, or in this
// process's environment when env is empty, writing its standard output and
// error into output, or nowhere when output is empty.
inline ChildExit runChildProcess(const QString& program, const QStringList& args,
                                 const QProcessEnvironment& env = {}, const QString& output = {})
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
        execvpe(argv[0], argv.data(), envp.data());
        _exit(127);
    }
    int status = 0;
    rusage ru {};
    ChildExit run;
    if (pid < 0 || wait4(pid, &status, 0, &ru) != pid) {
        return run;
    }
    timespec end {};
    clock_gettime(CLOCK_MONOTONIC, &end);
    run.wallSeconds = double(end.tv_sec - start.tv_sec) + double(end.tv_nsec - start.tv_nsec) / 1e9;
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.cpuSeconds = double(ru.ru_utime.tv_sec + ru.ru_stime.tv_sec)
                     + double(ru.ru_utime.tv_usec + ru.ru_stime.tv_usec) / 1e6;
    run.peakMegabytes = double(ru.ru_maxrss) / 1024.0;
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
