#include "diff/textdiff.h"

#include <QStringList>
#include <QtDebug>

namespace Cv {

// Joins an adjacent run of the same type, or an INSERT and a DELETE of one
// place into a REPLACE. Returns whether this run changed.
bool TextDiff::merge(const TextDiff& other)
{
    if (type == other.type) {
        if (other.end[0] == start[0] - 1 && other.end[1] == start[1] - 1) {
            for (int i = 0; i < 2; ++i) {
                start[i] = other.start[i];
                text[i].prepend(other.text[i]);
            }
            return true;
        }
        if (end[0] + 1 == other.start[0] && end[1] + 1 == other.start[1]) {
            for (int i = 0; i < 2; ++i) {
                end[i] = other.end[i];
                text[i].append(other.text[i]);
            }
            return true;
        }
        qWarning("TextDiff:merge: invalid argument: wrong line numbers");
        return false;
    }
    if ((type == INSERT && other.type == DELETE) || (type == DELETE && other.type == INSERT)) {
        const int side = other.type == DELETE ? 0 : 1;
        type = REPLACE;
        start[side] = other.start[side];
        end[side] = other.end[side];
        text[side] = other.text[side];
        return true;
    }
    qWarning("TextDiff:merge: invalid argument: wrong types");
    return false;
}

// Raw form "@<lines of text 1>;<lines of text 2>\n<body>", body lines marked
// with ">" (inserted) or "<" (everything else) when prefixLines is set.
QString TextDiff::toString(DiffType asType, bool prefixLines) const
{
    if (asType == REPLACE)
        return toString(DELETE, prefixLines) + '\n' + toString(INSERT, prefixLines);

    const int linesSide = asType == INSERT ? 1 : 0;
    QString fields[2];
    for (int i = 0; i < 2; ++i) {
        if (asType != EQUAL && i != linesSide)
            fields[i] = QString::number(start[i]);
        else if (end[i] > start[i])
            fields[i] = QString("%1--%2").arg(start[i]).arg(end[i]);
        else
            fields[i] = QString::number(start[i]);
    }

    QString body = asType == INSERT ? text[1] : text[0];
    if (prefixLines) {
        QStringList lines = body.split('\n', Qt::KeepEmptyParts);
        if (!lines.isEmpty() && lines.last().isEmpty())
            lines.removeLast();
        const QString marker = asType == INSERT ? ">" : "<";
        for (QString& l : lines)
            l.prepend(marker);
        body = lines.join('\n');
    }
    return QString("@%1;%2\n%3").arg(fields[0], fields[1], body);
}

} // namespace Cv
