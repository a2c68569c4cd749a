#ifndef CV_NOTEGROUPS_H
#define CV_NOTEGROUPS_H

#include <QGroupBox>

#include "fraction.h"
#include "groups.h"

namespace Cv {

// The beam groups editor. So far without example staves: it keeps the
// groups it is given and gives them back.
class NoteGroups : public QGroupBox
{
    Q_OBJECT

public:
    explicit NoteGroups(QWidget* parent = nullptr) : QGroupBox(parent)
    {
        setObjectName("NoteGroups");
        setTitle(tr("Note Groups"));
    }
    void setSig(Fraction sig, const Groups& groups, const QString& zText, const QString& nText)
    {
        _sig = sig;
        _groups = groups;
        _zText = zText;
        _nText = nText;
    }
    Groups groups() const { return _groups; }
    Fraction sig() const { return _sig; }
    const QString& zText() const { return _zText; }
    const QString& nText() const { return _nText; }

private:
    Fraction _sig;
    Groups _groups;
    QString _zText;
    QString _nText;
};

}  // namespace Cv

#endif
