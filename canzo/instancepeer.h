#ifndef CV_INSTANCEPEER_H
#define CV_INSTANCEPEER_H

#include <QObject>
#include <QString>

class QLocalServer;

namespace Cv {

// The channel between the running instance of the program and later starts
// of it: a local socket named after the application id, the user and, when
// set, the session's runtime folder. The running instance listens; a later
// start sends its messages and waits for each to be acknowledged.
class InstancePeer : public QObject
{
    Q_OBJECT

public:
    explicit InstancePeer(const QString& appId, QObject* parent = nullptr);

    // Whether another instance listens.
    bool isRunning() const;
    // Sends one message to the listening instance; true when it arrived.
    bool sendMessage(const QString& message, int timeout) const;
    // Becomes the instance that receives messages; false when that fails.
    bool listen();
    bool isListening() const;
    QString serverName() const { return _serverName; }

signals:
    void messageReceived(const QString& message);

private:
    void receiveConnection();

    QString _serverName;
    QLocalServer* _server = nullptr;
};

}  // namespace Cv

#endif
