// The score view's element drag: the selected elements move with the
// pointer as one command.

#include <QAction>
#include <QApplication>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QPixmap>

#include "appglobals.h"
#include "mainwindow.h"
#include "startup/tourhandler.h"
#include "edit/elementgroup.h"
#include "model/score.h"
#include "scoreview.h"
#include "edit/selection.h"
#include "shortcut.h"
#include "spanners/spanner.h"

namespace Cv {

// Each drag runs through startDrag, then doDragElement for the pointer's moves, then endDrag. The
// command opened here stays open until endDrag closes it, which makes the whole movement one undo
// step. dragGroups holds owning raw pointers until endDrag deletes them.
void ScoreView::startDrag()
{
    editData.grips = 0;
    editData.clearData();
    Element* de = editData.element;
    if (!score() || !de) {
        return;
    }
    // The origin is where the pointer would have been at offset zero. With startMove (100, 50) and
    // an offset of (3, 2) it is (97, 48), so a pointer at (110, 50) asks for the offset (13, 2).
    editData.offsetOrigin = editData.startMove - de->offset();
    const ElementType t = de->type();
    const bool range = score()->selection().isRange();
    // In a range selection only elements of the grabbed element's type move along; in any other
    // selection all selected ones do.
    auto isDragged = [range, t](const Element* e) { return e->selected() && (!range || e->type() == t); };
    for (Element* e : score()->selection().elements()) {
        if (!e || !e->selected() || (range && e->type() != t)) {
            continue;
        }
        std::unique_ptr<ElementGroup> g = e->getDragGroup(isDragged);
        if (g && g->enabled()) {
            dragGroups.push_back(g.release());
        }
    }
    score()->startCmd();
    for (ElementGroup* g : dragGroups) {
        g->startDrag(editData);
    }
    score()->selection().setLockReason("drag");
}

void ScoreView::doDragElement(QMouseEvent* ev)
{
    if (!score() || !editData.element) {
        return;
    }
    const QPointF p = canvasPoint(ev->localPos());
    QPointF eventStep = p - editData.pos;
    QPointF offsetMove = p - editData.offsetOrigin;
    if (mainWindowTourHandler()) {
        mainWindowTourHandler()->startTour("autoplace-tour");
    }
    const Qt::KeyboardModifiers mods = QGuiApplication::keyboardModifiers();
    // The modifiers are compared for equality, so Shift and Control together constrain nothing. A
    // locked axis keeps the element's current offset, not the one it had when the drag began.
    if (mods == Qt::ShiftModifier) {
        eventStep.setX(0.0);
        offsetMove.setX(editData.element->offset().x());
    } else if (mods == Qt::ControlModifier) {
        eventStep.setY(0.0);
        offsetMove.setY(editData.element->offset().y());
    }
    const QAction* h = getAction("hraster");
    const QAction* v = getAction("vraster");
    editData.lastPos = editData.pos;
    editData.hRaster = h && h->isChecked();
    editData.vRaster = v && v->isChecked();
    editData.evtDelta = eventStep;
    editData.moveDelta = offsetMove;
    // The element's starting offset is taken off again, which leaves the pointer's way since
    // startMove: (10, 0) for the numbers in startDrag.
    editData.delta = offsetMove + (editData.offsetOrigin - editData.startMove);
    editData.pos = p;
    for (ElementGroup* g : dragGroups) {
        score()->addRefresh(g->drag(editData));
    }
    score()->update();
    setDropTarget(nullptr);
    if (score()->selection().elements().size() == 1 && score()->playChord()) {
        if (canzo) {
            mainWindowPlay(editData.element);
        }
        // Clearing the flag makes the sound come once, not on every move.
        score()->setPlayChord(false);
    }
    score()->update();
}

void ScoreView::endDrag()
{
    if (!score()) {
        return;
    }
    // Every group finishes before any is deleted, and clearData waits until the groups no longer
    // need editData.
    for (ElementGroup* g : dragGroups) {
        g->endDrag(editData);
    }
    for (ElementGroup* g : dragGroups) {
        delete g;
    }
    dragGroups.clear();
    editData.clearData();
    score()->selection().setLockReason(QString());
    setDropTarget(nullptr);
    score()->endCmd();
    updateGrips();
    Element* e = editData.element;
    if (e && e->normalModeEditBehavior() == 1 && score()->selection().elements().size() == 1
        && score()->selection().element() == e) {
        startEdit(false);
    }
}

void ScoreView::cloneElement(Element* e)
{
    if (!e || e->type() == ElementType::MEASURE || e->type() == ElementType::NOTE
        || e->type() == ElementType::VBOX) {
        return;
    }
    // A segment is only one system's part of a spanner, so the whole spanner is what gets copied.
    if (e->isSpannerSegment()) {
        e = static_cast<SpannerSegment*>(e)->spanner();
        if (!e) {
            return;
        }
    }
    auto* mimeData = new QMimeData;
    mimeData->setData("application/cantovia/symbol", e->mimeData(QPointF()));
    auto* drag = new QDrag(this);
    drag->setMimeData(mimeData);
    // never freed: no pixmap may be destroyed after the application
    static const QPixmap* pixmap = []() {
        auto* pm = new QPixmap(2, 2);
        pm->fill(Qt::white);
        return pm;
    }();
    drag->setPixmap(*pixmap);
    // The drag takes over mimeData, and exec returns only when the drag has ended.
    drag->exec(Qt::CopyAction);
}

}  // namespace Cv
