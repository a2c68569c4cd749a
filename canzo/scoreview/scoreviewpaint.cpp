// The score view's painting: paper and canvas, the pages' elements (copied
// from the picture of the last paint while nothing changed), the range
// outline, the cursors and the focus frame.

#include <algorithm>
#include <cmath>

#include <QFocusFrame>
#include <QPaintEvent>
#include <QPainter>
#include <QPen>
#include <QPixmap>
#include <QRegion>

#include "appglobals.h"
#include "mainwindow.h"
#include "core/canzo.h"
#include "notes/chordrest.h"
#include "continuouspanel.h"
#include "edit/lasso.h"
#include "model/measure.h"
#include "model/page.h"
#include "positioncursor.h"
#include "prefs/preferences.h"
#include "notes/rest.h"
#include "frames/box.h"
#include "model/score.h"
#include "scoreview.h"
#include "model/segment.h"
#include "edit/selection.h"
#include "edit/shadownote.h"
#include "model/staff.h"
#include "model/system.h"
#include "undo/undo.h"

namespace Cv {

// The cursors, lasso, shadow note and anchor lines are drawn here on top of paint() and not inside
// it, so they stay out of the stored page picture and can move without making it outdated.
void ScoreView::paintEvent(QPaintEvent* ev)
{
    if (!score()) {
        return;
    }
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing, preferences.getBool("ui/canvas/misc/antialiasedDrawing"));
    p.setRenderHint(QPainter::TextAntialiasing, true);
    paint(ev->rect(), p);

    // paint() restores the painter, so the view's matrix has to be set again for what follows,
    // which is drawn in canvas coordinates.
    p.setTransform(matrix);
    p.setClipping(false);
    loopInCursor->paint(&p);
    loopOutCursor->paint(&p);
    positionCursor->paint(&p);
    if (score()->layoutMode() == LayoutMode::LINE) {
        controlCursor->paint(&p);
        continuousPanel->paint(ev->rect(), p);
    }
    const QRectF lr = lasso->bbox();
    if (lr.width() > 0.0 && lr.height() > 0.0) {
        lasso->draw(&p);
    }
    shadowNote->draw(&p);
    drawAnchorLines(p);
}

// Tiles r with the pixmap so that its origin lies at o.
static void tile(QPainter& p, const QRect& r, const QPixmap& pm, const QPoint& o)
{
    // Qt wants the point of the pixmap that lands on the top left of r: with r at x = 100 and the
    // origin at 30, that is 70.
    p.drawTiledPixmap(r, pm, r.topLeft() - o);
}

// Works in window pixels, so it has to run before the matrix is set. The pattern's origin follows
// the matrix offset, rounded to whole pixels, so the paper scrolls along with the score.
void ScoreView::paintPaper(QPainter& p, const QRect& r)
{
    if (fgPixmap && !fgPixmap->isNull()) {
        tile(p, r, *fgPixmap, QPoint(int(std::floor(matrix.dx() + 0.5)), int(std::floor(matrix.dy() + 0.5))));
    } else {
        p.fillRect(r, fgColor);
    }
}

// Gathers what the stored picture depends on besides its placement. Anything new that changes how
// paper or canvas look belongs here as well, or an outdated picture could be copied. A pixmap
// counts by its cache key, a missing one as 0.
PagePicture::Look ScoreView::pageLook() const
{
    PagePicture::Look look = PagePicture::scoreLook(score());
    look.paper = fgColor.rgba();
    look.paperPixmap = fgPixmap ? fgPixmap->cacheKey() : 0;
    look.canvas = bgColor.rgba();
    look.canvasPixmap = bgPixmap ? bgPixmap->cacheKey() : 0;
    return look;
}

