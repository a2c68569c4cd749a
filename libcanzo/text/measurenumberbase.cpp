/*
 * Places a text that belongs to a measure along that measure and at an edge of its staff. The
 * horizontal placement is a property kept here; other properties go to TextBase. layout sizes the
 * text first, then takes y from the staff and x from the measure's width and segments, so these
 * must have their positions by then.
 */
#include "measurenumberbase.h"

#include "model/measure.h"
#include "model/segment.h"
#include "model/staff.h"
#include "style/stafftype.h"
#include "file/xmlreader.h"

namespace Cv {

namespace {

// Header and trailer segments are the ones that hold something on the
// staff and are not chords, rests, breaths, clefs or bar lines.
bool isMeasureNumberBound(const Segment* s, int track)
{
    if (!s->enabled() || !s->visible()) {
        return false;
    }
    const SegmentType skipped = SegmentType::ChordRest | SegmentType::Breath | SegmentType::Clef
                                | SegmentType::HeaderClef | SegmentType::BarLineType;
    return !s->isType(skipped) && s->element(track);
}

}  // namespace

MeasureNumberBase::MeasureNumberBase(Score* s, Tid tid)
    : TextBase(s, tid, ElementFlag::ON_STAFF)
{
}

QVariant MeasureNumberBase::getProperty(Pid id) const
{
    if (id == Pid::HPLACEMENT) {
        return int(_hPlacement);
    }
    return TextBase::getProperty(id);
}

bool MeasureNumberBase::setProperty(Pid id, const QVariant& v)
{
    if (id == Pid::HPLACEMENT) {
        _hPlacement = HPlacement(v.toInt());
        setBlocksOutdated(true);
        triggerLayout();
        return true;
    }
    return TextBase::setProperty(id, v);
}

bool MeasureNumberBase::readProperties(XmlReader& e)
{
    return readProperty(e.name(), e, Pid::HPLACEMENT) || TextBase::readProperties(e);
}

void MeasureNumberBase::layout()
{
    setPos(QPointF());
    if (!parent()) {
        setOffset(QPointF());
    }
    layout1();
    // The cast below relies on this test; a text without a measure stays at the origin.
    if (!parent() || parent()->type() != ElementType::MEASURE) {
        return;
    }
    const Measure* m = static_cast<const Measure*>(parent());
    const Staff* st = staff();
    const bool oneLine = st && st->constStaffType(m->tick())->lines() == 1;
    const double sp = spatium();

    double y = 0.0;
    if (placeBelow()) {
        // The box height is added to the distance: with a spatium of 5 and a box 8 high, a
        // one-line staff gives 8 + 10 = 18.
        y = bbox().height() + (oneLine ? 2.0 * sp : (st ? st->height() : 0.0));
    } else if (oneLine) {
        // the bar lines of a one-line staff reach beyond its line
        y = -2.0 * sp;
    }

    double x = 0.0;
    if (_hPlacement == HPlacement::RIGHT) {
        x = m->width();
    } else if (_hPlacement == HPlacement::CENTER) {
        // over the room of the notes, without header and trailer
        const int track = staffIdx() * VOICES;
        // The nearest bounding segments on both sides of the first chord-rest.
        const Segment* s1 = nullptr;
        const Segment* s2 = nullptr;
        if (const Segment* cr = m->first(SegmentType::ChordRest)) {
            for (const Segment* s = cr->prev(); s && !s1; s = s->prev()) {
                if (isMeasureNumberBound(s, track)) {
                    s1 = s;
                }
            }
            for (const Segment* s = cr->next(); s && !s2; s = s->next()) {
                if (isMeasureNumberBound(s, track)) {
                    s2 = s;
                }
            }
        }
        const double x1 = s1 ? s1->x() + s1->minRight() : 0.0;
        // A missing bound is replaced by the measure's edge. With a header ending at 30, no
        // trailer and a width of 130, the middle is 80.
        const double x2 = s2 ? s2->x() - s2->minLeft() : m->width();
        x = (x1 + x2) * 0.5;
    }
    setPos(x, y);
}

}  // namespace Cv
