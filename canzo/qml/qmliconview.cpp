/*
 * Reduces the variant from QML to an icon or a colour, then paints whichever applies: a null icon
 * is the sign to fill with the colour.
 */
#include "qmliconview.h"

#include <QPainter>
#include <QPixmap>

namespace Cv {

void QmlIconView::setIcon(const QVariant& val)
{
    if (val.canConvert<QIcon>()) {
        _icon = val.value<QIcon>();
    } else if (val.canConvert<QColor>()) {
        // Strings convert to QColor too, so "red" ends here; clearing the icon lets the colour
        // show.
        _color = val.value<QColor>();
        _icon = QIcon();
    } else if (val.canConvert<QPixmap>()) {
        _icon = QIcon(val.value<QPixmap>());
    } else {
        _icon = QIcon();
        _color = Qt::white;
    }
    update();
}

void QmlIconView::paint(QPainter* painter)
{
    const QRect rect(0, 0, int(width()), int(height()));
    if (_icon.isNull()) {
        painter->fillRect(rect, _color);
        return;
    }
    _icon.paint(painter, rect, Qt::AlignCenter, _selected ? QIcon::Selected : QIcon::Active,
                _active ? QIcon::On : QIcon::Off);
}

}  // namespace Cv
