/*
 * Passes strings between processes of one program over a local socket. A sender connects, writes a
 * QString in QDataStream format and waits for a one-byte acknowledgement; the listener reads the
 * string, answers and then emits it. Both sides derive the server name in the constructor, so they
 * meet only when application id, user and runtime folder give the same name.
 */
#include "instancepeer.h"

#include <QDataStream>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>

namespace Cv {

static const char instanceAck = '\x06';

InstancePeer::InstancePeer(const QString& appId, QObject* parent)
    : QObject(parent)
{
    QString user = qEnvironmentVariable("USER");
    if (user.isEmpty()) {
        user = qEnvironmentVariable("LOGNAME");
    }
    // With id app, user me and an existing runtime folder /run/user/1000 the name becomes
    // /run/user/1000/app-me; without a usable folder it is app-me.
    const QString name = appId + "-" + user;
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    // A full path keeps sessions with their own runtime folder apart.
    _serverName = !runtime.isEmpty() && QFileInfo(runtime).isDir() ? QDir(runtime).filePath(name) : name;
}

bool InstancePeer::isRunning() const
{
    QLocalSocket socket;
    socket.connectToServer(_serverName);
    return socket.waitForConnected(500);
}

bool InstancePeer::sendMessage(const QString& message, int timeout) const
{
    QLocalSocket socket;
    socket.connectToServer(_serverName);
    if (!socket.waitForConnected(timeout)) {
        return false;
    }
    QByteArray data;
    QDataStream out(&data, QIODevice::WriteOnly);
    out << message;
    socket.write(data);
    if (!socket.waitForBytesWritten(timeout)) {
        return false;
    }
    // The timeout applies to each wait separately, so a whole call can take longer than timeout.
    while (socket.bytesAvailable() < 1) {
        if (!socket.waitForReadyRead(timeout)) {
            return false;
        }
    }
    char ack = 0;
    return socket.getChar(&ack) && ack == instanceAck;
}

bool InstancePeer::listen()
{
    if (_server) {
        return _server->isListening();
    }
    // This check has to come before removeServer, which would otherwise delete the socket of a
    // live instance.
    if (isRunning()) {
        return false;
    }
    // Nobody answers: a socket left over from a crash goes.
    QLocalServer::removeServer(_serverName);
    _server = new QLocalServer(this);
    _server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(_server, &QLocalServer::newConnection, this, &InstancePeer::receiveConnection);
    return _server->listen(_serverName);
}

bool InstancePeer::isListening() const
{
    return _server && _server->isListening();
}

void InstancePeer::receiveConnection()
{
    while (QLocalSocket* socket = _server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        auto stream = new QDataStream(socket);
        connect(socket, &QObject::destroyed, [stream]() { delete stream; });
        auto readMessage = [this, socket, stream]() {
            stream->startTransaction();
            QString message;
            *stream >> message;
            // An incomplete message is rolled back and read again from its start when more bytes
            // arrive.
            if (!stream->commitTransaction()) {
                return;
            }
            // Answering first keeps the sender from waiting for the slots connected to
            // messageReceived.
            socket->putChar(instanceAck);
            socket->flush();
            emit messageReceived(message);
        };
        connect(socket, &QLocalSocket::readyRead, this, readMessage);
        // Bytes that came before the connection to readyRead would otherwise wait for a signal
        // that may not come.
        if (socket->bytesAvailable()) {
            readMessage();
        }
    }
}

}  // namespace Cv
