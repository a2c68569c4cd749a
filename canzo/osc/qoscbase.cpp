/*
 * Turns Qt values into OSC bytes and back. oscMessage joins the padded address, the padded type
 * tags and the argument bytes that oscMessageParseArgs collects; each part is a multiple of 4
 * long, so they can simply be appended.
 */
#include "qoscbase.h"

#include <cstring>

#include <QUdpSocket>

QOscBase::QOscBase(QObject* parent)
    : QObject(parent), _socket(new QUdpSocket(this))
{
}

void QOscBase::setSocket(QUdpSocket* s)
{
    delete _socket;
    _socket = s ? s : new QUdpSocket(this);
}

QByteArray QOscBase::fromString(const QString& s)
{
    QByteArray b = s.toUtf8();
    // The NUL comes before the padding, so there is at least one: "abc" takes 4 bytes, "abcd"
    // takes 8.
    b.append('\0');
    fillQByteArrayUp(b);
    return b;
}

QByteArray QOscBase::fromInt32(int i)
{
    const quint32 u = quint32(i);
    QByteArray b(4, '\0');
    for (int k = 0; k < 4; ++k) {
        b[k] = char((u >> (24 - 8 * k)) & 0xff);
    }
    return b;
}

QByteArray QOscBase::fromFloat(float f)
{
    quint32 u = 0;
    static_assert(sizeof(u) == sizeof(f), "32-bit float");
    // Copies the bits unchanged: 1.0f becomes 0x3f800000, sent as 3f 80 00 00.
    std::memcpy(&u, &f, sizeof(u));
    return fromInt32(int(u));
}

QString QOscBase::toString(const QByteArray& b)
{
    const int end = b.indexOf('\0');
    return QString::fromUtf8(b.constData(), end < 0 ? b.size() : end);
}

int QOscBase::toInt32(const QByteArray& b)
{
    if (b.size() < 4) {
        return 0;
    }
    quint32 u = 0;
    for (int k = 0; k < 4; ++k) {
        // Through quint8, as a signed char of 0xff would otherwise widen to 0xffffffff and spoil
        // the higher bytes.
        u = (u << 8) | quint32(quint8(b[k]));
    }
    return int(u);
}

float QOscBase::toFloat(const QByteArray& b)
{
    const quint32 u = quint32(toInt32(b));
    float f = 0.0f;
    std::memcpy(&f, &u, sizeof(f));
    return f;
}

QByteArray QOscBase::reverseQByteArray(const QByteArray& b)
{
    QByteArray r;
    r.reserve(b.size());
    for (int i = b.size() - 1; i >= 0; --i) {
        r.append(b[i]);
    }
    return r;
}

void QOscBase::fillQByteArrayUp(QByteArray& b)
{
    while (b.size() % 4 != 0) {
        b.append('\0');
    }
}

void QOscBase::oscMessageParseArgs(const QVariant& value, QByteArray& types, QByteArray& args)
{
    switch (int(value.type())) {
    case QVariant::Int:
        types.append('i');
        args.append(fromInt32(value.toInt()));
        break;
    case QVariant::Double:
        types.append('f');
        args.append(fromFloat(float(value.toDouble())));
        break;
    case QVariant::String:
        types.append('s');
        args.append(fromString(value.toString()));
        break;
    case QVariant::List:
        // Nested lists are flattened: [1, [2.5, "a"]] gives the tags ifs, with the arguments in
        // the same order.
        for (const QVariant& v : value.toList()) {
            oscMessageParseArgs(v, types, args);
        }
        break;
    default:
        break;
    }
}

QByteArray QOscBase::oscMessage(const QString& path, const QVariant& value)
{
    // For path /a and the int 5: /a and two NULs, then ,i and two NULs, then 0 0 0 5, 12 bytes in
    // all.
    QByteArray types(",");
    QByteArray args;
    oscMessageParseArgs(value, types, args);
    QByteArray m = fromString(path);
    m.append(fromString(QString::fromLatin1(types)));
    m.append(args);
    return m;
}
