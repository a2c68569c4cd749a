// The score view's mouse and key input: click selection, the drag
// threshold, lasso, arrow nudging and the hit test.

#include <algorithm>
#include <cmath>

#include <QAction>
#include <QApplication>
#include <QFocusEvent>
#include <QFocusFrame>
#include <QInputMethodEvent>
#include <QGestureEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>

#include "appglobals.h"
#include "cantovia.h"
#include "core/canzo.h"
#include "notes/chord.h"
#include "edit/cmdstate.h"
#include "edit/inputstate.h"
#include "signatures/keysig.h"
#include "edit/lasso.h"
#include "model/measure.h"
#include "notes/note.h"
#include "notes/notedot.h"
#include "model/page.h"
#include "prefs/preferences.h"
#include "libcanzo/playback/repeatlist.h"
#include "notes/rest.h"
#include "model/score.h"
#include "scoreview.h"
#include "scoreviewcmdcontext.h"
#include "model/segment.h"
#include "texttools.h"
#include "edit/selection.h"
#include "seq.h"
#include "shortcut.h"
#include "edit/shadownote.h"
#include "model/staff.h"
#include "model/stafflines.h"
#include "text/text.h"
#include "libcanzo/text/textbase.h"
#include "signatures/timesig.h"
#include "startup/tourhandler.h"

