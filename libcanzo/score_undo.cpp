// Score operations of the measure and voice commands: filling time with
// rests and moving spanners when time is inserted or removed.

#include "score.h"

#include <algorithm>
#include <vector>

#include "durationlist.h"
#include "measure.h"
#include "rest.h"
#include "segment.h"
#include "spanner.h"
#include "staff.h"
#include "timesigmap.h"
#include "tuplet.h"

namespace Cv {

// Rests covering len from tick in track, split at bar lines, by the beats
// of the time signature and by the room left in the tuplet. An empty
// voice other than the first is not filled in a measure that it would
// enter at its start.
Rest* Score::setRest(const Fraction& tick, int track, const Fraction& len, bool useDots, Tuplet* tuplet,
                     bool useFullMeasureRest)
{
    Fraction t = tick;
    Fraction l = len;
    Measure* measure = tick2measure(t);
    const Staff* st = staff(track / VOICES);
    Rest* r = nullptr;

    while (measure && !l.isZero()) {
        const Fraction stretch = st ? st->timeStretch(t) : Fraction(1, 1);
        Fraction f;
        if (tuplet) {
            f = tuplet->baseLen().fraction() * tuplet->ratio().numerator();
            for (const DurationElement* de : tuplet->elements()) {
                if (de->tick() >= t) {
                    break;
                }
                f -= de->ticks();
            }
            if (f < l) {
                l = f;
            }
        } else {
            f = (t > measure->tick()) ? measure->endTick() - t : measure->ticks();
            f = (f * stretch).reduced();
        }
        if (f > l) {
            f = l;
        }

        const bool atStart = t == measure->tick();
        if ((track % VOICES) && !measure->hasVoice(track) && atStart) {
            // the empty voice stays empty
        } else if (measure->timesig() == measure->ticks() && atStart && st && measure->stretchedLen(st) == f
                   && !tuplet && useFullMeasureRest) {
            Rest* rest = addRest(t, track, TDuration(TDuration::DurationType::V_MEASURE), nullptr);
            if (!r) {
                r = rest;
            }
            t += rest->actualTicks();
        } else {
            std::vector<TDuration> dList;
            if (tuplet || stretch != Fraction(1, 1)) {
                dList = toDurationList(f, useDots, 4);
                std::reverse(dList.begin(), dList.end());
            } else {
                dList = toRhythmicDurationList(f, true, t - measure->tick(), sigmap()->timesig(t.ticks()).nominal(),
                                               measure, useDots ? 1 : 0);
            }
            if (dList.empty()) {
                return nullptr;
            }
            for (const TDuration& d : dList) {
                Rest* rest = addRest(t, track, d, tuplet);
                if (!r) {
                    r = rest;
                }
                t += rest->actualTicks();
            }
        }
        l -= f;
        measure = measure->nextMeasure();
        if (measure) {
            t = measure->tick();
        }
    }
    return r;
}

// The spanners that reach over tick are lengthened, shortened, moved or
// removed through undo; a linked copy follows the spanner it is linked to.
void Score::undoInsertTime(const Fraction& tick, const Fraction& len)
{
    if (len.isZero()) {
        return;
    }
    const Fraction zero(0, 1);
    const Fraction rangeEnd = tick - len;   // end of a removed range
    std::vector<Spanner*> chosen;
    for (const auto& i : spannerMap().map()) {
        Spanner* sp = i.second;
        if (sp->tick2() < tick) {
            continue;
        }
        if (len > zero && !(sp->tick() < tick && tick < sp->tick2()) && !(tick <= sp->tick())) {
            continue;
        }
        bool linked = false;
        for (Spanner* c : chosen) {
            if (c->linkList().contains(sp)) {
                linked = true;
                break;
            }
        }
        if (!linked) {
            chosen.push_back(sp);
        }
    }

    auto move = [this](Spanner* sp, const Fraction& to) {
        Element* startElement = sp->startElement();
        Element* endElement = sp->endElement();
        undoChangeSpannerElements(sp, nullptr, nullptr);
        sp->undoChangeProperty(Pid::SPANNER_TICK, QVariant::fromValue(to));
        undoChangeSpannerElements(sp, startElement, endElement);
    };
    auto setTicks = [](Spanner* sp, const Fraction& ticks) {
        sp->undoChangeProperty(Pid::SPANNER_TICKS, QVariant::fromValue(ticks));
    };

    for (Spanner* sp : chosen) {
        const Fraction s = sp->tick();
        const Fraction d = sp->ticks();
        const Fraction e = sp->tick2();
        if (len > zero) {
            if (s < tick && tick < e) {
                setTicks(sp, d + len);
            } else {
                move(sp, s + len);
            }
        } else if (s >= rangeEnd) {
            move(sp, std::max(s + len, zero));
        } else if (s < tick && e >= rangeEnd) {
            setTicks(sp, d + len);
        } else if (s < tick) {
            setTicks(sp, d - (e - tick));
        } else if (s == tick && e > rangeEnd) {
            setTicks(sp, d + len);
        } else if (s < rangeEnd && e > rangeEnd) {
            sp->undoChangeProperty(Pid::SPANNER_TICK, QVariant::fromValue(tick));
            setTicks(sp, d - (rangeEnd - s));
        } else {
            undoRemoveElement(sp);
        }
    }
}

}  // namespace Cv
