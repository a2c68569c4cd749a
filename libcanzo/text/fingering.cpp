/*
 * Places a fingering or string number in two stages. layoutAtHead lays out the text and sets it
 * against the note head, and layout starts from that result and moves it away from the staff's
 * skyline. The skyline is read but not changed, so it must already hold whatever the text has to
 * clear.
 */
#include "fingering.h"

#include "notes/chord.h"
#include "model/measure.h"
#include "notes/note.h"
#include "model/score.h"
#include "model/segment.h"
#include "layout/skyline.h"
#include "model/system.h"

namespace Cv {

Fingering::Fingering(Score* s, ElementFlags f)
    : Fingering(s, Tid::FINGERING, f)
{
}

Fingering::Fingering(Score* s, Tid tid, ElementFlags f)
    : TextBase(s, tid, f)
{
    initElementStyle(&emptyStyle);
    // Must follow the delegated base construction. Without a measure among the ancestors the
    // style's placement is taken.
    setPlacement(calculatePlacement());
}

ElementType Fingering::layoutType() const
{
    switch (tid()) {
    case Tid::FINGERING:
    case Tid::RH_GUITAR_FINGERING:
    case Tid::STRING_NUMBER:
        return ElementType::CHORD;
    default:
        return ElementType::NOTE;
    }
}

Placement Fingering::calculatePlacement() const
{
    const Element* m = findAncestor(ElementType::MEASURE);
    if (m && static_cast<const Measure*>(m)->hasVoices(staffIdx())) {
        return (track() & 1) ? Placement::BELOW : Placement::ABOVE;
    }
    return Placement(score()->styleI(Sid::fingeringPlacement));
}

void Fingering::layoutAtHead()
{
    // The position is cleared first, and a text of the note kind keeps this zero position.
    setPos(QPointF());
    layout1();
    const Element* p = parent();
    if (layoutType() != ElementType::CHORD || !p || p->type() != ElementType::NOTE) {
        return;
    }
    const Note* n = static_cast<const Note*>(p);
    const double md = score()->styleP(Sid::fingeringMinDistance);
    const QRectF& box = bbox();
    const double x = n->headWidth() * 0.5 - box.center().x();
    const double half = n->headHeight() * 0.5;
    // Measured from the box edge facing the head. With half a head of 5, a distance of 2 and a box
    // bottom at 3, y above is -10, so the bottom lands at -7, 2 clear of the head's top at -5.
    setPos(x, placeAbove() ? -half - md - box.bottom() : half + md - box.top());
}

void Fingering::layout()
{
    layoutAtHead();
    const Element* p = parent();
    if (layoutType() != ElementType::CHORD || !p || p->type() != ElementType::NOTE) {
        return;
    }
    const Note* n = static_cast<const Note*>(p);
    const bool above = placeAbove();
    const double md = score()->styleP(Sid::fingeringMinDistance);
    const QRectF& box = bbox();

    // clear of what the staff's skyline already holds
    const Chord* c = n->chord();
    const Segment* s = c ? c->segment() : nullptr;
    const Measure* m = s ? s->measure() : nullptr;
    const System* sys = m ? m->system() : nullptr;
    const SysStaff* ss = sys ? sys->staff(c->vStaffIdx()) : nullptr;
    // Without a laid-out system, or with autoplace off, the text stays by its head.
    if (!ss || !autoplace()) {
        return;
    }
    const QRectF r = box.translated(pos() + n->pos() + c->pos() + s->pos() + m->pos());
    if (above) {
        SkylineLine k(false);
        k.add(r.x(), r.bottom(), r.width());
        const double d = k.minDistance(ss->skyline().north());
        // A negative d is free space. With a minimum of 2, d = -1 moves the text up by 1, an
        // overlap of 3 by 5, and d = -4 not at all.
        if (d > -md) {
            move(QPointF(0.0, -(d + md)));
        }
    } else {
        SkylineLine k(true);
        k.add(r.x(), r.top(), r.width());
        const double d = ss->skyline().south().minDistance(k);
        if (d > -md) {
            move(QPointF(0.0, d + md));
        }
    }
}

QVariant Fingering::propertyDefault(Pid id) const
{
    switch (id) {
    case Pid::TEXT_STYLE: return QVariant::fromValue(Tid::FINGERING);
    case Pid::PLACEMENT:  return int(calculatePlacement());
    default:              return TextBase::propertyDefault(id);
    }
}

}  // namespace Cv