// Draws the pages that meet r, with the matrix already set, and returns the part of r, in window
// pixels, that no page covers. paintCanvas fills that remainder.
QRegion ScoreView::paintPages(QPainter& p, const QRect& r, Element* editElement)
{
    const QRectF fr = imatrix.mapRect(QRectF(r.x(), r.y(), r.width(), r.height()));
    QRegion canvas(r);
    for (Page* page : score()->pages()) {
        const QRectF pr = page->bbox().translated(page->pos());
        if (fr.left() > pr.right()) {
            continue;
        }
        // Pages are taken to run from left to right, so the first one beyond the right edge ends
        // the loop.
        if (pr.left() > fr.right()) {
            break;
        }
        if (!score()->printing()) {
            paintPageBorder(p, page);
        }
        // with the frames whose outline reaches into the rectangle
        const double reach = Box::outlineReach(score());
        QList<Element*> el = page->items(fr.translated(-page->pos()).adjusted(-reach, -reach, reach, reach));
        p.translate(page->pos());
        drawElements(p, el, editElement);
        p.translate(-page->pos());
        // The page is rounded outward, 10.4 to 20.6 becoming 10 to 21, so the canvas does not
        // paint over pixels the page covers in part.
        canvas -= matrix.mapRect(pr).toAlignedRect();
    }
    return canvas;
}

// Runs after the pages and so covers whatever sticks out beyond them. It leaves the painter with
// the matrix off and a clip set; callers have to wrap it in save() and restore().
void ScoreView::paintCanvas(QPainter& p, const QRect& r, const QRegion& canvas)
{
    p.setWorldMatrixEnabled(false);
    if (!canvas.isEmpty()) {
        p.setClipRegion(canvas);
        if (bgPixmap && !bgPixmap->isNull()) {
            tile(p, r, *bgPixmap, QPoint(int(matrix.dx()), int(matrix.dy())));
        } else {
            p.fillRect(r, bgColor);
        }
    }
}

// Tells whether paint() would draw an element in edit mode, in which case the stored picture
// cannot be used. The test has to match the one in paint(). States 9 to 13 are compared by number,
// so reordering ViewState changes the result.
bool ScoreView::drawsEditMode() const
{
    const Element* e = editData.element;
    if (!e) {
        return false;
    }
    const int st = int(state);
    return state == ViewState::EDIT || state == ViewState::DRAG_EDIT || (st >= 9 && st <= 13)
           || (state == ViewState::NORMAL && e->normalModeEditBehavior() == 1);
}

