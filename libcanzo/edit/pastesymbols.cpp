// Pasting a symbol list: markings re-created relative to a destination chord
// or rest, by track, tick and counted chord-rest segments.

#include "marks/articulation.h"
#include "notes/chordrest.h"
#include "marks/dynamic.h"
#include "text/figuredbass.h"
#include "marks/fretdiagram.h"
#include "spanners/hairpin.h"
#include "text/harmony.h"
#include "instruments/instrument.h"
#include "text/lyrics.h"
#include "model/measure.h"
#include "model/part.h"
#include "model/score.h"
#include "model/segment.h"
#include "model/staff.h"
#include "transpose.h"
#include "file/xmlreader.h"

namespace Cv {

namespace {

// Position of the next entries of a symbol list.
struct SymbolPasteState {
    // Each trackOffset tag brings the segment count back to this segment.
    Segment* startSegment = nullptr;
    Fraction startTick;
    int startTrack = 0;
    // Where the segment count stands now. It only serves symbols placed by count; those placed by
    // tick leave it alone.
    Segment* currSegm = nullptr;
    int destTrack = 0;
    Fraction destTick;
    // Steps still to walk. They are taken when the next counted symbol arrives, not when the tag
    // is read.
    int segDelta = 0;
    // a negative offset places nothing until the next valid one
    bool trackValid = true;
    bool tickValid = true;
    // Exclusive limit: tracks from here on lie below the last staff.
    int maxTrack = 0;
    Fraction lastTick;
};

// The first track of the staff of track.
int symbolPasteStaffTrack(int track)
{
    // With four voices per staff, track 6 gives 6 / 4 * 4 = 4.
    return (track / VOICES) * VOICES;
}

// Chord symbol or fretboard diagram at the destination tick.
void pasteSymbolAtTick(Score* score, XmlReader& e, SymbolPasteState& st)
{
    // Searches from the start for each symbol, because the position comes from a tick and not from
    // the running count.
    Segment* seg = st.startSegment;
    while (seg && seg->tick() < st.destTick) {
        seg = seg->nextCR(-1);
    }
    // The tick of the score's last segment is already out of range, so a symbol there is skipped.
    if (st.destTick >= st.lastTick) {
        e.skipCurrentElement();
        return;
    }
    // No segment starts exactly there when, for example, a symbol changes in the middle of a long
    // note. One is then created to carry it.
    if (!seg || seg->tick() != st.destTick) {
        Measure* m = score->tick2measure(st.destTick);
        seg = m ? m->undoGetSegment(SegmentType::ChordRest, st.destTick) : nullptr;
    }
    if (st.destTrack >= st.maxTrack || !seg) {
        e.skipCurrentElement();
        return;
    }
    const int track = symbolPasteStaffTrack(st.destTrack);
    Element* el = Element::name2Element(e.name(), score);
    el->setTrack(track);
    el->read(e);
    el->setTrack(track);
    if (el->type() == ElementType::HARMONY) {
        Harmony* h = static_cast<Harmony*>(el);
        const Instrument* instr = score->staff(track / VOICES)->part()->instrument(st.destTick);
        Interval v = instr ? instr->transpose() : Interval();
        if (!score->styleB(Sid::concertPitch) && !v.isZero()) {
            // Turned round to go from sounding to written pitch, as the score is not shown in
            // concert pitch.
            v.flip();
            score->undoTransposeHarmony(h, transposeTpc(h->rootTpc(), v, true),
                                        transposeTpc(h->bassTpc(), v, true));
        }
    }
    el->setParent(seg);
    score->undoAddElement(el);
}

// A figured bass on the counted segment, or halfway after the one before.
void pasteSymbolFiguredBass(Score* score, XmlReader& e, SymbolPasteState& st)
{
    // Written back to the state, so counted symbols that follow also use the first voice until the
    // next trackOffset.
    st.destTrack = symbolPasteStaffTrack(st.destTrack);
    const int track = st.destTrack;
    FiguredBass* fb = new FiguredBass(score);
    fb->setTrack(track);
    fb->read(e);
    fb->setTrack(track);
    if (fb->onNote()) {
        Element* cr = st.currSegm->element(track);
        if (!cr) {
            // the target chord lies in another voice: nothing to hang on
            delete fb;
            return;
        }
        fb->setTicks(static_cast<ChordRest*>(cr)->ticks());
    } else {
        Segment* prevSegm = st.currSegm->prev1(SegmentType::ChordRest);
        FiguredBass* onNoteFB = nullptr;
        // Walks back to the nearest segment with a figured bass or a chord or rest in this track,
        // passing segments that only other voices use.
        for (; prevSegm; prevSegm = prevSegm->prev1(SegmentType::ChordRest)) {
            for (Element* a : prevSegm->annotations()) {
                if (a->type() == ElementType::FIGURED_BASS && a->track() == track) {
                    onNoteFB = static_cast<FiguredBass*>(a);
                }
            }
            if (onNoteFB || prevSegm->element(track)) {
                break;
            }
        }
        if (!prevSegm) {
            // nothing before it to sit after
            delete fb;
            return;
        }
        // With the current segment at 960 and the earlier one at 480, half is 240. The new figure
        // starts at 720 and lasts 240, and an existing figure at 480 is shortened to 240 to make
        // room.
        Fraction half = st.currSegm->tick() - prevSegm->tick();
        half /= 2;
        const Fraction newTick = prevSegm->tick() + half;
        if (onNoteFB) {
            onNoteFB->undoChangeProperty(Pid::DURATION, QVariant::fromValue(half));
        }
        // The count now stands on this in-between segment, so the next step starts from here.
        st.currSegm = prevSegm->measure()->undoGetSegment(SegmentType::ChordRest, newTick);
        fb->setTicks(half);
    }
    // A copy, since the removal below alters the segment's list. A figured bass already on this
    // staff and segment gives way to the new one.
    const std::vector<Element*> annotations = st.currSegm->annotations();
    for (Element* a : annotations) {
        if (a->type() == ElementType::FIGURED_BASS && a->track() == track) {
            score->undoRemoveElement(a);
        }
    }
    fb->setParent(st.currSegm);
    score->undoAddElement(fb);
}

// Articulation, staff text, sticking, figured bass or lyrics on the chord or
// rest the segment count reaches.
void pasteSymbolBySegment(Score* score, XmlReader& e, SymbolPasteState& st)
{
    // Steps only over segments of the destination track. If the track runs out, the segment stays
    // null and counted symbols are skipped until a trackOffset resets it.
    for (; st.segDelta > 0 && st.currSegm; --st.segDelta) {
        st.currSegm = st.currSegm->nextCR(st.destTrack);
    }
    // Further symbols without a new segDelta land on the same chord or rest.
    st.segDelta = 0;
    // The track limit is tested first, because element() must not be asked for a track beyond the
    // last staff.
    if (st.destTrack >= st.maxTrack || !st.currSegm || !st.currSegm->element(st.destTrack)) {
        e.skipCurrentElement();
        return;
    }
    ChordRest* cr = static_cast<ChordRest*>(st.currSegm->element(st.destTrack));
    const QStringRef tag(e.name());
    if (tag == "Articulation") {
        Articulation* a = new Articulation(score);
        a->read(e);
        a->setTrack(st.destTrack);
        a->setParent(cr);
        // Read even when it cannot be used, which moves the reader past the element; an
        // articulation on a rest is then dropped.
        if (cr->type() == ElementType::REST) {
            delete a;
        } else {
            score->undoAddElement(a);
        }
    } else if (tag == "StaffText" || tag == "Sticking") {
        Element* el = Element::name2Element(tag, score);
        el->read(e);
        el->setTrack(st.destTrack);
        el->setParent(st.currSegm);
        // A sticking needs a chord, whereas staff text may stand on a rest.
        if (el->type() == ElementType::STICKING && cr->type() == ElementType::REST) {
            delete el;
        } else {
            score->undoAddElement(el);
        }
    } else if (tag == "FiguredBass") {
        pasteSymbolFiguredBass(score, e, st);
    } else if (tag == "Lyrics") {
        // Lyrics slide over rests to the next chord in the track. The count moves along, so later
        // symbols start from that chord.
        while (cr->type() != ElementType::CHORD) {
            st.currSegm = st.currSegm->nextCR(st.destTrack);
            if (!st.currSegm) {
                break;
            }
            cr = static_cast<ChordRest*>(st.currSegm->element(st.destTrack));
        }
        if (!st.currSegm) {
            e.skipCurrentElement();
            return;
        }
        Lyrics* l = new Lyrics(score);
        l->setTrack(st.destTrack);
        l->read(e);
        l->setTrack(st.destTrack);
        l->setParent(cr);
        score->undoAddElement(l);
    } else {
        e.skipCurrentElement();
    }
}

}  // namespace

// The list mixes position tags with symbols: trackOffset, tickOffset and segDelta only update st,
// and each symbol is placed by the values in force when it is read. Their order in the data
// therefore matters. A symbol without a usable target is skipped and the rest go on.
void Score::pasteSymbols(XmlReader& e, ChordRest* dst)
{
    e.setPasteMode(true);
    SymbolPasteState st;
    st.startSegment = dst->segment();
    st.startTick = dst->tick();
    st.startTrack = dst->track();
    st.currSegm = st.startSegment;
    st.destTick = Fraction(0, 1);
    st.maxTrack = ntracks();
    // In a score without segments this is zero, which rules out all placing by tick.
    st.lastTick = lastSegment() ? lastSegment()->tick() : Fraction(0, 1);

    while (e.readNextStartElement()) {
        if (e.name() != "SymbolList") {
            e.unknown();
            break;
        }
        if (e.attribute("version", "NONE") != "3.02") {
            break;
        }
        while (e.readNextStartElement()) {
            const QStringRef tag(e.name());
            if (tag == "trackOffset") {
                const int offset = e.readInt();
                st.trackValid = offset >= 0;
                // Counted from the starting track and not from the previous offset: start track 4
                // with offset 5 gives 9, the second voice of the third staff.
                st.destTrack = st.startTrack + offset;
                st.currSegm = st.startSegment;
            } else if (tag == "tickOffset") {
                const int offset = e.readInt();
                st.tickValid = offset >= 0;
                // Also counted from the start, so offsets of 480 and then 960 lead to start + 960,
                // not start + 1440.
                st.destTick = st.startTick + Fraction::fromTicks(offset);
            } else if (tag == "segDelta") {
                st.segDelta = e.readInt();
            } else if (!st.trackValid || !st.tickValid) {
                e.skipCurrentElement();
            } else if (tag == "Harmony" || tag == "FretDiagram") {
                pasteSymbolAtTick(this, e, st);
            } else if (tag == "Dynamic") {
                // Needs a chord or rest found for that tick and track, but then hangs on its
                // segment and not on the chord or rest.
                ChordRest* cr = st.destTrack < st.maxTrack ? findCR(st.destTick, st.destTrack) : nullptr;
                if (!cr) {
                    e.skipCurrentElement();
                    continue;
                }
                Dynamic* d = new Dynamic(this);
                d->setTrack(st.destTrack);
                d->read(e);
                d->setTrack(st.destTrack);
                d->setParent(cr->segment());
                undoAddElement(d);
            } else if (tag == "HairPin") {
                if (st.destTrack >= st.maxTrack) {
                    // no staff to hang on
                    e.skipCurrentElement();
                    continue;
                }
                Hairpin* h = new Hairpin(this);
                h->setTrack(st.destTrack);
                h->read(e);
                h->setTrack(st.destTrack);
                // Both ends are put in the same track, whatever read() has left there.
                h->setTrack2(st.destTrack);
                h->setTick(st.destTick);
                undoAddElement(h);
            } else if (tag == "Articulation" || tag == "StaffText" || tag == "Sticking" || tag == "FiguredBass"
                       || tag == "Lyrics") {
                pasteSymbolBySegment(this, e, st);
            } else {
                e.skipCurrentElement();
            }
        }
    }
}

}  // namespace Cv
