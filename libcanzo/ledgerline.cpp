/*
 * Sizes a ledger line, takes over colour and offset from the staff type, and paints it. layout has
 * to run before draw, which uses the width worked out there.
 */
#include "ledgerline.h"

#include <QPainter>

#include "chord.h"
#include "staff.h"
#include "stafftype.h"

namespace Cv {

LedgerLine::LedgerLine(Score* s)
    : Element(s)
{
    setGenerated(true);
}

Chord* LedgerLine::chord() const
{
    Element* p = parent();
    return (p && p->type() == ElementType::CHORD) ? static_cast<Chord*>(p) : nullptr;
}

void LedgerLine::layout()
{
    const Chord* c = chord();
    const double m = c ? c->mag() : 1.0;
    _width = styleP(Sid::ledgerLineWidth) * m;
    if (const Staff* st = staff()) {
        const StaffType* t = st->staffTypeForElement(this);
        if (t) {
            setColor(t->color());
            move(QPointF(0.0, t->yoffset().val() * spatium()));
        }
    }
    // The line is drawn along y = 0, so the box reaches half the width to either side: a width of
    // 2 gives -1 to 1.
    const double w2 = _width * 0.5;
    setbbox(QRectF(0.0, -w2, _len, _width));
}

void LedgerLine::draw(QPainter* painter) const
{
    painter->setPen(QPen(curColor(), _width, Qt::SolidLine, Qt::FlatCap));
    painter->drawLine(QLineF(0.0, 0.0, _len, 0.0));
}

}  // namespace Cv