// Tries the stored picture first, then recording a new one, and draws directly if both fail. The
// drop rectangle and range outline are added afterwards in each case, so the picture stays valid
// when they change.
void ScoreView::paint(const QRect& r, QPainter& p)
{
    // pages and canvas from the picture, or drawn into it on a second
    // paint of the whole view with nothing changed; the rest over them
    PagePicture::Place place;
    const LayoutMode layoutMode = score()->layoutMode();
    const bool pictured = !score()->printing() && !drawsEditMode() && layoutMode != LayoutMode::LINE
                          && layoutMode != LayoutMode::SYSTEM
                          && PagePicture::placeOf(p, matrix, size(), pageLook(), &place);
    bool copied = false;
    if (!pictured) {
        // Drops the picture while it cannot serve, so that no old content is copied later.
        pagePicture.clear();
    } else if (pagePicture.copy(p, place, r)) {
        copied = true;
    } else if (r.contains(rect())) {
        copied = pagePicture.paintWhole(p, place, [&](QPainter& q) {
            // Paints the whole view, rect() and not r, because the picture has to serve later
            // paints of other parts. No edit element is passed, as edit mode has been ruled out
            // above.
            q.save();
            paintPaper(q, rect());
            q.setTransform(matrix);
            const QRegion canvas = paintPages(q, rect(), nullptr);
            paintCanvas(q, rect(), canvas);
            q.restore();
        });
    }
    if (copied) {
        // over the pages only: the canvas covers what lies around them
        p.save();
        QRegion pages;
        for (const Page* page : score()->pages()) {
            pages += matrix.mapRect(page->bbox().translated(page->pos())).toAlignedRect() & r;
        }
        p.setClipRegion(pages);
        p.setTransform(matrix);
        if (dropRectangle.width() > 0.0 && dropRectangle.height() > 0.0) {
            p.fillRect(dropRectangle, QColor(80, 0, 0, 80));
        }
        if (score()->selection().isRange()) {
            drawRangeOutline(p);
        }
        p.restore();
        return;
    }

    p.save();
    paintPaper(p, r);

    p.setTransform(matrix);
    const QRectF fr = imatrix.mapRect(QRectF(r.x(), r.y(), r.width(), r.height()));

    Element* editElement = nullptr;
    Element* lassoEdit = nullptr;
    if (Element* e = editData.element) {
        const int st = int(state);
        if (state == ViewState::EDIT || state == ViewState::DRAG_EDIT || (st >= 9 && st <= 13)) {
            if (e->type() == ElementType::LASSO) {
                // The lasso's edit drawing is held back until the elements are down, so they do
                // not cover it.
                lassoEdit = e;
            } else {
                e->drawEditMode(&p, editData);
            }
            if (e->type() == ElementType::HARMONY) {
                // A chord symbol in edit mode has just been drawn by drawEditMode; drawElements
                // skips it so that it does not appear twice.
                editElement = e;
            }
        } else if (state == ViewState::NORMAL && e->normalModeEditBehavior() == 1) {
            e->drawEditMode(&p, editData);
        }
    }

    QRegion canvas(r);
    const LayoutMode mode = score()->layoutMode();
    // These two modes draw from the first page alone and have neither page borders nor a
    // surrounding canvas.
    if (mode == LayoutMode::LINE || mode == LayoutMode::SYSTEM) {
        if (!score()->pages().isEmpty()) {
            Page* page = score()->pages().front();
            QList<Element*> el = page->items(fr);
            drawElements(p, el, editElement);
        }
    } else {
        canvas = paintPages(p, r, editElement);
    }

    if (dropRectangle.width() > 0.0 && dropRectangle.height() > 0.0) {
        p.fillRect(dropRectangle, QColor(80, 0, 0, 80));
    }
    if (score()->selection().isRange()) {
        drawRangeOutline(p);
    }
    if (lassoEdit) {
        lassoEdit->drawEditMode(&p, editData);
    }

    if (mode != LayoutMode::LINE && mode != LayoutMode::SYSTEM) {
        paintCanvas(p, r, canvas);
    }
    p.restore();
}

// Draws the elements in stacking order. The sort is stable, so elements that rank equal keep the
// order of the list from one paint to the next.
void ScoreView::drawElements(QPainter& p, QList<Element*>& el, Element* editElement)
{
    std::stable_sort(el.begin(), el.end(), elementLessThan);
    const bool printing = score()->printing();
    const bool showInvisible = score()->showInvisible();
    for (Element* e : el) {
        // Cleared before the checks below, so skipped elements are reset too.
        e->setItemDiscovered(false);
        if (e == editElement) {
            continue;
        }
        // Invisible elements show on screen if the score asks for it, but not in print.
        if (!e->visible() && (printing || !showInvisible)) {
            continue;
        }
        if (e->type() == ElementType::REST && static_cast<Rest*>(e)->isGap()) {
            continue;
        }
        const QPointF pos = e->pagePos();
        // Elements draw relative to their own origin. The shift is taken back by hand after each
        // one, which costs less than saving and restoring the painter.
        p.translate(pos);
        e->draw(&p);
        p.translate(-pos);
    }
}

// Draws the page edge and, if page borders are shown, the margin frame inside it.
void ScoreView::paintPageBorder(QPainter& p, Page* page)
{
    const QRectF pr = page->bbox().translated(page->pos());
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0, 0, 0, 102), 1.0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    p.drawRect(pr);
    if (!score()->showPageborders()) {
        return;
    }
    p.setPen(Canzo::frameMarginColor);
    const QRectF inner = pr.adjusted(page->lm(), page->tm(), -page->rm(), -page->bm());
    p.drawRect(inner);
    if (!page->isOdd()) {
        p.drawLine(QLineF(int(inner.right()), 0, int(inner.right()), int(inner.bottom())));
    }
}

