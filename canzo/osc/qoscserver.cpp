/*
 * Reads UDP datagrams, parses them into messages and hands each value to the registered path
 * objects. readyRead drains the socket through a fixed buffer, parseDatagram splits a bundle or
 * takes a single message, and dispatch uses the address as a pattern and calls signalData on each
 * object that matches. Path objects register in their constructor and leave in their destructor;
 * the list does not own them.
 */
#include "qoscserver.h"

#include <algorithm>
#include <cstring>

#include <QPointer>
#include <QRegExp>
#include <QUdpSocket>

#include "pathobject.h"

namespace {

// The offset of the first NUL in [from, end); -1 when there is none.
int nulAt(const char* data, int from, int end)
{
    for (int i = from; i < end; ++i) {
        if (data[i] == '\0') {
            return i;
        }
    }
    return -1;
}

int align4(int pos)
{
    // Rounds up to a multiple of 4: 5 becomes 8, 8 stays 8.
    return (pos + 3) & ~3;
}

// One element; false when it is no readable message: no address, no type
// tags ended inside it, or arguments running past its end.
bool parseElement(const char* data, int len, QOscServer::Message& msg)
{
    if (len < 1 || data[0] != '/') {
        return false;
    }
    const int addrEnd = nulAt(data, 0, len);
    if (addrEnd < 0) {
        return false;
    }
    int comma = -1;
    // Steps over the NUL padding after the address.
    for (int i = addrEnd + 1; i < len; ++i) {
        if (data[i] == ',') {
            comma = i;
            break;
        }
    }
    if (comma < 0) {
        return false;
    }
    const int tagsEnd = nulAt(data, comma + 1, len);
    if (tagsEnd < 0) {
        return false;
    }
    msg.address = QString::fromUtf8(data, addrEnd);
    const QByteArray tags(data + comma + 1, tagsEnd - comma - 1);
    QVariantList values;
    int pos = tagsEnd + 1;
    for (const char tag : tags) {
        // Offsets count from the element's start. With /a and ,i the tags' NUL is at 6, so pos is
        // 7 and the argument begins at 8.
        pos = align4(pos);
        switch (tag) {
        case 's': {
            const int end = pos < len ? nulAt(data, pos, len) : -1;
            if (end < 0) {
                return false;
            }
            values.append(QString::fromUtf8(data + pos, end - pos));
            pos = end + 1;
            break;
        }
        case 'i':
            if (pos + 4 > len) {
                return false;
            }
            values.append(QOscBase::toInt32(QByteArray::fromRawData(data + pos, 4)));
            pos += 4;
            break;
        case 'f':
            if (pos + 4 > len) {
                return false;
            }
            values.append(QVariant::fromValue(QOscBase::toFloat(QByteArray::fromRawData(data + pos, 4))));
            pos += 4;
            break;
        default:
            // A tag not handled above takes no bytes but adds an invalid value, so the entries
            // still line up with the tags.
            values.append(QVariant());
            break;
        }
    }
    // One argument is stored bare, several as a list, and none leaves the QVariant invalid;
    // PathObject compares its own type with the result.
    if (values.size() == 1) {
        msg.value = values.first();
    } else if (values.size() > 1) {
        msg.value = values;
    }
    return true;
}

}  // namespace

QOscServer::QOscServer(quint16 port, QObject* parent)
    : QOscBase(parent)
{
    socket()->bind(QHostAddress::Any, port);
    connectSocket();
}

QOscServer::QOscServer(const QHostAddress& address, quint16 port, QObject* parent)
    : QOscBase(parent)
{
    socket()->bind(address, port);
    connectSocket();
}

void QOscServer::connectSocket()
{
    // Connecting once is enough, since setSocket does nothing in this class.
    connect(socket(), &QUdpSocket::readyRead, this, &QOscServer::readyRead);
}

void QOscServer::registerPathObject(PathObject* p)
{
    _paths.append(p);
}

void QOscServer::unregisterPathObject(PathObject* p)
{
    _paths.removeAll(p);
}

QList<QOscServer::Message> QOscServer::parseDatagram(const char* data, int len)
{
    QList<Message> out;
    // A negative length counts as 0, and bytes past 255 are ignored.
    len = std::min(std::max(len, 0), bufferSize);
    auto take = [&out](const char* d, int n) {
        Message m;
        if (parseElement(d, n, m)) {
            out.append(m);
        }
    };
    if (len >= 7 && std::memcmp(data, "#bundle", 7) == 0) {
        if (len <= 16) {
            return out;
        }
        // The first 16 bytes are the #bundle string with its NUL and the 8-byte time tag; after
        // them each element follows its 4-byte size.
        int pos = 16;
        while (pos < len) {
            if (pos + 4 > len) {
                break;
            }
            const int size = QOscBase::toInt32(QByteArray::fromRawData(data + pos, 4));
            pos += 4;
            // a size that is negative or runs past the datagram ends the walk
            if (size <= 0 || size > len - pos) {
                break;
            }
            take(data + pos, size);
            pos += size;
        }
    } else {
        take(data, len);
    }
    return out;
}

void QOscServer::dispatch(const QString& pattern, const QVariant& value)
{
    // Rewrites the OSC pattern as a regular expression: /ch{1,2}/g* becomes /ch(1|2)/g.* and
    // matches /ch2/gain.
    QString rx = pattern;
    rx.replace('!', '^');
    rx.replace('*', ".*");
    rx.replace(',', '|');
    rx.replace('?', '.');
    rx.replace('{', '(');
    rx.replace('}', ')');
    const QRegExp exp(rx, Qt::CaseSensitive, QRegExp::RegExp);
    // a receiver may delete path objects
    QList<QPointer<PathObject>> paths;
    // Working on a copy also lets receivers register objects meanwhile; those do not get this
    // message.
    paths.reserve(_paths.size());
    for (PathObject* p : _paths) {
        paths.append(p);
    }
    for (const QPointer<PathObject>& p : paths) {
        if (p && exp.exactMatch(p->path())) {
            p->signalData(value);
        }
    }
}

void QOscServer::readyRead()
{
    char buffer[bufferSize];
    // Several datagrams may wait behind one signal, so the loop reads until none is left.
    while (socket()->hasPendingDatagrams()) {
        std::memset(buffer, 0, sizeof(buffer));
        const qint64 n = socket()->readDatagram(buffer, sizeof(buffer));
        if (n < 0) {
            break;
        }
        for (const Message& m : parseDatagram(buffer, int(n))) {
            dispatch(m.address, m.value);
        }
    }
}
