#ifndef CV_QOSCSERVER_H
#define CV_QOSCSERVER_H

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QString>
#include <QVariant>

#include "qoscbase.h"

class PathObject;

// Receives OSC datagrams and hands each message's value to the path objects
// its address pattern matches. Bundles are unpacked, their time tags
// ignored. A datagram is read into 255 bytes; nothing is read past the
// bytes received.
class QOscServer : public QOscBase
{
    Q_OBJECT

public:
    static constexpr int bufferSize = 255;

    // Binds to the port on every local address.
    explicit QOscServer(quint16 port, QObject* parent = nullptr);
    QOscServer(const QHostAddress& address, quint16 port, QObject* parent = nullptr);

    // A server keeps the socket it was made with.
    void setSocket(QUdpSocket*) override {}

    void registerPathObject(PathObject* p);
    void unregisterPathObject(PathObject* p);

    // One message of a datagram, as parsed.
    struct Message {
        QString address;
        QVariant value;
    };
    // The messages of a datagram of len bytes; malformed elements are left
    // out.
    static QList<Message> parseDatagram(const char* data, int len);
    // Hands the value to every path object the pattern matches.
    void dispatch(const QString& pattern, const QVariant& value);

private slots:
    void readyRead();

private:
    void connectSocket();
    QList<PathObject*> _paths;
};

#endif