// Fills r with white when printing, otherwise with the paper pixmap or colour, lined up with the
// matrix offset as in paintPaper.
void ScoreView::drawBackground(QPainter* p, const QRectF& r)
{
    if (score() && score()->printing()) {
        p->fillRect(r, Qt::white);
    } else if (fgPixmap && !fgPixmap->isNull()) {
        p->drawTiledPixmap(r, *fgPixmap,
                           r.topLeft() - QPointF(std::floor(matrix.dx() + 0.5), std::floor(matrix.dy() + 0.5)));
    } else {
        p->fillRect(r, fgColor);
    }
}

void ScoreView::drawAnchorLines(QPainter& p)
{
    if (dropAnchorLines.empty()) {
        return;
    }
    const QColor c(preferences.getString("ui/score/voice4/color"));
    const double scale = p.worldTransform().m11();
    // Dividing by the zoom keeps the dots and the line the same size on screen: at scale 0.5 the
    // radius is 8 units and still 4 pixels.
    const double r = 4.0 / scale;
    for (const QLineF& l : dropAnchorLines) {
        // Set anew for each line, because the end dots switch the pen off.
        p.setPen(QPen(c, 2.0 / scale, Qt::DotLine, Qt::SquareCap, Qt::BevelJoin));
        p.drawLine(l);
        p.setPen(Qt::NoPen);
        p.setBrush(c);
        p.drawEllipse(l.p1(), r, r);
        p.drawEllipse(l.p2(), r, r);
        p.setBrush(Qt::NoBrush);
    }
}

// The system of a segment shown in the laid-out score, and the segment whose
// page position stands for it: inside a multi-measure rest, the rest's.
static const System* shownSystem(const Segment* g, const Segment** at)
{
    const Measure* m = g->measure();
    *at = g;
    // A measure hidden behind a multi-measure rest has no system of its own; the rest's measure
    // then supplies the system and the position. The result is null if that is not laid out
    // either.
    if (m->system()) {
        return m->system();
    }
    const Measure* mm = m->mmRest1();
    if (!mm || !mm->system()) {
        return nullptr;
    }
    *at = mm->first(SegmentType::ChordRest);
    return *at ? mm->system() : nullptr;
}

