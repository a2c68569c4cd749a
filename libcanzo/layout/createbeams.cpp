// Beams of one measure, track by track, from the chord-rests' beam modes and
// the beam groups of the time signature.

#include <algorithm>
#include <map>
#include <unordered_set>
#include <vector>

#include "notes/beam.h"
#include "core/canzo.h"
#include "notes/chord.h"
#include "signatures/groups.h"
#include "layout/layoutcontext.h"
#include "layout/layoutpredicates.h"
#include "model/measure.h"
#include "model/score.h"
#include "model/segment.h"
#include "model/staff.h"
#include "signatures/timesig.h"

namespace Cv {

static bool beamModeContinuesGroup(Beam::Mode m)
{
    return m == Beam::Mode::MID || m == Beam::Mode::BEGIN32 || m == Beam::Mode::BEGIN64;
}

static ChordRest* chordRestOfTrack(const Segment* s, int track)
{
    Element* e = s->element(track);
    return e && e->isChordRest() ? static_cast<ChordRest*>(e) : nullptr;
}

// The beam for a group of chord-rests that needs one: a beam holding at
// least half of its chord-rests in the group, the others all after it (they
// leave it or are seen later in the measure), goes with them, the one
// holding most of them first, so that what was set on it, and the undo steps
// that refer to it, stay with its chords when the group is split and joined
// again; otherwise a new beam.
static Beam* beamForGroup(Score* score, const std::vector<ChordRest*>& group, int track)
{
    Beam* best = nullptr;
    size_t most = 0;
    const Fraction groupEnd = group.back()->tick();
    const std::unordered_set<const ChordRest*> inGroup(group.begin(), group.end());
    std::unordered_set<const Beam*> seen;
    for (const ChordRest* cr : group) {
        Beam* b = cr->beam();
        if (!b || !seen.insert(b).second) {
            continue;
        }
        size_t held = 0;
        bool free = true;
        for (ChordRest* e : b->elements()) {
            if (inGroup.count(e)) {
                ++held;
            } else {
                // members are in time order: no more of the group follow
                free = e->tick() > groupEnd;
                break;
            }
        }
        if (free && held * 2 >= b->elements().size() && held > most) {
            best = b;
            most = held;
        }
    }
    if (!best) {
        best = new Beam(score);
        best->setGenerated(true);
        best->setTrack(track);
    }
    return best;
}

// The shortest duration type per beat of a track in a measure whose time
// signature counts quarters.
using BeatDurations = std::map<int, TDuration>;

void Score::createBeams(LayoutContext& lc, Measure* measure)
{
    const bool crossMeasure = styleB(Sid::crossMeasureValues);
    for (int track = 0; track < ntracks(); ++track) {
        const Staff* stf = staff(track / VOICES);
        if (!stf->show() || (stf->isTabStaff(measure->tick()) && stf->stemless(measure->tick()))) {
            continue;
        }

        Fraction stretch(1, 1);
        bool checkBeats = false;
        BeatDurations shortest;
        if (const TimeSig* ts = stf->timeSig(measure->tick())) {
            stretch = ts->stretch();
            if (ts->sig().denominator() == 4) {
                checkBeats = true;
                for (Segment* s = measure->first(SegmentType::ChordRest); s; s = s->next(SegmentType::ChordRest)) {
                    const ChordRest* cr = chordRestOfTrack(s, track);
                    if (!cr) {
                        continue;
                    }
                    const int beat = (cr->rtick() * stretch).ticks() / Canzo::division;
                    const auto it = shortest.find(beat);
                    shortest[beat] = it == shortest.end() ? cr->durationType() : std::min(it->second, cr->durationType());
                }
            }
        }

        ChordRest* a1 = nullptr;   // may start a beam
        Beam* beam = nullptr;      // the beam being built, once it is known
        bool building = false;     // a beam is being built
        // the chord-rests of a beam being built whose beam is chosen at its end
        std::vector<ChordRest*> group;
        auto join = [&](ChordRest* cr) {
            if (beam) {
                cr->replaceBeam(beam);
            } else {
                group.push_back(cr);
            }
        };
        auto finishGroup = [&]() {
            if (!beam) {
                beam = beamForGroup(this, group, track);
                for (ChordRest* cr : group) {
                    cr->replaceBeam(beam);
                }
            }
            beam->layout1();
            group.clear();
            beam = nullptr;
            building = false;
        };
        ChordRest* prev = nullptr;
        bool first = true;
        for (Segment* s = measure->first(SegmentType::ChordRest); s; s = s->next(SegmentType::ChordRest)) {
            ChordRest* cr = chordRestOfTrack(s, track);
            if (!cr) {
                continue;
            }
            if (first) {
                first = false;
                if (cr->beamMode() == Beam::Mode::MID || cr->beamMode() == Beam::Mode::END) {
                    // the beam may go on from the previous measure
                    ChordRest* p = findCR(measure->tick() - Fraction::fromTicks(1), track);
                    if (p && !beamNoContinue(p->beamMode()) && lc.previousMeasure) {
                        const Measure* pm = p->measure();
                        const bool broken = pm->lineBreak() || pm->pageBreak() || pm->sectionBreak();
                        const bool long_ = (p->type() == ElementType::CHORD
                                            && p->actualDurationType().type() <= TDuration::DurationType::V_QUARTER)
                                           || (p->type() == ElementType::REST && p->durationType().isMeasure());
                        if (!broken && !long_) {
                            beam = p->beam();
                            building = beam != nullptr;
                            a1 = beam ? nullptr : p;
                        }
                    }
                }
            }
            if (cr->type() == ElementType::CHORD) {
                Chord* chord = static_cast<Chord*>(cr);
                beamGraceNotes(chord, false);
                beamGraceNotes(chord, true);
                if (!chord->isGrace()) {
                    chord->crossMeasureSetup(crossMeasure);
                }
            }

            Beam::Mode mode = Beam::Mode::NONE;
            if (!(cr->type() == ElementType::REST && cr->beamMode() == Beam::Mode::AUTO)) {
                mode = Groups::endBeam(cr, prev);
                if (mode == Beam::Mode::AUTO && checkBeats && cr->rtick().isNotZero()) {
                    const int t = (cr->rtick() * stretch).ticks();
                    if (t % Canzo::division == 0) {
                        const int beat = t / Canzo::division;
                        // a beat without entry gets the invalid type, shorter than every real one
                        const TDuration d = std::min(shortest[beat], shortest[beat - 1]);
                        Groups::ChordRestInfo info = Groups::info(cr);
                        info.duration = d;
                        const Groups::ChordRestInfo pi = prev ? Groups::info(prev) : Groups::ChordRestInfo();
                        mode = Groups::endBeam(stf->group(cr->tick()), stf->timeStretch(cr->tick()), info,
                                               prev ? &pi : nullptr);
                    }
                }
            }
            prev = cr;

            if (cr->actualDurationType().hooks() > 0 && cr->crossMeasure() == CrossMeasure::SECOND) {
                mode = Beam::Mode::NONE;
            }

            const bool longChord = cr->type() == ElementType::CHORD
                                   && cr->actualDurationType().type() <= TDuration::DurationType::V_QUARTER;
            // a measure rest is never beamed, whatever its beam mode
            const bool measureRest = cr->type() == ElementType::REST && cr->durationType().isMeasure();
            if (longChord || measureRest || mode == Beam::Mode::NONE) {
                if (building) {
                    finishGroup();
                }
                if (a1) {
                    a1->removeDeleteBeam(false);
                }
                cr->removeDeleteBeam(false);
                a1 = nullptr;
                continue;
            }

            if (building) {
                if (mode == Beam::Mode::BEGIN) {
                    finishGroup();
                } else {
                    join(cr);
                    if (mode == Beam::Mode::END) {
                        finishGroup();
                    }
                    continue;
                }
            }

            if (!a1) {
                a1 = cr;
                continue;
            }
            if (!beamModeContinuesGroup(mode)
                && (mode == Beam::Mode::BEGIN || a1->segment()->segmentType() != cr->segment()->segmentType()
                    || a1->tick() + a1->actualTicks() < cr->tick())) {
                a1->removeDeleteBeam(false);
                a1 = cr;
                continue;
            }
            building = true;
            beam = a1->beam();
            if (!beam || beam->elements().empty() || beam->elements().front() != a1) {
                beam = nullptr;
                group = { a1 };
            }
            join(cr);
            a1 = nullptr;
        }

        if (building) {
            finishGroup();
        } else if (a1) {
            const Fraction n = a1->tick() + a1->actualTicks();
            Element* next = nullptr;
            if (n < measure->endTick()) {
                next = measure->findChordRest(n, track);
            } else if (Measure* nm = measure->nextMeasure()) {
                next = nm->findChordRest(n, track);
            }
            // the next measure takes a1 into its beam by the same rule: a1
            // is laid out as beamed now, whatever beam it had before, so
            // that its width is the one a full layout finds
            const bool broken = measure->lineBreak() || measure->pageBreak() || measure->sectionBreak();
            const bool goesOn = next && n >= measure->endTick() && !broken && !beamNoContinue(a1->beamMode())
                                && beamModeContinuesGroup(static_cast<ChordRest*>(next)->beamMode());
            Beam* b = a1->beam();
            if (!goesOn) {
                a1->removeDeleteBeam(false);
            } else if (!b || b->elements().empty() || b->elements().front() != a1) {
                Beam* nb = new Beam(this);
                nb->setGenerated(true);
                nb->setTrack(track);
                a1->replaceBeam(nb);
                nb->layout1();
            }
        }
    }
}

}  // namespace Cv
