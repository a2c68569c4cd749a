#ifndef CV_EDITDRUMSET_H
#define CV_EDITDRUMSET_H

#include <QDialog>

#include "drumset.h"

namespace Cv {

// Edits a copy of a drum set. So far the dialog only: the copy comes back
// as it went in.
class EditDrumset : public QDialog
{
    Q_OBJECT

public:
    explicit EditDrumset(const Drumset* ds, QWidget* parent = nullptr) : QDialog(parent), _drumset(*ds)
    {
        setObjectName("EditDrumset");
        setWindowTitle(tr("Edit Drumset"));
    }
    const Drumset* drumset() const { return &_drumset; }

private:
    Drumset _drumset;
};

}  // namespace Cv

#endif
