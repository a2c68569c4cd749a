/*
 * Sets up the split staff dialog: the form builds the controls, Enter and Escape in the pitch
 * field are routed to accept and reject, and the window's geometry is restored here and saved
 * whenever it is hidden.
 */
#include "splitstaff.h"

#include "windows/windowgeometry.h"

namespace Cv {

SplitStaff::SplitStaff(QWidget* parent) : QDialog(parent)
{
    setObjectName("SplitStaff");
    setupUi(this);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    splitPoint->setValue(60);
    // the pitch field keeps its keys to itself
    connect(splitPoint, &Rir::PitchEdit::returnPressed, this, &QDialog::accept);
    connect(splitPoint, &Rir::PitchEdit::escapePressed, this, &QDialog::reject);
    WindowGeometry::restore(this);
}

void SplitStaff::hideEvent(QHideEvent* event)
{
    WindowGeometry::save(this);
    QDialog::hideEvent(event);
}

}  // namespace Cv