namespace Cv {

namespace {

// More than this many whole pixels of Manhattan movement start a drag.
constexpr int dragThreshold = 4;

// Manhattan length is the horizontal plus the vertical distance, so 3 pixels across and 1 down
// give 4.
int manhattan(const QPoint& a, const QPoint& b)
{
    return (a - b).manhattanLength();
}

// The tuplet whose number the element is, as a click on the number selects the tuplet.
Element* tupletOfNumber(Element* e)
{
    return e && e->type() == ElementType::TEXT && e->parent() && e->parent()->type() == ElementType::TUPLET
               ? e->parent()
               : nullptr;
}

// The pointer is used unchecked, so callers must pass an element. hitLess tests the type first and
// never hands over null.
bool isHiddenNote(const Element* e)
{
    return e->type() == ElementType::NOTE && !e->visible();
}

// A dot has no say of its own here. It counts as hidden when the note that is its parent is
// invisible, and a dot without a note as parent does not count.
bool isDotOfHiddenNote(const Element* e)
{
    return e->type() == ElementType::NOTE_DOT && e->parent() && e->parent()->type() == ElementType::NOTE
           && !e->parent()->visible();
}

// The order of the hit list: selectable first, a note before a stem, lower
// stacking order, then by track (hidden notes and their dots last).
bool hitLess(const Element* a, const Element* b)
{
    const bool as = !a->flag(ElementFlag::NOT_SELECTABLE);
    const bool bs = !b->flag(ElementFlag::NOT_SELECTABLE);
    // Decides only when exactly one of the two is selectable. The list built by elementsNear holds
    // selectable elements only, so there the order comes from the later tests.
    if (as != bs) {
        return as;
    }
    // This pair is settled before the stacking order is looked at, so a note wins over a stem
    // whatever their z values are. The mirrored test below keeps the answer the same when the
    // arguments are swapped.
    if (a->type() == ElementType::NOTE && b->type() == ElementType::STEM) {
        return true;
    }
    if (a->type() == ElementType::STEM && b->type() == ElementType::NOTE) {
        return false;
    }
    if (a->z() != b->z()) {
        return a->z() < b->z();
    }
    if (a->type() == b->type()) {
        // The two differ at this point, so b being hidden means that a is visible and goes first.
        // Two hidden or two visible notes fall through to the track.
        if (a->type() == ElementType::NOTE && isHiddenNote(a) != isHiddenNote(b)) {
            return isHiddenNote(b);
        }
        if (a->type() == ElementType::NOTE_DOT && isDotOfHiddenNote(a) != isDotOfHiddenNote(b)) {
            return isDotOfHiddenNote(b);
        }
    }
    return a->track() < b->track();
}

bool isArrowKey(int k)
{
    return k == Qt::Key_Left || k == Qt::Key_Right || k == Qt::Key_Up || k == Qt::Key_Down;
}

// The edited element as a text, or null.
TextBase* asText(Element* e)
{
    return e && e->isTextBase() ? static_cast<TextBase*>(e) : nullptr;
}

// An action that is not found counts as unchecked, so snapping is simply off then.
bool rasterChecked(const char* name)
{
    const QAction* a = getAction(name);
    return a && a->isChecked();
}

}  // namespace

// The position is rounded to a whole pixel before the inverse matrix is applied, so 10.6 is mapped
// as 11. Hit tests and drags therefore work on pixel positions, as the drag threshold does.
QPointF ScoreView::canvasPoint(const QPointF& widgetPos) const
{
    return imatrix.map(QPointF(widgetPos.toPoint()));
}

const QRectF& ScoreView::lassoRect() const
{
    return lasso->bbox();
}

// Hit testing takes two passes over the same candidates: first the elements whose shape contains
// the point, then, if that gives nothing useful, those that touch a small box around it. The
// result is sorted with the best hit in front, and is empty without a score or off the pages.
QList<Element*> ScoreView::elementsNear(const QPointF& canvasPos)
{
    QList<Element*> ll;
    if (!score()) {
        return ll;
    }
    Page* page = point2page(canvasPos);
    if (!page) {
        return ll;
    }
    // Element tests on a page use coordinates relative to that page, so the page position is taken
    // off first.
    const QPointF p = canvasPos - page->pos();
    // Dividing by the scale keeps the tolerance constant on the screen. A setting of 6 gives 3
    // canvas units at scale 1 and 1.5 at scale 2, which is 3 pixels both times.
    const double w = preferences.getInt("ui/canvas/misc/selectionProximity") * 0.5 / matrix.m11();
    const QRectF r(p.x() - w, p.y() - w, 3.0 * w, 3.0 * w);

    QList<Element*> el = page->items(r);
    // Header and footer texts are added whether or not they lie near the point. The shape tests
    // below throw out those that don't.
    for (int i = 0; i < 3; ++i) {
        if (Text* t = score()->headerText(i)) {
            el.append(t);
        }
    }
    for (int i = 0; i < 3; ++i) {
        if (Text* t = score()->footerText(i)) {
            el.append(t);
        }
    }
    for (Element* e : el) {
        // The flag is cleared before the skip below, so pages and unselectable items get it reset
        // as well.
        e->setItemDiscovered(false);
        if (e->flag(ElementFlag::NOT_SELECTABLE) || e->type() == ElementType::PAGE) {
            continue;
        }
        if (e->contains(p)) {
            ll.append(e);
        }
    }
    // A measure alone counts as no real hit, because it lies under nearly everything on a staff.
    // The second pass then gives thin or small elements close to the pointer a chance.
    if (ll.isEmpty() || (ll.size() == 1 && ll.front()->type() == ElementType::MEASURE)) {
        for (Element* e : el) {
            if (e->type() == ElementType::PAGE || e->flag(ElementFlag::NOT_SELECTABLE)) {
                continue;
            }
            if (e->intersects(r)) {
                ll.append(e);
            }
        }
    }
    std::sort(ll.begin(), ll.end(), hitLess);
    return ll;
}

Element* ScoreView::elementNear(const QPointF& p)
{
    const QList<Element*> ll = elementsNear(p);
    return ll.isEmpty() ? nullptr : ll.front();
}

// Each press first records where it happened, then tries the grips of the current element, and
// only then acts by state. The move and release handlers rely on the positions and buttons stored
// here.
void ScoreView::mousePressEvent(QMouseEvent* ev)
{
    if (!score()) {
        return;
    }
    // A press soon after a double click is the third click. It returns before editData is
    // refilled, so the drag start stays where the earlier press put it.
    if (tripleClickPending && state == ViewState::EDIT) {
        if (TextBase* t = asText(editData.element)) {
            t->multiClickSelect(editData, MultiClick::Triple);
            t->endHexState(editData);
            update();
            return;
        }
    }
    // Two start points are kept: the widget pixel serves the drag threshold, the canvas point
    // serves hit tests and the drags themselves.
    editData.startMovePixel = ev->pos();
    editData.startMove = canvasPoint(ev->localPos());
    editData.buttons = ev->buttons();
    editData.pos = editData.startMove;
    editData.lastPos = editData.startMove;
    editData.modifiers = QGuiApplication::keyboardModifiers();
    editData.key = 0;

    const bool gripState = state == ViewState::NORMAL || state == ViewState::EDIT || state == ViewState::FOTO;
    if (editData.grips > 0 && editData.element && ev->button() == Qt::LeftButton && gripState
        && !editData.grip.isEmpty()) {
        // The catch area grows by half the width of the first grip on every side, for all grips
        // alike. A grip 8 units wide and high can be caught in a square of 16 units.
        const double m = editData.grip[0].width() * 0.5;
        for (int i = 0; i < editData.grips && i < editData.grip.size(); ++i) {
            if (editData.grip[i].adjusted(-m, -m, m, m).contains(editData.startMove)) {
                // The first grip that matches wins, and the press ends here without touching the
                // selection. A following move in NORMAL sees the current grip and starts
                // DRAG_EDIT.
                editData.curGrip = Grip(i);
                editData.element->updateGrips(editData);
                score()->update();
                if (state == ViewState::FOTO && !(ev->buttons() & Qt::RightButton)) {
                    setEditElement(foto);
                    changeState(ViewState::FOTO_DRAG_EDIT);
                }
                return;
            }
        }
        // Without this reset a grip caught earlier would stay current, and the next drag could
        // change the element's shape instead of moving it.
        editData.curGrip = NO_GRIP;
    }

    switch (state) {
    case ViewState::NORMAL:
        if (ev->button() == Qt::RightButton) {
            return;
        }
        // This must run before setEditElement replaces the element: a press outside the text
        // clicked before takes back its readiness to open for editing on the next click.
        if (TextBase* t = asText(editData.element)) {
            if (t->isEditable() && !t->canvasBoundingRect().contains(editData.startMove)) {
                t->setEditOnNextClick(false);
            }
        }
        setEditElement(elementNear(editData.startMove));
        mousePressEventNormal(ev);
        break;
    case ViewState::EDIT:
        // A press inside the edited element belongs to that element, for example to place a text
        // cursor. A press elsewhere leaves EDIT and is then treated like an ordinary click in
        // NORMAL.
        if (editData.element && editData.element->canvasBoundingRect().contains(editData.startMove)) {
            editData.element->mousePress(editData);
            score()->update();
            updateTextTools();
            break;
        }
        changeState(ViewState::NORMAL);
        setEditElement(elementNear(editData.startMove));
        mousePressEventNormal(ev);
        break;
    case ViewState::NOTE_ENTRY: {
        score()->startCmd();
        InputState& is = score()->inputState();
        const bool restFlag = is.rest();
        // The right button flips between note and rest for this one click only. The saved flag is
        // put back after putNote, so the user's setting survives.
        if (ev->button() == Qt::RightButton) {
            is.setRest(!restFlag);
        }
        score()->putNote(editData.startMove, ev->modifiers() & Qt::ShiftModifier,
                         ev->modifiers() & Qt::ControlModifier);
        is.setRest(restFlag);
        score()->endCmd();
        if (ChordRest* cr = is.cr()) {
            adjustCanvasPosition(cr, false, -1);
        }
        if (shadowNote) {
            shadowNote->setVisible(false);
        }
        update();
        break;
    }
    case ViewState::PLAY: {
        Element* e = elementNear(editData.startMove);
        if (seq && e && (e->type() == ElementType::NOTE || e->type() == ElementType::REST)) {
            // A note is replaced by its parent, whose tick is used for the seek, while a rest is
            // used directly.
            const Element* cr = e->type() == ElementType::NOTE ? e->parent() : e;
            if (cr) {
                // The score tick is converted through the repeat list, since playback time runs on
                // through repeats while score ticks do not.
                seq->seek(score()->repeatList()->tick2utick(cr->tick().ticks()));
            }
        }
        break;
    }
    case ViewState::FOTO:
        if (ev->buttons() & Qt::RightButton) {
            break;
        }
        setEditElement(foto);
        // The place and the Shift key choose the drag: inside the frame moves it, Shift outside
        // starts FOTO_DRAG, and a plain press outside pans the view.
        if (foto->canvasBoundingRect().contains(editData.startMove)) {
            changeState(ViewState::FOTO_DRAG_ELEMENT);
        } else if (ev->modifiers() & Qt::ShiftModifier) {
            changeState(ViewState::FOTO_DRAG);
        } else {
            changeState(ViewState::FOTO_DRAG_VIEW);
        }
        break;
    default:
        break;
    }
}

// Turns a press into a selection, or leaves one pending in modifySelection and elementToSelect for
// the release to carry out. It expects editData.element to hold the element under the pointer, or
// null.
void ScoreView::mousePressEventNormal(QMouseEvent* ev)
{
    score()->masterScore()->cmdState().reset();
    // Both fields are cleared on each press, so a selection left pending by an earlier click that
    // became a drag cannot take effect later.
    modifySelection = false;
    elementToSelect = nullptr;
    if (Element* tuplet = tupletOfNumber(editData.element)) {
        setEditElement(tuplet);
    }
    Element* e = editData.element;
    const Qt::KeyboardModifiers mods = ev->modifiers();
    SelectType st = SelectType::SINGLE;
    if (mods & Qt::ShiftModifier) {
        st = SelectType::RANGE;
    } else if (mods & Qt::ControlModifier) {
        st = SelectType::ADD;
    }

    // Exactly Shift and Ctrl together clone the element and leave the selection as it is. With
    // nothing under the pointer the same keys fall through and act as Shift, a range selection.
    if (e && mods == (Qt::ShiftModifier | Qt::ControlModifier)) {
        cloneElement(e);
        return;
    }

    bool selected = false;
    if (e) {
        const ElementType t = e->type();
        Segment* seg = (t == ElementType::KEY_SIG || t == ElementType::TIME_SIG) && e->parent()
                               && e->parent()->type() == ElementType::SEGMENT
                           ? static_cast<Segment*>(e->parent())
                           : nullptr;
        // A plain click on a key signature takes in the signatures of all staves in that segment.
        // A time signature does so only with a stretch of 1/1; one with another stretch is
        // selected alone.
        const bool allStaves = st == SelectType::SINGLE && seg
                               && (t == ElementType::KEY_SIG
                                   || static_cast<TimeSig*>(e)->stretch() == Fraction(1, 1));
        if (allStaves) {
            bool first = true;
            for (int staffIdx = 0; staffIdx < score()->nstaves(); ++staffIdx) {
                // Signatures are looked up on the first track of each staff, staffIdx * VOICES.
                // Staves without one are passed over.
                if (Element* se = seg->element(staffIdx * VOICES)) {
                    // The first hit replaces the old selection and the others join it. With
                    // signatures on staves 0 and 2 the calls are SINGLE, then ADD.
                    score()->select(se, first ? SelectType::SINGLE : SelectType::ADD, 0);
                    first = false;
                }
            }
            selected = true;
        } else if (st == SelectType::ADD) {
            // Adding or removing single elements needs a list, so a range selection is turned into
            // one first.
            if (score()->selection().isRange()) {
                score()->selection().setState(SelState::LIST);
                score()->setUpdateAll();
            }
            // Repeated Ctrl clicks on one spot step through the stacked elements: the first
            // selected one in the list is deselected and the one behind it takes its place.
            const QList<Element*> ll = elementsNear(editData.startMove);
            int found = -1;
            for (int i = 0; i < ll.size(); ++i) {
                if (ll[i]->selected()) {
                    found = i;
                    break;
                }
            }
            if (found >= 0) {
                score()->deselect(ll[found]);
                // Behind the last element there is nothing to move on to, so the click only
                // deselects.
                if (found == ll.size() - 1) {
                    e = nullptr;
                } else {
                    int i = found + 1;
                    // Measures are skipped while something follows them. In the list note,
                    // measure, stem with the note selected, i goes from 1 to 2 and the stem is
                    // chosen; a measure at the very end is still taken.
                    while (i < ll.size() - 1 && ll[i]->type() == ElementType::MEASURE) {
                        ++i;
                    }
                    e = ll[i];
                }
            }
            if (e) {
                if (!e->selected()) {
                    score()->select(e, SelectType::ADD, -1);
                }
                selected = true;
            }
        } else if (e->selected()) {
            // The selection is left alone until the button is released, so that a drag can still
            // move everything selected. If no drag follows, the release reduces the selection to
            // this element. Shift clicks on a selected element take this path too.
            modifySelection = true;
            elementToSelect = e;
            selected = true;
        } else {
            score()->select(e, st, -1);
            selected = true;
        }
        // The test of selected comes first because e is null when the Ctrl click above only
        // deselected the last hit. After stepping through a stack, e is the new element, and that
        // is the one played.
        if (selected && (e->type() == ElementType::NOTE || e->type() == ElementType::HARMONY)) {
            e->score()->updateCapo();
            if (canzo) {
                canzo->play(e);
            }
            e->score()->setUpdateAll();
        }
    } else {
        int staffIdx = -1;
        Measure* m = score()->pos2measure(editData.startMove, &staffIdx, nullptr, nullptr, nullptr);
        bool inside = false;
        if (m && staffIdx >= 0) {
            if (StaffLines* sl = m->staffLines(staffIdx)) {
                QRectF r = sl->canvasBoundingRect();
                const Staff* staff = score()->staff(staffIdx);
                // A staff with one line has next to no height to click on, so the area is widened
                // by one spatium each way. With the line at 100 and a spatium of 5 it reaches from
                // 95 to 105.
                if (staff && staff->lines(m->tick()) == 1) {
                    const double sp = sl->spatium();
                    r.setTop(r.top() - sp);
                    r.setHeight(2.0 * sp);
                }
                inside = r.contains(editData.startMove);
            }
        }
        if (inside) {
            score()->select(m, st, staffIdx);
            score()->setUpdateAll();
        } else if (st == SelectType::SINGLE) {
            // A plain click on empty canvas leaves elementToSelect null and waits for the release,
            // which passes that null to select. With Shift or Ctrl held, nothing is pending and
            // the selection stays.
            modifySelection = true;
        }
    }
    score()->update();
    if (canzo) {
        canzo->endCmd();
    }
}

void ScoreView::mouseMoveEvent(QMouseEvent* ev)
{
    if (!score()) {
        return;
    }
    // Runs before the button test, so the cursor shape follows the pointer even when no button is
    // down.
    adjustCursorForTextEditing(ev);
    // Only note entry cares about moves without a button, because the shadow note follows the
    // pointer.
    if (state != ViewState::NOTE_ENTRY && editData.buttons == Qt::NoButton) {
        return;
    }
    const int d = manhattan(ev->pos(), editData.startMovePixel);
    switch (state) {
    case ViewState::NORMAL: {
        // A move of 3 and 1 pixels sums to 4 and still counts as a click; 3 and 2 give 5 and start
        // a drag. This move only picks the drag state, and the drag itself begins with the next
        // one.
        if (d <= dragThreshold) {
            return;
        }
        Element* e = editData.element;
        // Needs a grip caught by the press. Without one the same element is moved as a whole by
        // the branch below, after its grip editing has been ended.
        if (e && e->normalModeEditBehavior() == 1 && editData.curGrip != NO_GRIP) {
            score()->startCmd();
            e->startEditDrag(editData);
            changeState(ViewState::DRAG_EDIT);
        } else if (e && e->isMovable()) {
            if (e->normalModeEditBehavior() == 1) {
                e->endEdit(editData);
            }
            changeState(ViewState::DRAG_ELEMENT);
        } else if (!e && (ev->modifiers() & Qt::ShiftModifier)) {
            changeState(ViewState::LASSO);
        } else {
            // Panning also starts from an element that cannot be moved. Dropping the pending
            // selection means that moving the view leaves the selection as it was.
            changeState(ViewState::DRAG_VIEW);
            modifySelection = false;
        }
        break;
    }
    case ViewState::EDIT:
        if (d <= dragThreshold || !editData.element) {
            return;
        }
        score()->startCmd();
        editData.element->startEditDrag(editData);
        changeState(ViewState::DRAG_EDIT);
        break;
    case ViewState::DRAG_VIEW:
    case ViewState::FOTO_DRAG_VIEW:
        dragScoreView(ev);
        break;
    case ViewState::DRAG_EDIT:
        doDragEdit(ev);
        break;
    case ViewState::FOTO_DRAG_EDIT:
        doDragEdit(ev);
        // the inspector follows the capture frame
        if (canzo) {
            canzo->updateInspector();
        }
        break;
    case ViewState::DRAG_ELEMENT:
        doDragElement(ev);
        break;
    case ViewState::FOTO_DRAG_ELEMENT:
        doDragElement(ev);
        if (canzo) {
            canzo->updateInspector();
        }
        break;
    case ViewState::LASSO:
        doDragLasso(ev);
        break;
    case ViewState::FOTO_DRAG:
        doDragFoto(ev);
        break;
    case ViewState::NOTE_ENTRY: {
        if (!shadowNote) {
            return;
        }
        // The old box is taken before the shadow note moves, so that one update covers both the
        // place it leaves and the place it enters. Returning here skips the repaint of the whole
        // view at the end.
        const QRectF before = shadowNote->canvasBoundingRect();
        setShadowNote(canvasPoint(ev->localPos()));
        const QRect r = matrix.mapRect(before.united(shadowNote->canvasBoundingRect())).toAlignedRect();
        update(r.adjusted(-2, -2, 2, 2));
        return;
    }
    case ViewState::PLAY:
        // Playback has no drag state of its own, so the threshold is tested on every move.
        if (d > dragThreshold) {
            dragScoreView(ev);
        }
        break;
    default:
        break;
    }
    update();
}

void ScoreView::dragScoreView(QMouseEvent* ev)
{
    // The start point is mapped with the current matrix, which already holds earlier shifts, so d
    // is only what is left to move. At scale 1, a press at 100 and a move to 110 shift by 10;
    // after that the start maps to 110, and a move to 112 shifts by 2.
    const QPoint start = matrix.map(editData.startMove).toPoint();
    QPoint d = ev->pos() - start;
    if (d.isNull()) {
        return;
    }
    int dx = d.x();
    int dy = d.y();
    // The limits may change both distances, so the matrix and the scroll below must use these
    // values and not d.
    constraintCanvas(&dx, &dy);
    if (canzo && canzo->tourHandler()) {
        canzo->tourHandler()->startTour("navigate-tour");
    }
    // Only the offsets change; the scale is carried over.
    setMatrix(QTransform(matrix.m11(), 0.0, 0.0, matrix.m22(), matrix.dx() + dx, matrix.dy() + dy));
    scroll(dx, dy);
    // the strip that comes in at the edge
    if (dx > 0) {
        // With dx at 20 the strip runs from -10 to 60, a margin beyond the 20 pixels uncovered.
        // For a shift to the left the same is done at the right edge.
        update(QRect(-10, 0, dx + 50, height()));
    } else if (dx < 0) {
        update(QRect(width() + dx - 50, 0, 50 - dx, height()));
    }
    emit offsetChanged(matrix.dx(), matrix.dy());
    emit viewRectChanged();
}

void ScoreView::mouseReleaseEvent(QMouseEvent* ev)
{
    // Cleared before any return, so that later moves without a button are not taken for a drag.
    editData.buttons = Qt::NoButton;
    if (seq) {
        seq->stopNoteTimer();
    }
    if (!score()) {
        return;
    }
    switch (state) {
    case ViewState::NORMAL:
        // Opening a text for editing comes first and, when it happens, the pending selection is
        // not carried out. The other states need no such step, as there the press has turned into
        // a drag.
        if (!startTextEditingOnMouseRelease(ev) && modifySelection) {
            score()->select(elementToSelect, SelectType::SINGLE, 0);
            modifySelection = false;
            elementToSelect = nullptr;
            score()->update();
            if (canzo) {
                canzo->endCmd();
            }
        }
        break;
    case ViewState::DRAG_VIEW:
    case ViewState::DRAG_ELEMENT:
    case ViewState::LASSO:
        changeState(ViewState::NORMAL);
        break;
    case ViewState::DRAG_EDIT:
        // Elements whose grips work in NORMAL go back to it; the others were dragged from within
        // EDIT and stay there.
        changeState(editData.element && editData.element->normalModeEditBehavior() == 1 ? ViewState::NORMAL
                                                                                         : ViewState::EDIT);
        break;
    case ViewState::FOTO_DRAG_VIEW:
    case ViewState::FOTO_DRAG_EDIT:
    case ViewState::FOTO_DRAG_ELEMENT:
    case ViewState::FOTO_DRAG:
        changeState(ViewState::FOTO);
        break;
    default:
        break;
    }
    update();
}

void ScoreView::mouseDoubleClickEvent(QMouseEvent* ev)
{
    // Opens the time window in which the next press counts as a third click. The timer closes it
    // again through tripleClickTimeOut.
    tripleClickPending = true;
    QTimer::singleShot(QApplication::doubleClickInterval(), this, &ScoreView::tripleClickTimeOut);
    if (!score()) {
        return;
    }
    if (state == ViewState::EDIT) {
        if (TextBase* t = asText(editData.element)) {
            t->multiClickSelect(editData, MultiClick::Double);
            t->endHexState(editData);
            update();
            updateTextTools();
        }
        return;
    }
    if (state != ViewState::NORMAL) {
        return;
    }
    // Qt sends this event in place of the second press, and mousePressEvent is not called for it,
    // so the element is looked up afresh.
    Element* e = elementNear(canvasPoint(ev->localPos()));
    if (!e) {
        return;
    }
    if (e->isEditable()) {
        startEditMode(e);
        if (TextBase* t = asText(e)) {
            setCursor(QCursor(Qt::IBeamCursor));
            // The double click has opened the text already, so the two-click way of opening it is
            // reset.
            t->setEditOnNextClick(false);
        }
    } else if (e->type() == ElementType::INSTRUMENT_NAME) {
        elementPropertyAction("staff-props", e);
    } else if (e->type() == ElementType::TEXT
               && (static_cast<TextBase*>(e)->tid() == Tid::HEADER || static_cast<TextBase*>(e)->tid() == Tid::FOOTER)) {
        elementPropertyAction("style", e);
    }
}

void ScoreView::updateTextTools()
{
    if (canzo && state == ViewState::EDIT && asText(editData.element)) {
        canzo->textTools()->updateTools(editData);
    }
}

void ScoreView::tripleClickTimeOut()
{
    tripleClickPending = false;
}

// Opens a text on the second of two separate clicks. The first release inside it only arms the
// flag and returns false, so the normal selection still goes ahead; the next one starts editing
// and returns true. A release outside disarms it.
bool ScoreView::startTextEditingOnMouseRelease(QMouseEvent* ev)
{
    TextBase* t = asText(editData.element);
    if (!t || ev->button() != Qt::LeftButton || !t->isEditable()) {
        return false;
    }
    if (!t->canvasBoundingRect().contains(canvasPoint(ev->localPos()))) {
        t->setEditOnNextClick(false);
        return false;
    }
    if (!t->editOnNextClick()) {
        t->setEditOnNextClick(true);
        return false;
    }
    startEditMode(t);
    setCursor(QCursor(Qt::IBeamCursor));
    t->setEditOnNextClick(false);
    return true;
}

void ScoreView::adjustCursorForTextEditing(QMouseEvent* ev)
{
    if (state != ViewState::EDIT && state != ViewState::DRAG_EDIT) {
        return;
    }
    const TextBase* t = asText(editData.element);
    if (!t) {
        return;
    }
    // Checked on each move in EDIT and DRAG_EDIT, so the beam turns back into an arrow as soon as
    // the pointer leaves the text.
    const bool inside = t->canvasBoundingRect().contains(canvasPoint(ev->localPos()));
    setCursor(QCursor(inside ? Qt::IBeamCursor : Qt::ArrowCursor));
}

void ScoreView::doDragLasso(QMouseEvent* ev)
{
    if (canzo && canzo->tourHandler()) {
        canzo->tourHandler()->startTour("select-tour");
    }
    const QPointF p = canvasPoint(ev->localPos());
    // The area of the old lasso must be marked before the new box replaces it, or its outline
    // could remain on the screen. The new area is marked further down.
    dataChanged(lasso->bbox());
    // Normalizing allows a drag in any direction. From (50, 50) to (20, 30) it gives a box at (20,
    // 30), 30 wide and 20 high.
    const QRectF r = QRectF(editData.startMove, p).normalized();
    lasso->setbbox(r);
    // The message shows the size in screen pixels, so the same lasso reads larger when zoomed in.
    const QRectF pix = matrix.mapRect(r);
    if (canzo) {
        canzo->showMessage(QString("%1 x %2").arg(qRound(pix.width())).arg(qRound(pix.height())), 3000);
    }
    dataChanged(r);
    score()->lassoSelect(r);
    score()->update();
}

void ScoreView::endLasso()
{
    if (!score()) {
        return;
    }
    // As in the drag, the old area is marked while the lasso still holds it.
    dataChanged(lasso->bbox());
    lasso->setbbox(QRectF());
    score()->lassoSelectEnd();
    score()->update();
    if (canzo) {
        canzo->endCmd();
    }
}

// In EDIT the key goes first to handling special to the element type, then to the element's own
// edit, then to the arrow keys. Outside EDIT only an element with grips takes keys. What nobody
// uses is ignored, so that Qt can pass it on to the parent.
void ScoreView::keyPressEvent(QKeyEvent* ev)
{
    editData.key = ev->key();
    editData.modifiers = ev->modifiers();
    editData.s = ev->text();
    Element* e = editData.element;
    if (!score()) {
        ev->ignore();
        return;
    }
    const bool shiftBacktab = ev->key() == Qt::Key_Backtab && (ev->modifiers() & Qt::ShiftModifier);
    if (state == ViewState::EDIT && e) {
        const bool shift = ev->modifiers() & Qt::ShiftModifier;
        // Space with Ctrl is left out, so it still reaches the element's edit instead of jumping
        // to the next place.
        const bool space = ev->key() == Qt::Key_Space && !(ev->modifiers() & Qt::ControlModifier);
        switch (e->type()) {
        case ElementType::LYRICS:
            if (editKeyLyrics()) {
                update();
                return;
            }
            break;
        case ElementType::HARMONY:
            if (space) {
                harmonyBeatsTab(true, shift);
                return;
            }
            if (ev->key() == Qt::Key_Return) {
                changeState(ViewState::NORMAL);
                return;
            }
            break;
        case ElementType::FIGURED_BASS:
            if (space) {
                figuredBassTab(false, shift);
                return;
            }
            break;
        case ElementType::STICKING:
            if (editKeySticking()) {
                return;
            }
            break;
        default:
            break;
        }
        ScoreViewCmdContext cc(this, editData.grips > 0);
        // Shift+Backtab is kept from the element and goes straight to the arrow handling, which
        // turns it down.
        if (!shiftBacktab && e->edit(editData)) {
            // The edit itself may have left EDIT, and the command is then closed here.
            if (state != ViewState::EDIT && canzo) {
                canzo->endCmd();
            }
        } else if (!handleArrowKeyPress(ev)) {
            ev->ignore();
        }
        update();
        updateTextTools();
        return;
    }
    // EDIT gets this far only without an element, as the block above returns in every other case.
    if (state == ViewState::EDIT || editData.grips == 0 || !e) {
        ev->ignore();
        return;
    }
    if (shiftBacktab) {
        return;
    }
    // An arrow key needs a grip to move, so the element's default one is picked when none is
    // current.
    if (isArrowKey(ev->key()) && editData.curGrip == NO_GRIP) {
        editData.curGrip = e->defaultGrip();
    }
    bool handled = false;
    {
        // The inner block ends the life of the command context before the event is ignored or a
        // repaint is asked for.
        ScoreViewCmdContext cc(this, true);
        handled = e->edit(editData) || handleArrowKeyPress(ev);
    }
    if (!handled) {
        ev->ignore();
    }
    update();
}

void ScoreView::keyReleaseEvent(QKeyEvent* ev)
{
    if (state != ViewState::EDIT) {
        return;
    }
    TextBase* t = asText(editData.element);
    if (!t) {
        return;
    }
    // The keys held now count, not the one released: the hex state goes on while Shift or Ctrl is
    // still down.
    const Qt::KeyboardModifiers mods = QGuiApplication::keyboardModifiers();
    if (!(mods & (Qt::ShiftModifier | Qt::ControlModifier))) {
        t->endHexState(editData);
        ev->accept();
        update();
    }
}

// Moves the edited element, or its current grip, by one step and reports whether the key was an
// arrow. Other keys return false before editData is touched.
bool ScoreView::handleArrowKeyPress(const QKeyEvent* ev)
{
    Element* e = editData.element;
    if (!e) {
        return false;
    }
    const double s = e->spatium();
    const bool control = editData.modifiers & Qt::ControlModifier;
    const bool alt = editData.modifiers & Qt::AltModifier;
    double step;
    if (e->type() == ElementType::BEAM) {
        // With a spatium of 20 a beam moves by 5, by 20 with Ctrl and by 80 with Alt. Ctrl wins
        // when both are held.
        step = control ? s : (alt ? 4.0 * s : 0.25 * s);
    } else {
        step = (control ? Canzo::nudgeStep10 : (alt ? Canzo::nudgeStep50 : Canzo::nudgeStep)) * s;
    }
    const bool hSnap = rasterChecked("hraster");
    const bool vSnap = rasterChecked("vraster");
    // With snapping on, a step is at least one raster cell, since a smaller one could be rounded
    // back to where it began. For a cell of 5, a step of 2 becomes 5 and a step of 20 stays.
    const double vStep = vSnap ? std::max(step, s / Canzo::_vRaster) : step;
    const double hStep = hSnap ? std::max(step, s / Canzo::_hRaster) : step;
    QPointF delta;
    switch (ev->key()) {
    case Qt::Key_Up:
        // The y axis points down, so moving up is negative.
        delta = QPointF(0.0, -vStep);
        break;
    case Qt::Key_Down:
        delta = QPointF(0.0, vStep);
        break;
    case Qt::Key_Left:
        delta = QPointF(-hStep, 0.0);
        break;
    case Qt::Key_Right:
        delta = QPointF(hStep, 0.0);
        break;
    default:
        return false;
    }
    editData.delta = delta;
    editData.moveDelta = delta;
    editData.evtDelta = delta;
    editData.hRaster = hSnap;
    editData.vRaster = vSnap;
    // The index is checked against the grip list, because the current grip may be unset or lie
    // beyond the rectangles held.
    if (editData.curGrip != NO_GRIP && editData.curGrip < editData.grip.size()) {
        editData.pos = editData.grip[editData.curGrip].center() + delta;
    }
    // One key press plays a whole drag, from start to end, so the element runs the same code as
    // for the mouse.
    e->startEditDrag(editData);
    e->editDrag(editData);
    e->endEditDrag(editData);
    return true;
}

bool ScoreView::event(QEvent* ev)
{
    if (ev->type() == QEvent::Gesture) {
        return gestureEvent(static_cast<QGestureEvent*>(ev));
    }
    if (ev->type() == QEvent::MouseButtonPress && !hasFocus()
        && static_cast<QMouseEvent*>(ev)->button() == Qt::LeftButton) {
        setFocus(Qt::OtherFocusReason);
    } else if (ev->type() == QEvent::KeyPress) {
        auto* ke = static_cast<QKeyEvent*>(ev);
        const int k = ke->key();
        // Tab has to be caught here, because QWidget::event would use it to move the focus before
        // keyPressEvent sees it.
        if (k == Qt::Key_Tab || k == Qt::Key_Backtab) {
            Element* e = editData.element;
            if (state == ViewState::EDIT && asText(e)) {
                // the focus stays in the view
                return true;
            }
            if (e && (state == ViewState::EDIT || editData.grips > 0)) {
                if (k == Qt::Key_Tab) {
                    e->nextGrip(editData);
                } else {
                    e->prevGrip(editData);
                }
                // The current grip has changed, so the grips are brought up to date before the
                // score is redrawn.
                updateGrips();
                if (score()) {
                    score()->update();
                }
                return true;
            }
        }
    } else if (ev->type() == QEvent::ShortcutOverride) {
        auto* ke = static_cast<QKeyEvent*>(ev);
        if (isArrowKey(ke->key()) && editData.grips > 0 && editData.element) {
            // Accepting the override makes Qt deliver the arrow as a key press and not as a
            // shortcut. Ctrl with an arrow is claimed only while a grip is current; otherwise it
            // stays with the shortcuts, as Alt does in both cases.
            const Qt::KeyboardModifiers allowed = editData.curGrip == NO_GRIP
                                                      ? (Qt::ShiftModifier | Qt::KeypadModifier)
                                                      : (Qt::ShiftModifier | Qt::ControlModifier | Qt::KeypadModifier);
            if (!(ke->modifiers() & ~allowed)) {
                ev->accept();
                return true;
            }
        }
    }
    return QWidget::event(ev);
}

void ScoreView::focusInEvent(QFocusEvent* ev)
{
    if (canzo) {
        // a window coming back gives the focus to the view it left, which
        // is current unless the window chose another one meanwhile
        if (canzo->currentScoreView() != this && ev->reason() != Qt::ActiveWindowFocusReason) {
            canzo->setCurrentScoreView(this);
        }
        setFocusRect();
    }
    // The counterpart of focusOutEvent, which clears the edit element in NORMAL. In EDIT both
    // leave it alone, so a text being edited keeps its place while the focus is away.
    if (state == ViewState::NORMAL) {
        updateEditElement();
    }
    QWidget::focusInEvent(ev);
}

void ScoreView::focusOutEvent(QFocusEvent* ev)
{
    if (state == ViewState::NORMAL) {
        setEditElement(nullptr);
    }
    if (focusFrame) {
        // The frame must let go of this view, or it would go on marking a view without the focus.
        focusFrame->setWidget(nullptr);
    }
    QWidget::focusOutEvent(ev);
}

void ScoreView::inputMethodEvent(QInputMethodEvent* ev)
{
    // Composed input only makes sense for a text in EDIT. In any other case the event is ignored.
    TextBase* t = state == ViewState::EDIT ? asText(editData.element) : nullptr;
    if (!t) {
        ev->ignore();
        return;
    }
    t->inputTransition(editData, ev);
    update();
}

// Tells the input method where to put its window and whether to be active. Without a text element
// the answers come from QWidget.
QVariant ScoreView::inputMethodQuery(Qt::InputMethodQuery query) const
{
    const TextBase* t = asText(editData.element);
    if (!t) {
        return QWidget::inputMethodQuery(query);
    }
    switch (query) {
    case Qt::ImCursorRectangle: {
        QRectF r;
        const TextCursor* c = state == ViewState::EDIT ? t->cursor(editData) : nullptr;
        // The cursor rectangle is relative to the text, so the text's canvas position is added.
        // Without a cursor the whole text box stands in.
        if (c) {
            r = c->cursorRect().translated(t->canvasPos());
        } else {
            r = t->canvasBoundingRect();
        }
        // Qt expects widget coordinates, so the canvas rectangle goes through the view matrix. The
        // 10 pixels added to the height leave some room below the text.
        QRect pr = matrix.mapRect(r).toRect();
        pr.setHeight(pr.height() + 10);
        return pr;
    }
    case Qt::ImHints:
        return QVariant(0);
    case Qt::ImEnabled:
        return true;
    default:
        return QWidget::inputMethodQuery(query);
    }
}

}  // namespace Cv
