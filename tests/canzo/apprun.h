#ifndef CV_TEST_APPRUN_H
#define CV_TEST_APPRUN_H

// Runs the real program in a home of its own: HOME, the XDG folders and the
// runtime folder lie in a temporary folder, the platform is offscreen.

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSettings>
#include <QString>
#include <QTemporaryDir>

#include "cantoviaapplication.h"

namespace CvTest {

struct AppResult {
    int exitCode = -1;
    bool finished = false;
    QString out;
    QString err;
};

class AppHome
{
public:
    AppHome()
    {
        for (const char* d : { "home", "config", "data", "cache", "runtime" }) {
            QDir(_dir.path()).mkpath(d);
        }
        QFile::setPermissions(path("runtime"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    // Another build of the program, e.g. the one whose online service is a
    // server of the test's own.
    void useProgram(const QString& program) { _program = program; }

    QString path(const QString& sub = QString()) const { return sub.isEmpty() ? _dir.path() : _dir.filePath(sub); }
    // Where the program keeps its settings and its user data by default.
    QString settingsFile() const { return path("config/Cantovia/Cantovia3.ini"); }
    QString dataFolder() const { return path("data/Cantovia/Cantovia3"); }

    // The home's environment for a run the caller starts itself; such a run
    // finds the usage-report question answered and the start center off, as
    // start() leaves them.
    QProcessEnvironment environment() const
    {
        answerTelemetry();
        keepStartCenterOff();
        return bareEnvironment();
    }

    // The usage-report question is answered (no) before a run with a
    // window, unless the test asks it itself.
    void askTelemetry() { _telemetryAnswered = false; }
    // A run with a window shows no start center, whose page would be asked
    // of the service, unless the test wants it or set the preference itself.
    void showStartCenter() { _startCenterOff = false; }

    // Starts the program, in env when given; the caller waits or ends it.
    void start(QProcess& p, const QStringList& args, const QProcessEnvironment& env = QProcessEnvironment()) const
    {
        // a converter run asks nothing and writes nothing
        if (!Cv::CantoviaApplication::isConverterRun(args)) {
            answerTelemetry();
            keepStartCenterOff();
        }
        p.setProcessEnvironment(env.isEmpty() ? bareEnvironment() : env);
        p.setWorkingDirectory(path("home"));
        p.start(_program, args);
    }

    // The home's environment on a machine without a display: no platform
    // chosen for the program and no display to connect to.
    QProcessEnvironment displaylessEnvironment() const
    {
        QProcessEnvironment env = environment();
        for (const char* name : { "QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY" }) {
            env.remove(name);
        }
        return env;
    }

    AppResult run(const QStringList& args, int timeoutMs = 120000,
                  const QProcessEnvironment& env = QProcessEnvironment()) const
    {
        QProcess p;
        start(p, args, env);
        AppResult r;
        r.finished = p.waitForFinished(timeoutMs);
        if (!r.finished) {
            p.kill();
            p.waitForFinished();
        }
        r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
        r.out = QString::fromUtf8(p.readAllStandardOutput());
        r.err = QString::fromUtf8(p.readAllStandardError());
        return r;
    }

    // Runs the program while this process goes on handling its events, as a
    // running instance that the program talks to does.
    AppResult runServing(const QStringList& args, int timeoutMs = 120000) const
    {
        QProcess p;
        start(p, args);
        QElapsedTimer t;
        t.start();
        while (!p.waitForFinished(10) && t.elapsed() < timeoutMs) {
            QCoreApplication::processEvents();
        }
        QCoreApplication::processEvents();
        AppResult r;
        r.finished = p.state() == QProcess::NotRunning;
        if (!r.finished) {
            p.kill();
            p.waitForFinished();
        }
        r.exitCode = p.exitCode();
        r.err = QString::fromUtf8(p.readAllStandardError());
        return r;
    }

    // Writes one key into the settings file the program reads.
    void writeSetting(const QString& key, const QVariant& value) const
    {
        QSettings s(settingsFile(), QSettings::IniFormat);
        s.setValue(key, value);
    }
    // A user who has been through the first start's wizard.
    void returningUser() const { writeSetting("application/startup/firstStart", false); }
    QVariant readSetting(const QString& key) const
    {
        QSettings s(settingsFile(), QSettings::IniFormat);
        return s.value(key);
    }

    static constexpr const char* telemetryMarker = "application/startup/telemetry_access_requested";
    static constexpr const char* startCenterKey = "ui/application/startup/showStartCenter";

private:
    QProcessEnvironment bareEnvironment() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", path("home"));
        env.insert("XDG_CONFIG_HOME", path("config"));
        env.insert("XDG_DATA_HOME", path("data"));
        env.insert("XDG_CACHE_HOME", path("cache"));
        env.insert("XDG_RUNTIME_DIR", path("runtime"));
        env.insert("QT_QPA_PLATFORM", "offscreen");
        return env;
    }
    void answerTelemetry() const
    {
        if (_telemetryAnswered && !readSetting(telemetryMarker).isValid()) {
            writeSetting(telemetryMarker, "3.4.1");
        }
    }

    void keepStartCenterOff() const
    {
        if (_startCenterOff && !readSetting(startCenterKey).isValid()) {
            writeSetting(startCenterKey, false);
        }
    }

    QTemporaryDir _dir;
    QString _program = CANTOVIA_BINARY;
    bool _telemetryAnswered = true;
    bool _startCenterOff = true;
};

}  // namespace CvTest

#endif
