#include "measure.h"

#include "chordrest.h"
#include "durationtype.h"
#include "rest.h"
#include "score.h"
#include "segment.h"
#include "staff.h"
#include "tuplet.h"
#include "utils.h"

namespace Cv {

// Positions are in staff time (score time times the staff's time stretch).
// A track is walked until its first overlap; a track without any chord or
// rest is left empty.
void Measure::checkMeasure(int staffIdx)
{
    if (mmRestCount() > 0) {
        return;
    }
    const int strack = staffIdx * VOICES;
    const int etrack = strack + (hasVoices(staffIdx) ? VOICES : 1);
    const Fraction stretch = score()->staff(staffIdx)->timeStretch(tick());
    const Fraction expected = ticks() * stretch;
    for (int track = strack; track < etrack; ++track) {
        Fraction pos(0, 1);
        for (Segment* seg = first(SegmentType::ChordRest); seg; seg = seg->next(SegmentType::ChordRest)) {
            Element* e = seg->element(track);
            if (!e) {
                continue;
            }
            const Fraction current = seg->rtick() * stretch;
            if (current < pos) {
                break;
            }
            if (current > pos) {
                fillGap(pos, current - pos, track, stretch);
                pos = current;
            }
            DurationElement* de = static_cast<ChordRest*>(e);
            if (Tuplet* t = de->topTuplet()) {
                de = t;
                seg = skipTuplet(t);
            }
            pos += de->ticks();
            if (!seg) {
                break;
            }
        }
        if (pos.isNotZero() && pos < expected) {
            fillGap(pos, expected - pos, track, stretch);
        }
    }
}

// The rest keeps len as its length whatever its derived duration type says.
void Measure::fillGap(const Fraction& pos, const Fraction& len, int track, const Fraction& stretch)
{
    TDuration d;
    d.setVal(len.ticks());
    Rest* rest = new Rest(score());
    rest->setDurationType(d);
    rest->setTicks(len);
    rest->setTrack(track);
    rest->setGap(true);
    score()->undoAddCR(rest, this, tick() + pos / stretch);
}

}  // namespace Cv
