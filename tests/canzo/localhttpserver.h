#ifndef CV_TEST_LOCALHTTPSERVER_H
#define CV_TEST_LOCALHTTPSERVER_H

// An HTTP server on 127.0.0.1 for the network tests: every request gets the
// answer set last, and the request lines are kept.

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QPointer>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>

namespace CvTest {

class LocalHttpServer : public QObject
{
public:
    LocalHttpServer()
    {
        _server.listen(QHostAddress::LocalHost, 0);
        connect(&_server, &QTcpServer::newConnection, this, [this]() { acceptConnections(); });
    }

    bool isListening() const { return _server.isListening(); }
    QUrl url(const QString& path) const
    {
        QUrl u;
        u.setScheme("http");
        u.setHost("127.0.0.1");
        u.setPort(_server.serverPort());
        u.setPath(path);
        return u;
    }
    void setAnswer(const QByteArray& body, const QList<QPair<QByteArray, QByteArray>>& headers = {},
                   const QByteArray& status = "200 OK")
    {
        _body = body;
        _headers = headers;
        _status = status;
    }
    // "GET /path HTTP/1.1" per request, in order.
    const QStringList& requests() const { return _requests; }
    // The body of each request, in the same order.
    const QList<QByteArray>& bodies() const { return _bodies; }
    // Requests wait without an answer until release.
    void withhold() { _withhold = true; }
    void release()
    {
        _withhold = false;
        const QList<QPointer<QTcpSocket>> held = _held;
        _held.clear();
        for (const QPointer<QTcpSocket>& s : held) {
            if (s) {
                respond(s);
            }
        }
    }

private:
    void acceptConnections()
    {
        while (QTcpSocket* socket = _server.nextPendingConnection()) {
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QTcpSocket::readyRead, this, [this, socket]() { answer(socket); });
        }
    }
    void answer(QTcpSocket* socket)
    {
        QByteArray request = socket->property("request").toByteArray() + socket->readAll();
        socket->setProperty("request", request);
        const int headerEnd = request.indexOf("\r\n\r\n");
        if (headerEnd < 0) {
            return;
        }
        // a request with a body is answered once the body is here whole
        const QByteArray headers = request.left(headerEnd).toLower();
        const int lengthAt = headers.indexOf("\r\ncontent-length:");
        if (lengthAt >= 0) {
            const int lineEnd = headers.indexOf("\r\n", lengthAt + 2);
            const int length = headers.mid(lengthAt + 17, lineEnd < 0 ? -1 : lineEnd - lengthAt - 17).trimmed().toInt();
            if (request.size() - headerEnd - 4 < length) {
                return;
            }
        }
        if (socket->property("answered").toBool()) {
            return;
        }
        socket->setProperty("answered", true);
        _requests.append(QString::fromUtf8(request.left(request.indexOf("\r\n"))));
        _bodies.append(request.mid(headerEnd + 4));
        if (_withhold) {
            _held.append(socket);
            return;
        }
        respond(socket);
    }
    void respond(QTcpSocket* socket)
    {
        QByteArray response = "HTTP/1.1 " + _status + "\r\n";
        for (const auto& h : _headers) {
            response += h.first + ": " + h.second + "\r\n";
        }
        response += "Content-Length: " + QByteArray::number(_body.size()) + "\r\nConnection: close\r\n\r\n" + _body;
        socket->write(response);
        socket->disconnectFromHost();
    }

    QTcpServer _server;
    QByteArray _body;
    QList<QPair<QByteArray, QByteArray>> _headers;
    QByteArray _status = "200 OK";
    QStringList _requests;
    QList<QByteArray> _bodies;
    bool _withhold = false;
    QList<QPointer<QTcpSocket>> _held;
};

}  // namespace CvTest

#endif
