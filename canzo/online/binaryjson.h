#ifndef CV_BINARYJSON_H
#define CV_BINARYJSON_H

// Qt's binary JSON, the format of the online account's small files in the
// data folder. Qt keeps it for reading old data only, hence the silenced
// deprecation.

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtGlobal>

namespace Cv {

// The root object of validated binary JSON; empty when it is none.
inline QJsonObject readBinaryJson(const QByteArray& data)
{
    QT_WARNING_PUSH
    QT_WARNING_DISABLE_DEPRECATED
    return QJsonDocument::fromBinaryData(data, QJsonDocument::Validate).object();
    QT_WARNING_POP
}

inline QByteArray toBinaryJson(const QJsonObject& object)
{
    QT_WARNING_PUSH
    QT_WARNING_DISABLE_DEPRECATED
    return QJsonDocument(object).toBinaryData();
    QT_WARNING_POP
}

}  // namespace Cv

#endif
