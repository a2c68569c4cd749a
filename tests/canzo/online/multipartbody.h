#ifndef CV_TEST_MULTIPARTBODY_H
#define CV_TEST_MULTIPARTBODY_H

// Reads a multipart/form-data body back into its parts, as a server would.

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>

namespace CvTest {

struct BodyPart {
    QString name;
    QString fileName;
    // names in lower case
    QMap<QByteArray, QByteArray> headers;
    QByteArray body;
    QByteArray header(const QByteArray& n) const { return headers.value(n.toLower()); }
};

// The value of a "key=..." parameter of a header, quotes taken away.
inline QByteArray headerParameter(const QByteArray& header, const QByteArray& key)
{
    for (QByteArray piece : header.split(';')) {
        piece = piece.trimmed();
        if (piece.startsWith(key + "=")) {
            QByteArray v = piece.mid(key.size() + 1);
            if (v.size() >= 2 && v.startsWith('"') && v.endsWith('"')) {
                v = v.mid(1, v.size() - 2);
            }
            return v;
        }
    }
    return QByteArray();
}

// The parts of body, whose Content-Type header is contentType; none when
// the boundary is missing.
inline QList<BodyPart> multipartBody(const QByteArray& contentType, const QByteArray& body)
{
    QList<BodyPart> parts;
    const QByteArray boundary = headerParameter(contentType, "boundary");
    if (!contentType.startsWith("multipart/form-data") || boundary.isEmpty()) {
        return parts;
    }
    const QByteArray delimiter = "--" + boundary;
    int at = body.indexOf(delimiter);
    while (at >= 0) {
        const int start = at + delimiter.size();
        if (body.mid(start, 2) == "--") {
            break;
        }
        const int next = body.indexOf("\r\n" + delimiter, start);
        if (next < 0) {
            break;
        }
        // a part: CRLF, headers, an empty line, the body
        const QByteArray whole = body.mid(start + 2, next - start - 2);
        const int headEnd = whole.indexOf("\r\n\r\n");
        BodyPart part;
        for (const QByteArray& line : whole.left(headEnd).split('\n')) {
            const int colon = line.indexOf(':');
            if (colon > 0) {
                part.headers.insert(line.left(colon).trimmed().toLower(), line.mid(colon + 1).trimmed());
            }
        }
        part.body = whole.mid(headEnd + 4);
        const QByteArray disposition = part.header("Content-Disposition");
        part.name = QString::fromUtf8(headerParameter(disposition, "name"));
        part.fileName = QString::fromUtf8(headerParameter(disposition, "filename"));
        parts.append(part);
        at = next + 2;
    }
    return parts;
}

}  // namespace CvTest

#endif
