/*
 * Ties one OSC path to Qt signals and slots: signalData turns a received value into data signals,
 * and the send overloads end in the QVariant one, which passes the value to the client. The
 * constructor chosen decides the direction.
 */
#include "pathobject.h"

#include "qoscclient.h"
#include "qoscserver.h"

PathObject::PathObject(const QString& path, QVariant::Type type, QOscClient* client)
    : QObject(client), _path(path), _type(type), _client(client)
{
}

PathObject::PathObject(const QString& path, QVariant::Type type, QOscServer* server)
    : QObject(server), _path(path), _type(type), _server(server)
{
    if (server) {
        server->registerPathObject(this);
    }
}

PathObject::~PathObject()
{
    // Null when the server's own destruction deletes this child: its path list is then already
    // gone.
    if (_server) {
        _server->unregisterPathObject(this);
    }
}

void PathObject::signalData(const QVariant& value)
{
    const int t = int(value.type());
    if (t == int(_type)) {
        switch (_type) {
        case QVariant::Invalid:
            emit data();
            break;
        case QVariant::Int:
            emit data(value.toInt());
            break;
        case QVariant::Double:
            emit data(value.toDouble());
            break;
        case QVariant::String:
            emit data(value.toString());
            break;
        case QVariant::List:
            emit data(value.toList());
            break;
        default:
            break;
        }
        emit data(value);
    } else if (t == int(QMetaType::Float) && _type == QVariant::Double) {
        // The server parses an f tag to a float, a QVariant type of its own, so it is widened here
        // for Double objects.
        emit data(double(value.toFloat()));
        emit data(value);
    }
}

void PathObject::send(const QVariant& value)
{
    // Nothing is converted: send(3) on a Double object sends nothing.
    if (int(value.type()) == int(_type) && _client) {
        _client->sendData(_path, value);
    }
}

void PathObject::send(int i)
{
    send(QVariant(i));
}

void PathObject::send(const QString& s)
{
    send(QVariant(s));
}

void PathObject::send(double d)
{
    send(QVariant(d));
}

void PathObject::send()
{
    send(QVariant());
}
