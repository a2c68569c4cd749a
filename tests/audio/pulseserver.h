#ifndef CV_TEST_PULSESERVER_H
#define CV_TEST_PULSESERVER_H

// A private PulseAudio server whose only sink is the null sink "cvnull",
// reached through a socket in a temporary folder; stopped by its process
// id when the object goes.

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
    PulseServer()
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
        for (int i = 0; i < 100 && !QFile::exists(socket); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        _address = "unix:" + socket;
    }
    ~PulseServer()
    {
        _server.kill();
        _server.waitForFinished(5000);
    }
    PulseServer(const PulseServer&) = delete;
    PulseServer& operator=(const PulseServer&) = delete;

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
    QTemporaryDir _dir;
    QProcess _server;
    QString _address;
};

}  // namespace CvTest

#endif
