#ifndef CV_EDITSTAFF_H
#define CV_EDITSTAFF_H

#include <QDialog>

#include "fraction.h"

namespace Cv {

class Staff;

// The staff and part properties at a tick. So far the dialog only:
// accepting it changes nothing.
class EditStaff : public QDialog
{
    Q_OBJECT

public:
    EditStaff(Staff* s, const Fraction& tick, QWidget* parent = nullptr) : QDialog(parent), _staff(s), _tick(tick)
    {
        setObjectName("EditStaff");
        setWindowTitle(tr("Staff/Part Properties"));
    }
    Staff* staff() const { return _staff; }
    Fraction tick() const { return _tick; }

signals:
    void instrumentChanged();

private:
    Staff* _staff;
    Fraction _tick;
};

}  // namespace Cv

#endif
