// The view's navigation commands: stepping the selection, moving through
// the notes of a chord, element by element for screen readers and to the
// playback position.

#include <QDebug>

#include "core/canzo.h"
#include "notes/chord.h"
#include "model/masterscore.h"
#include "notes/note.h"
#include "libcanzo/playback/repeatlist.h"
#include "notes/rest.h"
#include "model/score.h"
#include "scoreaccessibility.h"
#include "scoreview.h"
#include "model/segment.h"
#include "edit/selection.h"

namespace Cv {

// The common last step of the navigation commands: selects the element, scrolls to it and redraws.
// Null is accepted and changes nothing, so callers can pass on the result of a search unchecked.
void ScoreView::cmdGotoElement(Element* e)
{
    if (!e) {
        return;
    }
    if (e->type() == ElementType::NOTE || e->type() == ElementType::HARMONY) {
        score()->setPlayChord(true);
    }
    score()->select(e, SelectType::SINGLE, 0);
    adjustCanvasPosition(e, false, -1);
    // In note entry the cursor has to follow the new selection.
    if (state == ViewState::NOTE_ENTRY) {
        moveCursor();
    }
    updateAll();
}

// Moves the selection by chord or measure, or shifts a selected text sideways. A locked selection
// is left alone with a warning.
void ScoreView::cmdMoveSelection(const QByteArray& name)
{
    const Selection& sel = score()->selection();
    if (sel.isLocked()) {
        qWarning("unable exec cmd: %s, selection locked, reason: %s", name.constData(),
                 qPrintable(sel.lockReason()));
        return;
    }
    Element* selected = sel.element();
    if (selected && selected->isTextBase()) {
        // a selected text is nudged instead
        score()->startCmd();
        // Steps are counted in spatium, so the shift in dots grows with the staff size. Chord
        // commands use the small step, measure commands nudgeStep10.
        const double s = selected->spatium();
        double dx = 0.0;
        if (name == "prev-chord") {
            dx = -Canzo::nudgeStep * s;
        } else if (name == "next-chord") {
            dx = Canzo::nudgeStep * s;
        } else if (name == "prev-measure") {
            dx = -Canzo::nudgeStep10 * s;
        } else if (name == "next-measure") {
            dx = Canzo::nudgeStep10 * s;
        }
        // Any other command name leaves dx at 0, and the text keeps its offset. UNSTYLED marks a
        // changed offset as the element's own value, no longer taken from the style.
        if (dx != 0.0) {
            const QPointF offset = selected->offset() + QPointF(dx, 0.0);
            selected->undoChangeProperty(Pid::OFFSET, offset, PropertyFlags::UNSTYLED);
        }
        score()->endCmd(false);
        return;
    }
    Element* e = score()->move(QString::fromLatin1(name));
    // The move comes first, so note entry starts from the position it has selected.
    if (name == "empty-trailing-measure") {
        changeState(ViewState::NOTE_ENTRY);
    }
    if (e) {
        adjustCanvasPosition(e, false, -1);
    }
    score()->setPlayNote(true);
    updateAll();
}

// Moves up or down from a note or rest, or jumps to the top or bottom of a chord. It needs a
// single selected element to start from.
void ScoreView::cmdChordNavigation(const QByteArray& name)
{
    Element* e = score()->selection().element();
    if (!e) {
        return;
    }
    const bool up = name == "up-chord";
    if (up || name == "down-chord") {
        if (e->type() != ElementType::NOTE && e->type() != ElementType::REST) {
            return;
        }
        auto step = [this, up](Element* from) { return up ? score()->upAlt(from) : score()->downAlt(from); };
        cmdGotoElement(step(e));
        // gap rests are passed over; with nothing else there the selection goes back
        Element* cur = score()->selection().element();
        // Steps on while a gap rest is selected. If the step yields the same rest, the original
        // element is selected again. If it yields null, cmdGotoElement does nothing, the selection
        // stays the same and the comparison with after ends the loop.
        while (cur && cur->type() == ElementType::REST && static_cast<Rest*>(cur)->isGap()) {
            Element* next = step(cur);
            if (next == cur) {
                cmdGotoElement(e);
                return;
            }
            cmdGotoElement(next);
            Element* after = score()->selection().element();
            if (after == cur) {
                return;
            }
            cur = after;
        }
    } else if (e->type() == ElementType::NOTE) {
        Note* n = static_cast<Note*>(e);
        // Names other than "top-chord" lead to the bottom of the chord.
        cmdGotoElement(name == "top-chord" ? score()->upAltCtrl(n) : score()->downAltCtrl(n));
    }
}

void ScoreView::cmdNavigate(const QByteArray& name)
{
    Selection& sel = score()->selection();
    if (name == "first-element") {
        cmdGotoElement(score()->firstElement(false));
    } else if (name == "last-element") {
        cmdGotoElement(score()->lastElement(false));
    } else if (name == "next-segment-element" || name == "prev-segment-element") {
        const bool next = name == "next-segment-element";
        Element* e = sel.element();
        // With several elements selected, the start is the end of the list that lies in the
        // direction of travel: the last one for previous, the first one for next.
        if (!e && !sel.elements().isEmpty()) {
            e = next ? sel.elements().first() : sel.elements().last();
        }
        if (!e) {
            cmdGotoElement(next ? score()->firstElement(true) : score()->lastElement(true));
            return;
        }
        cmdGotoElement(next ? e->nextSegmentElement() : e->prevSegmentElement());
    } else if (name == "next-element" || name == "prev-element") {
        const bool next = name == "next-element";
        // While editing, the element commands act as tab keys within the text. The argument is
        // true for going backwards, so next passes false.
        if (state == ViewState::EDIT) {
            textTab(!next);
            return;
        }
        if (sel.element() || (!sel.elements().isEmpty() && sel.elements().first())) {
            cmdGotoElement(next ? score()->nextElement() : score()->prevElement());
            return;
        }
        // Without a selected element the current chord or rest serves as the start. It is selected
        // first, because nextElement() and prevElement() are called without a starting point here.
        // A chord starts from its lowest note going forwards and from its highest going backwards.
        ChordRest* cr = sel.currentCR();
        if (cr && cr->type() == ElementType::CHORD) {
            Chord* c = static_cast<Chord*>(cr);
            if (Note* n = next ? c->downNote() : c->upNote()) {
                score()->select(n, SelectType::SINGLE, 0);
                cmdGotoElement(next ? score()->nextElement() : score()->prevElement());
                return;
            }
        } else if (cr && cr->type() == ElementType::REST) {
            score()->select(cr, SelectType::SINGLE, 0);
            cmdGotoElement(next ? score()->nextElement() : score()->prevElement());
            return;
        } else {
            score()->select(nullptr, SelectType::SINGLE, 0);
        }
        // Reached if there is no usable start, including a chord that returns no note; navigation
        // then begins at the matching end of the score.
        cmdGotoElement(next ? score()->firstElement(true) : score()->lastElement(true));
    } else if (name == "get-location") {
        Element* e = sel.element();
        if (!e) {
            ChordRest* cr = sel.currentCR();
            if (cr && cr->type() == ElementType::CHORD) {
                e = static_cast<Chord*>(cr)->upNote();
            } else {
                e = cr;
            }
            if (!e) {
                e = score()->firstElement(false);
            }
            if (!e) {
                return;
            }
        }
        // The stored information is cleared before the element is selected, possibly for a second
        // time, so that nothing from the previous stop remains.
        if (ScoreAccessibility* sa = ScoreAccessibility::instance()) {
            sa->clearAccessibilityInfo();
        }
        cmdGotoElement(e);
    } else if (name == "playback-position") {
        Element* selected = sel.element();
        // Keeps to the track of the selected element; without one, or with a negative track, the
        // first track is used.
        const int track = selected && selected->track() >= 0 ? selected->track() : 0;
        const int utick = score()->repeatList()->tick2utick(score()->masterScore()->pos(POS::CURRENT).ticks());
        // The value -1 is kept as a fraction of -1 instead of being converted as a tick count.
        const Fraction tick = utick == -1 ? Fraction(-1, 1) : Fraction::fromTicks(utick);
        Segment* seg = score()->tick2leftSegment(tick, false);
        if (!seg) {
            return;
        }
        // The preferred track counts only in a chord or rest segment. Otherwise, or if that track
        // is empty, the first element found over all staves and voices is taken.
        Element* e = seg->segmentType() == SegmentType::ChordRest ? seg->element(track) : nullptr;
        if (!e) {
            for (int t = 0; t < score()->nstaves() * VOICES && !e; ++t) {
                e = seg->element(t);
            }
        }
        if (!e) {
            return;
        }
        // A chord is represented by its top note, as the navigation commands work on notes and
        // rests.
        if (e->type() == ElementType::CHORD) {
            e = static_cast<Chord*>(e)->upNote();
        }
        cmdGotoElement(e);
    }
}

}  // namespace Cv
