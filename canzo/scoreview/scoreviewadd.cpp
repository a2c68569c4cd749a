// The view's commands that add slurs, hairpins, note lines, texts,
// measures, frames and breaks.

#include <QMessageBox>

#include "dialogs/breaksdialog.h"
#include "notes/chord.h"
#include "text/fingering.h"
#include "spanners/hairpin.h"
#include "edit/inputstate.h"
#include "text/instrumentchange.h"
#include "model/masterscore.h"
#include "model/measure.h"
#include "notes/note.h"
#include "text/rehearsalmark.h"
#include "model/score.h"
#include "scoreview.h"
#include "model/segment.h"
#include "edit/selection.h"
#include "spanners/slur.h"
#include "model/staff.h"
#include "text/stafftext.h"
#include "style/stafftype.h"
#include "text/sticking.h"
#include "style/style.h"
#include "text/systemtext.h"
#include "frames/tbox.h"
#include "text/text.h"
#include "spanners/textline.h"

namespace Cv {

namespace {

// The chord a selected note or chord stands for; null for anything else.
Chord* selectedChord(Element* e)
{
    // Every note of a chord leads to the same Chord pointer, so the callers can compare pointers
    // to see that several selected notes belong to one chord.
    if (e->type() == ElementType::NOTE) {
        return static_cast<Note*>(e)->chord();
    }
    return e->type() == ElementType::CHORD ? static_cast<Chord*>(e) : nullptr;
}

}  // namespace

// Adds slurs to the selection, or ends the one still open in note entry. A range gets one slur per
// track, from the earliest to the latest chord in it; a list gets a single slur over all its
// chords. The drawing and the choice of a missing end are left to addSlur, which records its work
// in the command opened here.
void ScoreView::cmdAddSlur(const Slur* templateSlur)
{
    InputState& is = score()->inputState();
    // An open slur is ended before startCmd, so this branch opens no command and adds nothing to
    // the score. Clearing the slur in the input state is what makes the next call start a new one.
    if (state == ViewState::NOTE_ENTRY && is.slur()) {
        // the command again ends the slur being entered
        if (SpannerSegment* ss = is.slur()->frontSegment()) {
            score()->deselect(ss);
        }
        update();
        is.setSlur(nullptr);
        return;
    }
    score()->startCmd();
    // The selected elements are taken into a vector of their own before the first slur is added,
    // and every track walks through that same vector.
    const std::vector<Element*> el = score()->selection().uniqueElements();
    const Selection& sel = score()->selection();
    if (sel.isRange()) {
        // Tracks are numbered through all staves, VOICES to a staff, and staffEnd is exclusive.
        // With four voices, staffStart 1 and staffEnd 3 give the tracks 4 to 11.
        const int firstTrack = sel.staffStart() * VOICES;
        const int lastTrack = sel.staffEnd() * VOICES - 1;
        for (int track = firstTrack; track <= lastTrack; ++track) {
            ChordRest* first = nullptr;
            ChordRest* last = nullptr;
            for (Element* e : el) {
                if (e->track() != track) {
                    continue;
                }
                Chord* c = selectedChord(e);
                if (!c) {
                    continue;
                }
                // The elements need not come in time order, so both ends are searched by tick. The
                // strict comparisons keep the first chord found when two share a tick.
                if (!first || c->tick() < first->tick()) {
                    first = c;
                }
                if (!last || c->tick() > last->tick()) {
                    last = c;
                }
            }
            // A track with no chord, or with just one, gets no slur here. This differs from the
            // list case below, where one chord is enough.
            if (first && first != last) {
                addSlur(first, last, templateSlur);
            }
        }
    } else {
        ChordRest* first = nullptr;
        ChordRest* last = nullptr;
        for (Element* e : el) {
            Chord* c = selectedChord(e);
            if (!c) {
                continue;
            }
            // In a list the chords may lie on different tracks, and their order is decided by
            // isBefore instead of by comparing ticks.
            if (!first || c->isBefore(first)) {
                first = c;
            }
            if (!last || last->isBefore(c)) {
                last = c;
            }
        }
        // A single chord is passed on with a null end, which tells addSlur to look for the end
        // itself and to open the slur for editing.
        if (first) {
            addSlur(first, last == first ? nullptr : last, templateSlur);
        }
    }
    score()->endCmd(false);
}

// Builds one slur with its first segment and adds it to the score. It opens no command itself, so
// the caller must have called startCmd. The template is cloned and stays with the caller; without
// one a plain slur is made. A null last means that the end is still to be chosen.
void ScoreView::addSlur(ChordRest* first, ChordRest* last, const Slur* templateSlur)
{
    if (!first) {
        return;
    }
    // This has to be noted before last is filled in below, because afterwards a chosen end can't
    // be told from a given one.
    const bool edit = !last;
    if (!last) {
        // The slur reaches to the next chord or rest. Where none follows, it starts and ends on
        // the same one, which the segment code below handles separately.
        last = nextChordRest(first);
        if (!last) {
            last = first;
        }
    }
    Slur* slur = templateSlur ? templateSlur->clone() : new Slur(first->score());
    slur->setScore(first->score());
    slur->setTick(first->tick());
    slur->setTick2(last->tick());
    slur->setTrack(first->track());
    // The end stays on the track of the start when the two lie in different parts or on linked
    // staves. Otherwise the slur may end on another track, such as another staff of the same part.
    if (last->part() != first->part() || last->staff()->isLinked(first->staff())) {
        slur->setTrack2(first->track());
    } else {
        slur->setTrack2(last->track());
    }
    slur->setStartElement(first);
    slur->setEndElement(last);
    first->score()->undoAddElement(slur);

    // The segment is made by hand so that there is an object to select or edit at once in the
    // branches below.
    auto ss = new SlurSegment(first->score());
    if (first == last) {
        // a slur on one chord is drawn three spatium long
        ss->ups(Grip::END).off = QPointF(3.0 * first->score()->styleD(Sid::spatium), 0.0);
    }
    slur->add(ss);

    // In note entry the slur is kept in the input state as the open one, and the next cmdAddSlur
    // ends it. Elsewhere edit mode starts, but only if the end was chosen here; slurs between two
    // given chords are left as they are.
    if (state == ViewState::NOTE_ENTRY) {
        score()->inputState().setSlur(slur);
        ss->setSelected(true);
    } else if (edit) {
        startEditMode(ss);
    }
}

// Adds a hairpin for one of three selections: a range over several staves, which gets one per
// staff; a range on one staff or a single element; or two elements on the same staff. Other
// selections are ignored.
void ScoreView::cmdAddHairpin(HairpinType type)
{
    const Selection& sel = score()->selection();
    ChordRest* cr1 = nullptr;
    ChordRest* cr2 = nullptr;
    bool pairOnStaff = false;
    if (sel.isList() && sel.elements().size() == 2) {
        cr1 = sel.firstChordRest();
        cr2 = sel.lastChordRest();
        // Two selected elements count as a pair only if they lead to two different chords or rests
        // on one staff. Two notes of the same chord fail the test, and the command then does
        // nothing.
        pairOnStaff = cr1 && cr2 && cr1 != cr2 && cr1->staffIdx() == cr2->staffIdx();
    }
    if (sel.isRange() && sel.staffEnd() - sel.staffStart() > 1) {
        score()->startCmd();
        for (int staffIdx = sel.staffStart(); staffIdx < sel.staffEnd(); ++staffIdx) {
            // The ends are looked up on the first track of each staff. A staff without a chord or
            // rest there is passed over, while the others still get their hairpin within the same
            // undo step.
            ChordRest* first = sel.firstChordRest(staffIdx * VOICES);
            ChordRest* last = sel.lastChordRest(staffIdx * VOICES);
            if (first) {
                score()->addHairpin(type, first, last, true);
            }
        }
        score()->endCmd(false);
        return;
    }
    if (!(sel.isRange() || (sel.isList() && sel.elements().size() == 1) || pairOnStaff)) {
        return;
    }
    score()->getSelectedChordRest2(&cr1, &cr2);
    // The selection can have the right shape and still hold no chord or rest, so the command is
    // opened only after this test and no empty one is left behind.
    if (!cr1) {
        return;
    }
    score()->startCmd();
    Hairpin* h = score()->addHairpin(type, cr1, cr2, !pairOnStaff);
    score()->endCmd(false);
    // Editing begins after the command is closed, and only if the hairpin already has a segment to
    // edit. Note entry isn't interrupted.
    if (h && state != ViewState::NOTE_ENTRY && h->frontSegment()) {
        startEditMode(h->frontSegment());
    }
}

// Draws one line from the earliest to the latest selected note, across all selected tracks.
void ScoreView::cmdAddNoteLine()
{
    const Selection& sel = score()->selection();
    std::vector<Note*> notes;
    if (sel.isRange()) {
        for (int track = sel.staffStart() * VOICES; track < sel.staffEnd() * VOICES; ++track) {
            const std::vector<Note*> nl = sel.noteList(track);
            notes.insert(notes.end(), nl.begin(), nl.end());
        }
    } else {
        notes = sel.noteList();
    }
    Note* first = nullptr;
    Note* last = nullptr;
    for (Note* n : notes) {
        // Notes are compared by the tick of their chord, and the first one found wins a tie. Two
        // notes of one chord therefore give the same note for first and last, and no line is made.
        if (!first || n->chord()->tick() < first->chord()->tick()) {
            first = n;
        }
        if (!last || n->chord()->tick() > last->chord()->tick()) {
            last = n;
        }
    }
    if (!first || first == last) {
        return;
    }
    auto line = new TextLine(score(), false);
    // The line hangs on notes rather than on ticks: its parent and both ends are notes, and the
    // anchor has to say so. All this is set before undoAddElement hands the line to the score.
    line->setParent(first);
    line->setStartElement(first);
    line->setEndElement(last);
    line->setDiagonal(true);
    line->setAnchor(Spanner::Anchor::NOTE);
    line->setTick(first->chord()->tick());
    score()->startCmd();
    score()->undoAddElement(line);
    score()->endCmd(false);
}

// Creates a text of the given style where the selection allows it, selects it and opens it for
// editing. Titles go to a frame at the top, staff and system texts to the selected chord or rest,
// fingerings to the selected note. If the place is missing, s stays null and no text is added.
void ScoreView::cmdAddText(Tid tid, Tid customTid, PropertyFlags flags, Placement placement)
{
    if (!score()->checkHasMeasures()) {
        return;
    }
    if (state == ViewState::NOTE_ENTRY) {
        changeState(ViewState::NORMAL);
    }
    score()->startCmd();
    // A staff text with the expression style is made as a real expression, so it takes the branch
    // that sets it below the staff. The restyling further down is then skipped, because both
    // styles are equal.
    if (tid == Tid::STAFF && customTid == Tid::EXPRESSION) {
        tid = Tid::EXPRESSION;
    }
    TextBase* s = nullptr;
    // the placement the caller asked for, unless the style decides
    auto place = [flags, placement](TextBase* t) {
        if (flags != PropertyFlags::STYLED) {
            t->setPlacement(placement);
            t->setPropertyFlags(Pid::PLACEMENT, flags);
        }
    };
    switch (tid) {
    case Tid::TITLE:
    case Tid::SUBTITLE:
    case Tid::COMPOSER:
    case Tid::POET:
    case Tid::INSTRUMENT_EXCERPT: {
        // Title texts need a vertical frame as the first item of the score. If something else
        // stands there, a frame is inserted before it, in the same command as the text, so one
        // undo removes both.
        MeasureBase* frame = score()->first();
        if (!frame || frame->type() != ElementType::VBOX) {
            frame = score()->insertMeasure(ElementType::VBOX, frame, false, true);
        }
        s = new Text(score(), tid);
        s->setParent(frame);
        score()->undoAddElement(s);
        break;
    }
    case Tid::INSTRUMENT_CHANGE:
    case Tid::REHEARSAL_MARK:
    case Tid::SYSTEM:
    case Tid::STAFF:
    case Tid::EXPRESSION:
    case Tid::STICKING: {
        ChordRest* cr = score()->getSelectedChordRest();
        if (!cr) {
            break;
        }
        if (tid == Tid::INSTRUMENT_CHANGE) {
            s = new InstrumentChange(score());
        } else if (tid == Tid::REHEARSAL_MARK) {
            s = new RehearsalMark(score());
        } else if (tid == Tid::SYSTEM) {
            s = new SystemText(score(), Tid::SYSTEM);
            place(s);
        } else if (tid == Tid::STAFF) {
            s = new StaffText(score(), Tid::STAFF);
            place(s);
        } else if (tid == Tid::EXPRESSION) {
            s = new StaffText(score(), Tid::EXPRESSION);
            // Expressions ignore the placement argument. The property is marked as unstyled so
            // that the style doesn't decide the side.
            s->setPlacement(Placement::BELOW);
            s->setPropertyFlags(Pid::PLACEMENT, PropertyFlags::UNSTYLED);
        } else {
            s = new Sticking(score());
        }
        cr->undoAddAnnotation(s);
        break;
    }
    case Tid::FINGERING:
    case Tid::LH_GUITAR_FINGERING:
    case Tid::RH_GUITAR_FINGERING:
    case Tid::STRING_NUMBER: {
        Element* e = score()->selection().element();
        if (!e || e->type() != ElementType::NOTE) {
            break;
        }
        const StaffType* st = e->staff() ? e->staff()->staffType(e->tick()) : nullptr;
        // Tablature that doesn't show fingerings gets none, so the user isn't put into editing a
        // text that can't be seen.
        if (st && st->isTabStaff() && !st->showTabFingering()) {
            break;
        }
        s = new Fingering(score(), tid);
        s->setParent(e);
        s->setTrack(e->track());
        place(s);
        score()->undoAddElement(s);
        break;
    }
    default:
        break;
    }
    // All refused cases end here, since the command opened above must be closed even when nothing
    // was added.
    if (!s) {
        score()->endCmd(false);
        return;
    }
    if (customTid != Tid::DEFAULT && customTid != tid) {
        s->initTid(customTid);
    }
    score()->select(s, SelectType::SINGLE, 0);
    score()->endCmd(false);
    Element* edit = s;
    // When the measure is covered by a multi-measure rest, the text just made sits in a measure
    // that isn't displayed. Its linked copy in the rest is then the one to scroll to and edit;
    // without such a copy the text itself is used.
    const Measure* m = s->findMeasure();
    if (m && m->mmRest()) {
        for (ScoreElement* se : s->linkList()) {
            auto linked = static_cast<Element*>(se);
            if (linked != s && linked->findMeasure() == m->mmRest()) {
                edit = linked;
                break;
            }
        }
    }
    adjustCanvasPosition(edit, false, -1);
    startEditMode(edit);
}

MeasureBase* ScoreView::appendMeasure(ElementType type)
{
    score()->startCmd();
    score()->insertMeasure(type, nullptr, false, true);
    MeasureBase* mb = score()->lastMeasureMM();
    score()->endCmd(false);
    return mb;
}

// Opens no command, so callers must do so. A score without staves is refused with a message, and a
// count of zero or less adds nothing.
void ScoreView::appendMeasures(int n, ElementType type)
{
    if (score()->nstaves() == 0) {
        QMessageBox::warning(nullptr, "Cantovia",
                             tr("No staves found:\nPlease use the instruments dialog to\nfirst create some staves"));
        return;
    }
    for (int i = 0; i < n; ++i) {
        score()->insertMeasure(type, nullptr, false, true);
    }
}

// One command encloses all the measures, so that a single undo removes the whole batch.
void ScoreView::cmdAppendMeasures(int n, ElementType type)
{
    score()->startCmd();
    appendMeasures(n, type);
    score()->endCmd(false);
}

// Finds the measure or frame to insert before. The start of a range comes first, then the measure
// found by the selection, then a selected frame. If none fits, the user is told here, so callers
// just return on null.
MeasureBase* ScoreView::checkSelectionStateForInsertMeasure()
{
    const Selection& sel = score()->selection();
    if (sel.isRange() && sel.startSegment()) {
        return sel.startSegment()->measure();
    }
    if (MeasureBase* mb = sel.findMeasure()) {
        return mb;
    }
    Element* e = sel.element();
    if (e && (e->type() == ElementType::VBOX || e->type() == ElementType::TBOX || e->type() == ElementType::HBOX)) {
        return static_cast<MeasureBase*>(e);
    }
    QMessageBox::warning(nullptr, "Cantovia", tr("No measure selected:\nPlease select a measure and try again"));
    return nullptr;
}

void ScoreView::cmdInsertMeasures(int n, ElementType type)
{
    MeasureBase* mb = checkSelectionStateForInsertMeasure();
    if (!mb) {
        return;
    }
    score()->startCmd();
    for (int i = 0; i < n; ++i) {
        // Each new measure goes directly before mb, which stays the same target throughout and
        // keeps its place after all of them.
        score()->insertMeasure(type, mb, false, true);
    }
    score()->endCmd(false);
    // Inserting can change which measures are shown as one rest. The measure displayed at mb's
    // tick is looked up after endCmd, so that the selection falls on something visible.
    if (mb->type() == ElementType::MEASURE) {
        if (Measure* shown = score()->tick2measureMM(mb->tick())) {
            mb = shown;
        }
    }
    score()->select(mb, SelectType::SINGLE, 0);
}

// Inserts a single measure or frame and selects the new one, whereas cmdInsertMeasures selects the
// one it inserted before.
void ScoreView::cmdInsertMeasure(ElementType type)
{
    MeasureBase* mb = checkSelectionStateForInsertMeasure();
    if (!mb) {
        return;
    }
    score()->startCmd();
    score()->insertMeasure(type, mb, false, true);
    // The insertion went directly before mb, so its predecessor is the new element.
    MeasureBase* frame = mb->prev();
    if (frame && type == ElementType::TBOX) {
        Element* text = frame->type() == ElementType::TBOX ? static_cast<TBox*>(frame)->text() : nullptr;
        if (text) {
            score()->select(text, SelectType::SINGLE, 0);
        }
        // A text frame is opened for typing at once. The command has to be closed first, so that
        // the insertion is a step of its own, apart from the typing that follows.
        score()->endCmd(false);
        if (text) {
            startEditMode(text);
        }
        return;
    }
    if (frame) {
        score()->select(frame, SelectType::SINGLE, 0);
    }
    score()->endCmd(false);
}

void ScoreView::cmdAddRemoveBreaks()
{
    // Without a range the breaks apply to the whole score, which is selected for the time of the
    // dialog. That selection is dropped again below, also when the dialog is cancelled.
    const bool selectedAll = !score()->selection().isRange();
    if (selectedAll) {
        score()->cmdSelectAll();
    }
    BreaksDialog dialog;
    if (dialog.exec() == QDialog::Accepted) {
        // The interval counts only when breaks are being set. For removing and for locking, zero
        // is passed whatever the dialog's field holds.
        const int interval = dialog.remove() || dialog.lock() ? 0 : dialog.interval();
        score()->addRemoveBreaks(interval, dialog.lock());
    }
    if (selectedAll) {
        score()->selection().deselectAll();
    }
}

}  // namespace Cv
