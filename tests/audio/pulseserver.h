#ifndef CV_TEST_PULSESERVER_H
#define CV_TEST_PULSESERVER_H

// A private PulseAudio server whose only sink is the null sink "cvnull",
// reached through a socket in a temporary folder; it can be stopped and
// started again on that socket, and stops when the object goes.

#include <chrono>
#include <thread>

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

namespace CvTest {

class PulseServer
{
public:
    PulseServer() : _address("unix:" + _dir.path() + "/native") { start(); }
    ~PulseServer() { stop(); }
    PulseServer(const PulseServer&) = delete;
    PulseServer& operator=(const PulseServer&) = delete;

    // Starts the server (again) on the folder's socket; true once it answers.
    bool start()
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_RUNTIME_DIR", _dir.path());
        env.insert("HOME", _dir.path());
        _server.setProcessEnvironment(env);
        _server.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        const QString socket = _dir.path() + "/native";
        _server.start("pulseaudio", { "-n", "--daemonize=no", "--exit-idle-time=-1", "--use-pid-file=no",
                                      "--disable-shm=yes", "--log-level=error",
                                      "-L", "module-null-sink sink_name=cvnull rate=44100",
                                      "-L", "module-native-protocol-unix socket=" + socket + " auth-anonymous=1" });
        _server.waitForStarted(5000);
        // a socket left by the server before is not yet this one's
        for (int i = 0; i < 100; ++i) {
            if (answers()) {
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    }
    // Ends the server as a stop of the user's would.
    void stop()
    {
        if (_server.state() == QProcess::NotRunning) {
            return;
        }
        _server.terminate();
        if (!_server.waitForFinished(5000)) {
            _server.kill();
            _server.waitForFinished(5000);
        }
    }

    bool running() const { return _server.state() == QProcess::Running; }
    // The value for PULSE_SERVER.
    const QString& address() const { return _address; }
    QString folder() const { return _dir.path(); }

    // The server's short list of the playing streams.
    QString sinkInputs() const
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("PULSE_SERVER", _address);
        p.setProcessEnvironment(env);
        p.start("pactl", { "list", "short", "sink-inputs" });
        p.waitForFinished(5000);
        return QString::fromUtf8(p.readAllStandardOutput());
    }

private:
    bool answers() const
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("PULSE_SERVER", _address);
        p.setProcessEnvironment(env);
        p.start("pactl", { "info" });
        return p.waitForFinished(5000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    }

    QTemporaryDir _dir;
    QProcess _server;
    QString _address;
};

}  // namespace CvTest

#endif
