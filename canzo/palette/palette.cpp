/*
 * Applies a palette element to whatever is selected in the score. The two short entry points look
 * up a cell and hand its element to applyPaletteElement(element, modifiers), which opens a
 * command, chooses a way by the kind of selection and the element type, and closes the command
 * again. Most elements reach their targets through dropCopyOnTarget, which asks the target first
 * and then drops a copy, so the palette's own element stays in its cell; many lines are added as
 * spanners between two segments instead. The view's editData carries each drop and is cleared of
 * its element afterwards.
 */
#include "palette.h"

#include <algorithm>
#include <memory>
#include <set>

#include "appglobals.h"
#include "mainwindow.h"
#include "notes/chord.h"
#include "signatures/clef.h"
#include "marks/icon.h"
#include "text/instrumentchange.h"
#include "signatures/keysig.h"
#include "marks/layoutbreak.h"
#include "model/masterscore.h"
#include "model/measure.h"
#include "notes/note.h"
#include "model/page.h"
#include "palettecell.h"
#include "prefs/preferences.h"
#include "scorestate.h"
#include "scoreview/scoreview.h"
#include "model/segment.h"
#include "edit/selection.h"
#include "spanners/slur.h"
#include "spanners/spanner.h"
#include "model/staff.h"
#include "model/system.h"
#include "signatures/timesig.h"
#include "startup/tourhandler.h"
#include "file/xmlreader.h"

