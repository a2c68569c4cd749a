/*
 * Loads the two static raster values into the spin boxes when the dialog is built and writes them
 * back in accept, so Cancel leaves them as they were.
 */
#include "editraster.h"

#include <QSpinBox>

#include "core/canzo.h"
#include "windows/windowgeometry.h"

namespace Cv {

EditRaster::EditRaster(QWidget* parent)
    : QDialog(parent)
{
    setObjectName("EditRaster");
    setupUi(this);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    hraster->setValue(Canzo::_hRaster);
    vraster->setValue(Canzo::_vRaster);
    // Comes after setupUi, whose resize would override the restored size.
    WindowGeometry::restore(this);
}

void EditRaster::hideEvent(QHideEvent* event)
{
    WindowGeometry::save(this);
    QDialog::hideEvent(event);
}

void EditRaster::accept()
{
    Canzo::_hRaster = hraster->value();
    Canzo::_vRaster = vraster->value();
    QDialog::accept();
}

}  // namespace Cv
