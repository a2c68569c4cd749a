#ifndef CV_TEST_OSCSENDER_H
#define CV_TEST_OSCSENDER_H

// Real datagrams to a server on 127.0.0.1, and a wait for them: a numbered
// closing message to "/end" follows what was sent, and once it arrived,
// everything sent before it had been read too. It is sent again while it
// does not arrive, as a flooded socket drops datagrams.

#include <gtest/gtest.h>

#include <QByteArray>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QUdpSocket>

#include "osc/pathobject.h"
#include "osc/qoscbase.h"
#include "osc/qoscserver.h"

namespace CvTest {

class OscSender
{
public:
    // end: a path object the caller registered for "/end" with an int.
    OscSender(quint16 port, PathObject* end)
        : _port(port)
    {
        QObject::connect(end, QOverload<int>::of(&PathObject::data), [this](int n) { _seen = n; });
    }

    void send(const QByteArray& datagram)
    {
        ASSERT_EQ(_out.writeDatagram(datagram, QHostAddress(QHostAddress::LocalHost), _port), datagram.size());
    }
    void send(const QString& path, const QVariant& value = QVariant()) { send(QOscBase::oscMessage(path, value)); }
    // Sends the closing message and runs the event loop until it arrived;
    // false when it never does.
    bool flush()
    {
        const int want = ++_sent;
        QElapsedTimer t;
        t.start();
        qint64 last = -1000;
        while (_seen != want && t.elapsed() < 20000) {
            if (t.elapsed() - last >= 500) {
                last = t.elapsed();
                send(QOscBase::oscMessage("/end", want));
            }
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        }
        return _seen == want;
    }

private:
    QUdpSocket _out;
    quint16 _port;
    int _sent = 0;
    int _seen = 0;
};

}  // namespace CvTest

#endif
