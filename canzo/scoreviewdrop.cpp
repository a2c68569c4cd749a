// The score view's drops: elements dragged in from outside are built on
// entering, shown on their target while moving and added on the drop.

#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>

#include "appglobals.h"
#include "cantovia.h"
#include "score.h"
#include "scoreview.h"

namespace Cv {

namespace {

const char* const symbolMime = "application/cantovia/symbol";

// The types a drag move shows on a target; lines, voltas and the
// others are refused.
bool dropsOnTarget(ElementType t)
{
    switch (t) {
    case ElementType::VOLTA:
    case ElementType::HAIRPIN:
    case ElementType::OTTAVA:
    case ElementType::PEDAL:
    case ElementType::TRILL:
    case ElementType::LET_RING:
    case ElementType::VIBRATO:
    case ElementType::PALM_MUTE:
    case ElementType::TEXT_LINE:
    case ElementType::NOTE:
    case ElementType::HBOX:
    case ElementType::VBOX:
        return false;
    default:
        return true;
    }
}

}  // namespace

// Moves the DROP_TARGET flag from the old target to the new one; null just clears it. The anchor
// lines and the rectangle are reset on each call, even when the target stays the same.
void ScoreView::setDropTarget(const Element* e)
{
    if (dropTarget != e) {
        if (dropTarget) {
            const_cast<Element*>(dropTarget)->setFlag(ElementFlag::DROP_TARGET, false);
        }
        dropTarget = e;
        if (dropTarget) {
            const_cast<Element*>(dropTarget)->setFlag(ElementFlag::DROP_TARGET, true);
        }
    }
    dropAnchorLines.clear();
    dropRectangle = QRectF();
    update();
}

// Asks the elements under ed.pos in order and returns the first that accepts the drop, or null.
// Marking is a side effect: the old mark goes first, and an accepting measure is returned without
// being marked.
Element* ScoreView::getDropTarget(EditData& ed)
{
    const QList<Element*> el = elementsAt(ed.pos);
    setDropTarget(nullptr);
    for (Element* e : el) {
        if (e->type() == ElementType::STAFF_LINES) {
            // Staff lines stand in for their parent while at most one other element lies under the
            // point: with two hits the parent is asked, with three the lines are passed over.
            if (el.size() > 2) {
                continue;
            }
            e = e->parent();
            if (!e) {
                continue;
            }
        }
        if (e->acceptDrop(ed)) {
            if (e->type() != ElementType::MEASURE) {
                setDropTarget(e);
            }
            return e;
        }
    }
    return nullptr;
}

void ScoreView::dragEnterEvent(QDragEnterEvent* ev)
{
    // An element can remain from an earlier drag, as when dropEvent() refuses during playback, and
    // is freed before a new one is built; deleting null does nothing.
    delete editData.dropElement;
    editData.dropElement = nullptr;
    const QMimeData* md = ev->mimeData();
    if (!score() || !md->hasFormat(symbolMime)) {
        ev->ignore();
        return;
    }
    if (ev->possibleActions() & Qt::CopyAction) {
        ev->setDropAction(Qt::CopyAction);
    }
    if (canzo) {
        canzo->notifyElementDraggedToScoreView();
    }
    Fraction duration;
    editData.dragOffset = QPointF();
    Element* e = Element::readMimeData(score(), md->data(symbolMime), &editData.dragOffset, &duration);
    if (!e) {
        ev->ignore();
        return;
    }
    e->setParent(nullptr);
    e->layout();
    // From here the view holds the element until dragLeaveEvent() deletes it or dropEvent() hands
    // it to a target or deletes it.
    editData.dropElement = e;
    ev->acceptProposedAction();
}

void ScoreView::dragMoveEvent(QDragMoveEvent* ev)
{
    if (!editData.dropElement || state == ViewState::PLAY) {
        ev->ignore();
        return;
    }
    if (ev->possibleActions() & Qt::CopyAction) {
        ev->setDropAction(Qt::CopyAction);
    }
    editData.pos = canvasPoint(ev->posF());
    editData.modifiers = ev->keyboardModifiers();
    // The type test comes first, so a refused type neither searches for a target nor marks one.
    // The search reads the position and modifiers set above.
    if (dropsOnTarget(editData.dropElement->type()) && getDropTarget(editData)) {
        ev->accept();
    } else {
        ev->ignore();
    }
}

void ScoreView::dragLeaveEvent(QDragLeaveEvent* /*ev*/)
{
    if (editData.dropElement) {
        update();
        delete editData.dropElement;
        editData.dropElement = nullptr;
        if (score()) {
            score()->update();
        }
    }
    setDropTarget(nullptr);
}

void ScoreView::dropEvent(QDropEvent* ev)
{
    if (state == ViewState::PLAY || !score()) {
        ev->ignore();
        return;
    }
    editData.pos = canvasPoint(ev->posF());
    editData.modifiers = ev->keyboardModifiers();
    Element* e = editData.dropElement;
    if (!e) {
        score()->update();
        setDropTarget(nullptr);
        return;
    }
    e->styleChanged();
    score()->startCmd();
    // Notes are let through here although dropsOnTarget() refuses them; the other refused types
    // get no target and are deleted below.
    Element* target = dropsOnTarget(e->type()) || e->type() == ElementType::NOTE ? getDropTarget(editData) : nullptr;
    if (target) {
        Element* added = target->drop(editData);
        // During note entry the selection is left alone, and the cursor is moved at the end
        // instead.
        if (added && state != ViewState::NOTE_ENTRY) {
            score()->select(added, SelectType::SINGLE, 0);
        }
        ev->acceptProposedAction();
    } else {
        // not taken: the command stays empty
        delete e;
    }
    // Both branches are done with the element, so the pointer is cleared without deleting;
    // otherwise the next dragEnterEvent() would delete it again.
    editData.dropElement = nullptr;
    setDropTarget(nullptr);
    score()->endCmd();
    if (state == ViewState::NOTE_ENTRY) {
        moveCursor();
    }
    update();
}

}  // namespace Cv
