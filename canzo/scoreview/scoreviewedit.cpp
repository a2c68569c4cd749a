// The score view's edit mode: the edited element, its grips and the grip
// drag.

#include <QApplication>
#include <QGuiApplication>
#include <QInputMethod>
#include <QMouseEvent>

#include "appglobals.h"
#include "mainwindow.h"
#include "model/page.h"
#include "model/score.h"
#include "scoreview.h"
#include "edit/selection.h"
#include "frames/tbox.h"
#include "text/text.h"
#include "libcanzo/text/textbase.h"
#include "undo/undo.h"

namespace Cv {

// Makes e the edited element and enters the EDIT state, after leaving an edit already in progress
// and closing an open command. doDragEdit and endDragEdit then work on editData.element, and
// endEdit takes its grips away again.
void ScoreView::startEditMode(Element* e)
{
    if (!score()) {
        return;
    }
    if (score()->selection().elements().size() != 1) {
        score()->select(e, SelectType::SINGLE, 0);
    }
    if (!e || !e->isEditable()) {
        return;
    }
    // A text is left before the active command ends, any other edited element only afterwards. The
    // order of these three steps is therefore part of the behaviour.
    if (state == ViewState::EDIT && editData.element && editData.element->isTextBase()) {
        changeState(ViewState::NORMAL);
    }
    if (score()->undoStack()->active()) {
        score()->endCmd();
    }
    if (state == ViewState::EDIT) {
        changeState(ViewState::NORMAL);
    }
    // The element is set before the state changes, so that whatever runs on entering EDIT finds
    // it.
    editData.element = e;
    changeState(ViewState::EDIT);
}

// Outside the edit states this goes through changeState. Within them the state stays and only the
// element is exchanged; for the same element just the grip changes.
void ScoreView::startEdit(Element* e, Grip grip)
{
    if (!e || !e->isEditable()) {
        return;
    }
    if (state != ViewState::EDIT && state != ViewState::DRAG_EDIT) {
        editData.element = e;
        changeState(ViewState::EDIT);
    } else if (editData.element != e) {
        editData.element = e;
        startEdit(true);
    }
    // Comes last, because startEdit sets curGrip itself and would overwrite the grip asked for.
    if (grip != NO_GRIP) {
        editData.curGrip = grip;
    }
}

// Swaps the edited element, even in the middle of a grip drag. The old element's drag is ended
// before its edit, and the new element's drag begins only after its edit has started.
void ScoreView::changeEditElement(Element* e)
{
    if (editData.element == e) {
        return;
    }
    // Saved because endEdit resets curGrip to NO_GRIP.
    const Grip grip = editData.curGrip;
    const bool dragging = state == ViewState::DRAG_EDIT;
    if (dragging && editData.element) {
        editData.element->endEditDrag(editData);
    }
    endEdit();
    startEdit(e, grip);
    if (dragging && editData.element) {
        editData.element->startEditDrag(editData);
    }
}

void ScoreView::startEdit(bool editMode)
{
    // A text box is edited through the text inside it, so the element in editData may differ from
    // the one the caller set.
    if (editData.element && editData.element->type() == ElementType::TBOX) {
        editData.element = static_cast<TBox*>(editData.element)->text();
    }
    Element* e = editData.element;
    setFocus(Qt::OtherFocusReason);
    editData.clearData();
    if (!e) {
        editData.grips = 0;
        editData.curGrip = NO_GRIP;
        return;
    }
    editData.grips = e->gripsCount();
    // With editMode false the grips are shown but none is current.
    editData.curGrip = editMode ? e->initialEditModeGrip() : NO_GRIP;
    e->startEdit(editData);
    // Needs the grip count set above, from which it sizes the rectangles.
    updateGrips();
    QGuiApplication::inputMethod()->reset();
    QGuiApplication::inputMethod()->update(Qt::ImCursorRectangle);
    // Input methods are enabled for text only; endEdit switches them off again.
    setAttribute(Qt::WA_InputMethodEnabled, e->isTextBase());
    if (score()) {
        score()->update();
    }
    setCursor(QCursor(Qt::ArrowCursor));
}

void ScoreView::endEdit()
{
    setAttribute(Qt::WA_InputMethodEnabled, false);
    setDropTarget(nullptr);
    Element* e = editData.element;
    if (!e) {
        return;
    }
    if (e->type() == ElementType::LYRICS) {
        lyricsEndEdit();
    }
    dataChanged(e->canvasBoundingRect());
    // The grips' areas are marked for repainting while the rectangles still exist, as they are
    // cleared below.
    for (const QRectF& r : qAsConst(editData.grip)) {
        dataChanged(r);
    }
    e->endEdit(editData);
    // editData.element is read afresh, since endEdit was given editData. The pointer itself stays
    // set afterwards; only the edit data and the grips go.
    if (editData.element) {
        dataChanged(editData.element->canvasBoundingRect());
    }
    editData.clearData();
    editData.grips = 0;
    editData.curGrip = NO_GRIP;
    editData.grip.clear();
    if (canzo) {
        mainWindowUpdateInspector();
    }
}

void ScoreView::updateGrips()
{
    Element* e = editData.element;
    if (!e) {
        return;
    }
    // The widths are divided by the zoom because the rectangles are in canvas units. At zoom 2 a
    // grip is 4 units wide and the margin around it 0.75.
    const double dx = 1.5 / matrix.m11();
    const double dy = 1.5 / matrix.m22();
    for (const QRectF& r : qAsConst(editData.grip)) {
        dataChanged(r.adjusted(-dx, -dy, dx, dy));
    }
    editData.grip.resize(editData.grips);
    if (editData.grips > 0) {
        // eight pixels at every zoom
        const double w = 8.0 / matrix.m11();
        const double h = 8.0 / matrix.m22();
        for (QRectF& r : editData.grip) {
            // Each rectangle is centred on zero, and the element's updateGrips moves it to its
            // place.
            r = QRectF(-w * 0.5, -h * 0.5, w, h);
        }
        e->updateGrips(editData);
        const Element* page = e->findAncestor(ElementType::PAGE);
        // The page's position turns the grips into canvas coordinates. An element without a page
        // uses its own position.
        const QPointF origin = page ? page->pos() : e->pos();
        for (QRectF& r : editData.grip) {
            r.translate(origin);
            dataChanged(r.adjusted(-dx, -dy, dx, dy));
        }
    }
    setDropTarget(nullptr);
    dataChanged(e->canvasBoundingRect());
}

void ScoreView::setEditElement(Element* e)
{
    if (editData.element == e) {
        return;
    }
    Element* old = editData.element;
    // endEdit works on editData.element, so the old element must be finished before the new one is
    // stored.
    if (state == ViewState::NORMAL && old && old->normalModeEditBehavior() == 1) {
        endEdit();
    }
    editData.element = e;
    if (state == ViewState::NORMAL && e && e->normalModeEditBehavior() == 1) {
        startEdit(false);
        return;
    }
    if (editData.grips > 0) {
        editData.grips = 0;
        editData.curGrip = NO_GRIP;
    }
}

// Brings editData.element in line with the selection: exactly one selected element becomes the
// edit element, anything else gives null. Outside the NORMAL state nothing changes.
void ScoreView::updateEditElement()
{
    if (state != ViewState::NORMAL) {
        return;
    }
    if (!score() || score()->selection().elements().isEmpty() || score()->selection().isRange()) {
        setEditElement(nullptr);
        return;
    }
    if (score()->selection().elements().size() > 1) {
        setEditElement(nullptr);
        return;
    }
    Element* e = score()->selection().element();
    if (e && e == editData.element) {
        updateGrips();
    } else {
        setEditElement(e);
    }
}

void ScoreView::doDragEdit(QMouseEvent* ev)
{
    Element* e = editData.element;
    if (!e || !score()) {
        return;
    }
    editData.lastPos = editData.pos;
    editData.pos = canvasPoint(ev->localPos());
    editData.modifiers = QGuiApplication::keyboardModifiers();
    // A constrained axis keeps the last position. With startMove (10, 10), the last position (14,
    // 12) and the pointer at (20, 15), Control gives the position (20, 12), a moveDelta of (6, 0)
    // and a delta of (10, 2). Bar lines ignore the modifiers here.
    if (e->type() != ElementType::BAR_LINE) {
        if (editData.modifiers == Qt::ShiftModifier) {
            editData.pos.setX(editData.lastPos.x());
        } else if (editData.modifiers == Qt::ControlModifier) {
            editData.pos.setY(editData.lastPos.y());
        }
    }
    // Here moveDelta is the step since the last event, unlike in doDragElement, where it is the
    // whole offset.
    editData.moveDelta = editData.pos - editData.lastPos;
    editData.evtDelta = editData.moveDelta;
    editData.delta = editData.pos - editData.startMove;
    dataChanged(e->canvasBoundingRect());
    if (e->isTextBase()) {
        static_cast<TextBase*>(e)->dragTo(editData);
    } else {
        editData.hRaster = false;
        editData.vRaster = false;
        e->editDrag(editData);
    }
    if (editData.element) {
        dataChanged(editData.element->canvasBoundingRect());
    }
    score()->update();
    updateGrips();
}

void ScoreView::endDragEdit()
{
    Element* e = editData.element;
    if (!score()) {
        return;
    }
    if (e) {
        dataChanged(e->canvasBoundingRect());
        // Runs before endCmd, so that what the element changes at the end of the drag still
        // belongs to the command.
        e->endEditDrag(editData);
    }
    score()->endCmd();
    if (editData.element) {
        dataChanged(editData.element->canvasBoundingRect());
    }
    setDropTarget(nullptr);
    updateGrips();
    // Done last, when the element has its final shape.
    score()->rebuildBspTree();
}

}  // namespace Cv
