// Moving the selection and the note-input cursor by named steps, extending
// a range selection, and nudging chords, rests and lyrics.

#include "model/score.h"

#include "core/cantoviaview.h"
#include "notes/chord.h"
#include "text/lyrics.h"
#include "model/measure.h"
#include "notes/note.h"
#include "model/part.h"
#include "notes/rest.h"
#include "model/segment.h"
#include "model/staff.h"
#include "model/system.h"
#include "undo/notecommands.h"

namespace Cv {

namespace {

// The frames a cursor step can start from.
bool isMoveReferenceFrame(const Element* e)
{
    return e->type() == ElementType::HBOX || e->type() == ElementType::VBOX || e->type() == ElementType::TBOX;
}

// The chord or rest that an element selected alone stands for: a note's
// chord, the chord or rest an element is attached to, or the one of its
// track after the segment it is attached to.
ChordRest* moveReferenceOf(Element* el)
{
    if (el->isChordRest()) {
        return static_cast<ChordRest*>(el);
    }
    if (el->type() == ElementType::NOTE) {
        return static_cast<Note*>(el)->chord();
    }
    Element* p = el->parent();
    if (!p) {
        return nullptr;
    }
    if (p->type() == ElementType::NOTE) {
        return static_cast<Note*>(p)->chord();
    }
    if (p->isChordRest()) {
        return static_cast<ChordRest*>(p);
    }
    if (p->type() == ElementType::SEGMENT) {
        Segment* s = static_cast<Segment*>(p)->next1(SegmentType::ChordRest);
        if (!s) {
            return nullptr;
        }
        // The element's own track comes first. If that is empty at this segment, the scan takes
        // the first filled track counting from 0, which may lie on another staff.
        Element* e = s->element(el->track());
        for (int track = 0; !e && track < s->score()->ntracks(); ++track) {
            e = s->element(track);
        }
        return e && e->isChordRest() ? static_cast<ChordRest*>(e) : nullptr;
    }
    return nullptr;
}

// The next (previous) chord or rest of cr's track that is not a gap rest.
ChordRest* nextNonGapChordRest(ChordRest* cr, bool backwards)
{
    ChordRest* c = cr;
    // Steps before it tests, so cr itself is not returned merely because it is no gap rest.
    do {
        c = backwards ? prevChordRest(c) : nextChordRest(c);
    } while (isGapRest(c));
    return c;
}

}  // namespace

Element* Score::move(const QString& cmd)
{
    const bool noteEntry = _is.noteEntryMode();
    const bool chordStep = cmd == "next-chord" || cmd == "prev-chord";
    ChordRest* cr = nullptr;
    MeasureBase* frame = nullptr;
    if (noteEntry) {
        cr = selection().cr();
        // During note entry the input position is the reference, except that a selected grace note
        // or chord step starts from the selection.
        if (!cr || !(cr->isGrace() || chordStep)) {
            cr = _is.cr();
        }
    } else {
        cr = selection().activeCR();
        if (!cr) {
            cr = selection().lastChordRest();
        }
    }
    // The two commands named here can work without a reference. The others take one from the last
    // selected element; a frame leaves cr null, so the branches below that need a chord or rest
    // find nothing.
    if (!cr && cmd != "empty-trailing-measure" && cmd != "top-staff") {
        const QList<Element*>& el = selection().elements();
        if (el.isEmpty()) {
            return nullptr;
        }
        Element* last = el.back();
        if (isMoveReferenceFrame(last)) {
            frame = static_cast<MeasureBase*>(last);
        } else {
            cr = moveReferenceOf(last);
            if (!cr) {
                return nullptr;
            }
            // The chord or rest an attached element stands for is itself the next stop, so it is
            // selected without stepping past it. "prev-chord" goes on and steps back from it.
            if (cmd == "next-chord") {
                Element* e = cr->type() == ElementType::CHORD ? static_cast<Element*>(static_cast<Chord*>(cr)->upNote()) : cr;
                select(e, SelectType::SINGLE, 0);
                return e;
            }
        }
    }

    // Kept before the input position moves, because the chord step below compares its target with
    // both the old and the new position.
    Segment* oldInput = _is.segment();
    Element* el = nullptr;
    if (chordStep) {
        if (!cr) {
            return nullptr;
        }
        const bool next = cmd == "next-chord";
        if (noteEntry) {
            if (next) {
                _is.moveToNextInputPos();
            } else if (Segment* s = _is.segment()) {
                Measure* m = s->measure();
                Segment* p = s->prev1(SegmentType::ChordRest);
                for (; p; p = p->prev1(SegmentType::ChordRest)) {
                    Element* e = p->element(_is.track());
                    // Going back, a gap rest is skipped. A segment with nothing in the input track
                    // is skipped inside the starting measure but accepted in an earlier one, so
                    // the cursor can stop in a measure where the track is empty.
                    if (e ? !isGapRest(e) : p->measure() != m) {
                        break;
                    }
                }
                if (p) {
                    _is.moveInputPos(p);
                }
            }
        }
        el = nextNonGapChordRest(cr, !next);
        // With nothing further in this direction the selection stays on cr.
        if (!el) {
            el = cr;
        }
        if (noteEntry) {
            Segment* target = static_cast<ChordRest*>(el)->segment();
            Segment* input = _is.segment();
            const bool inMeasure = target && ((oldInput && target->measure() == oldInput->measure())
                                              || (input && target->measure() == input->measure()));
            // The input cursor can move where the track has no chord or rest, while the search
            // above may run on into a distant measure. The selection follows only into the measure
            // of the old or new input position, and stays if the input is still at cr's segment.
            if (!inMeasure || input == cr->segment()) {
                el = cr;
            }
        }
    } else if (cmd == "next-measure" || cmd == "prev-measure") {
        const bool next = cmd == "next-measure";
        if (frame) {
            MeasureBase* mb = next ? frame->next() : frame->prev();
            // Skips neighbouring frames until a measure or the end of the list is reached; at the
            // end nothing is selected and null is returned.
            while (mb && !mb->isMeasure()) {
                mb = next ? mb->next() : mb->prev();
            }
            el = mb ? measureTrackCR(static_cast<Measure*>(mb), 0, false) : nullptr;
        } else if (cr) {
            el = next ? nextMeasure(cr) : prevMeasure(cr);
        }
        if (el && noteEntry) {
            _is.moveInputPos(el);
        }
    } else if (cmd == "next-system" || cmd == "prev-system") {
        if (cr) {
            el = cmdNextPrevSystem(cr, cmd == "next-system");
            if (el && noteEntry) {
                _is.moveInputPos(el);
            }
        }
    } else if (cmd == "next-frame" || cmd == "prev-frame") {
        MeasureBase* mb = frame ? frame : (cr ? cr->measure() : nullptr);
        if (mb) {
            el = cmdNextPrevFrame(mb, cmd == "next-frame");
        }
    } else if (cmd == "next-section" || cmd == "prev-section") {
        Element* from = frame ? static_cast<Element*>(frame) : cr;
        if (from) {
            el = cmdNextPrevSection(from, cmd == "next-section");
        }
    } else if (cmd == "next-track" || cmd == "prev-track") {
        if (cr) {
            el = cmd == "next-track" ? nextTrack(cr) : prevTrack(cr);
            if (el && noteEntry) {
                _is.moveInputPos(el);
            }
        }
    } else if (cmd == "top-staff") {
        el = cmdTopStaff(cr);
        if (el && noteEntry) {
            _is.moveInputPos(el);
        }
    } else if (cmd == "empty-trailing-measure") {
        ChordRest* probe = cr;
        // The search gets the address of a copy, so whatever it stores there leaves cr, whose
        // staff is needed below, unchanged.
        Measure* m = cr ? firstTrailingMeasure(&probe) : firstTrailingMeasure();
        if (!m) {
            m = lastMeasure();
        }
        if (!m) {
            _is.setSegment(nullptr);
            return nullptr;
        }
        if (styleB(Sid::createMultiMeasureRests) && m->mmRest()) {
            m = m->mmRest();
        }
        // Starts at the first voice of cr's staff: with four voices to a staff, staff 2 begins at
        // track 8. Without cr it is track 0.
        el = measureTrackCR(m, cr ? cr->staffIdx() * VOICES : 0, false);
    }
    if (!el) {
        return nullptr;
    }

    // A chord is selected through its upper note, so callers receive a note here, not the chord.
    if (el->type() == ElementType::CHORD) {
        el = static_cast<Chord*>(el)->upNote();
    }
    setPlayNote(true);
    if (!noteEntry) {
        select(el, SelectType::SINGLE, 0);
        return el;
    }
    // With no chord or rest at the input position and the target already selected, nothing new is
    // selected and the play flag is cleared again.
    if (!_is.cr() && selection().elements().contains(el)) {
        setPlayNote(false);
    } else {
        select(el, SelectType::SINGLE, 0);
    }
    for (CantoviaView* v : viewers()) {
        v->moveCursor();
    }
    return el;
}

ChordRest* Score::selectMove(const QString& cmd)
{
    ChordRest* cr = selection().activeCR();
    if (!cr) {
        cr = selection().lastChordRest();
    }
    if (!cr && _is.noteEntryMode()) {
        cr = _is.cr();
    }
    if (!cr) {
        return nullptr;
    }
    // Line and score targets are looked up in this track, so extending the range keeps to the
    // voice it started from.
    const int track = cr->track();
    System* system = cr->measure() ? cr->measure()->system() : nullptr;
    ChordRest* el = nullptr;
    if (cmd == "select-next-chord") {
        el = nextChordRest(cr, true);
    } else if (cmd == "select-prev-chord") {
        el = prevChordRest(cr, true);
    } else if (cmd == "select-next-measure") {
        el = nextMeasure(cr, true, true);
    } else if (cmd == "select-prev-measure") {
        el = prevMeasure(cr, true);
    } else if (cmd == "select-begin-line") {
        Measure* m = system ? system->firstMeasure() : nullptr;
        el = m ? measureTrackCR(m, track, false) : nullptr;
    } else if (cmd == "select-end-line") {
        Measure* m = system ? system->lastMeasure() : nullptr;
        el = m ? measureTrackCR(m, track, true) : nullptr;
    } else if (cmd == "select-begin-score") {
        Measure* m = firstMeasureMM();
        el = m ? measureTrackCR(m, track, false) : nullptr;
    } else if (cmd == "select-end-score") {
        Measure* m = lastMeasure();
        el = m ? measureTrackCR(m, track, true) : nullptr;
    } else if (cmd == "select-staff-above") {
        el = upStaff(cr);
    } else if (cmd == "select-staff-below") {
        el = downStaff(cr);
    }
    // An unknown command or a missing target leaves the selection as it was and returns null.
    if (el) {
        select(el, SelectType::RANGE, el->staffIdx());
    }
    return el;
}

namespace {

// Whether cr's own staff and the part's staff at index target are standard
// staves at cr's tick.
bool staffMoveAllowed(const ChordRest* cr, const Part* part, int target)
{
    const Staff* own = cr->staff();
    const Staff* to = part->staff(target);
    // A missing staff counts as not allowed. Both staves are asked at cr's tick because the answer
    // can differ along the score.
    return own && to && own->isPitchedStaff(cr->tick()) && to->isPitchedStaff(cr->tick());
}

}  // namespace

void Score::moveUp(ChordRest* cr)
{
    Staff* staff = cr->staff();
    Part* part = staff->part();
    const int rstaff = part->staves().indexOf(staff);
    const int move = cr->staffMove();
    // rstaff + move is the staff the chord is shown on now. With rstaff 1 and move 0 it may go to
    // staff 0; with rstaff 0 and move 1 it returns home; with rstaff 0 and move 0 there is no
    // staff above.
    if (move == -1 || rstaff + move <= 0) {
        return;
    }
    if (!staffMoveAllowed(cr, part, rstaff + move - 1)) {
        return;
    }
    undo(new ChangeChordStaffMove(cr, move - 1));
}

void Score::moveDown(ChordRest* cr)
{
    Staff* staff = cr->staff();
    Part* part = staff->part();
    const int rstaff = part->staves().indexOf(staff);
    const int move = cr->staffMove();
    // The offset stays within one staff of home. In a part of two staves, rstaff 0 with move 0
    // passes, since 0 is below 1, and gets move 1; a second call stops at the first test.
    if (move == 1 || rstaff + move >= part->nstaves() - 1) {
        return;
    }
    if (!staffMoveAllowed(cr, part, rstaff + move + 1)) {
        return;
    }
    undo(new ChangeChordStaffMove(cr, move + 1));
}

void Score::cmdMoveRest(Rest* rest, Direction dir)
{
    QPointF pos = rest->offset();
    if (dir == Direction::UP) {
        // The y axis points down, so moving up subtracts one spatium.
        pos.ry() -= spatium();
    } else if (dir == Direction::DOWN) {
        pos.ry() += spatium();
    }
    rest->undoChangeProperty(Pid::OFFSET, pos);
}

void Score::cmdMoveLyrics(Lyrics* lyrics, Direction dir)
{
    // Verses count from 0 downwards on the page, so UP lowers the number: verse 1 becomes 0, and
    // verse 0 would become -1 and is left alone. Every other direction adds one, with no upper
    // limit here.
    const int verse = lyrics->no() + (dir == Direction::UP ? -1 : 1);
    if (verse < 0) {
        return;
    }
    lyrics->undoChangeProperty(Pid::VERSE, verse);
}

}  // namespace Cv
