#include "palettecelliconengine.h"

#include <QApplication>
#include <QPainter>

#include "appglobals.h"
#include "cantovia.h"
#include "canzo.h"
#include "element.h"
#include "icon.h"
#include "masterscore.h"
#include "palettecell.h"
#include "spatium.h"
#include "style.h"

namespace Cv {

void PaletteCellIconEngine::paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state)
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    paintCell(*painter, rect, mode == QIcon::Selected, state == QIcon::On);
    painter->restore();
}

namespace {

QPalette iconPalette()
{
    return canzo ? canzo->palette() : QApplication::palette();
}

void paintPart(void* data, Element* e)
{
    auto p = static_cast<QPainter*>(data);
    p->save();
    p->translate(e->pos());
    e->draw(p);
    p->restore();
}

}  // namespace

void PaletteCellIconEngine::paintCell(QPainter& p, const QRect& r, bool selected, bool current) const
{
    const QColor base = Canzo::selectColor[0];
    if (current || selected) {
        QColor c(base);
        c.setAlpha(selected ? 100 : 60);
        p.fillRect(r, c);
    }
    if (!_cell) {
        return;
    }
    const int cx = (r.left() + r.right()) / 2;
    const int cy = (r.top() + r.bottom()) / 2;

    if (!_cell->tag.isEmpty()) {
        p.save();
        p.setPen(QColor(Qt::darkGray));
        QFont f(p.font());
        f.setPointSize(12);
        p.setFont(f);
        if (_cell->tag == "ShowMore") {
            p.drawText(r, Qt::AlignCenter, "???");
        } else {
            p.drawText(r, Qt::AlignLeft | Qt::AlignTop, _cell->tag);
        }
        p.restore();
    }

    Element* e = _cell->element;
    if (!e) {
        return;
    }
    if (e->type() == ElementType::ICON) {
        auto icon = static_cast<Icon*>(e);
        const int extent = qMin(r.width(), r.height()) - 4;
        icon->setExtent(extent);
        p.save();
        p.translate(cx - extent / 2, cy - extent / 2);
        icon->draw(&p);
        p.restore();
        return;
    }

    const double spatium = _cell->mag * paletteSpatium * _extraMag;
    QPointF origin(cx, cy);
    if (_cell->drawStaff) {
        p.save();
        const double lineWidth = Canzo::_defaultStyle.value(Sid::staffLineWidth).value<Spatium>().val() * spatium;
        p.setPen(QPen(Qt::black, lineWidth));
        const double top = cy - 2 * spatium;
        for (int i = 0; i < 5; ++i) {
            const double y = top + i * spatium;
            p.drawLine(QLineF(r.left() + 3, y, r.right() - 3, y));
        }
        p.restore();
        origin.setY(top);
    }
    p.translate(origin);
    p.translate(_cell->xoffset * spatium, _cell->yoffset * spatium);

    const QPalette pal = iconPalette();
    QColor color;
    if (selected) {
        color = pal.color(QPalette::Active, QPalette::HighlightedText);
    } else if (e->type() == ElementType::CHORD) {
        color = e->curColor();
    } else {
        color = pal.color(QPalette::Active, QPalette::Text);
    }
    p.setPen(QPen(color));

    p.save();
    const double scale = spatium / gscore->style().value(Sid::spatium).toDouble();
    p.scale(scale, scale);
    e->layout();
    const QRectF box = e->bbox();
    const double dy = _cell->drawStaff ? 0.0 : -(box.top() + box.height() * 0.5);
    p.translate(-(box.left() + box.width() * 0.5), dy);
    e->scanElements(&p, paintPart, true);
    p.restore();
}

}  // namespace Cv
