/*
 * Keeps widget geometry in QSettings with the object name as key, so each widget needs a name of
 * its own that stays the same from one run to the next.
 */
#include "windowgeometry.h"

#include <QByteArray>
#include <QSettings>
#include <QWidget>

#include "appglobals.h"

namespace Cv {

void WindowGeometry::save(QWidget* widget)
{
    QSettings settings;
    settings.beginGroup("Geometries");
    settings.setValue(widget->objectName(), widget->saveGeometry());
    settings.endGroup();
}

void WindowGeometry::restore(QWidget* widget)
{
    if (useFactorySettings) {
        return;
    }
    QSettings settings;
    settings.beginGroup("Geometries");
    const QByteArray geometry = settings.value(widget->objectName()).toByteArray();
    settings.endGroup();
    if (!geometry.isEmpty()) {
        widget->restoreGeometry(geometry);
    }
}

}  // namespace Cv
