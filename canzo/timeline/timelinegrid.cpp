// The timeline's drawing: grid cells, the meta-row band, the outline of the
// score view's visible area, and the redraw entry points. An edit of a range
// of measures draws only those measures' cells and meta values again; the
// cells are kept by measure and staff, so nothing walks the whole scene.

#include <QEvent>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QScrollBar>

#include "edit/cmdstate.h"
#include "model/measure.h"
#include "model/part.h"
#include "model/score.h"
#include "scoreview/scoreview.h"
#include "model/segment.h"
#include "timelinecell.h"
#include "model/staff.h"
#include "style/style.h"
#include "model/system.h"
#include "timeline.h"
#include "trowlabels.h"

namespace Cv {

// Every measure gets one column of gridWidth, so the width follows from the measure count alone.
// Without a score it is 0, and addMetaValue then has no room to place anything.
int Timeline::getWidth() const
{
    return score ? score->nmeasures() * gridWidth : 0;
}

// The extra 3 is the offset that drawGrid gives the staff rows below the meta band. With 2 meta
// rows, 4 staves and a gridHeight of 20 the height is 123, and the last cell runs from 103 to 123.
int Timeline::getHeight() const
{
    return score ? (nstaves() + nmetas()) * gridHeight + 3 : 0;
}

// Only forgets the hovered item and does not touch it, because clearScene calls this after the
// scene has deleted the item.
void Timeline::endHover()
{
    hoverItem = nullptr;
    hoverOldZValue = -1;
}

void Timeline::clearScene()
{
    // Each item the scene has not polished yet is looked for in its list of
    // pending items as it goes, from the front: the scene's own polishing,
    // due at the next event loop pass, empties the list first.
    QMetaObject::invokeMethod(scene(), "_q_polishItems", Qt::DirectConnection);
    // clear() deletes the items, so the pointers and lists that refer to them must be reset below.
    // With cellItems empty, cellAt answers null and drawGrid's size test rules out a partial
    // drawing of a grid that has cells.
    scene()->clear();
    outsideViewItem = nullptr;
    visibleViewItem = nullptr;
    selectionItem = nullptr;
    lassoItem = nullptr;
    metaItems.clear();
    cellItems.clear();
    tintedCells.clear();
    endHover();
}

// Cells lie measure by measure, oldRows entries each. The staff needs its own upper bound: with 3
// rows, measure 1 and staff 4 would give index 7, which belongs to measure 2, staff 1. Negative
// arguments wrap in the size_t arithmetic and are turned away by the sign tests.
QGraphicsRectItem* Timeline::cellAt(int measureIdx, int staff) const
{
    const size_t i = size_t(measureIdx) * size_t(oldRows) + size_t(staff);
    return measureIdx >= 0 && staff >= 0 && staff < oldRows && i < cellItems.size() ? cellItems[i] : nullptr;
}

// Draws the columns from startMeasure up to but not including endMeasure, or the whole grid when
// its shape differs from the last drawing. A negative endMeasure means up to the last column. A
// negative startMeasure keeps the cells of an unchanged grid and renews just the meta rows.
void Timeline::drawGrid(int rows, int cols, int startMeasure, int endMeasure)
{
    drawingTheme = &activeTheme();
    // Resets drawingTheme on every return, the early ones included, so the pinned pointer does not
    // outlast the call.
    struct Unpin {
        const TimelineTheme*& theme;
        ~Unpin() { theme = nullptr; }
    } unpin { drawingTheme };
    int end = endMeasure < 0 ? cols : endMeasure;
    if (startMeasure < 0) {
        // Makes the range empty: for a start of -1 the removing loop would run from 0 to -1 and
        // the drawing loop from -1 to -1, so neither does a step.
        end = startMeasure;
    }
    const int n = nmetas();
    // Rows, columns and meta rows fix each cell's index and position, so cells can stay only while
    // all three are unchanged. A range from 0 over more than half the columns is drawn in full
    // instead: of 10 columns, 0 to 6 is full (12 > 10) but 0 to 5 is partial.
    const bool partial = rows == oldRows && cols == oldCols && n == oldMetas && cellItems.size() == size_t(rows) * size_t(cols)
                         && !(startMeasure == 0 && 2 * end > cols);
    if (partial) {
        // exactly the cells of the range
        for (int m = std::max(startMeasure, 0); m < std::min(end, cols); ++m) {
            for (int r = 0; r < rows; ++r) {
                QGraphicsRectItem*& cell = cellItems[size_t(m) * size_t(rows) + size_t(r)];
                if (cell) {
                    // removeItem hands ownership back to the caller, hence the delete. The slot is
                    // cleared through the reference, so cellAt cannot return the deleted cell.
                    scene()->removeItem(cell);
                    delete cell;
                    cell = nullptr;
                }
            }
        }
        // the hovered value may stay: it takes its own look back
        dropHover();
    } else {
        clearScene();
        startMeasure = 0;
        end = cols;
        cellItems.assign(size_t(rows) * size_t(cols), nullptr);
        // every cell is made with its own colour
        recolourAllCells = false;
        tintedCells.clear();
    }
    // a range keeps the band and the other measures' meta values
    const bool range = partial && startMeasure >= 0 && dropMetaColumns(startMeasure, end);
    // Reached with a negative start or when dropMetaColumns refused. It refuses before it deletes
    // anything, so metaItems is still whole and goes here together with the band.
    if (partial && !range) {
        for (const auto& item : metaItems) {
            scene()->removeItem(item.first);
            delete item.first;
        }
        metaItems.clear();
    }
    if (rows == 0 || cols == 0) {
        return;
    }
    setMinimumHeight((n + 1) * gridHeight + 5 + horizontalScrollBar()->height());
    setMinimumWidth(3 * gridWidth);

    const TimelineTheme& theme = activeTheme();
    Measure* measure = score->firstMeasure();
    for (int i = 0; i < startMeasure && measure; ++i) {
        measure = measure->nextMeasure();
    }
    const QPen pen(theme.backgroundColor);
    const QBrush filled(theme.filledCellColor);
    // A null measure has no segments to search, so cellColor returns its colour for an empty cell.
    const QBrush empty(cellColor(nullptr, 0, theme));
    for (int m = startMeasure; m < end && measure; ++m) {
        for (int r = 0; r < rows; ++r) {
            auto cell = new TimelineCell(QRectF(m * gridWidth, (n + r) * gridHeight + 3, gridWidth, gridHeight), measure, r);
            cell->setPen(pen);
            // two fills, each shared by its cells
            cell->setBrush(cellColor(measure, r, theme) == theme.filledCellColor ? filled : empty);
            cell->setZValue(-3);
            scene()->addItem(cell);
            cellItems[size_t(m) * size_t(rows) + size_t(r)] = cell;
        }
        measure = measure->nextMeasure();
    }

    scene()->setSceneRect(0, 0, getWidth(), getHeight());
    // The band and the recorded sizes still hold, since partial required equal sizes. Only the
    // values of the redrawn columns are missing.
    if (range) {
        metaPass(startMeasure, end);
        return;
    }
    // Meta items are placed at the scroll offset, which keeps the band at the top of the view. The
    // line is 4 wide and centred 1 below the last meta row, so it reaches 3 below it, where the
    // first cells begin.
    const int v = verticalScrollBar()->value();
    const int y = n * gridHeight + 1 + v;
    auto line = new QGraphicsLineItem(0, y, getWidth() - 1, y);
    line->setPen(QPen(QBrush(theme.gridLineColor), 4, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    line->setData(KEY_ITEMTYPE, QVariant::fromValue(TYPE_META));
    line->setZValue(-2);
    scene()->addItem(line);
    metaItems.emplace_back(line, n);
    for (int r = 0; r < n; ++r) {
        auto row = new QGraphicsRectItem(0, r * gridHeight + v, getWidth(), gridHeight);
        row->setData(KEY_ITEMTYPE, QVariant::fromValue(TYPE_META));
        row->setBrush(QBrush(theme.metaRowColor));
        row->setPen(QPen(theme.gridLineColor));
        row->setData(KEY_STAFF, -1);
        scene()->addItem(row);
        metaItems.emplace_back(row, r);
    }
    metaPass(0, cols);
    // These sizes go with the layout of cellItems: cellAt computes its index from oldRows, and the
    // next call compares all three before it keeps any cell.
    oldRows = rows;
    oldCols = cols;
    oldMetas = n;
}

QColor Timeline::colorBox(QGraphicsRectItem* item, const TimelineTheme& theme) const
{
    return cellColor(itemMeasure(item), itemStaff(item), theme);
}

// A staff has four tracks, so staff 2 covers tracks 8 to 11. The first chord or repeat-measure
// element found decides; a measure with nothing but rests counts as empty.
QColor Timeline::cellColor(Measure* measure, int staff, const TimelineTheme& theme) const
{
    if (measure) {
        for (Segment* s = measure->first(); s; s = s->next()) {
            if (!s->isChordRestType()) {
                continue;
            }
            for (int t = staff * 4; t < staff * 4 + 4; ++t) {
                Element* e = s->element(t);
                if (e && (e->type() == ElementType::CHORD || e->type() == ElementType::REPEAT_MEASURE)) {
                    return theme.filledCellColor;
                }
            }
        }
    }
    return QColor(224, 224, 224);
}

void Timeline::updateGrid(int startMeasure, int endMeasure)
{
    if (!isVisible()) {
        return;
    }
    if (score && score->firstMeasure()) {
        if (startMeasure < 0) {
            // without a range any cell may have changed
            recolourAllCells = true;
        }
        // drawGrid comes first because it may clear the scene, and with it the outline, the
        // selection item and the hovered item that the next calls deal with.
        drawGrid(nstaves(), score->nmeasures(), startMeasure, endMeasure);
        updateView();
        drawSelection();
        mouseOver(mapToScene(mapFromGlobal(QCursor::pos())));
        rowLabels->updateLabels(getLabels(), gridHeight);
    }
    viewport()->update();
}

void Timeline::updateGridFromCmdState()
{
    if (!isVisible()) {
        return;
    }
    if (!score) {
        updateGrid(0, -1);
        return;
    }
    const CmdState& cs = score->cmdState();
    if (!cs.layoutRange()) {
        updateGrid(-1, -1);
        return;
    }
    if (cs.startTick().numerator() < 0 || cs.endTick().numerator() < 0) {
        updateGrid(0, score->nmeasures());
        return;
    }
    Measure* first = score->tick2measure(cs.startTick());
    Measure* last = score->tick2measure(cs.endTick());
    if (!first || !last) {
        updateGrid(0, score->nmeasures());
        return;
    }
    // updateGrid's end is exclusive, hence the + 1: an edit from measure index 3 to 5 passes 3 and
    // 6 and redraws columns 3, 4 and 5.
    updateGrid(first->measureIndex(), last->measureIndex() + 1);
}

void Timeline::updateView()
{
    if (!isVisible() || !scoreView || !score) {
        return;
    }
    // The visible area in canvas coordinates. QRect's right() and bottom() name the last pixel
    // inside, so the + 1 restores the size: left 10 and width 100 give right 109, and 109 - 10 + 1
    // is 100.
    const QRect g = scoreView->canvasMatrix().inverted().mapRect(QRectF(scoreView->geometry())).toRect();
    const QRectF canvas(g.left(), g.top(), g.right() - g.left() + 1, g.bottom() - g.top() + 1);
    QRegion visible;
    const int n = nmetas();
    const bool mmRests = score->styleB(Sid::createMultiMeasureRests);
    const int staves = nstaves();

    // Adds the cells of column i whose staves are in view. Each staff's strip across the system is
    // cut to the measure first, so a measure that is partly in view marks only the staves that
    // really show.
    auto test = [&](const Measure* shown, const System* sys, int i) {
        const QRectF mr = shown->canvasBoundingRect();
        if (!mr.intersects(canvas)) {
            return;
        }
        for (int s = 0; s < staves; ++s) {
            if (!score->staff(s)->show() || !sys->staff(s)) {
                continue;
            }
            const QRectF staffStrip(sys->canvasPos().x() + sys->bbox().x(), sys->staffCanvasYpage(s),
                                    sys->width(), sys->staff(s)->bbox().height());
            if (staffStrip.intersected(mr).intersects(canvas)) {
                visible += QRect(i * gridWidth, (n + s) * gridHeight + 3, gridWidth, gridHeight);
            }
        }
    };

    int i = 0;
    for (Measure* m = score->firstMeasure(); m; m = m->nextMeasure(), ++i) {
        if (mmRests && m->mmRest()) {
            Measure* rest = m->mmRest();
            if (!rest->system()) {
                continue;
            }
            Measure* last = rest->mmRestLast();
            // Every measure under a multi-measure rest is tested with the rest's own geometry. For
            // a rest over columns 4 to 7 the loop tests all four and stops with m at 7; the outer
            // loop then steps to 8.
            for (;;) {
                test(rest, rest->system(), i);
                if (m == last || !m->nextMeasure()) {
                    break;
                }
                m = m->nextMeasure();
                ++i;
            }
            continue;
        }
        if (System* sys = m->system()) {
            test(m, sys, i);
        }
    }

    const QRect all(0, 0, getWidth(), getHeight());
    const TimelineTheme& theme = activeTheme();
    // Keeps the two items when region, scene size and theme are the same as last time. After
    // clearScene both pointers are null, so they are made again even if nothing else changed.
    if (outsideViewItem && visibleViewItem && visible == outlinedCells && all == outlinedScene && &theme == outlinedTheme) {
        return;
    }
    outlinedCells = visible;
    outlinedScene = all;
    outlinedTheme = &theme;
    if (outsideViewItem) {
        scene()->removeItem(outsideViewItem);
        delete outsideViewItem;
    }
    if (visibleViewItem) {
        scene()->removeItem(visibleViewItem);
        delete visibleViewItem;
    }
    QPainterPath outside;
    outside.addRegion(QRegion(all).subtracted(visible));
    QPainterPath inside;
    inside.addRegion(visible);
    // simplified() merges the region's rectangles, so the pen follows the outer edge and draws no
    // borders between neighbouring cells.
    outsideViewItem = new QGraphicsPathItem(outside.simplified());
    outsideViewItem->setPen(QPen(theme.outsideViewColor));
    outsideViewItem->setBrush(QBrush(theme.outsideViewColor));
    outsideViewItem->setZValue(-3);
    visibleViewItem = new QGraphicsPathItem(inside.simplified());
    visibleViewItem->setPen(QPen(theme.viewOutlineColor));
    visibleViewItem->setBrush(Qt::NoBrush);
    visibleViewItem->setZValue(-2);
    scene()->addItem(outsideViewItem);
    scene()->addItem(visibleViewItem);
}

void Timeline::changeEvent(QEvent* event)
{
    QGraphicsView::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        // Meta rows are looked up by their translated names, so the row list is rebuilt before the
        // redraw asks for the new ones.
        buildMetas();
        updateGrid(0, -1);
    }
}

}  // namespace Cv
