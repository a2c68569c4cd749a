#ifndef CV_REVISION_H
#define CV_REVISION_H

#include <vector>

#include <QDateTime>
#include <QString>

namespace Cv {

class XmlReader;
class XmlWriter;

// One revision record of a master score: an id, a difference text and a
// date, with the revision it derives from and those that derive from it.
class Revision
{
public:
    // Dated now.
    Revision();

    const QString& id() const { return _id; }
    void setId(const QString& s) { _id = s; }
    const QString& diff() const { return _diff; }
    void setDiff(const QString& s) { _diff = s; }
    const QDateTime& dateTime() const { return _dateTime; }
    void setDateTime(const QDateTime& d) { _dateTime = d; }
    Revision* parent() const { return _parent; }
    void setParent(Revision* r) { _parent = r; }
    const std::vector<Revision*>& branches() const { return _branches; }
    std::vector<Revision*>& branches() { return _branches; }

    // "id", "diff" and "date" (a date that does not parse stays invalid).
    void read(XmlReader& e);
    // A "Revision" element with "id", "date" and "diff".
    void write(XmlWriter& xml) const;

private:
    QString _id;
    QString _diff;
    QDateTime _dateTime;
    Revision* _parent = nullptr;
    std::vector<Revision*> _branches;
};

}  // namespace Cv

#endif
