// Pasting a staff list: the music of consecutive staves over a tick range,
// rebuilt at a destination segment and staff, optionally scaled.

#include <set>

#include "notes/beam.h"
#include "marks/breath.h"
#include "core/canzo.h"
#include "core/cantoviaview.h"
#include "notes/chord.h"
#include "signatures/clef.h"
#include "edit/edithelpers.h"
#include "marks/fermata.h"
#include "text/harmony.h"
#include "instruments/instrument.h"
#include "text/lyrics.h"
#include "model/masterscore.h"
#include "model/measure.h"
#include "notes/note.h"
#include "model/part.h"
#include "model/score.h"
#include "model/segment.h"
#include "spanners/spanner.h"
#include "model/staff.h"
#include "spanners/tie.h"
#include "transpose.h"
#include "notes/tremolo.h"
#include "notes/tuplet.h"
#include "file/xmlreader.h"

namespace Cv {

namespace {

// Reading state of one staff list.
struct StaffPasteState {
    // Fixed point of the scaling: a position equal to dstTick maps to itself, and later ones move
    // towards or away from it.
    Fraction dstTick;
    Fraction scale;
    bool scaling = false;
    // Length at the destination, already scaled. Chords and rests are measured against it to
    // decide whether they must be cut or lose their ties.
    Fraction pasteLen;
    // Belongs to the staff being read: reset when a staff starts, then filled from its transpose
    // tags, which must come before the chords that use it.
    Interval srcTranspose;
    // Innermost open tuplet, or null. Outer ones are reached through its tuplet() link, so no
    // separate stack is kept.
    Tuplet* tuplet = nullptr;
    // A beam read ahead of its first chord or rest. It is owned here only until that element
    // arrives and takes it over.
    Beam* startingBeam = nullptr;
    // Grace chords waiting for the main chord that follows them in the data. They are owned here
    // until that chord adopts them.
    std::vector<Chord*> graceNotes;
    // Kept across all staves of the paste, so that a chord symbol placed now is not mistaken for
    // an old one to be replaced.
    std::vector<Harmony*> pastedHarmony;

