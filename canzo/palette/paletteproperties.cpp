/*
 * Shows a classic palette widget's settings in a form and writes them back when the dialog is
 * accepted. The constructor copies the palette's values into the controls without connecting them
 * to it, so cancelling leaves the palette untouched.
 */
#include "paletteproperties.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QSpinBox>

#include "palette.h"
#include "windows/windowgeometry.h"

namespace Cv {

PaletteProperties::PaletteProperties(Palette* p, QWidget* parent) : QDialog(parent), _palette(p)
{
    setObjectName("PaletteProperties");
    _form.setupUi(this);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    _form.name->setText(_palette->name());
    _form.cellWidth->setValue(_palette->gridWidth());
    _form.cellHeight->setValue(_palette->gridHeight());
    _form.showGrid->setChecked(_palette->drawGrid());
    _form.elementOffset->setValue(_palette->yOffset());
    _form.mag->setValue(_palette->mag());
    WindowGeometry::restore(this);
}

void PaletteProperties::accept()
{
    _palette->setName(_form.name->text());
    _palette->setGrid(_form.cellWidth->value(), _form.cellHeight->value());
    _palette->setDrawGrid(_form.showGrid->isChecked());
    _palette->setYOffset(_form.elementOffset->value());
    _palette->setMag(_form.mag->value());
    // Emitted once, after the last setter, so listeners see the complete new settings.
    emit _palette->changed();
    QDialog::accept();
}

// Accepting, cancelling and closing all hide the dialog, so the geometry is saved here for each of
// these ways out.
void PaletteProperties::hideEvent(QHideEvent* event)
{
    WindowGeometry::save(this);
    QDialog::hideEvent(event);
}

}  // namespace Cv
