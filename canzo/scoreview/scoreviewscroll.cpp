// The score view's scrolling: page and screen steps, the searches of the
// main window, keeping an element in sight, the navigator's rectangle and
// resizing.

#include <algorithm>
#include <cmath>

#include <QAction>
#include <QApplication>
#include <QResizeEvent>

#include "appglobals.h"
#include "mainwindow.h"
#include "core/canzo.h"
#include "notes/chord.h"
#include "edit/cmdstate.h"
#include "continuouspanel.h"
#include "model/measure.h"
#include "notes/note.h"
#include "model/page.h"
#include "positioncursor.h"
#include "prefs/preferences.h"
#include "text/rehearsalmark.h"
#include "notes/rest.h"
#include "model/score.h"
#include "scoreview.h"
#include "model/segment.h"
#include "edit/selection.h"
#include "seq.h"
#include "edit/shadownote.h"
#include "shortcut.h"
#include "spanners/spanner.h"
#include "model/staff.h"
#include "model/stafflines.h"
#include "model/system.h"

namespace Cv {

namespace {

// The canvas distance between two pages.
constexpr double pageStep = 25.0;

// Decides whether the page steps below move along x. It is true only in page layout with vertical
// orientation off, so the other layouts scroll downwards or, in continuous view, sideways by
// screens.
bool pagesSideBySide(const Score* s)
{
    return s->layoutMode() == LayoutMode::PAGE && !Canzo::_verticalOrientation;
}

// The last measure as shown, stepping back over frames in continuous view.
const MeasureBase* lastShownMeasure(const Score* s)
{
    const MeasureBase* lm = s->lastMeasureMM();
    if (s->layoutMode() == LayoutMode::LINE) {
        // A horizontal frame is not in this list, so it can still be the last one shown. The loop
        // may run off the front and leave null, which the callers test for.
        while (lm && (lm->type() == ElementType::VBOX || lm->type() == ElementType::TBOX
                      || lm->type() == ElementType::FBOX)) {
            lm = lm->prev();
        }
    }
    return lm;
}

// Guards the static_casts to MeasureBase in holdingMeasure(), so a type added here must derive
// from MeasureBase.
bool isMeasureOrFrame(const Element* e)
{
    switch (e->type()) {
    case ElementType::MEASURE:
    case ElementType::VBOX:
    case ElementType::HBOX:
    case ElementType::TBOX:
    case ElementType::FBOX:
        return true;
    default:
        return false;
    }
}

// The measure or frame that holds e, or null.
const MeasureBase* holdingMeasure(const Element* e)
{
    // The element itself is tested first, then the types with a known parent chain, then spanners,
    // and last a plain walk up the parents.
    if (isMeasureOrFrame(e)) {
        return static_cast<const MeasureBase*>(e);
    }
    switch (e->type()) {
    case ElementType::NOTE:
        return e->parent() ? static_cast<const Chord*>(e->parent())->measure() : nullptr;
    case ElementType::REST:
    case ElementType::CHORD:
        return static_cast<const ChordRest*>(e)->measure();
    case ElementType::SEGMENT:
        return static_cast<const MeasureBase*>(e->parent());
    case ElementType::LYRICS:
        // Lyrics sit three levels below the measure, so two parents are checked before the third
        // is read. A null third parent passes through the cast as null.
        return e->parent() && e->parent()->parent() ? static_cast<const MeasureBase*>(e->parent()->parent()->parent())
                                                    : nullptr;
    case ElementType::HARMONY:
    case ElementType::FIGURED_BASS:
        // The symbol hangs either directly on a segment or on a fret diagram that hangs on one.
        // With any other parent the code breaks out and ends in the parent walk below.
        if (e->parent() && e->parent()->type() == ElementType::SEGMENT) {
            return static_cast<const MeasureBase*>(e->parent()->parent());
        }
        if (e->parent() && e->parent()->type() == ElementType::FRET_DIAGRAM && e->parent()->parent()
            && e->parent()->parent()->type() == ElementType::SEGMENT) {
            return static_cast<const MeasureBase*>(e->parent()->parent()->parent());
        }
        break;
    default:
        break;
    }
    // A spanner counts as held by the measure of its start element, even when the segment passed
    // in is drawn on a later system. Without a start element the result is null.
    if (e->isSpannerSegment()) {
        const Spanner* sp = static_cast<const SpannerSegment*>(e)->spanner();
        return sp && sp->startElement() ? sp->startElement()->findMeasure() : nullptr;
    }
    if (e->isSpanner()) {
        const Spanner* sp = static_cast<const Spanner*>(e);
        return sp->startElement() ? sp->startElement()->findMeasure() : nullptr;
    }
    for (const Element* p = e->parent(); p; p = p->parent()) {
        if (isMeasureOrFrame(p)) {
            return static_cast<const MeasureBase*>(p);
        }
    }
    return nullptr;
}

}  // namespace

QSizeF ScoreView::fsize() const
{
    // Converts the widget size from pixels to canvas units through the inverse scale. At a zoom of
    // 2 m11 is 0.5, so 800 pixels become 400 units.
    return QSizeF(width() * imatrix.m11(), height() * imatrix.m22());
}

void ScoreView::pageTop()
{
    if (!score() || score()->pages().isEmpty()) {
        return;
    }
    // Offsets are in pixels and page sizes in canvas units, so each canvas length is multiplied by
    // mag before the two are mixed.
    const double mag = matrix.m11();
    const Page* first = score()->pages().front();
    const Page* last = score()->pages().back();
    switch (score()->layoutMode()) {
    case LayoutMode::LINE:
        setOffset(10.0, 0.0);
        break;
    case LayoutMode::SYSTEM:
        // Centres the page but keeps at least 10 pixels on the left. A view of 1000 and a scaled
        // page of 800 give 100; a scaled page of 1200 would give -100 and ends at 10.
        setOffset(std::max(10.0, (width() - mag * first->width()) / 2.0), 10.0);
        break;
    case LayoutMode::PAGE: {
        // The union of the first and last page boxes spans the whole row or column of pages, so
        // the score is centred as one block.
        const QRectF u = first->bbox().translated(first->pos()).united(last->bbox().translated(last->pos()));
        setOffset(std::max(10.0, (width() - mag * u.width()) / 2.0),
                            std::max(10.0, (height() - mag * u.height()) / 2.0));
        break;
    }
    default:
        setOffset(10.0, 10.0);
        break;
    }
}

void ScoreView::pageEnd()
{
    if (!score() || score()->pages().isEmpty()) {
        return;
    }
    const MeasureBase* lm = lastShownMeasure(score());
    if (!lm) {
        return;
    }
    const double mag = matrix.m11();
    const double w = width();
    const double h = height();
    if (score()->layoutMode() == LayoutMode::LINE) {
        // Puts the end of the last measure at 80% of the width. With mag 1, a view of 1000 and a
        // measure ending at 3000 the offset is -2200, which shows that end at pixel 800.
        setOffset(-(mag * (lm->pos().x() + lm->width()) - 0.8 * w), yoffset());
        return;
    }
    // x holds the negated offset, so -10.0 becomes a left margin of 10 pixels in the setOffset()
    // call at the end.
    double x = -10.0;
    if (pagesSideBySide(score())) {
        const QList<Page*>& pages = score()->pages();
        for (int i = 0; i < pages.size() - 1; ++i) {
            x += mag * pages[i]->width();
        }
    }
    const QPointF lp = lm->canvasPos();
    const Page* page = lm->system() ? lm->system()->page() : nullptr;
    // When the scaled page is wider than the view, aligning its left edge could leave the last
    // measure out of sight, so x is replaced to put the measure's end at 80% of the width.
    if (page && mag * page->width() > w) {
        x = mag * (lp.x() + lm->width()) - 0.8 * w;
    }
    setOffset(-x, -(mag * (lp.y() + lm->height()) - 0.8 * h));
}

void ScoreView::pageNext()
{
    if (!score() || score()->pages().isEmpty()) {
        return;
    }
    if (score()->layoutMode() != LayoutMode::PAGE) {
        // screenNext() calls back into pageNext() only in page layout, which does not reach this
        // branch, so the two cannot recurse endlessly.
        screenNext();
        return;
    }
    const double mag = matrix.m11();
    const Page* last = score()->pages().back();
    if (Canzo::_verticalOrientation) {
        const double y = yoffset() - mag * (last->height() + pageStep);
        // An offset of 10 - mag * y puts the top of the last page 10 pixels below the view's top.
        // Going a further 0.8 of the height beyond that hands over to pageEnd(). With mag 1, the
        // last page at 2000 and a height of 1000 the limit is -2790.
        if (y <= 10.0 - mag * last->pos().y() - 0.8 * height()) {
            pageEnd();
            return;
        }
        setOffset(10.0, y);
    } else {
        const double x = xoffset() - mag * (last->width() + pageStep);
        if (x <= 10.0 - mag * last->pos().x() - 0.8 * width()) {
            pageEnd();
            return;
        }
        // The vertical offset goes back to 10, so a sideways step lands at the top of the next
        // page.
        setOffset(x, 10.0);
    }
}

void ScoreView::pagePrev()
{
    if (!score() || score()->pages().isEmpty()) {
        return;
    }
    if (score()->layoutMode() != LayoutMode::PAGE) {
        screenPrev();
        return;
    }
    const double mag = matrix.m11();
    const Page* first = score()->pages().front();
    if (Canzo::_verticalOrientation) {
        // Offsets grow towards the start of the score, so std::min stops the step at the 10 pixel
        // margin above the first page.
        setOffset(10.0, std::min(10.0, yoffset() + mag * (first->height() + pageStep)));
    } else {
        const double x = xoffset() + mag * (first->width() + pageStep);
        if (x > 10.0) {
            setOffset(10.0, 10.0);
        } else {
            setOffset(x, 10.0);
        }
    }
}

void ScoreView::screenNext()
{
    if (!score() || score()->pages().isEmpty()) {
        return;
    }
    const MeasureBase* lm = lastShownMeasure(score());
    if (!lm) {
        return;
    }
    const double mag = matrix.m11();
    const double w = width();
    const double h = height();
    double x = xoffset();
    double y = yoffset();
    if (score()->layoutMode() == LayoutMode::LINE) {
        // Steps by 80% of the width, which leaves a fifth of the old view in sight. Offsets fall
        // as the view moves on, so std::max is the stop, at the same offset that pageEnd() uses.
        x = std::max(x - 0.8 * w, -(mag * (lm->pos().x() + lm->width()) - 0.8 * w));
    } else {
        const double limit = -(mag * (lm->canvasPos().y() + lm->height()) - 0.8 * h);
        y -= 0.8 * h;
        // The first step past the limit is held at the limit; a further one turns the page. With a
        // height of 1000 and a limit of -300, a start at 10 gives -790 and is held at -300. The
        // next step gives -1100, which meets -300 - 800 and calls pageNext().
        if (pagesSideBySide(score()) && y <= limit - 0.8 * h) {
            pageNext();
            return;
        }
        y = std::max(limit, y);
    }
    setOffset(x, y);
}

void ScoreView::screenPrev()
{
    if (!score() || score()->pages().isEmpty()) {
        return;
    }
    const double mag = matrix.m11();
    const double w = width();
    const double h = height();
    double x = xoffset();
    double y = yoffset();
    if (score()->layoutMode() == LayoutMode::LINE) {
        x = std::min(10.0, x + 0.8 * w);
    } else {
        y += 0.8 * h;
        // This tests the offset from before the step: a view already at the top moves to the page
        // on the left instead of further up.
        if (pagesSideBySide(score()) && yoffset() >= 10.0) {
            const double step = mag * (score()->pages().front()->width() + pageStep);
            x += step;
            // True when the old x was below 10, so there is a page to the left, and the view
            // enters it near the bottom. With a step of 625, an old x of -615 becomes 10 and
            // passes. On the first page 10 becomes 635, fails, and both offsets are capped at 10
            // below.
            if (x < step + 10.0) {
                if (const MeasureBase* lm = lastShownMeasure(score())) {
                    y = 0.8 * h - mag * (lm->canvasPos().y() + lm->height());
                }
            }
            x = std::min(10.0, x);
        }
        y = std::min(10.0, y);
    }
    setOffset(x, y);
}

bool ScoreView::searchPage(int n)
{
    if (!score() || score()->pages().isEmpty()) {
        return false;
    }
    const QList<Page*>& pages = score()->pages();
    // n is the page number as the user counts it. With an offset of 2, page 5 gives p = 3 and
    // index 2.
    const int p = n - score()->pageNumberOffset();
    bool found = true;
    int idx = p - 1;
    // A number out of range still moves the view, to the first or last page, but the result is
    // false so that the caller can tell.
    if (p <= 0) {
        idx = 0;
        found = false;
    } else if (idx >= pages.size()) {
        idx = pages.size() - 1;
        found = false;
    }
    for (const System* s : pages[idx]->systems()) {
        // Systems without a measure, such as one holding just a frame, are passed over, because
        // gotoMeasure() needs a measure to select in.
        if (Measure* m = s->firstMeasure()) {
            gotoMeasure(m);
            break;
        }
    }
    return found;
}

bool ScoreView::searchMeasure(int n)
{
    if (!score() || n <= 0) {
        return false;
    }
    const bool mmRests = score()->styleB(Sid::createMultiMeasureRests);
    int first = 1;
    for (Measure* m = score()->firstMeasureMM(); m; m = m->nextMeasureMM()) {
        // With multi-measure rests on, one shown measure can stand for several. After two plain
        // measures a rest of 4 covers numbers 3 to 6, so n = 5 lands on it. std::max keeps the
        // count from dropping below 1 for ordinary measures.
        const int count = mmRests ? std::max(1, m->mmRestCount()) : 1;
        if (n >= first && n < first + count) {
            gotoMeasure(m);
            return true;
        }
        first += count;
    }
    // A number past the end shows the last measure but still reports false.
    if (Measure* last = score()->lastMeasureMM()) {
        gotoMeasure(last);
    }
    return false;
}

bool ScoreView::searchRehearsalMark(const QString& s)
{
    if (!score()) {
        return false;
    }
    const QString ss = s.toLower();
    for (Segment* seg = score()->firstSegment(SegmentType::ChordRest); seg; seg = seg->next1(SegmentType::ChordRest)) {
        for (Element* e : seg->annotations()) {
            // Matches the start of the mark's text without regard to case, and the first hit in
            // score order wins: "b" finds "Bridge". An empty search text matches the first
            // rehearsal mark of all.
            if (e->type() == ElementType::REHEARSAL_MARK
                && static_cast<RehearsalMark*>(e)->plainText().toLower().startsWith(ss)) {
                gotoMeasure(seg->measure());
                return true;
            }
        }
    }
    return false;
}

void ScoreView::gotoMeasure(Measure* m)
{
    if (!score() || !m) {
        return;
    }
    // Any state other than NORMAL is passed as playback, and -1 asks for the measure without
    // picking a staff. The view may stay where it is, but the selection below is made all the
    // same.
    adjustCanvasPosition(m, state != ViewState::NORMAL, -1);
    const int tracks = score()->nstaves() * VOICES;
    for (Segment* seg = m->first(SegmentType::ChordRest); seg; seg = seg->next(SegmentType::ChordRest)) {
        for (int track = 0; track < tracks; ++track) {
            Element* e = seg->element(track);
            if (!e) {
                continue;
            }
            if (e->type() == ElementType::CHORD) {
                // A chord is selected through one of its notes, while a rest is selected as it is.
                // The search ends at the first filled track of the earliest segment that has one.
                e = static_cast<Chord*>(e)->upNote();
            }
            score()->select(e, SelectType::SINGLE, 0);
            score()->setUpdateAll();
            score()->update();
            return;
        }
    }
    // Reached when the measure has no chord or rest on any track; the selection is then left
    // alone.
    score()->setUpdateAll();
    score()->update();
}

void ScoreView::adjustCanvasPosition(const Element* el, bool playBack, int staffIdx)
{
    if (!score() || !el) {
        return;
    }
    // With a main window present, a view that is not the current one stays still unless
    // moveWhenInactive is set.
    if (canzo && mainWindowScoreView() != this && !moveWhenInactive) {
        return;
    }
    // The pan action is the switch for all following: when it is unchecked, the searches and
    // moveViewportToLastEdit() do not move the view either.
    const QAction* pan = getAction("pan");
    if (!pan || !pan->isChecked()) {
        return;
    }
    const double mag = matrix.m11();
    const double w = width();
    const double h = height();

    if (score()->layoutMode() == LayoutMode::LINE) {
        QRectF r;
        if (playBack) {
            const bool smooth = seq && seq->isPlaying() && smoothPanSettings.enabled;
            // Playback follows the cursor's rectangle rather than el. Without a cursor r stays
            // empty at the origin.
            const PositionCursor* c = smooth ? controlCursor : positionCursor;
            if (c) {
                r = c->rect();
            }
        } else {
            r = el->canvasBoundingRect();
        }
        // During note entry the selected chord or rest is joined to the rectangle, so that it
        // counts in the margin tests along with el.
        if (state == ViewState::NOTE_ENTRY) {
            const ChordRest* cr = score()->selection().cr();
            if (cr && cr != el) {
                r |= cr->canvasBoundingRect();
            }
        }
        const double right = mag * (r.x() + r.width()) + xoffset();
        const double margin = 0.05 * w;
        double nx = 0.0;
        bool set = false;
        if (!playBack) {
            // Both sides are rounded to whole pixels, so a difference of a fraction of a pixel
            // does not start a scroll.
            if (qRound(right) > qRound(w - margin)) {
                // Note entry puts the left edge at a quarter of the width, leaving room ahead:
                // with a width of 1000, mag 1 and r at 3000, nx is -2750 and the edge shows at
                // 250. Otherwise the right edge is brought to the 5% margin.
                nx = state == ViewState::NOTE_ENTRY ? 0.2 * w + margin - mag * r.x()
                                                    : w - mag * (r.x() + r.width()) - margin;
                set = true;
            }
        } else if (seq && seq->isPlaying() && preferences.getBool("smoothPan/enabled")) {
            // Set on each call while playing, so the cursor keeps its place in the view and the
            // music moves past it.
            nx = w * smoothPanSettings.cursorPosition + margin - mag * r.x();
            set = true;
        } else if (qRound(right) > qRound(w - margin)) {
            nx = margin - mag * r.x();
            set = true;
        }
        if (!set) {
            // Nothing ran off the right, so the left margin is tested; if that holds too, the view
            // stays put.
            if (qRound(margin) > qRound(mag * r.x() + xoffset())) {
                nx = margin - mag * r.x();
            } else {
                return;
            }
        }
        if (!score()->pages().isEmpty()) {
            const Page* first = score()->pages().front();
            // Keeps the view within the page. With a view of 1000, a scaled page of 5000 and nx =
            // -4200, the page would end at pixel 800, so nx becomes -4000.
            if (nx > 10.0) {
                nx = 10.0;
            } else if (w > mag * first->width() + nx) {
                nx = w - mag * first->width();
            }
        }
        setOffset(nx, yoffset());
        return;
    }

    const MeasureBase* m = holdingMeasure(el);
    if (!m || !m->system()) {
        return;
    }
    const System* sys = m->system();
    // The visible area in canvas units, so it can be compared directly with the element boxes
    // below.
    const QRectF vr = imatrix.mapRect(QRectF(QWidget::geometry()));
    const QRectF mr = m->canvasBoundingRect();
    const double sp3 = 3.0 * score()->spatium();

    double ey = mr.y();
    double eh = mr.height();
    if (playBack) {
        // Playback frames the height of the element's staff within the system. With a negative
        // track, or a staff the system lacks, the whole system's height is used.
        const int s = el->track() >= 0 ? el->track() / VOICES : -1;
        const SysStaff* ss = s >= 0 && s < int(sys->staves().size()) ? sys->staff(s) : nullptr;
        if (ss) {
            ey = sys->canvasPos().y() + ss->bbox().y();
            eh = ss->bbox().height();
        } else {
            const QRectF sr = sys->canvasBoundingRect();
            ey = sr.y();
            eh = sr.height();
        }
    }
    QRectF show;
    if (staffIdx == -1) {
        show = QRectF(mr.x() - sp3, ey - sp3, mr.width() + 2.0 * sp3, eh + 2.0 * sp3);
    } else {
        const SysStaff* ss = sys->staff(staffIdx);
        const double sh = ss ? ss->bbox().height() : 0.0;
        // Cuts the measure down to the band of the one staff, then pads it by three spatiums on
        // each side.
        show = mr.intersected(QRectF(sys->canvasPos().x(), sys->staffCanvasYpage(staffIdx), sys->width(), sh))
                   .adjusted(-sp3, -sp3, sp3, sp3);
    }
    const QRectF er = el->canvasBoundingRect();
    if (show.width() > vr.width()) {
        // setX() moves the left edge and keeps the right one, so setWidth() has to come second. In
        // the other order the width just set would be changed again.
        show.setX(er.x());
        show.setWidth(er.width());
    }
    if (show.height() > vr.height()) {
        const Page* page = sys->page();
        if (sys->staves().size() == 1 || !playBack) {
            show.setY(er.y());
            show.setHeight(er.height());
        } else if (page && page->systems().size() == 1) {
            // The only system of a page is too tall to fit, so show takes the view's own vertical
            // range and no vertical scroll results.
            show.setY(vr.y());
            show.setHeight(vr.height());
        }
    }
    // Done before the early return below, so the shadow note follows el even when no scrolling is
    // needed.
    if (shadowNote && shadowNote->visible()) {
        setShadowNote(el->canvasPos());
    }
    if (vr.contains(show)) {
        return;
    }
    // The canvas point at the view's top left corner: an offset of -200 at mag 2 gives 100.
    const double x0 = -xoffset() / mag;
    const double y0 = -yoffset() / mag;
    double nx = x0;
    if (show.x() < vr.x()) {
        nx = show.x() - sp3;
    } else if (show.x() > vr.right()) {
        // show lies wholly to the right, so its right edge is brought just inside the view. With a
        // view 400 units wide, show ending at 1000 and sp3 = 15, nx is 615 and the view ends at
        // 1015.
        nx = show.right() - w / mag + sp3;
    } else if (show.width() <= vr.width() && show.right() > vr.right()) {
        nx = show.x() - sp3;
    }
    double ny = y0;
    // The view moves up only if show also ends above its bottom edge. A show that reaches past
    // both edges stays, since no move could fit it.
    if (vr.y() > show.y() && vr.bottom() > show.bottom()) {
        ny = show.y() - sp3;
    } else if (show.y() > vr.bottom()) {
        ny = show.bottom() - h / mag + sp3;
    } else if (show.height() <= vr.height() && show.bottom() > vr.bottom()) {
        ny = show.y() - sp3;
    }
    if (const Page* page = sys->page()) {
        const QRectF pr = page->canvasBoundingRect();
        // Keeps the view on the page, and a page narrower than the view is aligned left. For a
        // page from 0 to 600 and a view of 400, nx = 300 is pulled back to 200.
        if (nx < pr.x() || pr.width() <= vr.width()) {
            nx = pr.x();
        } else if (nx + vr.width() > pr.right()) {
            nx = pr.right() - vr.width();
        }
        if (ny < pr.y() || pr.height() <= vr.height()) {
            ny = pr.y();
        } else if (ny + vr.height() > pr.bottom()) {
            ny = pr.bottom() - vr.height();
        }
    }
    if (nx == x0 && ny == y0) {
        return;
    }
    setOffset(-nx * mag, -ny * mag);
}

void ScoreView::moveViewportToLastEdit()
{
    if (blockShowEdit || !score()) {
        return;
    }
    const CmdState& cs = score()->cmdState();
    const Fraction start = cs.startTick();
    const Fraction end = cs.endTick();
    // A negative start tick means there is no range to show, so the view is left alone.
    if (start < Fraction(0, 1)) {
        return;
    }
    const QRectF vr = imatrix.mapRect(QRectF(QWidget::geometry()));
    const Element* e = nullptr;
    if (const Element* ce = cs.element()) {
        // The edited element may belong to another linked score. The linked copy in this score is
        // used instead, provided it has a box to scroll to.
        if (ce->score() == score() && !ce->bbox().isEmpty()) {
            e = ce;
        } else {
            for (const ScoreElement* l : ce->linkList()) {
                const auto* le = static_cast<const Element*>(l);
                if (le->score() == score() && !le->bbox().isEmpty()) {
                    e = le;
                    break;
                }
            }
        }
    }
    if (e && !e->isSpanner()) {
        if (e->canvasBoundingRect().intersects(vr)) {
            return;
        }
    } else {
        // A whole spanner is not used as the target; it is located by the command's tick range, as
        // if no element were given.
        e = nullptr;
        // A range over the entire score points to no particular place, so the view stays.
        if (start == Fraction(0, 1) && end == score()->endTick()) {
            return;
        }
        const Measure* first = score()->tick2measureMM(start);
        const Measure* last = score()->tick2measureMM(end);
        // stop is the measure after the range. It is null when the range reaches the last measure,
        // and the loop then runs to the end of the score.
        const Measure* stop = last ? last->nextMeasureMM() : nullptr;
        int s1 = cs.startStaff();
        int s2 = cs.endStaff();
        // The command's staff numbers are applied only to a master score and only when they form a
        // valid range. Otherwise every staff is tested.
        if (!score()->isMaster() || s1 < 0 || s2 >= score()->nstaves() || s2 < s1) {
            s1 = 0;
            s2 = score()->nstaves() - 1;
        }
        for (const Measure* m = first; m && m != stop; m = m->nextMeasureMM()) {
            for (int staffIdx = s1; staffIdx <= s2; ++staffIdx) {
                const StaffLines* sl = m->staffLines(staffIdx);
                // One staff of one changed measure in sight is enough to keep the view where it
                // is.
                if (sl && sl->canvasBoundingRect().intersects(vr)) {
                    return;
                }
            }
        }
        const Measure* centre = score()->pos2measure(vr.center(), nullptr, nullptr, nullptr, nullptr);
        if (centre && centre->tick() >= start && centre->tick() <= end) {
            return;
        }
    }
    const Element* target = nullptr;
    const MeasureBase* mb = nullptr;
    if (e) {
        if (e->isSpannerSegment()) {
            const Measure* m = score()->tick2measureMM(e->tick());
            const System* sys = static_cast<const SpannerSegment*>(e)->system();
            const Measure* sysFirst = sys ? sys->firstMeasure() : nullptr;
            // Moves to the later of the spanner's own measure and the first one of the segment's
            // system. A slur that starts on one system and is edited on the next brings up the
            // next.
            if (m && sysFirst && sysFirst->tick() > m->tick()) {
                m = sysFirst;
            }
            mb = m;
        } else {
            mb = e->findMeasureBase();
        }
        if (!mb) {
            mb = score()->tick2measureMM(start);
        }
        if (!mb) {
            return;
        }
        // Inside a measure the measure is the target, so it comes into view whole. An element in a
        // frame is its own target, unless its box is empty.
        target = e->bbox().isEmpty() || mb->type() == ElementType::MEASURE ? static_cast<const Element*>(mb) : e;
    } else {
        mb = score()->tick2measureMM(start);
        if (!mb) {
            return;
        }
        target = mb;
    }
    // Frames have no staves, and other scores do not use the command's staff number, so both pass
    // -1.
    const int staff = score()->isMaster() && mb->type() == ElementType::MEASURE ? cs.startStaff() : -1;
    adjustCanvasPosition(target, false, staff);
}

void ScoreView::setViewRect(const QRectF& r)
{
    const QRectF m = matrix.mapRect(r);
    // Only the top left corner of r counts; the scale stays as it is. The shift is rounded because
    // scroll() moves by whole pixels.
    const QPoint d(qRound(-m.x()), qRound(-m.y()));
    // Pending events for this widget are handled while the matrix still agrees with the pixels on
    // screen, so this has to come before setMatrix().
    QApplication::sendPostedEvents(this, 0);
    setMatrix(QTransform(matrix.m11(), 0.0, 0.0, matrix.m22(), matrix.dx() + d.x(), matrix.dy() + d.y()));
    // The pixels move by the same d as the matrix; with different amounts, old and newly painted
    // parts would not line up.
    scroll(d.x(), d.y());
    emit offsetChanged(matrix.dx(), matrix.dy());
    // scroll() shifts the pixels of the whole widget, so with the continuous panel showing
    // everything is painted again.
    if (continuousPanel && continuousPanel->active() && continuousPanel->visible()) {
        update();
    }
}

void ScoreView::resizeEvent(QResizeEvent* ev)
{
    QWidget::resizeEvent(ev);
    if (!canzo || mainWindowScoreView() != this) {
        return;
    }
    // The zoom level is worked out again for the new size before constraintCanvas() runs, so the
    // correction below is based on the updated zoom.
    setLogicalZoom(logicalZoomIndex, calculateLogicalZoomLevel(logicalZoomIndex, _logicalZoom), QPointF());
    emit sizeChanged();
    int dx = 0;
    int dy = 0;
    constraintCanvas(&dx, &dy);
    // With no correction needed, the matrix is left alone and neither signal below is sent.
    if (dx != 0 || dy != 0) {
        setMatrix(QTransform(matrix.m11(), 0.0, 0.0, matrix.m22(), matrix.dx() + dx, matrix.dy() + dy));
        scroll(dx, dy);
        emit viewRectChanged();
        emit offsetChanged(matrix.dx(), matrix.dy());
    }
}

}  // namespace Cv
