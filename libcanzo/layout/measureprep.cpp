// Preparing one measure for spacing: ticks, accidentals, stems, beams, the
// chords of each segment and the segment shapes. For playback alone, the
// whole score is prepared without spacing: only what the MIDI rendering
// reads of a layout.

#include "layout/measureprep.h"

#include <cmath>

#include "marks/barline.h"
#include "notes/beam.h"
#include "marks/breath.h"
#include "notes/chord.h"
#include "signatures/clef.h"
#include "edit/cmdstate.h"
#include "instruments/drumset.h"
#include "notes/hook.h"
#include "instruments/instrument.h"
#include "signatures/keysig.h"
#include "layout/layoutcontext.h"
#include "layout/layoutdrumset.h"
#include "text/lyrics.h"
#include "model/masterscore.h"
#include "model/measure.h"
#include "model/part.h"
#include "model/score.h"
#include "model/segment.h"
#include "spanners/spanner.h"
#include "model/staff.h"
#include "notes/stem.h"
#include "notes/tremolo.h"
#include "spanners/volta.h"
#include "notes/accidentalstate.h"

namespace Cv {

std::pair<double, double> extendedStemLenWithTwoNoteTremolo(Tremolo* tremolo, double y1, double y2)
{
    const double sp = tremolo->spatium();
    Chord* c1 = tremolo->chord1();
    Chord* c2 = tremolo->chord2();
    Stem* s1 = c1->stem();
    Stem* s2 = c2->stem();
    const double sgn1 = c1->up() ? -1.0 : 1.0;
    const double sgn2 = c2->up() ? -1.0 : 1.0;
    double p1 = 0.0;
    double p2 = 0.0;
    if (s1 && s2) {
        p1 = s1->pagePos().y();
        p2 = s2->pagePos().y();
    } else {
        p1 = c1->stemPos().y();
        p2 = c2->stemPos().y();
    }
    const double diff = (y2 + p2) - (y1 + p1);
    if (c1->staffMove() == c2->staffMove() && c1->up() == c2->up() && std::abs(diff) > sp) {
        const double extra = std::abs(diff) - sp;
        if (c1->up()) {
            if (diff > 0) {
                y2 += extra * sgn2;
            } else {
                y1 += extra * sgn1;
            }
        } else {
            if (diff > 0) {
                y1 += extra * sgn1;
            } else {
                y2 += extra * sgn2;
            }
        }
    }
    return { y1, y2 };
}

// Stems, magnification and accidentals of the chord-rests of one staff in
// one segment.
static void prepareStaffChordRests(Score* score, Segment* segment, int staffIdx, const Drumset* drumset,
                                   AccidentalState& as)
{
    Staff* staff = score->staff(staffIdx);
    const StaffType* st = staff->staffTypeForElement(segment);
    const double spatium = score->spatium();
    const bool tabStemsBeside = st && st->isTabStaff() && (st->stemless() || !st->stemThrough());
    for (int track = staffIdx * VOICES; track < staffIdx * VOICES + VOICES; ++track) {
        Element* e = segment->element(track);
        if (!e || !e->isChordRest()) {
            continue;
        }
        ChordRest* cr = static_cast<ChordRest*>(e);
        double mag = staff->mag(segment);
        if (cr->isSmall()) {
            mag *= score->styleD(Sid::smallNoteMag);
        }
        if (cr->type() == ElementType::CHORD) {
            Chord* chord = static_cast<Chord*>(cr);
            chord->cmdUpdateNotes(&as);
            for (Chord* g : chord->graceNotes()) {
                g->setMag(mag * score->styleD(Sid::graceNoteMag));
                g->computeUp();
                // beside a tablature staff a grace chord's stem keeps the
                // staff's side, as computeUp gives it to every chord there
                if (!tabStemsBeside) {
                    if (g->stemDirection() != Direction::AUTO) {
                        g->setUp(g->stemDirection() == Direction::UP);
                    } else {
                        g->setUp(!(g->track() % 2));
                    }
                }
                if (drumset) {
                    layoutDrumsetChord(g, drumset, st, spatium);
                }
                g->layoutStem1();
            }
            if (drumset) {
                layoutDrumsetChord(chord, drumset, st, spatium);
            }
            chord->computeUp();
            chord->layoutStem1();
            Tremolo* tr = chord->tremolo();
            if (tr && tr->twoNotes() && tr->chord2() == chord && tr->chord1()) {
                Stem* stem1 = tr->chord1()->stem();
                Stem* stem2 = chord->stem();
                if (stem1 && stem2) {
                    // the first chord's length was found before this chord's
                    // direction was, which its minimum depends on
                    const double len1 = tr->chord1()->defaultStemLength();
                    const auto len = extendedStemLenWithTwoNoteTremolo(tr, len1, stem2->stemLen());
                    stem1->setLen(len.first);
                    stem2->setLen(len.second);
                }
            }
        }
        cr->setMag(mag);
    }
}

// Whether a chord-rest at the start of m may belong to a beam from the
// measure before: its beam mode goes on from there, or its beam does.
static bool beamMayComeFromMeasureBefore(const Measure* m)
{
    const Segment* s = m->first(SegmentType::ChordRest);
    if (!s) {
        return false;
    }
    for (const Element* e : s->elist()) {
        if (!e || !e->isChordRest()) {
            continue;
        }
        const ChordRest* cr = static_cast<const ChordRest*>(e);
        if (cr->beamMode() == Beam::Mode::MID || cr->beamMode() == Beam::Mode::END) {
            return true;
        }
        const Beam* b = cr->beam();
        if (b && !b->elements().empty() && b->elements().front()->measure() != m) {
            return true;
        }
    }
    return false;
}

void Score::getNextMeasure(LayoutContext& lc)
{
    lc.previousMeasure = lc.currentMeasure;
    lc.currentMeasure = lc.nextMeasure;
    if (!lc.currentMeasure) {
        lc.nextMeasure = nullptr;
        return;
    }
    lc.nextMeasure = lc.currentMeasure->next();
    const int mno = lc.adjustMeasureNo(lc.currentMeasure);

    if (lc.currentMeasure->type() != ElementType::MEASURE) {
        lc.currentMeasure->setTick(lc.tick);
        return;
    }
    if (static_cast<Measure*>(lc.currentMeasure)->mmRestCount() > 0) {
        lc.measureNumber += static_cast<Measure*>(lc.currentMeasure)->mmRestCount() - 1;
    } else if (styleB(Sid::createMultiMeasureRests)) {
        collectMMRestRun(lc, mno);
    }
    Measure* m = static_cast<Measure*>(lc.currentMeasure);

    m->moveTicks(lc.tick - m->tick());
    if (layoutMode() == LayoutMode::LINE && (m->tick() < lc.startTick || m->tick() > lc.endTick)) {
        lc.tick += m->ticks();
        return;
    }
    m->connectTremolo();
    // a bar without a time signature on its staff takes its beam groups
    // from the signature map: this measure's entry goes in before its beams
    m->computeTicks();
    rebuildTempoAndTimeSigMaps(m);

    {
        // stems and beams ask each chord's measure whether other voices sound
        // with it; nothing here adds, removes or hides a chord-rest
        const Measure::VoiceExtentsHold voices(m);
        for (int staffIdx = 0; staffIdx < nstaves(); ++staffIdx) {
            Staff* staff = this->staff(staffIdx);
            const Drumset* drumset = nullptr;
            if (const Instrument* instr = staff->part()->instrument(m->tick())) {
                if (instr->useDrumset()) {
                    drumset = instr->drumset();
                }
            }
            AccidentalState as;
            as.init(staff->keySigEvent(m->tick()), staff->clef(m->tick()));
            const int track = staffIdx * VOICES;
            for (Segment* segment = m->first(); segment; segment = segment->next()) {
                Element* e = segment->element(track);
                switch (segment->segmentType()) {
                case SegmentType::KeySig:
                    if (e) {
                        as.init(staff->keySigEvent(segment->tick()), staff->clef(segment->tick()));
                        e->layout();
                    }
                    break;
                case SegmentType::ChordRest:
                    prepareStaffChordRests(this, segment, staffIdx, drumset, as);
                    break;
                case SegmentType::Clef:
                    if (e) {
                        static_cast<Clef*>(e)->setSmall(true);
                        e->layout();
                    }
                    break;
                case SegmentType::HeaderClef:
                case SegmentType::Ambitus:
                case SegmentType::TimeSig:
                    if (e) {
                        e->layout();
                    }
                    break;
                default:
                    break;
                }
            }
        }

        createBeams(lc, m);
    }

    for (int staffIdx = 0; staffIdx < nstaves(); ++staffIdx) {
        for (Segment* segment = m->first(SegmentType::ChordRest); segment;
             segment = segment->next(SegmentType::ChordRest)) {
            layoutChords1(segment, staffIdx);
            for (int track = staffIdx * VOICES; track < staffIdx * VOICES + VOICES; ++track) {
                Element* e = segment->element(track);
                if (e && e->type() == ElementType::CHORD) {
                    // the length of a stem without beam follows the note sides
                    // just found, not those of the pass before; its flag goes
                    // with the stem's end
                    Chord* c = static_cast<Chord*>(e);
                    const Tremolo* tr = c->tremolo();
                    if (c->stem() && !c->beam() && !(tr && tr->twoNotes())) {
                        c->stem()->setLen(c->defaultStemLength());
                        if (Hook* h = c->hook()) {
                            h->setPos(h->ipos().x(), c->stem()->hookPos().y());
                        }
                    }
                }
                if (e && e->isChordRest()) {
                    for (Lyrics* l : static_cast<ChordRest*>(e)->lyrics()) {
                        l->layout();
                    }
                }
            }
        }
    }

    for (Segment* segment = m->first(); segment; segment = segment->next()) {
        if (segment->segmentType() == SegmentType::Breath) {
            for (Element* e : segment->elist()) {
                if (e && e->type() == ElementType::BREATH) {
                    e->layout();
                }
            }
        } else if (segment->isChordRestType()) {
            // laid out before their boxes go into the segment's shapes
            for (Element* e : segment->annotations()) {
                if (e->type() == ElementType::SYMBOL || e->type() == ElementType::TREMOLO_BAR) {
                    e->layout();
                }
            }
        }
    }

    Segment* seg = m->findSegmentR(SegmentType::StartRepeatBarLine, Fraction(0, 1));
    if (m->repeatStart()) {
        if (!seg) {
            seg = m->getSegmentR(SegmentType::StartRepeatBarLine, Fraction(0, 1));
        }
        m->barLinesSetSpan(seg);
        for (int staffIdx = 0; staffIdx < nstaves(); ++staffIdx) {
            Element* e = seg->element(staffIdx * VOICES);
            if (e && e->type() == ElementType::BAR_LINE) {
                static_cast<BarLine*>(e)->setBarLineType(BarLineType::START_REPEAT);
                e->layout();
            }
        }
    } else if (seg) {
        undoRemoveElement(seg);
    }

    for (Segment* s = m->first(); s; s = s->next()) {
        if (s->isChordRestType()) {
            for (Element* e : s->elist()) {
                if (e && e->type() == ElementType::CHORD) {
                    static_cast<Chord*>(e)->layout();
                }
            }
            s->createShapes();
        } else if (s->segmentType() != SegmentType::EndBarLine) {
            s->createShapes();
        }
    }

    lc.tick += m->ticks();

    // continuous view prepares the changed range only: a beam that may go on
    // over the bar line takes the next measure in
    if (layoutMode() == LayoutMode::LINE) {
        const Measure* nm = m->nextMeasure();
        if (nm && lc.tick > lc.endTick && beamMayComeFromMeasureBefore(nm)) {
            lc.endTick = lc.tick;
        }
    }
}

void Score::layoutForPlayback()
{
    const int flags = cmdState().layoutFlags();
    if ((flags & int(LayoutFlag::REBUILD_MIDI_MAPPING)) && isMaster()) {
        masterScore()->rebuildMidiMapping();
    }
    if (flags & int(LayoutFlag::FIX_PITCH_VELO)) {
        updateVelo();
    }
    // the steps of getNextMeasure that playback reads, in its order
    LayoutContext lc(this);
    for (MeasureBase* mb = first(); mb; mb = mb->next()) {
        lc.adjustMeasureNo(mb);
        if (mb->type() != ElementType::MEASURE) {
            mb->setTick(lc.tick);
            continue;
        }
        Measure* m = static_cast<Measure*>(mb);
        m->moveTicks(lc.tick - m->tick());
        m->connectTremolo();
        {
            const Measure::VoiceExtentsHold voices(m);
            for (int staffIdx = 0; staffIdx < nstaves(); ++staffIdx) {
                Staff* staff = this->staff(staffIdx);
                AccidentalState as;
                as.init(staff->keySigEvent(m->tick()), staff->clef(m->tick()));
                const int track = staffIdx * VOICES;
                for (Segment* segment = m->first(); segment; segment = segment->next()) {
                    if (segment->segmentType() == SegmentType::KeySig) {
                        if (segment->element(track)) {
                            as.init(staff->keySigEvent(segment->tick()), staff->clef(segment->tick()));
                        }
                        continue;
                    }
                    if (segment->segmentType() != SegmentType::ChordRest) {
                        continue;
                    }
                    for (int t = track; t < track + VOICES; ++t) {
                        Element* e = segment->element(t);
                        if (e && e->type() == ElementType::CHORD) {
                            static_cast<Chord*>(e)->cmdUpdateNotes(&as);
                        }
                    }
                }
            }
        }
        m->computeTicks();
        rebuildTempoAndTimeSigMaps(m);
        lc.tick += m->ticks();
    }
    // what the lines' layout finds: their start and end elements (a line
    // on segments ends with the chord-rest at its end), a slur without an
    // end chord ending where it starts, a volta's end bringing back the
    // tempo from before it
    for (const auto& i : _spanner.map()) {
        Spanner* sp = i.second;
        sp->computeStartElement();
        sp->computeEndElement();
        if (sp->type() == ElementType::SLUR && sp->startCR() && sp->startCR()->measure() && !sp->endCR()) {
            if (sp->track2() == -1) {
                sp->setTrack2(sp->track());
            }
            sp->setEndElement(sp->startCR());
            sp->setTick2(sp->tick());
        }
    }
    for (const auto& i : _spanner.map()) {
        if (i.second->type() == ElementType::VOLTA) {
            static_cast<const Volta*>(i.second)->setTempo();
        }
    }
}

}  // namespace Cv