// Draws the outline strip by strip, one segment at a time, in page coordinates shifted by the page
// position. It stays open at the sides where it passes from one system to the next.
void ScoreView::drawRangeOutline(QPainter& p)
{
    const Selection& sel = score()->selection();
    Segment* s = sel.startSegment();
    if (!s) {
        return;
    }
    if (!s->enabled()) {
        s = s->next1MMenabled();
        if (!s) {
            return;
        }
    }
    Segment* end = sel.endSegment();
    if (end && !end->enabled()) {
        end = end->next1MMenabled();
    }
    // With the end before the start after skipping disabled segments, nothing is left to outline.
    if (end && end->tick() < s->tick()) {
        return;
    }
    if (!s->measure()->system()) {
        const Measure* mm = s->measure()->mmRest1();
        if (!mm || !mm->system()) {
            return;
        }
        s = mm->first(SegmentType::ChordRest);
        if (!s) {
            return;
        }
    }
    const int staffStart = sel.staffStart();
    int staffEnd = 0;
    // Finds the last visible staff of the range, whose end is exclusive: with staffEnd() at 4 and
    // staff 3 hidden, the result is 2.
    for (int i = sel.staffEnd() - 1; i >= 0; --i) {
        if (score()->staff(i)->show()) {
            staffEnd = i;
            break;
        }
    }
    const double sp = score()->spatium();
    const double scale = p.worldTransform().m11();
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Canzo::selectColor[0], 2.0 / scale, Qt::SolidLine));

    auto pageOffset = [](const System* sys) { return sys->page() ? sys->page()->pos() : QPointF(); };
    // Top and bottom edges reach two spatiums beyond the first and last staff, measured with each
    // staff's own spatium at tick t.
    auto bounds = [&](const System* sys, const Segment* g, const Fraction& t, double* top, double* bottom) {
        const double y = g->pagePos().y();
        const SysStaff* ts = sys->staff(staffStart);
        const SysStaff* bs = sys->staff(staffEnd);
        *top = y + (ts ? ts->y() : 0.0) - 2.0 * score()->staff(staffStart)->spatium(t);
        *bottom = y + (bs ? bs->y() + bs->bbox().height() : 0.0) + 2.0 * score()->staff(staffEnd)->spatium(t);
    };

    const System* sys = s->measure()->system();
    QPointF off = pageOffset(sys);
    double top = 0.0;
    double bottom = 0.0;
    double x1 = s->pagePos().x() - sp;
    bounds(sys, s, Fraction(0, 1), &top, &bottom);
    p.drawLine(QLineF(x1, top, x1, bottom).translated(off));
    // An empty range is shown by its left edge alone.
    if (s == end) {
        return;
    }
    const System* prevSys = sys;
    for (Segment* g = s; g; g = g->next1MMenabled()) {
        const Segment* at = nullptr;
        const System* S = shownSystem(g, &at);
        if (!S) {
            return;
        }
        off = pageOffset(S);
        double x2 = at->pagePos().x() + 2.0 * sp;
        Segment* following = g->next1MMenabled();
        // The end segment is itself outside the range, so the strip before it closes the outline;
        // a range up to the end of the score closes at the last segment.
        const bool last = !following || following == end;
        if (last) {
            const Measure* m = g->measure();
            const Segment* first = m->first(SegmentType::ChordRest);
            bool wholeMeasure = false;
            for (int i = staffStart; first && i < sel.staffEnd(); ++i) {
                if (!score()->staff(i)->show()) {
                    continue;
                }
                const Element* e = first->element(i * 4);
                if (e && (e->type() == ElementType::REPEAT_MEASURE
                          || (e->isChordRest() && static_cast<const ChordRest*>(e)->durationType().isMeasure()))) {
                    // A rest or repeat for the whole measure starts at the first segment yet
                    // stands for all of it, so the outline is drawn out to nearly the measure's
                    // right edge.
                    wholeMeasure = true;
                }
            }
            if (wholeMeasure) {
                x2 = m->pagePos().x() + m->bbox().right() - sp / 2.0;
            }
        }
        // The old x1 belongs to the previous system, so the strip restarts from a position on the
        // new one.
        if (S != prevSys) {
            x1 = x2 - 2.0 * sp;
            prevSys = S;
        }
        bounds(S, at, g->tick(), &top, &bottom);
        p.drawLine(QLineF(x1, top, x2, top).translated(off));
        p.drawLine(QLineF(x1, bottom, x2, bottom).translated(off));
        if (last) {
            p.drawLine(QLineF(x2, top, x2, bottom).translated(off));
            return;
        }
        // The next strip begins where this one ended, which leaves no gap in the lines.
        x1 = x2;
    }
}

// Frames the view in the selection colour when the screen is split. The frame is created on first
// use and then moved from view to view; without a split it is detached, which hides it.
void ScoreView::setFocusRect()
{
    if (mainWindowSplitScreen()) {
        if (!focusFrame) {
            focusFrame = new QFocusFrame;
            QPalette pal = focusFrame->palette();
            pal.setBrush(QPalette::WindowText, Canzo::selectColor[0]);
            focusFrame->setPalette(pal);
        }
        focusFrame->setWidget(this);
        focusFrame->show();
    } else if (focusFrame) {
        focusFrame->setWidget(nullptr);
    }
}

}  // namespace Cv
