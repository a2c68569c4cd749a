/*
 * Builds a note's diamond, places it by the chord's tick and the note's pitch, and paints it
 * yellow while selected, blue otherwise.
 */
#include "drumitem.h"

#include <QPainter>

#include "notes/chord.h"
#include "drumview.h"
#include "notes/note.h"

namespace Cv {

DrumItem::DrumItem(Note* note)
    : _note(note)
{
    setPolygon(QPolygonF({ QPointF(0, -6), QPointF(6, 0), QPointF(0, 6), QPointF(-6, 0) }));
    setFlags(ItemIsSelectable | ItemIgnoresTransformations);
    setData(0, QVariant::fromValue<void*>(note));
    // The offset is added to the time: a chord at tick 960 gets x 1440.
    setPos(note->chord()->tick().ticks() + 480, DrumView::pitch2y(note->pitch()) + 3);
    setSelected(note->selected());
}

void DrumItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    painter->setPen(pen());
    painter->setBrush(isSelected() ? Qt::yellow : Qt::blue);
    painter->drawPolygon(polygon());
}

}  // namespace Cv
