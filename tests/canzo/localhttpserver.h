#ifndef CV_TEST_LOCALHTTPSERVER_H
#define CV_TEST_LOCALHTTPSERVER_H

// An HTTP server on 127.0.0.1 for the network tests, plain or over TLS with
// a certificate the test gives. A request gets the answer set for its path,
// else the answer set last for all; every request is kept whole.

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMap>
#include <QPair>
#include <QPointer>
#include <QSslCertificate>
#include <QSslKey>
#include <QSslSocket>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>
#include <QUrlQuery>

namespace CvTest {

class LocalHttpServer : public QObject
{
public:
    // One answer: a status line and a body, or none at all (the connection
    // stays open and silent until the server goes, or with close is closed
    // at once).
    struct Answer {
        int status = 200;
        QByteArray reason = "OK";
        QByteArray body;
        bool silent = false;
        bool close = false;
    };
    // One request as it came in.
    struct Request {
        QByteArray method;
        QString path;
        QUrlQuery query;
        // names in lower case
        QMap<QByteArray, QByteArray> headers;
        QByteArray body;
        bool hasHeader(const QByteArray& name) const { return headers.contains(name.toLower()); }
        QByteArray header(const QByteArray& name) const { return headers.value(name.toLower()); }
    };

    LocalHttpServer()
    {
        _server.listen(QHostAddress::LocalHost, 0);
        connect(&_server, &QTcpServer::newConnection, this, [this]() { acceptConnections(); });
    }
    // Over TLS with this certificate and key.
    LocalHttpServer(const QSslCertificate& certificate, const QSslKey& key) : LocalHttpServer()
    {
        _server.certificate = certificate;
        _server.key = key;
    }

    bool isListening() const { return _server.isListening(); }
    QUrl url(const QString& path) const
    {
        QUrl u;
        u.setScheme(_server.certificate.isNull() ? "http" : "https");
        u.setHost("127.0.0.1");
        u.setPort(_server.serverPort());
        u.setPath(path);
        return u;
    }
    // Scheme, host and port.
    QUrl origin() const { return url(QString()); }
    void setAnswer(const QByteArray& body, const QList<QPair<QByteArray, QByteArray>>& headers = {},
                   const QByteArray& status = "200 OK")
    {
        _body = body;
        _headers = headers;
        _status = status;
    }
    // The answers of requests to path, one per request in turn; the last one
    // stays for the requests after it.
    void answer(const QString& path, const QList<Answer>& answers) { _answers[path] = answers; }
    void answer(const QString& path, int status, const QByteArray& reason, const QByteArray& body = QByteArray())
    {
        answer(path, { Answer { status, reason, body, false } });
    }

    // "GET /path HTTP/1.1" per request, in order.
    const QStringList& requests() const { return _requests; }
    // The body of each request, in the same order.
    const QList<QByteArray>& bodies() const { return _bodies; }
    const QList<Request>& received() const { return _received; }
    // The requests to path.
    QList<Request> receivedAt(const QString& path) const
    {
        QList<Request> at;
        for (const Request& r : _received) {
            if (r.path == path) {
                at.append(r);
            }
        }
        return at;
    }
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
    class Server : public QTcpServer
    {
    public:
        QSslCertificate certificate;
        QSslKey key;

    protected:
        void incomingConnection(qintptr descriptor) override
        {
            if (certificate.isNull()) {
                QTcpServer::incomingConnection(descriptor);
                return;
            }
            auto socket = new QSslSocket(this);
            if (!socket->setSocketDescriptor(descriptor)) {
                delete socket;
                return;
            }
            socket->setLocalCertificate(certificate);
            socket->setPrivateKey(key);
            socket->setPeerVerifyMode(QSslSocket::VerifyNone);
            addPendingConnection(socket);
            socket->startServerEncryption();
        }
    };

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
        const QByteArray requestLine = request.left(request.indexOf("\r\n"));
        _requests.append(QString::fromUtf8(requestLine));
        _bodies.append(request.mid(headerEnd + 4));
        _received.append(parse(request.left(headerEnd), request.mid(headerEnd + 4)));
        socket->setProperty("path", _received.last().path);
        if (_withhold) {
            _held.append(socket);
            return;
        }
        respond(socket);
    }
    static Request parse(const QByteArray& head, const QByteArray& body)
    {
        Request r;
        const QList<QByteArray> lines = head.split('\n');
        const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
        r.method = first.value(0);
        const QUrl target = QUrl::fromEncoded(first.value(1));
        r.path = target.path();
        r.query = QUrlQuery(target);
        for (int i = 1; i < lines.size(); ++i) {
            const int colon = lines[i].indexOf(':');
            if (colon > 0) {
                r.headers.insert(lines[i].left(colon).trimmed().toLower(), lines[i].mid(colon + 1).trimmed());
            }
        }
        r.body = body;
        return r;
    }
    void respond(QTcpSocket* socket)
    {
        QByteArray status = _status;
        QByteArray body = _body;
        const QString path = socket->property("path").toString();
        if (_answers.contains(path)) {
            QList<Answer>& queue = _answers[path];
            const Answer a = queue.first();
            if (queue.size() > 1) {
                queue.removeFirst();
            }
            if (a.silent) {
                _silent.append(socket);
                return;
            }
            if (a.close) {
                socket->disconnectFromHost();
                return;
            }
            status = QByteArray::number(a.status) + " " + a.reason;
            body = a.body;
        }
        QByteArray response = "HTTP/1.1 " + status + "\r\n";
        for (const auto& h : _headers) {
            response += h.first + ": " + h.second + "\r\n";
        }
        response += "Content-Length: " + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
        socket->write(response);
        socket->disconnectFromHost();
    }

    Server _server;
    QByteArray _body;
    QList<QPair<QByteArray, QByteArray>> _headers;
    QByteArray _status = "200 OK";
    QHash<QString, QList<Answer>> _answers;
    QStringList _requests;
    QList<QByteArray> _bodies;
    QList<Request> _received;
    bool _withhold = false;
    QList<QPointer<QTcpSocket>> _held;
    QList<QPointer<QTcpSocket>> _silent;
};

}  // namespace CvTest

#endif
