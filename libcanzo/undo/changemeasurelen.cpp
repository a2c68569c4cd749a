/*
 * Swaps a measure's length and its end segments with the stored ones, so a second flip restores
 * both.
 */
#include "undo/changemeasurelen.h"

#include "model/measure.h"
#include "model/score.h"
#include "model/segment.h"

namespace Cv {

ChangeMeasureLen::~ChangeMeasureLen()
{
    for (Segment* s : _segments) {
        delete s;
    }
}

void ChangeMeasureLen::flip(EditData*)
{
    const Fraction oldLen = _measure->ticks();
    std::vector<Segment*> out;
    for (Segment* s = _measure->first(); s;) {
        // Fetched first, since remove() takes s out of the list.
        Segment* ns = s->next();
        if (s->segmentType() == SegmentType::EndBarLine || s->segmentType() == SegmentType::TimeSigAnnounce) {
            _measure->remove(s);
            out.push_back(s);
        }
        s = ns;
    }
    // Added only after the loop, which would otherwise take them out again.
    for (Segment* s : _segments) {
        _measure->add(s);
    }
    _segments.swap(out);
    _measure->setTicks(_len);
    _measure->score()->fixTicks();
    _len = oldLen;
}

}  // namespace Cv
