/*
 * Paints a button as a colour or tiled pixmap and lets the user change the colour by clicking.
 * Both setColor() and the dialog emit colorChanged() only for a real change.
 */
#include "colorlabel.h"

#include <QColorDialog>
#include <QPainter>
#include <QPixmap>

namespace Rir {

ColorLabel::ColorLabel(QWidget* parent) : QPushButton(parent)
{
    setFlat(true);
    connect(this, &QPushButton::clicked, this, &ColorLabel::colorButtonClicked);
}

ColorLabel::~ColorLabel()
{
    delete _pixmap;
}

void ColorLabel::setColor(const QColor& c)
{
    const bool changed = c != _color;
    _color = c;
    update();
    if (changed) {
        emit colorChanged(_color);
    }
}

void ColorLabel::setPixmap(QPixmap* pm)
{
    delete _pixmap;
    _pixmap = pm;
    update();
}

void ColorLabel::colorButtonClicked(bool)
{
    // A swatch showing a pixmap has no colour to choose, so the click does nothing.
    if (_pixmap) {
        return;
    }
    const QColor c = QColorDialog::getColor(_color, this, tr("Select Color"), QColorDialog::ShowAlphaChannel);
    // A cancelled dialog returns an invalid colour.
    if (!c.isValid() || c == _color) {
        return;
    }
    _color = c;
    emit colorChanged(_color);
    update();
}

void ColorLabel::paintEvent(QPaintEvent* e)
{
    {
        QPainter p(this);
        if (_pixmap) {
            p.drawTiledPixmap(rect(), *_pixmap);
        } else {
            p.fillRect(rect(), _color);
        }
    }
    QPushButton::paintEvent(e);
}

}  // namespace Rir