    // With dstTick at 960 ticks and a scale of 1/2, a position of 1440 becomes 960 + 480 / 2 =
    // 1200.
    Fraction scaledTick(const Fraction& t) const { return scaling ? dstTick + (t - dstTick) * scale : t; }
};

// A tuplet without members leaves its parent and is deleted.
void dropEmptyPastedTuplet(Tuplet* t)
{
    // Null and filled tuplets pass through untouched, so callers need not check first.
    if (!t || !t->elements().empty()) {
        return;
    }
    if (Tuplet* parent = t->tuplet()) {
        // The parent lets go before the delete, or its element list would keep a dangling pointer.
        parent->remove(t);
    }
    delete t;
}

// The notated length of a pasted chord or rest.
Fraction pastedNotatedLength(const ChordRest* cr)
{
    const TDuration d = displayedDuration(cr);
    // A whole-measure duration type has no fraction of its own, so the element's real length
    // stands in for it.
    return d.isMeasure() ? cr->ticks() : d.fraction();
}

// Ties from the chord's notes, which would leave the pasted range.
void dropOutgoingTies(Chord* c)
{
    for (Note* n : c->notes()) {
        if (Tie* t = n->tieFor()) {
            n->setTieFor(nullptr);
            // The end note is null while a tie has only been read and not connected yet. Where
            // there is one, its back pointer must be cleared before the tie is deleted.
            if (Note* end = t->endNote()) {
                end->setTieBack(nullptr);
            }
            delete t;
        }
    }
}

// A refused chord or rest leaves its tuplet and beam and is deleted.
void discardPastedChordRest(ChordRest* cr)
{
    if (Tuplet* t = cr->tuplet()) {
        t->remove(cr);
        cr->setTuplet(nullptr);
    }
    if (Beam* b = cr->beam()) {
        b->remove(cr);
    }
    delete cr;
}

// Frees what was read and not placed; false.
bool abandonStaffPaste(StaffPasteState& st)
{
    delete st.startingBeam;
    st.startingBeam = nullptr;
    for (Chord* gc : st.graceNotes) {
        delete gc;
    }
    st.graceNotes.clear();
    // The constant result lets pasteStaff clean up and report failure in one return statement.
    return false;
}

}  // namespace

// Reads one chord, rest or measure repeat; false after an error code.
static bool pasteStaffChordRest(Score* score, XmlReader& e, StaffPasteState& st, int dstStaffIdx)
{
    // The reader counts tracks of the source; the offset turns them into destination tracks.
    const int track = e.track() + e.trackOffset();
    Element* el = Element::name2Element(e.name(), score);
    if (!el || !el->isChordRest()) {
        delete el;
        e.skipCurrentElement();
        // An element of another kind is passed over without failing the paste.
        return true;
    }
    ChordRest* cr = static_cast<ChordRest*>(el);
    cr->setTrack(track);
    cr->read(e);
    cr->setSelected(false);
    // a chord is placed by its notes: clipboard data without them is refused
    if (cr->type() == ElementType::CHORD && static_cast<Chord*>(cr)->notes().empty()) {
        Canzo::_error = 17;
        delete cr;
        return false;
    }
    // Taken before the reader is advanced below, so this is the start of the element and not its
    // end.
    const Fraction tick = st.scaledTick(e.tick());
    if (score->staff(dstStaffIdx)->timeStretch(tick) != Fraction(1, 1)) {
        Canzo::_error = 15;
        // A plain delete is enough here, because the element has not joined a beam or tuplet yet.
        delete cr;
        return false;
    }
    // Only the first element after the beam is added here. Clearing the pointer hands over
    // ownership, so the later cleanup does not delete a beam in use.
    if (st.startingBeam) {
        st.startingBeam->add(cr);
        st.startingBeam = nullptr;
    }
    // Grace chords take no time: they return before the reader advances and before any tuplet or
    // scaling is applied.
    if (cr->isGrace()) {
        st.graceNotes.push_back(static_cast<Chord*>(cr));
        return true;
    }
    if (st.tuplet) {
        cr->readAddTuplet(st.tuplet);
    }
    // The reader advances by the unscaled length, because scaledTick() applies the scale to the
    // whole distance. At 1/2, a second chord 480 ticks in lands at 240; advancing by the scaled
    // 240 would put it at 120.
    e.incTick(cr->actualTicks());
    if (st.scaling) {
        // Must be read before setTicks(), since for a whole-measure rest it comes from the ticks.
        // A rest of 4/4 at scale 1/2 gets 1/2 for both values; reading it afterwards would give
        // 1/4.
        const Fraction notated = pastedNotatedLength(cr);
        cr->setTicks(cr->ticks() * st.scale);
        cr->setDurationType(notated * st.scale);
        for (Lyrics* l : cr->lyrics()) {
            l->setTicks(l->ticks() * st.scale);
        }
    }
    if (cr->type() == ElementType::CHORD) {
        Chord* chord = static_cast<Chord*>(cr);
        Tremolo* tr = chord->tremolo();
        if (tr && tr->twoNotes()) {
            if (st.scaling) {
                tr->setDurationType(TDuration(tr->durationType().fraction() * st.scale, 4));
            }
            Measure* m = score->tick2measure(tick);
            // Without a measure the remainder is zero, so the test below refuses any chord that
            // has a length.
            const Fraction restOfMeasure = m ? m->endTick() - tick : Fraction(0, 1);
            const Fraction len = chord->actualTicks();
            // The pair must fit before the barline. For a chord of 1/4, a remainder of 1/8 or 3/8
            // is refused and 1/2 is accepted. Exactly 1/4 also passes, because that is what the
            // second chord of a pair sees at the end of a measure.
            if (restOfMeasure < len || (restOfMeasure != len && restOfMeasure < len * 2)) {
                Canzo::_error = 16;
                // By now the element may sit in a tuplet and a beam, so both have to release it
                // before it is deleted.
                discardPastedChordRest(cr);
                return false;
            }
        }
        // The waiting grace chords get their index from reading order and the same source
        // transposition as the main chord. A rest does not reach this step, so they would go on
        // waiting for the next chord.
        for (size_t i = 0; i < st.graceNotes.size(); ++i) {
            Chord* gc = st.graceNotes[i];
            gc->setGraceIndex(int(i));
            respellChordForStaff(gc, st.srcTranspose, tick);
            chord->add(gc);
        }
        // Cleared without deleting, as the main chord now holds them.
        st.graceNotes.clear();
    }
    const Fraction offset = tick - st.dstTick;
    // Reaching the end exactly is enough to cut the ties: with a paste length of 1/1, a 1/4 chord
    // at offset 3/4 has its next note outside the range.
    if (offset + cr->actualTicks() >= st.pasteLen && cr->type() == ElementType::CHORD) {
        dropOutgoingTies(static_cast<Chord*>(cr));
    }
    // Only elements that overrun the end are shortened, unlike the tie test above. With a paste
    // length of 1/1, a 1/4 chord at offset 7/8 is left with 1/8.
    if (offset + cr->actualTicks() > st.pasteLen) {
        const Fraction newLen = st.pasteLen - offset;
        // At tick zero there is nothing earlier to look at, and one tick less would be negative.
        if (cr->type() == ElementType::CHORD && tick > Fraction(0, 1)) {
            Segment* s = score->tick2leftSegment(tick - Fraction::fromTicks(1));
            Element* prev = s ? s->element(cr->track()) : nullptr;
            // The segment just before may hold nothing in this track, for instance when another
            // voice moves faster, so the search goes back to the last chord or rest of the track
            // itself.
            if (s && !prev) {
                prev = s->nextChordRest(cr->track(), true);
            }
            if (prev && prev->type() == ElementType::CHORD) {
                // the tremolo can no longer span both chords
                if (Tremolo* tr = static_cast<Chord*>(prev)->tremolo()) {
                    score->undoRemoveElement(tr);
                }
            }
        }
        // Tuplet members keep their length, which is tied to the tuplet's ratio and cannot be cut
        // on its own.
        if (!cr->tuplet()) {
            cr->setTicks(newLen);
            cr->setDurationType(newLen);
        }
    }
    // Placement comes last, once length, ties and grace chords are settled.
    score->pasteChordRest(cr, tick, st.srcTranspose);
    return true;
}

// Reads a tuplet opening; false after an error code.
static bool pasteStaffTuplet(Score* score, XmlReader& e, StaffPasteState& st, int dstStaffIdx)
{
    const int track = e.track() + e.trackOffset();
    const Fraction tick = st.scaledTick(e.tick());
    Measure* m = score->tick2measure(tick);
    if (!m || score->staff(dstStaffIdx)->timeStretch(tick) != Fraction(1, 1)) {
        // Code 14 stands for a tuplet that does not fit a measure, including the case of no
        // measure at all; 15 is the same time stretch refusal as for chords.
        Canzo::_error = m ? 15 : 14;
        dropEmptyPastedTuplet(st.tuplet);
        st.tuplet = nullptr;
        e.skipCurrentElement();
        return false;
    }
    Tuplet* t = new Tuplet(score);
    t->setTrack(track);
    t->read(e);
    if (st.scaling) {
        // Total length and base length scale together, so the ratio is unchanged.
        t->setTicks(t->ticks() * st.scale);
        t->setBaseLen(TDuration(t->baseLen().fraction() * st.scale, 4));
    }
    t->setParent(m);
    t->setTick(tick);
    t->setTuplet(st.tuplet);
    // A tuplet may not cross a barline. In a 4/4 measure, one of length 1/2 at offset 3/4 would
    // end at 5/4 and is refused.
    if (tick - m->tick() + t->actualTicks() > m->ticks()) {
        delete t;
        dropEmptyPastedTuplet(st.tuplet);
        st.tuplet = nullptr;
        Canzo::_error = 14;
        return false;
    }
    // The parent takes the new tuplet as a member only after the range check, so a refused one can
    // be deleted without being removed from anything.
    if (st.tuplet) {
        t->readAddTuplet(st.tuplet);
    }
    // Following elements join this tuplet until an endTuplet tag makes its parent current again.
    st.tuplet = t;
    return true;
}

// A chord symbol, respelled for a transposing staff, replacing those at its spot.
static void pasteStaffHarmony(Score* score, XmlReader& e, StaffPasteState& st)
{
    const int track = e.track() + e.trackOffset();
    Harmony* h = new Harmony(score);
    h->setTrack(track);
    h->read(e);
    // Set again so that the destination track holds whatever read() has done to it.
    h->setTrack(track);
    const Fraction tick = st.scaledTick(e.tick());
    Measure* m = score->tick2measure(tick);
    if (!m) {
        delete h;
        return;
    }
    const Staff* staff = score->staff(track / VOICES);
    const Instrument* instr = staff->part()->instrument(tick);
    Interval v = instr ? instr->transpose() : Interval();
    if (!score->styleB(Sid::concertPitch) && !v.isZero()) {
        // The instrument's interval leads from written to sounding pitch, so it is turned round to
        // get the written spelling. For an instrument sounding two semitones lower, the root C
        // becomes D.
        v.flip();
        score->undoTransposeHarmony(h, transposeTpc(h->rootTpc(), v, true), transposeTpc(h->bassTpc(), v, true));
    }
    Segment* seg = m->undoGetSegment(SegmentType::ChordRest, tick);
    // A copy, because removing elements changes the segment's own list while the loop runs.
    const std::vector<Element*> annotations = seg->annotations();
    for (Element* a : annotations) {
        // Symbols placed by this same paste are spared. Two symbols read for one spot therefore
        // both stay, while those present before the paste go.
        if (a->type() == ElementType::HARMONY && a->track() == track
            && std::find(st.pastedHarmony.begin(), st.pastedHarmony.end(), a) == st.pastedHarmony.end()) {
            score->undoRemoveElement(a);
        }
    }
    h->setParent(seg);
    score->undoAddElement(h);
    st.pastedHarmony.push_back(h);
}

// A clef or breath in place of the one at its spot; at a measure's first
// tick it goes to the end of the previous measure.
static void pasteStaffSignElement(Score* score, XmlReader& e, StaffPasteState& st, ElementType type)
{
    const int track = e.track() + e.trackOffset();
    Element* el;
    SegmentType segType;
    if (type == ElementType::CLEF) {
        el = new Clef(score);
        el->read(e);
        el->setTrack(track);
        segType = SegmentType::Clef;
    } else {
        el = new Breath(score);
        el->setTrack(track);
        // Odd tracks are the second and fourth voice of a staff. The placement is set before
        // read(), so it stands unless reading changes it.
        el->setPlacement(track & 1 ? Placement::BELOW : Placement::ABOVE);
        el->read(e);
        segType = SegmentType::Breath;
    }
    const Fraction tick = st.scaledTick(e.tick());
    Measure* m = score->tick2measure(tick);
    // If a measure starts at tick 1920, a clef for 1920 goes to the measure before it, on a
    // segment at that measure's end. A clef at tick zero has no earlier measure and stays in the
    // first one.
    if (m && m->tick() == tick && (type == ElementType::BREATH || m->tick().isNotZero())) {
        m = m->prevMeasure();
    }
    if (!m) {
        // a breath at the score's start has no measure before it
        delete el;
        return;
    }
    Segment* seg = m->undoGetSegment(segType, tick);
    el->setParent(seg);
    score->undoChangeElement(seg->element(track), el);
}

// An annotation on the chord-rest segment at its tick.
static void pasteStaffAnnotation(Score* score, XmlReader& e, StaffPasteState& st)
{
    const int track = e.track() + e.trackOffset();
    Element* el = Element::name2Element(e.name(), score);
    if (!el) {
        e.skipCurrentElement();
        return;
    }
    el->setTrack(track);
    if (el->type() == ElementType::FERMATA) {
        el->setPlacement(track & 1 ? Placement::BELOW : Placement::ABOVE);
    }
    el->read(e);
    const Fraction tick = st.scaledTick(e.tick());
    Measure* m = score->tick2measure(tick);
    if (!m) {
        delete el;
        return;
    }
    Segment* seg = m->undoGetSegment(SegmentType::ChordRest, tick);
    el->setParent(seg);
    // Staff comes from the destination, voice from the element as read. With a destination track
    // of 5 and an element track of 2, the result is 4 + 2 = 6.
    el->setTrack((track / VOICES) * VOICES + el->track() % VOICES);
    score->undoAddElement(el);
}

// Reads the staff list in one forward pass: each tag moves the reader or places something through
// the helpers above, with st as their shared state. Afterwards ties are reconnected, measures
// checked and the pasted range selected. False is returned only when a chord, rest or tuplet is
// refused, with the error code set; what was placed by then is not taken back here. Reading that
// stops for other reasons still returns true.
bool Score::pasteStaff(XmlReader& e, Segment* dst, int dstStaff, Fraction scale)
{
    StaffPasteState st;
    st.dstTick = dst->tick();
    st.scale = scale;
    // Comparing the two parts treats any fraction equal to one, such as 2/2, as unscaled.
    st.scaling = scale.numerator() != scale.denominator();
    bool pasted = false;
    bool spannerRead = false;
    bool doneStaffList = false;
    int staves = 0;
    Fraction len;

    while (!doneStaffList && e.readNextStartElement()) {
        if (e.name() != "StaffList") {
            e.unknown();
            break;
        }
        const QString version = e.attribute("version", "NONE");
        // Data of another version ends the reading with nothing placed, except in test mode.
        if (!Canzo::testMode && version != "3.02") {
            break;
        }
        const Fraction tickStart = Fraction::fromTicks(e.intAttribute("tick", 0));
        len = Fraction::fromTicks(e.intAttribute("len", 0));
        const int srcStaffStart = e.intAttribute("staff", 0);
        staves = e.intAttribute("staves", 0);
        st.pasteLen = len * scale;

        const int startTick = st.dstTick.ticks();
        // Uses the unscaled length on purpose, since spanners are read at unscaled positions and
        // moved only after all staves are done.
        const int endTick = startTick + len.ticks();
        // Remembers what already lies in the range, so that the scaling step below touches only
        // spanners added by this paste.
        std::set<Spanner*> spannersBefore;
        for (const auto& i : _spanner.findContained(startTick, endTick)) {
            spannersBefore.insert(i.value);
        }
        // Maps source positions to the destination. Music copied from tick 1920 and pasted at 480
        // gets an offset of -1440.
        e.setTickOffset(st.dstTick - tickStart);
        e.setTick(Fraction(0, 1));
        // Counted in tracks: a source starting at staff 1 and pasted to staff 3 moves by 2 * 4 =
        // 8.
        const int trackOffset = (dstStaff - srcStaffStart) * VOICES;

        bool doneStaff = false;
        while (!doneStaff && e.readNextStartElement()) {
            if (e.name() != "Staff") {
                e.unknown();
                break;
            }
            st.srcTranspose = Interval();
            const int srcStaffIdx = e.attribute("id", "0").toInt();
            e.setTrack(srcStaffIdx * VOICES);
            e.setTrackOffset(trackOffset);
            const int dstStaffIdx = (srcStaffIdx * VOICES + trackOffset) / VOICES;
            // Running past the last staff is no error. The staves already pasted remain and the
            // rest of the list is ignored.
            if (dstStaffIdx < 0 || dstStaffIdx >= nstaves()) {
                doneStaff = true;
                break;
            }
            st.tuplet = nullptr;
            st.startingBeam = nullptr;
            while (e.readNextStartElement()) {
                // Set by any tag of a staff, even one that is skipped, and enables the checking
                // and selecting at the end.
                pasted = true;
                const QStringRef tag(e.name());
                if (tag == "transposeChromatic") {
                    st.srcTranspose.chromatic = static_cast<signed char>(e.readInt());
                } else if (tag == "transposeDiatonic") {
                    st.srcTranspose.diatonic = static_cast<signed char>(e.readInt());
                } else if (tag == "voiceOffset") {
                    // Voices the data does not mention keep -1.
                    int voiceOffset[VOICES] = { -1, -1, -1, -1 };
                    while (e.readNextStartElement()) {
                        if (e.name() != "voice") {
                            e.unknown();
                            continue;
                        }
                        const int voiceId = e.intAttribute("id", -1);
                        const int offset = e.readInt();
                        // the table has one entry per voice; other ids are skipped
                        if (voiceId >= 0 && voiceId < VOICES) {
                            voiceOffset[voiceId] = offset;
                        }
                    }
                    // Clears room in the destination, so this tag has to precede the chords and
                    // rests. If no gap can be made, the break leaves this staff and doneStaff
                    // stops the remaining ones.
                    if (!makeGap1(st.dstTick, dstStaffIdx, st.pasteLen, voiceOffset)) {
                        doneStaff = true;
                        break;
                    }
                } else if (tag == "location") {
                    Location loc = Location::relative();
                    loc.read(e);
                    e.setLocation(loc);
                } else if (tag == "Tuplet") {
                    if (!pasteStaffTuplet(this, e, st, dstStaffIdx)) {
                        return abandonStaffPaste(st);
                    }
                } else if (tag == "endTuplet") {
                    if (st.tuplet) {
                        // The parent is fetched first, because an empty tuplet is deleted in the
                        // next step. An endTuplet without an open tuplet changes nothing.
                        Tuplet* parent = st.tuplet->tuplet();
                        if (st.tuplet->elements().empty()) {
                            dropEmptyPastedTuplet(st.tuplet);
                        } else {
                            st.tuplet->sortElements();
                        }
                        st.tuplet = parent;
                    }
                    e.skipCurrentElement();
                } else if (tag == "Chord" || tag == "Rest" || tag == "RepeatMeasure") {
                    if (!pasteStaffChordRest(this, e, st, dstStaffIdx)) {
                        return abandonStaffPaste(st);
                    }
                } else if (tag == "Spanner") {
                    Spanner::readSpanner(e, this, e.track() + e.trackOffset());
                    spannerRead = true;
                } else if (tag == "Harmony") {
                    pasteStaffHarmony(this, e, st);
                } else if (tag == "Dynamic" || tag == "Symbol" || tag == "FretDiagram" || tag == "TremoloBar"
                           || tag == "Marker" || tag == "Jump" || tag == "Image" || tag == "Text"
                           || tag == "StaffText" || tag == "TempoText" || tag == "FiguredBass"
                           || tag == "Sticking" || tag == "Fermata") {
                    pasteStaffAnnotation(this, e, st);
                } else if (tag == "Clef") {
                    pasteStaffSignElement(this, e, st, ElementType::CLEF);
                } else if (tag == "Breath") {
                    pasteStaffSignElement(this, e, st, ElementType::BREATH);
                } else if (tag == "Beam") {
                    Beam* beam = new Beam(this);
                    beam->setTrack(e.track() + e.trackOffset());
                    beam->read(e);
                    beam->setParent(nullptr);
                    // A previous beam that never met a chord or rest is freed before its pointer
                    // is overwritten.
                    delete st.startingBeam;
                    st.startingBeam = beam;
                } else {
                    e.skipCurrentElement();
                }
            }
            e.checkConnectors();
            // Whatever is still waiting at the end of a staff has no owner to go to. It is freed
            // here so that it cannot attach to the first chord of the next staff.
            delete st.startingBeam;
            st.startingBeam = nullptr;
            for (Chord* gc : st.graceNotes) {
                delete gc;
            }
            st.graceNotes.clear();
            dropEmptyPastedTuplet(st.tuplet);
            st.tuplet = nullptr;
        }

        if (spannerRead && st.scaling) {
            // With dstTick 960 and scale 1/2, a new spanner at 1440 lasting 480 ticks moves to
            // 1200 and lasts 240.
            for (const auto& i : _spanner.findContained(startTick, endTick)) {
                Spanner* sp = i.value;
                const int spStaff = sp->track() / VOICES;
                // Skips spanners on other staves, those that were there before, and those not
                // anchored to a segment or measure.
                if (spStaff < dstStaff || spStaff >= dstStaff + staves || spannersBefore.count(sp)
                    || (sp->anchor() != Spanner::Anchor::SEGMENT && sp->anchor() != Spanner::Anchor::MEASURE)) {
                    continue;
                }
                sp->undoChangeProperty(Pid::SPANNER_TICK, QVariant::fromValue(st.dstTick + (sp->tick() - st.dstTick) * scale));
                sp->undoChangeProperty(Pid::SPANNER_TICKS, QVariant::fromValue(sp->ticks() * scale));
            }
        }
        doneStaffList = doneStaff;
    }

    for (Score* s : masterScore()->scoreList()) {
        s->connectTies(false);
    }
    if (pasted) {
        // The list may name more staves than exist: pasting 4 staves at staff 3 of a 5-staff score
        // ends at 5, not 7.
        const int endStaff = std::min(dstStaff + staves, nstaves());
        const Fraction endTick = st.dstTick + st.pasteLen;
        Measure* lastMeasure = tick2measure(endTick);
        for (int staffIdx = dstStaff; staffIdx < endStaff; ++staffIdx) {
            for (Measure* m = tick2measure(st.dstTick); m; m = m->nextMeasure()) {
                m->checkMeasure(staffIdx);
                // If the range ends on a barline, the measure after it is checked as well. If
                // there is no measure at the end tick, the loop runs to the end of the score.
                if (m == lastMeasure) {
                    break;
                }
            }
        }
        _selection.setRangeTicks(st.dstTick, endTick, dstStaff, endStaff);

        Element* shown = nullptr;
        Segment* s1 = tick2segmentMM(st.dstTick, true, SegmentType::ChordRest);
        Segment* last = tick2segmentMM(endTick, true, SegmentType::ChordRest);
        // One segment beyond the last, so that the search below includes the last one. Null lets
        // it run to the end of the score.
        Segment* s2 = last ? last->next1MM(SegmentType::ChordRest) : nullptr;
        // Finds the first element in the pasted range, by time and then by track, for the views to
        // scroll to.
        for (Segment* s = s1; s && s != s2 && !shown; s = s->next1MM(SegmentType::ChordRest)) {
            for (int track = dstStaff * VOICES; track < endStaff * VOICES && !shown; ++track) {
                shown = s->element(track);
            }
        }
        for (CantoviaView* v : _viewers) {
            v->adjustCanvasPosition(shown, false, -1);
        }
        if (!_selection.isRange()) {
            _selection.setState(SelState::RANGE);
        }
    }
    return true;
}

}  // namespace Cv
