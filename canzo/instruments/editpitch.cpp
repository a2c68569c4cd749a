/*
 * Both constructors name the dialog and then share one setup, and the ways out meet in done(): OK
 * and a double click turn a cell into its pitch, while cancelling gives -1.
 */
#include "editpitch.h"

#include <QTableWidget>

#include "windows/windowgeometry.h"

namespace Cv {

namespace {

// The pitch of a cell: octave 9 is row 0; the C above B is never past 127.
int cellPitch(int row, int column)
{
    return qMin((EditPitchBaseForm::octaveRows - 1 - row) * 12 + column, 127);
}

}  // namespace

EditPitch::EditPitch(QWidget* parent) : QDialog(parent)
{
    setObjectName("EditPitchNew");
    setup(60);
}

EditPitch::EditPitch(QWidget* parent, int pitch) : QDialog(parent)
{
    setObjectName("EditPitchEdit");
    setup(qBound(0, pitch, 127));
}

void EditPitch::setup(int pitch)
{
    setupUi(this);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    // The inverse of cellPitch: 60 gives row 10 - 5 = 5 and column 0, the cell of C 4.
    tableWidget->setCurrentCell(octaveRows - 1 - pitch / 12, pitch % 12);
    connect(tableWidget, &QTableWidget::cellDoubleClicked, this, &EditPitch::on_tableWidget_cellDoubleClicked);
    WindowGeometry::restore(this);
}

void EditPitch::hideEvent(QHideEvent* event)
{
    WindowGeometry::save(this);
    QDialog::hideEvent(event);
}

void EditPitch::on_tableWidget_cellDoubleClicked(int row, int column)
{
    done(cellPitch(row, column));
}

void EditPitch::accept()
{
    const int row = tableWidget->currentRow();
    const int column = tableWidget->currentColumn();
    if (row < 0 || column < 0) {
        reject();
        return;
    }
    done(cellPitch(row, column));
}

void EditPitch::reject()
{
    // Not 0, since 0 is itself a pitch, the C of octave -1; Escape ends here too.
    done(-1);
}

}  // namespace Cv