namespace Cv {

// Scales the user's setting in three bands. With a setting of 1.0, a screen scaling of 0.8 gives
// 0.8, 1.2 gives 1.0 and 2.0 gives 1.5. The factor 0.75 lets the last band start almost where the
// middle one ends: 1.34 gives 1.005.
double Palette::guiMag()
{
    const double mag = preferences.getDouble("application/paletteScale");
    // 0 until the window has measured the screen
    const double scaling = guiScaling > 0.0 ? guiScaling : 1.0;
    if (scaling <= 1.0) {
        return mag * scaling;
    }
    if (scaling > 1.33) {
        return mag * scaling * 0.75;
    }
    return mag;
}

namespace {

// A fresh element read from the palette element's clipboard XML; null when
// its type cannot be created.
Element* readCopy(Score* score, const Element* e, bool pasteMode)
{
    XmlReader xml(e->mimeData(QPointF()));
    xml.setPasteMode(pasteMode);
    QPointF dragOffset;
    Fraction duration(1, 4);
    // The type has to be read first because create needs it; copy->read then goes on with the same
    // reader. The offset and the duration are only there to be filled in and are not used
    // afterwards.
    const ElementType type = Element::readType(xml, &dragOffset, &duration);
    Element* copy = Element::create(type, score);
    if (copy) {
        copy->read(xml);
        copy->styleChanged();
    }
    return copy;
}

// The canvas point at the centre of a measure's box on a staff.
QPointF measureCentre(Measure* m, int staffIdx)
{
    // Stays at (0, 0) for a measure not yet placed in a system on a page. Otherwise the page
    // position is added: a centre of (300, 120) on a page at (2000, 0) gives (2300, 120).
    QPointF page;
    if (m->system() && m->system()->page()) {
        page = m->system()->page()->pos();
    }
    return m->staffabbox(staffIdx).center() + page;
}

// The chord or rest on track at or after s, its top note for a chord.
Element* targetAt(Segment* s, int track)
{
    // A range that runs to the end of the score has no end segment, so null is an expected
    // argument.
    if (!s || !s->isChordRestType()) {
        return nullptr;
    }
    Element* e = s->nextChordRest(track, false);
    if (e && e->type() == ElementType::CHORD) {
        // Drops are aimed at a note, not at the chord that holds it; the other branches do the
        // same.
        return static_cast<Chord*>(e)->upNote();
    }
    return e;
}

// Tells which elements a range selection takes once per measure rather than once per note or rest.
bool isRangeMeasureElement(const Element* e)
{
    switch (e->type()) {
    case ElementType::BAR_LINE:
    case ElementType::MARKER:
    case ElementType::JUMP:
    case ElementType::SPACER:
    case ElementType::VBOX:
    case ElementType::HBOX:
    case ElementType::TBOX:
    case ElementType::MEASURE:
    case ElementType::BRACKET:
    case ElementType::STAFF_TYPE_CHANGE:
        return true;
    case ElementType::ICON: {
        // Icons share one element type, so the command text decides. As a QByteArray it is
        // compared by its characters, not by address.
        const QByteArray a = static_cast<const Icon*>(e)->action();
        return a == "insert-vbox" || a == "insert-hbox" || a == "insert-textframe" || a == "insert-measure"
               || a == "add-brackets";
    }
    default:
        return false;
    }
}

// Lines of the whole system: added once, on the top staff, unless Control asks for one per staff.
bool isSystemLine(const Element* e)
{
    return e->type() == ElementType::VOLTA || (e->type() == ElementType::TEXT_LINE && e->systemFlag());
}

}  // namespace

// Offers e to the target and, if accepted, drops a copy: a clone of pattern when one is given,
// else one read from e's XML. The caller keeps e and pattern. A refusal is silent and leaves the
// score as it was.
void Palette::dropCopyOnTarget(Score* score, ScoreView* view, Element* target, Element* e,
                               Qt::KeyboardModifiers modifiers, QPointF pt, bool pasteMode, const Element* pattern)
{
    EditData& ed = view->editData;
    // A point of exactly (0, 0) stands for none given, and the target's own position is used.
    ed.pos = (pt.x() != 0.0 || pt.y() != 0.0) ? pt : target->pagePos();
    ed.dragOffset = QPointF();
    ed.modifiers = modifiers;
    ed.dropElement = e;
    // The test uses the palette's element itself, so a copy is made only for a target that will
    // take it.
    if (!target->acceptDrop(ed)) {
        ed.dropElement = nullptr;
        return;
    }
    Element* copy = pattern ? pattern->clone() : readCopy(score, e, pasteMode);
    ed.dropElement = copy;
    if (copy) {
        Element* result = target->drop(ed);
        if (result) {
            if (result->type() == ElementType::INSTRUMENT_CHANGE) {
                view->selectInstrument(static_cast<InstrumentChange*>(result));
            }
            // During note entry the selection is left alone. Otherwise it moves to the new
            // element, so callers looping over the selection must work from their own copy of it.
            if (view->state != ScoreView::ViewState::NOTE_ENTRY) {
                score->select(result, SelectType::SINGLE, 0);
            }
        }
    }
    // Keeps editData from holding on to an element after the drop is over.
    ed.dropElement = nullptr;
}

// Returns false only if there is no score, selection, element or view, all checked before a
// command is opened. True means the attempt was made, even if no target accepted the element.
bool Palette::applyPaletteElement(Element* element, Qt::KeyboardModifiers modifiers)
{
    Score* score = mainWindowScore();
    if (!score) {
        return false;
    }
    // A copy, not a reference: each successful drop may select its result and so change the
    // score's selection while the loops below still walk this one.
    const Selection sel = score->selection();
    if (sel.isNone() || !element) {
        return false;
    }
    const ElementType type = element->type();
    const bool line = type == ElementType::SLUR || type == ElementType::TIE || type == ElementType::GLISSANDO
                      || type == ElementType::LYRICS_LINE || element->isSLine() || element->isTextLineBase();
    if (line && mainWindowTourHandler()) {
        mainWindowTourHandler()->startTourAfterCommand("spanner-drop-apply");
    }
    ScoreView* view = mainWindowScoreView();
    if (!view) {
        return false;
    }
    // Leaves edit mode first, except while text, lyrics, harmony or figured bass is being edited,
    // where the element is applied without ending the edit.
    if (view->state == ScoreView::ViewState::EDIT
        && !(view->canzoState() & (STATE_TEXT_EDIT | STATE_LYRICS_EDIT | STATE_HARMONY_FIGBASS_EDIT))) {
        view->changeState(ScoreView::ViewState::NORMAL);
    }
    // Asks the view afresh at each call, since applying an element can change its state. In these
    // states no command is opened here.
    const auto inEdit = [view]() {
        const ScoreState s = view->canzoState();
        return s == STATE_EDIT || s == STATE_LYRICS_EDIT || s == STATE_HARMONY_FIGBASS_EDIT;
    };
    if (!inEdit()) {
        score->startCmd();
    }

    if (sel.isList()) {
        ChordRest* cr1 = sel.firstChordRest(-1);
        ChordRest* cr2 = sel.lastChordRest(-1);
        // Each staff has VOICES tracks, so the division gives the staff index and staffIdx *
        // VOICES its first track.
        const bool sameStaff = cr1 && cr2 && cr1->track() / VOICES == cr2->track() / VOICES;
        // True when one line can be drawn from cr1 to cr2: a single chord or rest, or exactly two
        // on the same staff. A slur may join two staves, so notes on staves 0 and 1 take a slur,
        // but a hairpin is dropped on each note separately.
        const bool single = (cr1 && cr1 == cr2)
                            || (sel.elements().size() == 2 && cr1 && cr2 && cr1 != cr2
                                && (type == ElementType::SLUR || sameStaff));
        if (view->canzoState() == STATE_NOTE_ENTRY_STAFF_DRUM && type == ElementType::CHORD) {
            InputState& is = score->inputState();
            Element* target = nullptr;
            if (!(modifiers & Qt::ShiftModifier) && is.segment()) {
                // Walks back from the input position to the nearest segment with something on this
                // track, or falls back to the first chord-rest segment of the measure. expandVoice
                // then prepares the voice there before is.cr() is asked for the target. With Shift
                // held this is skipped and the first selected element is used.
                Segment* start = is.segment();
                Segment* s = start;
                while (s && !(s->isChordRestType() && s->element(is.track()))) {
                    s = s->prev1();
                }
                is.setSegment(s ? s : start->measure()->first(SegmentType::ChordRest));
                score->expandVoice(is.segment(), is.track());
                target = is.cr();
            }
            if (!target && !sel.elements().isEmpty()) {
                target = sel.elements().first();
            }
            if (target) {
                if (target->type() == ElementType::CHORD) {
                    target = static_cast<Chord*>(target)->upNote();
                }
                dropCopyOnTarget(score, view, target, element, modifiers, QPointF(), true);
                score->setPlayNote(false);
                score->setPlayChord(false);
                // Must come before setTrack, which replaces the track being remembered here.
                is.setPrevTrack(is.track());
                is.setTrack(target->track());
            }
        } else if (type == ElementType::LAYOUT_BREAK) {
            score->cmdToggleLayoutBreak(static_cast<LayoutBreak*>(element)->layoutBreakType());
        } else if (type == ElementType::SLUR && single) {
            view->cmdAddSlur(static_cast<const Slur*>(element));
        } else if (element->isSLine() && type != ElementType::GLISSANDO && single) {
            Segment* startSegment = cr1->segment();
            Segment* endSegment = cr2->segment();
            // A pedal between two notes should last through the second one, so it ends at the
            // following chord or rest: from beat 1 to beat 3 in quarters, it ends at beat 4. If
            // nothing follows, it ends at the second note's segment.
            if (type == ElementType::PEDAL && cr1 != cr2) {
                Segment* next = endSegment->nextCR(cr2->track(), true);
                endSegment = next ? next : endSegment;
            }
            Element* spanner = readCopy(score, element, false);
            if (spanner) {
                // a volta, as a system's text line, belongs to the top staff whatever note is selected
                const int staffIdx = isSystemLine(element) && !(modifiers & Qt::ControlModifier) ? 0 : cr1->staffIdx();
                score->cmdAddSpanner(static_cast<Spanner*>(spanner), staffIdx, startSegment, endSegment);
            }
        } else if (type == ElementType::MARKER || type == ElementType::JUMP) {
            // a mark belongs to the measure of each selected element, once
            std::set<Measure*> done;
            for (Element* e : sel.elements()) {
                Measure* m = e->type() == ElementType::MEASURE ? static_cast<Measure*>(e) : e->findMeasure();
                if (m && done.insert(m).second) {
                    // An element that belongs to no staff may report a negative index; max turns
                    // it into the top staff.
                    dropCopyOnTarget(score, view, m, element, modifiers, measureCentre(m, std::max(e->staffIdx(), 0)));
                }
            }
        } else {
            // Worth reading ahead only for several targets. For a single one the pointer stays
            // null and dropCopyOnTarget reads the copy itself.
            const std::unique_ptr<Element> pattern(sel.elements().size() > 1 ? readCopy(score, element, false) : nullptr);
            for (Element* e : sel.elements()) {
                dropCopyOnTarget(score, view, e, element, modifiers, QPointF(), false, pattern.get());
            }
        }
    } else if (sel.isRange()) {
        if (isRangeMeasureElement(element)) {
            // Null when the range runs to the end of the score; the loop then stops when the
            // measures run out. The test comes after the drop, so the last measure is included.
            Measure* last = sel.endSegment() ? sel.endSegment()->measure() : nullptr;
            for (Measure* m = sel.startSegment()->measure(); m; m = m->nextMeasureMM()) {
                dropCopyOnTarget(score, view, m, element, modifiers, measureCentre(m, sel.staffStart()));
                if (m == last) {
                    break;
                }
            }
        } else if (type == ElementType::LAYOUT_BREAK) {
            score->cmdToggleLayoutBreak(static_cast<LayoutBreak*>(element)->layoutBreakType());
        } else if (type == ElementType::CLEF || type == ElementType::KEY_SIG || type == ElementType::TIME_SIG) {
            Segment* startSegment = sel.startSegment();
            Segment* endSegment = sel.endSegment();
            Measure* m1 = startSegment->measure();
            // The new element goes in at the start of the range and the old one is put back behind
            // it. If the range starts in measure 3 and its end segment lies in measure 5, the old
            // key returns at measure 6. Nothing is put back in a following measure if there is
            // none, or if the range starts at the beginning of a measure and ends within the same
            // one.
            Measure* restore = nullptr;
            if (endSegment
                && !(endSegment->measure() == m1 && startSegment->rtick().isZero())) {
                restore = endSegment->measure()->nextMeasureMM();
            }
            const Fraction tick = startSegment->tick();
            // Clefs are dropped staff by staff, key and time signatures once, on the first staff
            // of the range.
            const int lastStaff = type == ElementType::CLEF ? sel.staffEnd() : sel.staffStart() + 1;
            for (int staffIdx = sel.staffStart(); staffIdx < lastStaff; ++staffIdx) {
                const int track = staffIdx * VOICES;
                Element* startTarget = nullptr;
                Element* endTarget = nullptr;
                if (type == ElementType::CLEF) {
                    // A clef starting in mid-measure is aimed at the note or rest there; at the
                    // start of a measure it is dropped on the measure.
                    if (!startSegment->rtick().isZero()) {
                        startTarget = targetAt(startSegment, track);
                    }
                    endTarget = targetAt(endSegment, track);
                }
                // The old value has to be read and put back before the new element is dropped
                // below, because the staff would then report the new one at this tick. An
                // endTarget takes precedence over the following measure.
                if (restore || endTarget) {
                    Staff* staff = score->staff(staffIdx);
                    std::unique_ptr<Element> old;
                    if (type == ElementType::KEY_SIG) {
                        auto k = new KeySig(score);
                        k->setKeySigEvent(staff->keySigEvent(tick));
                        old.reset(k);
                    } else if (type == ElementType::TIME_SIG) {
                        // Without a time signature at this tick, old stays null and nothing is put
                        // back.
                        if (const TimeSig* current = staff->timeSig(tick)) {
                            auto t = new TimeSig(score);
                            t->setFrom(current);
                            old.reset(t);
                        }
                    } else {
                        auto c = new Clef(score);
                        c->setClefType(staff->clef(tick));
                        old.reset(c);
                    }
                    if (old) {
                        if (endTarget) {
                            dropCopyOnTarget(score, view, endTarget, old.get(), modifiers);
                        } else {
                            dropCopyOnTarget(score, view, restore, old.get(), modifiers,
                                             measureCentre(restore, staffIdx));
                        }
                    }
                }
                if (startTarget) {
                    dropCopyOnTarget(score, view, startTarget, element, modifiers);
                } else {
                    dropCopyOnTarget(score, view, m1, element, modifiers, measureCentre(m1, staffIdx));
                }
            }
        } else if (type == ElementType::SLUR) {
            view->cmdAddSlur(static_cast<const Slur*>(element));
        } else if (element->isSLine() && type != ElementType::GLISSANDO) {
            int first = sel.staffStart();
            int last = sel.staffEnd();
            if (isSystemLine(element) && !(modifiers & Qt::ControlModifier)) {
                first = 0;
                last = 1;
            }
            for (int staffIdx = first; staffIdx < last; ++staffIdx) {
                Spanner* spanner = static_cast<Spanner*>(element->clone());
                // The clone still belongs to the palette element's score, so it is moved to this
                // one before the style is applied and the spanner added.
                spanner->setScore(score);
                spanner->styleChanged();
                score->cmdAddSpanner(spanner, staffIdx, sel.startSegment(), sel.endSegment());
            }
        } else {
            // The track range is half open. With staffStart 1 and staffEnd 3 it covers staves 1
            // and 2, from track VOICES up to but not including 3 * VOICES.
            const int track1 = sel.staffStart() * VOICES;
            const int track2 = sel.staffEnd() * VOICES;
            const SelectionFilter& filter = score->selectionFilter();
            // one copy read for all targets, cloned for each
            const std::unique_ptr<Element> pattern(readCopy(score, element, false));
            for (Segment* s = sel.startSegment(); s && s != sel.endSegment(); s = s->next1()) {
                for (int track = track1; track < track2; ++track) {
                    Element* e = s->element(track);
                    if (!e || !filter.canSelect(e) || !filter.canSelectVoice(track)) {
                        continue;
                    }
                    if (e->type() == ElementType::CHORD) {
                        for (Note* n : static_cast<Chord*>(e)->notes()) {
                            dropCopyOnTarget(score, view, n, element, modifiers, QPointF(), false, pattern.get());
                            // Accidentals and note heads go to every note, other elements only to
                            // the first: a three-note chord gets three accidentals but one
                            // articulation.
                            if (type != ElementType::ACCIDENTAL && type != ElementType::NOTE_HEAD) {
                                break;
                            }
                        }
                    } else if (e->type() == ElementType::BAR_LINE && type == ElementType::ARTICULATION) {
                        // An articulation applied to a range passes over the bar lines in it.
                        continue;
                    } else {
                        dropCopyOnTarget(score, view, e, element, modifiers, QPointF(), false, pattern.get());
                    }
                }
                // Elements that should not repeat stop after the first segment, once all its
                // tracks have been tried.
                if (!element->placeMultiple()) {
                    break;
                }
            }
        }
    }

    // The state is asked again rather than remembered. If the view is now in one of these edit
    // states, endCmd is not called here.
    if (inEdit()) {
        const ScoreState s = view->canzoState();
        if (s == STATE_LYRICS_EDIT || s == STATE_HARMONY_FIGBASS_EDIT) {
            // Gives the keyboard back to the score so that typing can go on.
            view->setFocus(Qt::OtherFocusReason);
        }
        view->setDropTarget(nullptr);
        return true;
    }
    score->endCmd(false);
    if (view->canzoState() == STATE_NOTE_ENTRY_STAFF_DRUM) {
        view->moveCursor();
    }
    view->setDropTarget(nullptr);
    return true;
}

void Palette::applyPaletteElement()
{
    Score* score = mainWindowScore();
    if (!score || score->selection().isNone()) {
        return;
    }
    const QList<PaletteCell*>& cells = activeCells();
    // The current index may be unset or no longer fit the active cells, and a slot may hold null.
    // A cell without an element is caught by the overload called below.
    if (_currentIdx < 0 || _currentIdx >= cells.size() || !cells[_currentIdx]) {
        return;
    }
    applyPaletteElement(cells[_currentIdx]->element, Qt::NoModifier);
}

void Palette::applyElementAtPosition(QPoint pos, Qt::KeyboardModifiers modifiers)
{
    if (_disableElementsApply) {
        return;
    }
    // The result is -1 when no cell lies at this point. It may also name a position past the last
    // cell, hence the second check against the list.
    const int index = idx(pos);
    Score* score = mainWindowScore();
    if (index == -1 || !score || score->selection().isNone()) {
        return;
    }
    const QList<PaletteCell*>& cells = activeCells();
    if (index >= cells.size() || !cells[index]) {
        return;
    }
    applyPaletteElement(cells[index]->element, modifiers);
}

}  // namespace Cv
