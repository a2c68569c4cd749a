/*
 * Declares an OSC sender that keeps only its target and uses the socket of its base class.
 */
#ifndef CV_QOSCCLIENT_H
#define CV_QOSCCLIENT_H

#include <QHostAddress>
#include <QList>
#include <QString>
#include <QVariant>

#include "qoscbase.h"

// Sends OSC messages as datagrams to one host and port.
class QOscClient : public QOscBase
{
    Q_OBJECT

public:
    QOscClient(const QHostAddress& address, quint16 port, QObject* parent = nullptr);
    // Takes effect with the next sendData; the socket is left as it is.
    void setAddress(const QHostAddress& address, quint16 port);
    QHostAddress address() const { return _address; }
    quint16 port() const { return _port; }

public slots:
    // Without a value the message carries an address and no arguments.
    void sendData(const QString& path, const QVariant& value = QVariant());
    void sendData(const QString& path, const QList<QVariant>& values);

private:
    QHostAddress _address;
    quint16 _port = 0;
};

#endif
