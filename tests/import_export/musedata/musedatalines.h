#ifndef CV_TEST_MUSEDATALINES_H
#define CV_TEST_MUSEDATALINES_H

// MuseData records built with their fields at their columns.

#include <initializer_list>
#include <utility>

#include <QString>
#include <QStringList>

namespace CvTest {

// A line with each text starting at its column (counted from 1).
inline QString mdLine(std::initializer_list<std::pair<int, QString>> fields)
{
    QString s;
    for (const auto& f : fields) {
        if (s.size() < f.first - 1) {
            s += QString(f.first - 1 - s.size(), ' ');
        }
        s.replace(f.first - 1, f.second.size(), f.second);
    }
    return s;
}

// A note or rest record: pitch (or "r"), duration, and more fields.
inline QString mdNote(const QString& pitch, int duration, std::initializer_list<std::pair<int, QString>> more = {})
{
    QString s = mdLine({ { 1, pitch }, { 6, QString::number(duration).rightJustified(3) } });
    for (const auto& f : more) {
        if (s.size() < f.first - 1) {
            s += QString(f.first - 1 - s.size(), ' ');
        }
        s.replace(f.first - 1, f.second.size(), f.second);
    }
    return s;
}

// The ten header records of a part, line 8 naming it.
inline QStringList mdHeader(const QString& name)
{
    QStringList l;
    for (int i = 0; i < 8; ++i) {
        l << QString("header %1").arg(i);
    }
    l << name << "group memberships: score";
    return l;
}

// One part block: header, attributes with division 4 (a quarter), records, "/".
inline QStringList mdPart(const QString& name, const QStringList& records, const QString& attributes = "$  K:0   Q:4   T:4/4")
{
    return mdHeader(name) << attributes << records << "/END";
}

}  // namespace CvTest

#endif
