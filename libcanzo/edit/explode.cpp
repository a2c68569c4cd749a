// Spreading chords and voices over staves and merging them back, filling a
// range with slashes, and writing chord symbols out as notes.

#include "model/score.h"

#include <algorithm>

#include <QByteArray>

#include "notes/chord.h"
#include "edit/edithelpers.h"
#include "text/harmony.h"
#include "instruments/instrument.h"
#include "model/measure.h"
#include "notes/note.h"
#include "notes/notehead.h"
#include "model/part.h"
#include "model/position.h"
#include "text/realizedharmony.h"
#include "spanners/tie.h"
#include "notes/rest.h"
#include "model/segment.h"
#include "model/staff.h"
#include "style/stafftype.h"
#include "undo/notecommands.h"
#include "file/xmlreader.h"

namespace Cv {

namespace {

// The start and end segments and measures of a range selection.
struct RangeBounds {
    Segment* startSegment = nullptr;
    // Null when the range runs to the end of the score. Loops that stop at this segment then run
    // until there are no more segments, and the end measure falls back to the last one.
    Segment* endSegment = nullptr;
    Measure* startMeasure = nullptr;
    Measure* endMeasure = nullptr;
};

// False without a range or its start.
bool rangeBoundsOf(Score* score, RangeBounds* r)
{
    const Selection& sel = score->selection();
    if (!sel.isRange() || !sel.startSegment()) {
        return false;
    }
    r->startSegment = sel.startSegment();
    r->endSegment = sel.endSegment();
    r->startMeasure = r->startSegment->measure();
    r->endMeasure = r->endSegment ? r->endSegment->measure() : score->lastMeasure();
    return true;
}

// Voices 2 to 4 merged into the chord of voice 1 at s, where they are of
// its length; ties from the chord tied into it reach the added notes.
void implodeVoicesAt(Score* score, Segment* s, int dstTrack)
{
    Element* dst = s->element(dstTrack);
    if (dst && dst->type() == ElementType::REST) {
        // A rest in voice 1 offers no chord to merge into, so only the rests of the other voices
        // go. Their chords stay where they are.
        for (int t = dstTrack + 1; t < dstTrack + VOICES; ++t) {
            Element* e = s->element(t);
            if (e && e->type() == ElementType::REST) {
                score->undoRemoveElement(e);
            }
        }
        return;
    }
    if (!dst || dst->type() != ElementType::CHORD) {
        return;
    }
    Chord* chord = static_cast<Chord*>(dst);
    // One tied note is enough to find the chord before this one. If no note of the chord is tied
    // back, tied stays null and the added notes get no ties.
    Chord* tied = nullptr;
    for (Note* n : chord->notes()) {
        if (n->tieBack()) {
            tied = n->tieBack()->startNote()->chord();
            break;
        }
    }
    for (int t = dstTrack + 1; t < dstTrack + VOICES; ++t) {
        Element* e = s->element(t);
        if (!e) {
            continue;
        }
        if (e->type() == ElementType::CHORD) {
            Chord* src = static_cast<Chord*>(e);
            // A chord of another length keeps its own voice, because its notes would take on the
            // length of the voice 1 chord. With a quarter in voice 1 and a half in voice 2, the
            // half is neither merged nor removed.
            if (src->ticks() != chord->ticks()) {
                continue;
            }
            for (Note* sn : src->notes()) {
                // The test runs against the growing chord, so it also catches pitches added from
                // an earlier voice. If voices 2 and 3 both hold pitch 64, it is added once, and
                // both source chords are still removed below.
                if (chord->findNote(sn->pitch())) {
                    continue;
                }
                NoteVal nval;
                nval.pitch = sn->pitch();
                nval.tpc1 = sn->tpc1();
                Note* nn = score->addNote(chord, nval);
                if (!tied) {
                    continue;
                }
                for (Note* tn : tied->notes()) {
                    // A tie needs the same pitch and the same tpc at both ends, and a start note
                    // that has no forward tie yet. Otherwise a second tie would leave the same
                    // note.
                    if (tn->pitch() == nn->pitch() && tn->tpc() == nn->tpc() && !tn->tieFor()) {
                        addTieUndoable(score, tn, nn);
                    }
                }
            }
        }
        // Reached by rests and by chords whose notes are now in voice 1. The jump for unequal
        // lengths above passes over this line, which is what keeps those chords.
        score->undoRemoveElement(e);
    }
}

// The first voice of staffIdx that a slash at s may go into, and whether it
// needs a gap there first.
int slashVoice(Segment* s, int staffIdx, Segment* endSegment, bool* needGap)
{
    // One flag for each voice, set when the voice has no element at s. Such a voice can still be
    // chosen, but the caller must put a gap there before it writes.
    bool gap[VOICES] = { false, false, false, false };
    for (int v = 0; v < VOICES; ++v) {
        const int track = staffIdx * VOICES + v;
        Element* e = s->element(track);
        if (!e) {
            gap[v] = true;
        } else if (e->type() == ElementType::CHORD) {
            // A chord at s rules the voice out at once, while a full-measure rest is accepted
            // without looking further. Any other content, or none, leads to the scan ahead.
            continue;
        } else if (e->type() == ElementType::REST && static_cast<Rest*>(e)->durationType().isMeasure()) {
            *needGap = gap[v];
            return v;
        }
        bool usable = true;
        // The voice must be free of chords from here to the end of the range, not only at s. For
        // example, with a chord in voice 1 at s and nothing in voice 2 up to the end, the result
        // is voice index 1 with needGap set.
        for (Segment* ns = s->next(SegmentType::ChordRest); ns && ns != endSegment;
             ns = ns->next(SegmentType::ChordRest)) {
            Element* ne = ns->element(track);
            if (ne && ne->type() == ElementType::CHORD) {
                usable = false;
                break;
            }
        }
        if (usable) {
            *needGap = gap[v];
            return v;
        }
    }
    *needGap = gap[0];
    // Each voice has a chord somewhere in the way, so the slashes go into the first voice
    // regardless of what it holds.
    return 0;
}

}  // namespace

// Works in one of two ways. If no measure of the range has several voices on the source staff, the
// music is copied to the staves below and each copy is thinned to one note per chord. Otherwise
// whole voices are cloned to other staves. Only the top staff of the selection is a source; the
// others are destinations.
void Score::cmdExplode()
{
    RangeBounds r;
    if (!rangeBoundsOf(this, &r)) {
        return;
    }
    const int srcStaff = selection().staffStart();
    int lastStaff = selection().staffEnd();
    const int srcTrack = srcStaff * VOICES;
    Segment* startSegment = r.startSegment;
    Segment* endSegment = r.endSegment;
    Measure* startMeasure = r.startMeasure;
    Measure* endMeasure = r.endMeasure;
    const Fraction lTick = endMeasure->endTick();
    bool voices = false;
    // One measure with several voices is enough to treat the entire range as voices, even if the
    // other measures hold plain chords.
    for (Measure* m = startMeasure; m && m->tick() < lTick; m = m->nextMeasure()) {
        if (m->hasVoices(srcStaff)) {
            voices = true;
            break;
        }
    }

    if (!voices) {
        // chords to staves: whole measures of the source staff
        deselectAll();
        select(startMeasure, SelectType::RANGE, srcStaff);
        select(endMeasure, SelectType::RANGE, srcStaff);
        // Selecting whole measures may have moved the bounds, so both are read again. The counting
        // and thinning loops must cover the same stretch as the data that is pasted.
        startSegment = selection().startSegment();
        endSegment = selection().endSegment();
        // With a single staff selected, the widest chord sets how many staves are used, within the
        // staves the score has. A widest chord of 3 notes on staff 0 of a 4-staff score gives
        // min(4, 0 + 3) = 3, so staves 0 to 2.
        if (srcStaff == lastStaff - 1) {
            int n = 0;
            for (Segment* s = startSegment; s && s != endSegment; s = s->next1()) {
                Element* e = s->element(srcTrack);
                if (e && e->type() == ElementType::CHORD) {
                    n = std::max(n, int(static_cast<Chord*>(e)->notes().size()));
                }
            }
            lastStaff = std::min(nstaves(), srcStaff + n);
        }
        // Taken before any note is removed, so each destination staff receives the full chords.
        // The thinning below relies on this, as it picks a different note of the same chord on
        // each staff.
        const QByteArray data = selection().mimeData();
        Segment* firstSegment = startMeasure->first(SegmentType::ChordRest);
        for (int i = srcStaff + 1; i < lastStaff; ++i) {
            Element* e = firstSegment ? firstSegment->element(i * VOICES) : nullptr;
            // Pasting needs a chord or rest at the first position of the staff to start from; a
            // staff without one gets no copy.
            if (!e || !e->isChordRest()) {
                continue;
            }
            // A new reader for each staff, so that each paste reads the data from its beginning.
            XmlReader xml(data);
            xml.setPasteMode(true);
            pasteStaff(xml, static_cast<ChordRest*>(e)->segment(), i);
        }
        // the top note on the source staff, the next lower on the next staff...
        for (int i = 0; srcStaff + i < lastStaff; ++i) {
            const int track = (srcStaff + i) * VOICES;
            for (Segment* s = startSegment; s && s != endSegment; s = s->next1()) {
                Element* e = s->element(track);
                if (!e || e->type() != ElementType::CHORD) {
                    continue;
                }
                // A copy of the list, because removing notes changes the chord's own list while
                // the indexes here must stay valid.
                const std::vector<Note*> notes = static_cast<Chord*>(e)->notes();
                const int n = int(notes.size());
                // How many neighbouring staves share one note, at least one. With 2 notes on 5
                // staves it is 5 / 2 = 2: staves 0 and 1 keep index 1, staves 2 and 3 keep index
                // 0, and staff 4 would get -1, which is raised to 0. With 4 notes on 2 staves it
                // is 1, so indexes 3 and 2 are kept and the two lowest notes are dropped.
                const int perNote = std::max((lastStaff - srcStaff) / n, 1);
                const int keep = std::max(n - 1 - i / perNote, 0);
                for (int j = 0; j < n; ++j) {
                    if (j != keep) {
                        undoRemoveElement(notes[size_t(j)]);
                    }
                }
            }
        }
    } else {
        // voices to staves
        if (srcStaff == lastStaff - 1) {
            lastStaff = std::min(nstaves(), srcStaff + VOICES);
        }
        // Paired by index: the voice in sTracks[k] goes to dTracks[k], and -1 means none. The
        // first full entries are in use.
        int sTracks[VOICES] = { -1, -1, -1, -1 };
        int dTracks[VOICES] = { -1, -1, -1, -1 };
        int full = 0;
        for (Segment* seg = startSegment; seg && seg->tick() < lTick && full < VOICES; seg = seg->next1()) {
            Measure* sm = seg->measure();
            for (int t = srcTrack; t < srcTrack + VOICES && full < VOICES; ++t) {
                // The outer loop steps by segments, so the same measure comes up many times. The
                // search keeps a track from being listed twice, and a voice with nothing but rests
                // is not counted in this measure.
                if (std::find(sTracks, sTracks + full, t) != sTracks + full || !sm->hasVoice(t) || sm->isOnlyRests(t)) {
                    continue;
                }
                sTracks[full] = t;
                // The search starts at the first voice of the staff that lies full staves below
                // the source. With tracks 0 and 1 in use on staff 0, track 0 stays in place and
                // track 1 looks from track 4 on, the first voice of staff 1. If that one holds
                // notes, track 5 is tried next.
                for (int d = srcTrack + full * VOICES; d < lastStaff * VOICES; ++d) {
                    bool empty = true;
                    for (Measure* m = sm; m && m->tick() < lTick && d != t; m = m->nextMeasure()) {
                        if (m->hasVoice(d) && !m->isOnlyRests(d)) {
                            empty = false;
                            break;
                        }
                    }
                    if (d == t || empty) {
                        dTracks[full] = d;
                        break;
                    }
                }
                ++full;
            }
        }
        for (int k = 0; k < VOICES && srcStaff + k < lastStaff; ++k) {
            // A voice with no free destination is left alone, and one that already sits on its
            // destination needs no clone.
            if (sTracks[k] != -1 && dTracks[k] != -1 && sTracks[k] != dTracks[k]) {
                undo(new CloneVoice(startSegment, lTick, startSegment, sTracks[k], dTracks[k], -1, false));
            }
        }
    }
    deselectAll();
    select(startMeasure, SelectType::RANGE, srcStaff);
    select(endMeasure, SelectType::RANGE, lastStaff - 1);
}

// A single staff has its voices merged into the chords of voice 1. Over several staves, whole
// voices are moved together instead: the first ones with more than rests become the voices of the
// top staff.
void Score::cmdImplode()
{
    RangeBounds r;
    if (!rangeBoundsOf(this, &r)) {
        return;
    }
    const int dstStaff = selection().staffStart();
    const int endStaff = selection().staffEnd();
    const int dstTrack = dstStaff * VOICES;
    Segment* startSegment = r.startSegment;
    Segment* endSegment = r.endSegment;
    Measure* startMeasure = r.startMeasure;
    Measure* endMeasure = r.endMeasure;
    const Fraction startTick = startSegment->tick();
    const Fraction endTick = endSegment ? endSegment->tick() : lastMeasure()->endTick();

    if (endStaff - dstStaff == 1) {
        for (Segment* s = startSegment; s && s != endSegment; s = s->next1()) {
            if (s->segmentType() == SegmentType::ChordRest) {
                implodeVoicesAt(this, s, dstTrack);
            }
        }
        checkSpanner(startTick, endTick);
    } else {
        int tracks[VOICES] = { -1, -1, -1, -1 };
        int found = 0;
        // Tracks are collected from the top staff down until all voices of the destination are
        // taken; later ones are left out. With one voice on each of staves 0 and 1, tracks becomes
        // 0 and 4, and track 4 is cloned to track 1.
        for (int t = dstTrack; t < endStaff * VOICES && found < VOICES; ++t) {
            for (Measure* m = startMeasure; m; m = m->nextMeasure()) {
                if (m->hasVoice(t) && !m->isOnlyRests(t)) {
                    tracks[found++] = t;
                    break;
                }
                // Tested after the content check, so the end measure itself is included.
                if (m == endMeasure) {
                    break;
                }
            }
        }
        // The found tracks rise, so tracks[v] is never above its destination in the score. Going
        // upwards, a clone does not write over a track that is still to be read: with sources 1
        // and 2, 1 goes to 0 first and then 2 to 1.
        for (int v = 0; v < VOICES; ++v) {
            if (tracks[v] != -1 && tracks[v] != dstTrack + v) {
                undo(new CloneVoice(startSegment, endTick, startSegment, tracks[v], dstTrack + v, dstTrack + v,
                                    false));
            }
        }
    }
    deselectAll();
    select(startMeasure, SelectType::RANGE, dstStaff);
    select(endMeasure, SelectType::RANGE, dstStaff);
}

// Writes one slash on each beat of the selected staves, staff by staff, and leaves the range from
// the first slash to the last selected.
void Score::cmdSlashFill()
{
    Segment* startSegment = selection().startSegment();
    if (!startSegment) {
        return;
    }
    Segment* endSegment = selection().endSegment();
    const int staffStart = selection().staffStart();
    const int staffEnd = selection().staffEnd();
    // the measures under a multimeasure rest
    if (startSegment->measure()->mmRestCount() > 0) {
        startSegment = startSegment->measure()->mmRestFirst()->first();
    }
    if (endSegment && endSegment->measure()->mmRestCount() > 0) {
        endSegment = endSegment->measure()->mmRestLast()->last();
    }
    // the last measure's end: its last segment may precede it before layout
    const Fraction endTick = endSegment ? endSegment->tick() : lastMeasure()->endTick();
    Chord* firstSlash = nullptr;
    Chord* lastSlash = nullptr;

    for (int staffIdx = staffStart; staffIdx < staffEnd; ++staffIdx) {
        Staff* st = staff(staffIdx);
        int voice = -1;
        for (Segment* s = startSegment; s && s->tick() < endTick; s = s->next1()) {
            if (s->segmentType() != SegmentType::ChordRest) {
                continue;
            }
            Measure* m = s->measure();
            const Fraction tick = s->tick();
            const Fraction sig = m->timesig();
            const int d = sig.denominator();
            // Eighths or shorter in groups of three count as dotted beats: 6/8 gives 3/8, while
            // 3/4 gives 1/4 and 5/8 gives 1/8.
            const Fraction beat = d > 4 && sig.numerator() % 3 == 0 ? Fraction(3, d) : Fraction(1, d);
            // Only positions that are a whole number of beats into the measure get a slash. In
            // 6/8, 3/8 divided by 3/8 is 1 and passes, but 1/4 divided by 3/8 is 2/3 and is
            // skipped.
            if ((s->rtick() / beat).reduced().denominator() != 1) {
                continue;
            }
            // The voice is chosen at the first beat filled on a staff and again at each measure
            // start, so the slashes within one measure share a voice.
            if (voice == -1 || s->rtick().isZero()) {
                bool needGap = false;
                voice = slashVoice(s, staffIdx, endSegment, &needGap);
                if (needGap) {
                    makeGapVoice(s, staffIdx * VOICES + voice, beat, tick);
                }
            }
            const int track = staffIdx * VOICES + voice;
            NoteVal nval;
            if (st->staffType(tick)->group() == StaffGroup::PERCUSSION) {
                nval.pitch = 0;
                nval.headGroup = NoteHead::Group::HEAD_SLASH;
            } else {
                Position p;
                p.segment = s;
                p.staffIdx = staffIdx;
                p.line = st->isTabStaff(tick) ? st->lines(tick) / 2 : st->middleLine(tick);
                _is.setRest(false);
                bool error = false;
                nval = noteValForPosition(p, AccidentalType::NONE, error);
                if (error) {
                    continue;
                }
            }
            // Null ends the filling of this staff only; the next staff is still tried.
            Segment* written = setNoteRest(s, track, nval, beat, Direction::AUTO, false, false);
            if (!written) {
                break;
            }
            // Writing can change the segments, so the loop goes on from the one that was returned.
            s = written;
            Element* e = s->element(track);
            if (!e || e->type() != ElementType::CHORD) {
                continue;
            }
            Chord* c = static_cast<Chord*>(e);
            // Setting the slash through the link list reaches the chords linked to this one too.
            for (ScoreElement* le : c->linkList()) {
                static_cast<Chord*>(le)->setSlash(true, true);
            }
            if (!firstSlash) {
                firstSlash = c;
            }
            lastSlash = c;
        }
    }
    deselectAll();
    if (firstSlash) {
        select(firstSlash, SelectType::RANGE, firstSlash->staffIdx());
        select(lastSlash, SelectType::RANGE, lastSlash->staffIdx());
    }
}

// Writes a chord on the symbol's own track for each realizable chord symbol in the selection;
// other elements and symbols without a segment are passed over.
void Score::cmdRealizeChordSymbols(bool literal, RealizedHarmony::Voicing voicing,
                                   RealizedHarmony::HDuration durationType)
{
    // Held by value, so a change of the selection while chords are written does not disturb the
    // loop.
    const QList<Element*> el = selection().elements();
    for (Element* e : el) {
        if (e->type() != ElementType::HARMONY) {
            continue;
        }
        Harmony* h = static_cast<Harmony*>(e);
        if (!h->isRealizable()) {
            continue;
        }
        const RealizedHarmony r = h->getRealizedHarmony();
        Element* p = h->parent();
        // The symbol hangs either directly on a segment or on an element whose parent is the
        // segment.
        Segment* seg = p && p->type() == ElementType::SEGMENT ? static_cast<Segment*>(p)
                                            : static_cast<Segment*>(p ? p->parent() : nullptr);
        if (!seg) {
            continue;
        }
        const Fraction tick = seg->tick();
        // a symbol inside a longer value of its voice: that value is cut
        // where the symbol stands; one in a tuplet is left as it is
        if (!(h->track() % VOICES) && !seg->element(h->track())) {
            ChordRest* cover = findCR(tick, h->track());
            // Both comparisons are strict. A half note at 0 with a symbol at 1/4 is cut to 1/4,
            // but a value that ends exactly at the symbol is not touched.
            if (cover && cover->tick() < tick && cover->tick() + cover->ticks() > tick) {
                if (cover->tuplet()) {
                    continue;
                }
                changeCRlen(cover, tick - cover->tick());
            }
        }
        const Fraction duration = r.getActualDuration(tick.ticks(), int(durationType));
        const bool concert = styleB(Sid::concertPitch);
        RealizedHarmony::PitchMap notes;
        // If either choice is INVALID, the notes the symbol already holds are used, and literal
        // has no effect.
        if (voicing == RealizedHarmony::Voicing::INVALID || durationType == RealizedHarmony::HDuration::INVALID) {
            notes = r.notes();
        } else {
            // Outside concert pitch the instrument's transposition is passed along, and the
            // spelling below goes into tpc2 instead of tpc1.
            const int offset = concert ? 0 : h->part()->instrument(h->tick())->transpose().chromatic;
            notes = r.generateNotes(h->rootTpc(), h->bassTpc(), literal, voicing, offset);
        }
        Chord* chord = new Chord(this);
        chord->setTrack(h->track());
        for (const auto& pn : notes) {
            NoteVal nval;
            nval.pitch = pn.first;
            if (concert) {
                nval.tpc1 = pn.second;
            } else {
                nval.tpc2 = pn.second;
            }
            Note* n = new Note(this);
            n->setTrack(h->track());
            n->setNval(nval, tick);
            chord->add(n);
        }
        setChord(seg, h->track(), chord, duration, Direction::AUTO);
        // The chord serves only as a pattern for setChord and stays owned by this method, so it is
        // freed here.
        delete chord;
    }
}

}  // namespace Cv
