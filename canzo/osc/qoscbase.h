#ifndef CV_QOSCBASE_H
#define CV_QOSCBASE_H

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QVariant>

class QUdpSocket;

// Open Sound Control over UDP: the socket and the wire encoding shared by
// the server and the client. Arguments are int32 "i", float32 "f" and
// string "s".
class QOscBase : public QObject
{
    Q_OBJECT

public:
    explicit QOscBase(QObject* parent = nullptr);

    QUdpSocket* socket() const { return _socket; }
    // Deletes the present socket and takes s, or makes a new one when null.
    virtual void setSocket(QUdpSocket* s);

    static QByteArray fromString(const QString& s);
    static QByteArray fromInt32(int i);
    static QByteArray fromFloat(float f);
    static QString toString(const QByteArray& b);
    // Both read the first 4 bytes big-endian; 0 when there are fewer.
    static int toInt32(const QByteArray& b);
    static float toFloat(const QByteArray& b);
    static QByteArray reverseQByteArray(const QByteArray& b);
    // Appends NUL bytes up to a multiple of 4.
    static void fillQByteArrayUp(QByteArray& b);

    // The whole message: address, type tags and arguments.
    static QByteArray oscMessage(const QString& path, const QVariant& value);
    // Appends the tags and argument bytes of value; other types add nothing.
    static void oscMessageParseArgs(const QVariant& value, QByteArray& types, QByteArray& args);

protected:
    QUdpSocket* _socket = nullptr;
};

#endif
