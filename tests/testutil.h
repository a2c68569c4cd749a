#ifndef CV_TESTUTIL_H
#define CV_TESTUTIL_H

#include <QFile>
#include <QString>

namespace CvTest {

// Path of a fixture file in the calling test folder's data/ folder.
inline QString dataPath(const QString& name)
{
#ifdef CANZO_TEST_DATA
    return QString(CANZO_TEST_DATA) + "/" + name;
#else
    return name;
#endif
}

inline QByteArray readData(const QString& name)
{
    QFile f(dataPath(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace CvTest

#endif
