/*
 * Encodes each message and sends it as one UDP datagram to the address stored at that moment.
 */
#include "qoscclient.h"

#include <QUdpSocket>

QOscClient::QOscClient(const QHostAddress& address, quint16 port, QObject* parent)
    : QOscBase(parent), _address(address), _port(port)
{
}

void QOscClient::setAddress(const QHostAddress& address, quint16 port)
{
    _address = address;
    _port = port;
}

void QOscClient::sendData(const QString& path, const QVariant& value)
{
    socket()->writeDatagram(oscMessage(path, value), _address, _port);
}

void QOscClient::sendData(const QString& path, const QList<QVariant>& values)
{
    // The explicit QVariant picks the other overload; a bare list would call this one again
    // without end.
    sendData(path, QVariant(values));
}
