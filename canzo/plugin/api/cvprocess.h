#ifndef CV_PLUGINAPI_CVPROCESS_H
#define CV_PLUGINAPI_CVPROCESS_H

#include <QProcess>
#include <QStringList>

namespace Cv {
namespace PluginAPI {

// A process that QML can start and read.
class CvProcess : public QProcess
{
    Q_OBJECT

public:
    explicit CvProcess(QObject* parent = nullptr) : QProcess(parent) {}

public slots:
    void start(const QString& program)
    {
        QStringList args = QProcess::splitCommand(program);
        const QString prog = args.isEmpty() ? QString() : args.takeFirst();
        QProcess::start(prog, args, QIODevice::ReadWrite);
    }
    bool waitForFinished(int msecs = 30000) { return QProcess::waitForFinished(msecs); }
    QByteArray readAllStandardOutput() { return QProcess::readAllStandardOutput(); }
};

}  // namespace PluginAPI
}  // namespace Cv

#endif
