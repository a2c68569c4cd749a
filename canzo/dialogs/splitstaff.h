#ifndef CV_SPLITSTAFF_H
#define CV_SPLITSTAFF_H

#include <QDialog>

#include "pitchedit.h"
#include "splitstaffform.h"

namespace Cv {

// Asks for the pitch at which a staff is split into two: notes below it go
// to a new staff. The caller splits after an accepted exec().
class SplitStaff : public QDialog, public SplitStaffForm
{
    Q_OBJECT

public:
    // Always on middle C.
    explicit SplitStaff(QWidget* parent = nullptr);
    int getSplitPoint() const { return splitPoint->value(); }

protected:
    void hideEvent(QHideEvent* event) override;
};

}  // namespace Cv

#endif
