// The timeline's mouse handling, hover, context menu, scrolling and the
// outline of the score's selection.

#include <set>
#include <tuple>
#include <unordered_map>

#include <QContextMenuEvent>
#include <QCursor>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsTextItem>
#include <QMenu>
#include <QMouseEvent>
#include <QRegion>
#include <QScrollBar>
#include <QWheelEvent>

#include "appglobals.h"
#include "marks/barline.h"
#include "notes/beam.h"
#include "mainwindow.h"
#include "notes/chordrest.h"
#include "model/measure.h"
#include "model/score.h"
#include "scoreview/scoreview.h"
#include "model/segment.h"
#include "edit/selection.h"
#include "spanners/spanner.h"
#include "model/staff.h"
#include "timeline.h"
#include "trowlabels.h"

namespace Cv {

// Maps a measure to the one that stands for it in selection calls: its multi-measure rest if it
// has one, the result of prevMeasureMM() if its rest count is -1, otherwise itself. Null stays
// null.
Measure* Timeline::coveringMeasure(Measure* m) const
{
    if (!m) {
        return nullptr;
    }
    if (m->mmRest()) {
        return m->mmRest();
    }
    if (m->mmRestCount() == -1) {
        return m->prevMeasureMM();
    }
    return m;
}

void Timeline::endTimelineCmd()
{
    if (canzo) {
        mainWindowEndCmd(false);
    }
}

// Classifies what lies under the global cursor, not under an event's position: an empty string for
// no item, "meta" when the topmost item is listed in metaItems, "invalid" over a cell of a hidden
// or missing staff, otherwise "instrument". Callers compare these exact strings.
QString Timeline::cursorIsOn()
{
    const QPointF p = mapToScene(mapFromGlobal(QCursor::pos()));
    QGraphicsItem* item = scene()->itemAt(p, transform());
    if (!item) {
        return QString();
    }
    for (const auto& m : metaItems) {
        if (m.first == item) {
            return "meta";
        }
    }
    for (QGraphicsItem* i : scene()->items(p)) {
        if (itemMeasure(i) || (itemKind(i) == TYPE_MEASURE)) {
            if (!itemMeasure(i)) {
                continue;
            }
            Staff* st = numToStaff(itemStaff(i));
            if (!st || !st->show()) {
                return "invalid";
            }
        }
    }
    return "instrument";
}

// The modifiers are compared for equality, so Shift or Control counts when held alone, and a
// combination such as Shift+Control falls through to a plain single selection. The plain branch
// requests no full repaint itself; both callers in mousePressEvent() do so through finish().
void Timeline::selectMeasureCell(Measure* measure, int staff, Qt::KeyboardModifiers mods)
{
    if (mods == Qt::ShiftModifier) {
        Measure* m = coveringMeasure(measure);
        score->select(m, SelectType::RANGE, staff);
        score->setUpdateAll();
        if (scoreView) {
            scoreView->adjustCanvasPosition(m, false, staff);
        }
    } else if (mods == Qt::ControlModifier) {
        // Control works as a toggle: an existing selection is dropped, and with none the measure
        // is selected across the staves. The two range calls name the first and last staff, so
        // four staves give 0 and 3.
        if (!score->selection().isNone()) {
            score->deselectAll();
            if (scoreView) {
                scoreView->adjustCanvasPosition(measure, false, staff);
            }
        } else {
            Measure* m = coveringMeasure(measure);
            score->select(m, SelectType::RANGE, 0);
            score->select(m, SelectType::RANGE, nstaves() - 1);
            score->setUpdateAll();
            if (scoreView) {
                scoreView->adjustCanvasPosition(m, false, staff);
            }
        }
    } else {
        Measure* m = coveringMeasure(measure);
        score->select(m, SelectType::SINGLE, staff);
        if (scoreView) {
            scoreView->adjustCanvasPosition(m, false, staff);
        }
    }
}

// Sorts a press by stacking order and item data: empty space clears the selection, a meta value
// selects its element or segment, and a cell goes to selectMeasureCell(). The drag start is
// recorded first, so a press that selects nothing can still begin a pan.
void Timeline::mousePressEvent(QMouseEvent* event)
{
    if (!score || event->button() == Qt::RightButton) {
        return;
    }
    mousePressed = true;
    scene()->clearSelection();
    const QPointF s = mapToScene(event->pos());
    pressPos[0] = int(s.x());
    pressPos[1] = int(s.y());

    auto finish = [this]() {
        endTimelineCmd();
        score->update(true);
        score->setUpdateAll();
    };

    const QList<QGraphicsItem*> here = scene()->items(s);
    if (here.isEmpty()) {
        score->deselectAll();
        finish();
        return;
    }
    QGraphicsItem* target = nullptr;
    // The highest rectangle wins, and on equal z the first in the list, which scene()->items()
    // returns topmost first. Rectangles at z -4 or lower count as empty space.
    for (QGraphicsItem* i : here) {
        if (i->type() == QGraphicsRectItem::Type && i->zValue() > -4 && (!target || i->zValue() > target->zValue())) {
            target = i;
        }
    }
    if (!target) {
        score->deselectAll();
        finish();
        return;
    }
    int staff = itemStaff(target);
    Measure* measure = itemMeasure(target);
    if (Staff* st = numToStaff(staff); st && !st->show()) {
        return;
    }
    if (!measure) {
        // The meta rows are pinned to the top of the view, so their bounds move with the scroll
        // value. With 3 rows of height 20 and a scroll value of 100, the last row lies between 140
        // and 160.
        const int n = nmetas();
        const int v = verticalScrollBar()->value();
        const int metaBottom = n * gridHeight + v;
        const int lastRowTop = (n - 1) * gridHeight + v;
        const double y = s.y();
        if (y > lastRowTop && y < metaBottom) {
            // A press in the last meta row searches a strip 3 units wide, down through the rows,
            // for a measure at this x. An item at z -3 is preferred; failing that, the lowest in
            // stacking order is tried, and if it has no measure nothing scrolls.
            const QList<QGraphicsItem*> column
                = scene()->items(QRectF(s.x(), 0, 3, (n + nstaves()) * gridHeight), Qt::IntersectsItemShape,
                                 Qt::DescendingOrder);
            Measure* found = nullptr;
            for (QGraphicsItem* i : column) {
                if (itemMeasure(i) && i->zValue() == -3) {
                    found = itemMeasure(i);
                    break;
                }
            }
            if (!found && !column.isEmpty()) {
                found = itemMeasure(column.last());
            }
            if (found && scoreView) {
                scoreView->adjustCanvasPosition(found, false, -1);
            }
            return;
        }
        if (y < metaBottom) {
            return;
        }
        for (QGraphicsItem* i : items(event->pos())) {
            if (itemMeasure(i)) {
                measure = itemMeasure(i);
                staff = itemStaff(i);
                break;
            }
        }
        if (!measure) {
            score->select(nullptr, SelectType::SINGLE, 0);
            return;
        }
        selectMeasureCell(measure, staff, event->modifiers());
        finish();
        return;
    }
    if (target->data(KEY_META).toBool()) {
        // The flag makes the next changeSelection() with a non-empty outline skip its vertical
        // scrolling. Clearing the old rectangle stops that call from comparing against an earlier
        // selection.
        keepScrollOnce = true;
        oldSelectionRect = QRectF();
        if (scoreView) {
            scoreView->adjustCanvasPosition(measure, false, 0);
        }
        verticalScrollBar()->setValue(0);
        // A value that stands for a segment selects the elements on its tracks, four per staff, so
        // 2 staves mean tracks 0 to 7. The old selection is cleared first because ADD extends what
        // is there.
        if (Segment* seg = itemSegment(target)) {
            score->deselectAll();
            for (int t = 0; t < 4 * nstaves(); ++t) {
                if (Element* e = seg->element(t)) {
                    score->select(e, SelectType::ADD, 0);
                }
            }
        } else {
            score->select(itemElement(target), SelectType::SINGLE, 0);
        }
        finish();
        return;
    }
    selectMeasureCell(measure, staff, event->modifiers());
    finish();
}

// While the mouse is pressed, dragState holds the kind of drag: 0 is undecided, 1 pans and 5 draws
// the lasso. Once chosen it stays until the release, so changing modifiers mid-drag has no effect.
// Without a press, this updates the hover highlight and the cursor shape.
void Timeline::mouseMoveEvent(QMouseEvent* event)
{
    const QPointF s = mapToScene(event->pos());
    if (mousePressed) {
        if (dragState == 0) {
            // Panning starts on the first move. A lasso waits until the mouse has gone more than 2
            // units in x or y, so a slightly shaky Shift+click keeps its range instead of losing
            // it to deselectAll().
            if (event->modifiers() != Qt::ShiftModifier) {
                dragState = 1;
                setCursor(Qt::SizeAllCursor);
            } else if (std::abs(s.x() - pressPos[0]) > 2 || std::abs(s.y() - pressPos[1]) > 2) {
                if (score) {
                    score->deselectAll();
                }
                updateGrid(-1, -1);
                dragState = 5;
                lassoItem = new QGraphicsRectItem(pressPos[0], pressPos[1], 0, 0);
                lassoItem->setPen(QPen(QBrush(QColor(0, 0, 255)), 2, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
                lassoItem->setBrush(QBrush(QColor(0, 0, 255, 50)));
                scene()->addItem(lassoItem);
            }
        }
        if (dragState == 5 && lassoItem) {
            // The size stays non-negative whichever way the mouse goes: a press at (100, 50)
            // dragged to (40, 80) gives x 40, y 50, width 60 and height 30.
            const int x = s.x() > pressPos[0] ? pressPos[0] : int(s.x());
            const int y = s.y() > pressPos[1] ? pressPos[1] : int(s.y());
            const int w = int(std::abs(s.x() - pressPos[0]));
            const int h = int(std::abs(s.y() - pressPos[1]));
            lassoItem->setRect(x, y, w, h);
        } else if (dragState == 1) {
            // Scrolling brings the pressed scene point back under the cursor, so pressPos needs no
            // update during the drag. If 100 was pressed and 90 is now under the cursor, the bar
            // moves by 10.
            horizontalScrollBar()->setValue(horizontalScrollBar()->value() + int(pressPos[0] - s.x()));
            verticalScrollBar()->setValue(verticalScrollBar()->value() + int(pressPos[1] - s.y()));
        }
    } else {
        const QString on = cursorIsOn();
        if (on == "meta") {
            setCursor(Qt::ArrowCursor);
            mouseOver(s);
        } else if (on == "invalid") {
            setCursor(Qt::ForbiddenCursor);
        } else {
            setCursor(Qt::ArrowCursor);
        }
    }
    emit moved(QPointF(-1, -1));
}

// Turns a lasso into a range from its top-left to its bottom-right cell, or ends a pan. After a
// plain click dragState is still 0 and the selection made by the press stands.
void Timeline::mouseReleaseEvent(QMouseEvent*)
{
    mousePressed = false;
    if (dragState == 5 && score) {
        const QRectF band = lassoItem ? lassoItem->rect() : QRectF();
        if (lassoItem) {
            scene()->removeItem(lassoItem);
            delete lassoItem;
            lassoItem = nullptr;
        }
        score->deselectAll();
        const QPoint tl = mapFromScene(band.topLeft());
        // The size is carried over unconverted: zooming changes gridWidth and not the view's
        // scale, so scene and view lengths agree.
        const QRect viewBand(tl, QSize(int(band.width()), int(band.height())));
        QGraphicsItem* topLeft = nullptr;
        QGraphicsItem* bottomRight = nullptr;
        for (QGraphicsItem* i : items(viewBand)) {
            if (!itemMeasure(i) || itemStaff(i) == -1) {
                continue;
            }
            if (!topLeft) {
                topLeft = bottomRight = i;
                continue;
            }
            const QRectF r = i->sceneBoundingRect();
            // The strict comparisons settle on the corner: once the cell that is both topmost and
            // leftmost has been met, no other can replace it. Met in the order (column 2, row 1),
            // (1, 2), (1, 1), the pick moves to (1, 2) and then to (1, 1). The bottom-right search
            // mirrors this.
            if (topLeft->sceneBoundingRect().top() > r.top()) {
                topLeft = i;
            }
            if (topLeft->sceneBoundingRect().left() > r.left()) {
                topLeft = i;
            }
            if (r.bottom() > bottomRight->sceneBoundingRect().bottom()) {
                bottomRight = i;
            }
            if (r.right() > bottomRight->sceneBoundingRect().right()) {
                bottomRight = i;
            }
        }
        if (topLeft) {
            Measure* first = coveringMeasure(itemMeasure(topLeft));
            score->select(first, SelectType::SINGLE, itemStaff(topLeft));
            score->select(coveringMeasure(itemMeasure(bottomRight)), SelectType::RANGE, itemStaff(bottomRight));
            if (scoreView) {
                scoreView->adjustCanvasPosition(first, false, itemStaff(topLeft));
            }
        }
        score->update(true);
        endTimelineCmd();
    } else if (dragState == 1) {
        setCursor(Qt::ArrowCursor);
        endTimelineCmd();
    }
    // A lasso is still present here if the score went away during the drag; without this its
    // rectangle would stay in the scene.
    if (lassoItem) {
        scene()->removeItem(lassoItem);
        delete lassoItem;
        lassoItem = nullptr;
    }
    dragState = 0;
}

void Timeline::wheelEvent(QWheelEvent* event)
{
    const int d = event->angleDelta().y();
    if (event->modifiers() & Qt::ControlModifier) {
        if (!score) {
            return;
        }
        // The position, scroll value and ratio are read before gridWidth changes, because they
        // describe the old layout.
        const double sx = mapToScene(mapFromGlobal(QCursor::pos())).x();
        const int h = horizontalScrollBar()->value();
        const double ratio = getWidth() > 0 ? sx / getWidth() : 0.0;
        bool changed = false;
        if (d > 0 && gridWidth < maxZoom) {
            ++gridWidth;
            changed = true;
        } else if (d < 0 && gridWidth > minZoom) {
            --gridWidth;
            changed = true;
        }
        if (changed) {
            updateGrid(0, -1);
        }
        // Keeps the same spot of the score under the cursor. At x 250 in a width of 1000 the ratio
        // is 0.25; if the width grows to 1100, that spot lies at 275 and the bar moves by 25.
        horizontalScrollBar()->setValue(h + int(getWidth() * ratio - sx));
    } else if (event->modifiers() & Qt::ShiftModifier) {
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() - int(d * 0.5));
    } else {
        QGraphicsView::wheelEvent(event);
    }
}

// Undoes what mouseOver() did to the hovered item and its partner. Both get the same z value and
// colour back, as one of each is stored for the pair. Without a hovered item it does nothing.
void Timeline::dropHover()
{
    if (!hoverItem) {
        return;
    }
    QGraphicsItem* partner = itemPartner(hoverItem);
    for (QGraphicsItem* i : { hoverItem, partner }) {
        if (!i) {
            continue;
        }
        i->setZValue(hoverOldZValue);
        if (auto r = qgraphicsitem_cast<QGraphicsRectItem*>(i)) {
            r->setBrush(QBrush(hoverBaseColor));
        }
    }
    hoverItem = nullptr;
    hoverOldZValue = -1;
}

void Timeline::mouseOver(QPointF pos)
{
    auto undo = [this]() { dropHover(); };
    QGraphicsItem* chosen = nullptr;
    int best = -1;
    for (QGraphicsItem* i : scene()->items(pos)) {
        if (i->type() == QGraphicsTextItem::Type || i->type() == QGraphicsSimpleTextItem::Type) {
            continue;
        }
        // The highest z below metaZValue wins, and of equals the lowest in the stack, since items
        // come topmost first and the test allows equality. An item above metaZValue is taken as
        // one raised by hovering and competes with its former value: lifted from 2, it still
        // counts as 2.
        const double z = i->zValue();
        if (best <= z && z < metaZValue) {
            chosen = i;
            best = int(z);
        } else if (z > metaZValue && hoverOldZValue >= best) {
            chosen = i;
            best = hoverOldZValue;
        }
    }
    if (chosen && itemPartner(chosen)) {
        if (chosen == hoverItem) {
            return;
        }
        // The old highlight goes first: the chosen item may be its partner and still be raised,
        // and its z value and colour are read next.
        undo();
        hoverOldZValue = int(chosen->zValue());
        hoverItem = chosen;
        QGraphicsItem* partner = itemPartner(chosen);
        chosen->setZValue(metaZValue + 1);
        partner->setZValue(metaZValue + 1);
        for (QGraphicsItem* i : { chosen, partner }) {
            if (auto r = qgraphicsitem_cast<QGraphicsRectItem*>(i)) {
                hoverBaseColor = r->brush().color();
                if (hoverBaseColor != activeTheme().selectionColor) {
                    r->setBrush(QBrush(activeTheme().backgroundColor));
                }
            }
        }
    } else {
        undo();
    }
}

void Timeline::leaveEvent(QEvent*)
{
    // A leave event can arrive while the cursor is still inside, for instance when a menu opens
    // over the view; the highlight then stays.
    if (rect().contains(mapFromGlobal(QCursor::pos()))) {
        return;
    }
    mouseOver(mapToScene(mapFromGlobal(QCursor::pos())));
}

// The row labels forward their own context menu events here, so both views are asked what the
// cursor is on, and the event itself is not used.
void Timeline::contextMenuEvent(QContextMenuEvent*)
{
    QMenu* menu = new QMenu(tr("Context menu"), this);
    // popup() returns at once, so the menu cannot be deleted at the end of this method and frees
    // itself on closing.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    if (rowLabels->cursorIsOn() == "instrument") {
        QAction* edit = menu->addAction(tr("Edit Instruments"));
        connect(edit, &QAction::triggered, this, &Timeline::requestInstrumentDialog);
    } else if (rowLabels->cursorIsOn() == "meta" || cursorIsOn() == "meta") {
        for (const MetaRow& m : metas) {
            if (m.name == tr("Measures")) {
                continue;
            }
            QAction* a = menu->addAction(m.name);
            a->setCheckable(true);
            a->setChecked(m.visible);
            connect(a, &QAction::triggered, this, &Timeline::toggleMetaRow);
        }
        menu->addSeparator();
        connect(menu->addAction(tr("Hide all")), &QAction::triggered, this, &Timeline::toggleMetaRow);
        connect(menu->addAction(tr("Show all")), &QAction::triggered, this, &Timeline::toggleMetaRow);
    } else {
        // A menu that was not shown will not be closed either, so it is deleted by hand.
        delete menu;
        return;
    }
    menu->popup(QCursor::pos());
}

// Keeps the meta rows fixed at the top while the staves scroll, by moving their items along with
// the scroll value: row 2 at height 20 and value 100 goes to 140. Rectangles and lines have their
// geometry rewritten, the others are repositioned, and the small offsets place an item within its
// row.
void Timeline::handleScroll(int value)
{
    if (!score) {
        return;
    }
    for (auto& p : metaItems) {
        const int base = p.second * gridHeight + value;
        if (auto r = qgraphicsitem_cast<QGraphicsRectItem*>(p.first)) {
            r->setRect(r->rect().x(), base, r->rect().width(), gridHeight);
        } else if (auto l = qgraphicsitem_cast<QGraphicsLineItem*>(p.first)) {
            l->setLine(l->line().x1(), base + 1, l->line().x2(), base + 1);
        } else if (auto pm = qgraphicsitem_cast<QGraphicsPixmapItem*>(p.first)) {
            pm->setY(base + 3);
        } else {
            p.first->setY(base);
        }
    }
    viewport()->update();
}

// Scrolls the timeline to bring the outline into sight. It works on selectionPath as
// drawSelection() left it, so that has to run first. An edge that has not moved since
// oldSelectionRect causes no scrolling, which leaves the user's own scroll position alone.
void Timeline::changeSelection(SelState)
{
    const bool blocked = scene()->blockSignals(true);
    scene()->clearSelection();
    const QRectF r = selectionPath.boundingRect();
    // An empty outline leaves keepScrollOnce and oldSelectionRect as they are for the next call.
    if (r.isNull()) {
        scene()->blockSignals(blocked);
        return;
    }
    const QRectF o = oldSelectionRect;
    QScrollBar* hs = horizontalScrollBar();
    QScrollBar* vs = verticalScrollBar();
    const int hv = hs->value();
    const int vv = vs->value();
    const double viewRight = hv + viewport()->width();
    const double viewBottom = vv + viewport()->height();
    const double metaBottom = vv + nmetas() * gridHeight;
    const bool allowed = !keepScrollOnce;
    const bool shrunk = o.contains(r);
    // Scrolls down by the overhang: a bottom at 650 in a view ending at 600 adds 50. The second
    // case gives a negative amount and scrolls up until the shrunken selection's bottom meets the
    // view's.
    if (r.bottom() > viewBottom && r.bottom() != o.bottom() && allowed) {
        vs->setValue(vv + int(r.bottom() - viewBottom));
    } else if (r.bottom() <= viewBottom && r.top() < metaBottom && r.bottom() != o.bottom() && allowed && shrunk) {
        vs->setValue(vv + int(r.bottom() - viewBottom));
    }
    if (r.right() > viewRight && r.right() != o.right()) {
        hs->setValue(hv + int(r.right() - viewRight));
    }
    // Comes after the bottom check and sets an absolute position, so where both apply the top edge
    // wins.
    if (r.top() < metaBottom && r.top() != o.top() && allowed) {
        vs->setValue(int(r.top()) - nmetas() * gridHeight);
    }
    if (r.left() < hv - 1) {
        if (r.left() != o.left()) {
            hs->setValue(int(r.left()));
        }
        if (r.right() <= viewRight && r.right() != o.right() && shrunk) {
            hs->setValue(int(hs->value() + (r.right() - viewRight)));
        }
    } else if (r.right() > viewRight && r.left() != o.left() && shrunk) {
        hs->setValue(int(r.left()));
    }
    if (r.bottom() > viewBottom && r.top() >= metaBottom && r.top() != o.top() && allowed && shrunk) {
        vs->setValue(int(r.top()) - nmetas() * gridHeight);
    }
    keepScrollOnce = false;
    oldSelectionRect = r;
    scene()->blockSignals(blocked);
}

namespace {

// The tick of a selected element: a beam and a line's segment hang from no
// segment and take their chords' and line's.
Fraction selectedTick(const Element* e)
{
    // Fraction(-1, 1) reports that there is no tick to use, for a beam without chords or a segment
    // without a spanner; drawSelection() skips such elements.
    if (e->type() == ElementType::BEAM) {
        const std::vector<ChordRest*>& chords = static_cast<const Beam*>(e)->elements();
        return chords.empty() ? Fraction(-1, 1) : chords.front()->tick();
    }
    if (e->isSpannerSegment()) {
        const Spanner* sp = static_cast<const SpannerSegment*>(e)->spanner();
        return sp ? sp->tick() : Fraction(-1, 1);
    }
    return e->tick();
}

}  // namespace

// Reduces the selected elements to triples of measure, staff and type, recolours the cells and
// meta values that match, then replaces the outline item. Staff -1 in a triple means a meta row.
// Being a set, the triples count several notes in one cell once.
void Timeline::drawSelection()
{
    if (!score) {
        return;
    }
    using Triple = std::tuple<Measure*, int, int>;
    std::set<Triple> selected;
    const bool mmRests = score->styleB(Sid::createMultiMeasureRests);
    const QList<Element*>& els = score->selection().elements();
    for (Element* e : els) {
        const Fraction tick = selectedTick(e);
        if (tick == Fraction(-1, 1)) {
            continue;
        }
        switch (e->type()) {
        case ElementType::TEXT:
        case ElementType::INSTRUMENT_NAME:
        case ElementType::SLUR_SEGMENT:
        case ElementType::TIE_SEGMENT:
        case ElementType::TIE:
        case ElementType::SLUR:
        case ElementType::HBOX:
        case ElementType::VBOX:
            continue;
        default:
            break;
        }
        Measure* measure = score->tick2measure(tick);
        int staff = e->staffIdx();
        // Checked before the staff is replaced by -1 below, so elements on a hidden staff mark no
        // meta value either.
        if (Staff* st = score->staff(staff); st && !st->show()) {
            continue;
        }
        ElementType type = ElementType::INVALID;
        switch (e->type()) {
        case ElementType::TEMPO:
        case ElementType::KEY_SIG:
        case ElementType::TIME_SIG:
        case ElementType::REHEARSAL_MARK:
        case ElementType::JUMP:
        case ElementType::MARKER:
            // Generated elements keep their staff and the INVALID type, so they tint their cell as
            // a note does.
            if (!e->generated()) {
                staff = -1;
                type = e->type();
            }
            break;
        case ElementType::BAR_LINE: {
            staff = -1;
            type = ElementType::BAR_LINE;
            const BarLineType bt = static_cast<BarLine*>(e)->barLineType();
            const bool ending = bt == BarLineType::DOUBLE || bt == BarLineType::END_REPEAT || bt == BarLineType::END
                                || bt == BarLineType::REVERSE_END || bt == BarLineType::HEAVY
                                || bt == BarLineType::DOUBLE_HEAVY;
            // An ending bar line shares its tick with the start of the next measure, so that is
            // the one tick2measure() finds. A double bar closing measure 4 is found in measure 5
            // and is moved back by one.
            if (ending && measure && measure != score->lastMeasure() && measure->prevMeasure()) {
                measure = measure->prevMeasure();
            }
            break;
        }
        default:
            break;
        }
        // The grid has a column per real measure, so a selected multi-measure rest is spread over
        // those it covers: a count of 3 starting at measure 5 marks 5, 6 and 7.
        if (measure && measure->mmRest() && mmRests) {
            const int c = measure->mmRest()->mmRestCount();
            Measure* m = measure;
            for (int i = 0; i < c && m; ++i, m = m->nextMeasure()) {
                selected.insert(Triple(m, staff, int(type)));
            }
        } else {
            // The measure may be null here; the column lookup below then finds nothing and skips
            // the entry.
            selected.insert(Triple(measure, staff, int(type)));
        }
    }
    const TimelineTheme& theme = activeTheme();
    // the cells tinted last time take their own colour back; a redraw
    // without a range may have changed any cell
    if (recolourAllCells) {
        for (QGraphicsRectItem* cell : cellItems) {
            if (cell) {
                cell->setBrush(QBrush(colorBox(cell, theme)));
            }
        }
        recolourAllCells = false;
    } else {
        for (size_t i : tintedCells) {
            if (i < cellItems.size() && cellItems[i]) {
                cellItems[i]->setBrush(QBrush(colorBox(cellItems[i], theme)));
            }
        }
    }
    tintedCells.clear();
    QRegion tinted;
    if (!selected.empty()) {
        std::unordered_map<const Measure*, int> index;
        int i = 0;
        for (Measure* m = score->firstMeasure(); m; m = m->nextMeasure()) {
            index[m] = i++;
        }
        for (const Triple& t : selected) {
            const int staff = std::get<1>(t);
            const auto at = index.find(std::get<0>(t));
            if (staff < 0 || at == index.end()) {
                continue;
            }
            QGraphicsRectItem* rect = cellAt(at->second, staff);
            if (!rect || itemMeasure(rect) != std::get<0>(t)) {
                continue;
            }
            // Raises blue to its full value and keeps red and green, so filled and empty cells can
            // still be told apart: (200, 200, 200) becomes (200, 200, 255).
            const QColor c = rect->brush().color();
            rect->setBrush(QBrush(QColor(c.red(), c.green(), 255)));
            tinted += rect->rect().toRect();
            // Cells are numbered column by column: with 5 rows, column 3 and staff 2 give 17. The
            // next call uses this to restore the colour.
            tintedCells.push_back(size_t(at->second) * size_t(oldRows) + size_t(staff));
        }
        // the meta values of the selection
        for (const auto& entry : metaItems) {
            auto rect = qgraphicsitem_cast<QGraphicsRectItem*>(entry.first);
            if (!rect || !itemMeasure(rect)) {
                continue;
            }
            const QVariant sv = rect->data(KEY_STAFF);
            const QVariant tv = rect->data(KEY_TYPE);
            if (!sv.isValid() || sv.toInt() != -1) {
                continue;
            }
            const Triple key(itemMeasure(rect), -1, tv.isValid() ? int(tv.value<ElementType>()) : 0);
            if (!selected.count(key)) {
                continue;
            }
            // Measure and type can match several values, such as two tempo marks in one measure,
            // so the shown element itself must be selected. For a value that stands for a segment,
            // one selected element on its tracks is enough.
            bool mark = true;
            if (Element* shown = itemElement(rect)) {
                mark = els.contains(shown);
            } else if (Segment* seg = itemSegment(rect)) {
                mark = false;
                for (int t = 0; t < 4 * nstaves() && !mark; ++t) {
                    Element* e = seg->element(t);
                    mark = e && els.contains(e);
                }
            }
            if (mark) {
                rect->setBrush(QBrush(theme.selectionColor));
            }
        }
    }
    selectionPath = QPainterPath();
    selectionPath.setFillRule(Qt::WindingFill);
    // Meta values are not part of the region, so they get no outline and cause no scrolling in
    // changeSelection().
    selectionPath.addRegion(tinted);
    if (selectionItem) {
        scene()->removeItem(selectionItem);
        delete selectionItem;
    }
    selectionItem = new QGraphicsPathItem(selectionPath.simplified());
    if (score->selection().isRange()) {
        selectionItem->setPen(QPen(QBrush(QColor(0, 0, 255)), 3, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    } else {
        selectionItem->setPen(QPen(QBrush(Qt::black), 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    }
    selectionItem->setBrush(Qt::NoBrush);
    selectionItem->setZValue(-1);
    scene()->addItem(selectionItem);
    if (hoverItem) {
        hoverItem = nullptr;
        hoverOldZValue = -1;
    }
}

}  // namespace Cv
