/*
 * Sets a rehearsal mark's x offset from the segment it hangs on and leaves the height to TextBase
 * and autoplacement. The constructor ties placement and minimum distance to their style settings
 * and flags the mark as a system element. Only marks at a measure's first tick are shifted; later
 * ones keep the position TextBase gave them.
 */
#include "rehearsalmark.h"

#include "model/measure.h"
#include "model/score.h"
#include "model/segment.h"
#include "model/system.h"

namespace Cv {

namespace {

const ElementStyle rehearsalMarkStyle {
    { Sid::rehearsalMarkPlacement, Pid::PLACEMENT },
    { Sid::rehearsalMarkMinDistance, Pid::MIN_DISTANCE },
};

}  // namespace

RehearsalMark::RehearsalMark(Score* s)
    : TextBase(s, Tid::REHEARSAL_MARK)
{
    initElementStyle(&rehearsalMarkStyle);
    setSystemFlag(true);
}

QVariant RehearsalMark::propertyDefault(Pid id) const
{
    if (id == Pid::TEXT_STYLE) {
        return QVariant::fromValue(Tid::REHEARSAL_MARK);
    }
    if (id == Pid::PLACEMENT) {
        return score()->styleV(Sid::rehearsalMarkPlacement);
    }
    return TextBase::propertyDefault(id);
}

void RehearsalMark::layout()
{
    TextBase::layout();
    Element* p = parent();
    if (!p || p->type() != ElementType::SEGMENT) {
        return;
    }
    const Segment* s = static_cast<const Segment*>(p);
    if (s->rtick().isZero()) {
        const Measure* m = s->measure();
        const Segment* header = s->prev();
        const Segment* repeat = m->findSegmentR(SegmentType::StartRepeatBarLine, Fraction(0, 1));
        // Positions count from the segment, so the measure's left edge is at minus the segment's
        // x: with the segment at 50, a start repeat at 40 gives -10, and no repeat gives -50.
        const double barlineX = repeat ? repeat->x() - s->x() : -s->x();
        const System* sys = m->system();
        double x = barlineX;
        if (sys && sys->firstMeasure() == m && !repeat && header) {
            // after the clef, key and time signature that start the system
            const Element* e = header->element(track());
            const double headerX = (e ? e->width() : header->width()) + header->x() - s->x();
            x = headerX;
            if (!!(align() & Align::RIGHT)) {
                x = qMin(headerX, width() - s->x());
            }
        }
        setPos(x, ipos().y());
    }
    autoplaceSegmentElement(placeAbove(), true);
}

}  // namespace Cv
