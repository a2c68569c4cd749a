// What the score view paints: nothing without a score, paper and canvas,
// the range outline, invisible elements, wallpapers, the control cursor,
// the focus frame, and the ink of elements that hang on a system.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include <QColor>
#include <QFocusFrame>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QPoint>
#include <QRegion>
#include <QVariant>

#include "notes/chord.h"
#include "spanners/hairpin.h"
#include "text/harmony.h"
#include "libcanzo/pagelayoutfixture.h"
#include "longscore.h"
#include "text/lyrics.h"
#include "spanners/lyricsline.h"
#include "model/masterscore.h"
#include "model/measure.h"
#include "notes/note.h"
#include "notescores.h"
#include "model/page.h"
#include "pagescores.h"
#include "notes/pitchspelling.h"
#include "scoreview/positioncursor.h"
#include "scoreview/scoreview.h"
#include "model/segment.h"
#include "edit/selection.h"
#include "spanners/slur.h"
#include "core/spatium.h"
#include "style/style.h"
#include "model/system.h"
#include "spanners/tie.h"
#include "undo/undo.h"
#include "libcanzo/text/textbase.h"
#include "windowtest.h"

namespace tst_scoreviewpaint {

using namespace Cv;
using namespace CvTest;
using DT = TDuration::DurationType;

// The pixels where two pictures of the same size differ.
std::vector<QPoint> differences(const QImage& a, const QImage& b)
{
    // The points come row by row from the top. Only the size of a is asked for, so b must not be
    // smaller.
    std::vector<QPoint> d;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (a.pixel(x, y) != b.pixel(x, y)) {
                d.emplace_back(x, y);
            }
        }
    }
    return d;
}

// The columns in which at least minRun of the points lie between top and
// bottom (and left and right), merged where they touch: the vertical
// strokes among the points.
std::vector<int> verticalStrokes(const std::vector<QPoint>& points, double top, double bottom, int minRun,
                                 double left = -1e9, double right = 1e9)
{
    // Being ordered by column, the map yields the strokes from left to right and puts neighbouring
    // columns next to each other for the merge.
    std::map<int, int> perColumn;
    for (const QPoint& p : points) {
        if (p.y() >= top && p.y() <= bottom && p.x() >= left && p.x() <= right) {
            ++perColumn[p.x()];
        }
    }
    std::vector<int> strokes;
    // Far enough below 0 that a stroke in column 0 still counts as a new one.
    int last = -10;
    for (const auto& c : perColumn) {
        if (c.second < minRun) {
            continue;
        }
        // Columns up to two apart belong to one stroke, named by its leftmost column. Columns 10,
        // 11 and 13 give one stroke at 10, while 10 and 13 alone give two.
        if (c.first > last + 2) {
            strokes.push_back(c.first);
        }
        last = c.first;
    }
    return strokes;
}

class ScoreViewPaint : public WindowTest
{
protected:
    // A view of its own on s, 800 x 600, at 100 % and a small offset.
    std::unique_ptr<ScoreView> viewOf(Score* s)
    {
        auto v = std::make_unique<ScoreView>();
        v->setScore(s);
        v->resize(800, 600);
        v->setLogicalZoom(ZoomIndex::ZOOM_100, 1.0, QPointF());
        // Set after the zoom, so that the offset is the given one whatever the zoom did to it.
        v->setOffset(20, 20);
        return v;
    }
};

TEST_F(ScoreViewPaint, WithoutAScoreNothingIsPainted)
{
    ScoreView view;
    view.resize(100, 80);
    QImage img(100, 80, QImage::Format_ARGB32);
    img.fill(Qt::magenta);
    // Without flags render() doesn't fill the widget's background, so the magenta stays unless the
    // view's own painting covers it.
    view.render(&img, QPoint(), QRegion(), QWidget::RenderFlags());
    EXPECT_EQ(img.pixel(50, 40), QColor(Qt::magenta).rgb());
    MasterScore* s = readWritten("a.cvcx", pageScoreXml(PageScoreSpec()));
    view.setScore(s);
    view.render(&img, QPoint(), QRegion(), QWidget::RenderFlags());
    EXPECT_NE(img.pixel(50, 40), QColor(Qt::magenta).rgb());
}

TEST_F(ScoreViewPaint, ContinuousViewIsPaperAllRoundWithTheControlCursor)
{
    MasterScore* s = readWritten("a.cvcx", pageScoreXml(PageScoreSpec()));
    std::unique_ptr<ScoreView> view = viewOf(s);
    // Puts the canvas origin at pixel (300, 300), so that the sample at (150, 250) lies left of
    // and above it.
    view->setOffset(300, 300);
    PositionCursor* control = view->panCursor();
    control->setVisible(true);
    control->setColor(QColor(0, 255, 0, 120));
    // The cursor takes canvas coordinates. The inverse matrix turns the wanted pixels 100 to 140
    // into them, which works only after the offset has been set. The sample at (120, 120) is its
    // middle.
    control->setRect(view->canvasMatrix().inverted().mapRect(QRectF(100, 100, 40, 40)));
    const struct {
        LayoutMode mode;
        bool paper;
    } cases[] = { { LayoutMode::PAGE, false }, { LayoutMode::LINE, true } };
    for (const auto& c : cases) {
        s->setLayoutMode(c.mode);
        // The new mode has to be laid out before the view is painted, or the picture would show
        // the old arrangement.
        s->doLayout();
        const QImage img = view->grab().toImage();
        // left of and above the page, that is the canvas origin
        EXPECT_EQ(QColor(img.pixel(150, 250)) == view->foregroundColor(), c.paper) << int(c.mode);
        EXPECT_EQ(QColor(img.pixel(150, 250)) == view->backgroundColor(), !c.paper) << int(c.mode);
        const QColor cursor(img.pixel(120, 120));
        // Green at alpha 120 over white leaves red at 255 - 120 = 135 and green at 255, far beyond
        // the margin of 40. Plain paper or canvas isn't that green, so the page view must not show
        // the cursor.
        EXPECT_EQ(cursor.green() > cursor.red() + 40, c.paper) << int(c.mode) << " control cursor";
    }
}

TEST_F(ScoreViewPaint, RangeOutline)
{
    PageScoreSpec spec;
    spec.measures = 2;
    // Each measure gets a page of its own, so a range over both crosses from one system to
    // another. Half zoom and the wide view bring both into the picture.
    spec.pageBreaksAfter = { 1 };
    MasterScore* s = readWritten("two.cvcx", pageScoreXml(spec));
    std::unique_ptr<ScoreView> view = viewOf(s);
    view->setLogicalZoom(ZoomIndex::ZOOM_50, 0.5, QPointF());
    view->resize(1000, 400);
    const QTransform& m = view->canvasMatrix();
    const double sp = s->spatium();
    // The picture without a selection. What differs from it later is the outline alone.
    const QImage plain = view->grab().toImage();
    Segment* first = s->firstMeasure()->first(SegmentType::ChordRest);
    Segment* second = s->lastMeasure()->first(SegmentType::ChordRest);
    // The rows the outline covers: the staff with two spatiums above and below, widened by two
    // pixels for the width of the pen. Page, system and staff positions are added up, as each is
    // relative to the one before.
    auto band = [&](const Segment* g, double* top, double* bottom) {
        const System* sys = g->measure()->system();
        const QPointF origin = sys->page()->pos() + sys->pagePos();
        *top = m.map(origin + QPointF(0, sys->staff(0)->y() - 2 * sp)).y() - 2;
        *bottom = m.map(origin + QPointF(0, sys->staff(0)->y() + sys->staff(0)->bbox().height() + 2 * sp)).y() + 2;
    };
    auto canvasX = [&](const Segment* g, double dx) {
        return m.map(g->measure()->system()->page()->pos() + QPointF(g->pagePos().x() + dx, 0)).x();
    };

    // start and end the same segment: one line one spatium before it
    s->selection().setRange(first, first, 0, 1);
    std::vector<QPoint> d = differences(plain, view->grab().toImage());
    ASSERT_FALSE(d.empty());
    double top = 0;
    double bottom = 0;
    band(first, &top, &bottom);
    // A vertical edge fills most of the band in its column. A horizontal one adds only a few
    // pixels to each column and stays far below 60 %.
    const int run = int((bottom - top) * 0.6);
    std::vector<int> strokes = verticalStrokes(d, top, bottom, run);
    ASSERT_EQ(strokes.size(), 1u);
    EXPECT_NEAR(strokes[0], canvasX(first, -sp), 2.0);
    // Nothing else may have changed: each differing pixel belongs to the one line.
    for (const QPoint& p : d) {
        EXPECT_NEAR(p.x(), canvasX(first, -sp), 2.0);
    }

    // over the break between the pages' systems: no edges at the break
    auto pageSpan = [&](const Segment* g) { return m.mapRect(g->measure()->system()->page()->canvasBoundingRect()); };
    // A range without an end segment runs to the end of the score.
    s->selection().setRange(first, nullptr, 0, 1);
    d = differences(plain, view->grab().toImage());
    strokes = verticalStrokes(d, top, bottom, run, pageSpan(first).left(), pageSpan(first).right());
    ASSERT_EQ(strokes.size(), 1u) << "the first system has its left edge only";
    EXPECT_NEAR(strokes[0], canvasX(first, -sp), 2.0);
    double top2 = 0;
    double bottom2 = 0;
    band(second, &top2, &bottom2);
    strokes = verticalStrokes(d, top2, bottom2, run, pageSpan(second).left(), pageSpan(second).right());
    ASSERT_EQ(strokes.size(), 1u) << "the second system has its right edge only";
    // A left edge would stand one spatium before the segment, so a stroke to the right of it can
    // only be the range's right edge.
    EXPECT_GT(strokes[0], canvasX(second, 0.0));
}

TEST_F(ScoreViewPaint, RangeEndingOnAMeasureRestStopsBeforeTheBarLine)
{
    QString xml = scoreXml({ "Flute" }, false);
    MasterScore* s = readWritten("rest.cvcx", xml);
    std::unique_ptr<ScoreView> view = viewOf(s);
    const QTransform& m = view->canvasMatrix();
    const double sp = s->spatium();
    const QImage plain = view->grab().toImage();
    Measure* measure = s->firstMeasure();
    Segment* g = measure->first(SegmentType::ChordRest);
    // The test needs a rest that fills the whole measure, as the right edge has a place of its own
    // for it.
    ASSERT_TRUE(static_cast<ChordRest*>(g->element(0))->durationType().isMeasure());
    s->selection().setRange(g, nullptr, 0, 1);
    const std::vector<QPoint> d = differences(plain, view->grab().toImage());
    const System* sys = measure->system();
    const QPointF origin = sys->page()->pos();
    const double top = m.map(origin + sys->pagePos() + QPointF(0, sys->staff(0)->y() - 2 * sp)).y() - 2;
    const double bottom =
        m.map(origin + sys->pagePos() + QPointF(0, sys->staff(0)->y() + sys->staff(0)->bbox().height() + 2 * sp)).y()
        + 2;
    const std::vector<int> strokes = verticalStrokes(d, top, bottom, int((bottom - top) * 0.6));
    ASSERT_EQ(strokes.size(), 2u);
    // The expected edge lies half a spatium before the measure's right end. Without that distance
    // it would run into the bar line.
    const double rightEdge = m.map(origin + QPointF(measure->pagePos().x() + measure->bbox().right() - sp / 2.0, 0)).x();
    EXPECT_NEAR(strokes[1], rightEdge, 2.0);
}

// Repaints that copy the pages from the view's picture look exactly as a
// view of its own draws them: a whole repaint and a part, at whole and part
// pixels, where pages touch, and at several zooms.
TEST_F(ScoreViewPaint, RepaintsFromThePictureAreTheDrawing)
{
    PageScoreSpec spec;
    spec.measures = 24;
    // Breaks after 8 and 16 of 24 measures give three pages, so there are two places where pages
    // meet.
    spec.pageBreaksAfter = { 8, 16 };
    spec.title = "Title";
    MasterScore* s = readWritten("a.cvcx", pageScoreXml(spec));
    ASSERT_EQ(s->npages(), 3);
    const auto picture = [](ScoreView* v, const QRegion& part = QRegion()) {
        QImage img(v->size(), QImage::Format_ARGB32);
        img.fill(Qt::magenta);
        // render() puts the top left of the region at the given point. Passing the region's own
        // corner keeps image and widget coordinates the same. An empty region stands for the whole
        // widget, with its corner at (0, 0).
        v->render(&img, part.boundingRect().topLeft(), part, QWidget::RenderFlags());
        return img;
    };
    // A view that has just been made has no kept picture, so its first paint is a real drawing and
    // serves as the reference.
    const auto drawnAnew = [&](double zoom, const QPointF& offset) {
        std::unique_ptr<ScoreView> fresh = viewOf(s);
        fresh->setLogicalZoom(ZoomIndex::ZOOM_FREE, zoom, QPointF());
        fresh->setOffset(offset.x(), offset.y());
        return picture(fresh.get());
    };
    std::unique_ptr<ScoreView> view = viewOf(s);
    for (double zoom : { 0.25, 0.4, 1.0, 1.5 }) {
        // Whole pixels, part pixels and a far scroll: each of the four zooms is tried with all
        // three offsets. Part pixels matter because a copied picture shifted by a fraction would
        // have other edges than a drawing.
        for (const QPointF& at : { QPointF(30, 25), QPointF(-37.4, 11.25), QPointF(-400, -300) }) {
            view->setLogicalZoom(ZoomIndex::ZOOM_FREE, zoom, QPointF());
            view->setOffset(at.x(), at.y());
            const QImage anew = drawnAnew(zoom, at);
            EXPECT_TRUE(differences(picture(view.get()), anew).empty()) << zoom << " " << at.x();
            // the second paint in the same place makes the picture, the third copies it
            for (int i = 0; i < 2; ++i) {
                EXPECT_TRUE(differences(picture(view.get()), anew).empty()) << zoom << " " << at.x() << " " << i;
            }
            // Makes sure that a picture was there to copy from. Without it the comparisons above
            // could pass by drawing anew each time.
            EXPECT_FALSE(view->keptPicture().isEmpty()) << zoom << " " << at.x();
            // a part repaint draws that part of it
            const QRect part(100, 80, 300, 200);
            const QImage some = picture(view.get(), part);
            // Only the columns 100 to 399 and rows 80 to 279 are compared, as the rest of the
            // image was not asked for.
            EXPECT_TRUE(differences(some.copy(part), anew.copy(part)).empty()) << zoom << " " << at.x();
            // Outside the part the magenta must be left, so the repaint kept to its region.
            EXPECT_EQ(some.pixel(20, 20), QColor(Qt::magenta).rgb());
        }
    }
}

// After repaints from the picture, every change is in the next paint
// at once, which is the one a view of its own draws anew: an edit, its undo,
// a selection (also one made without asking for a repaint), a style change,
// a layout, a zoom, a shown setting and the paper.
TEST_F(ScoreViewPaint, KeptPagesShowEveryChangeAtOnce)
{
    LongScore ls;
    ls.measures = 48;
    MasterScore* s = readWritten("long.cvcx", longScoreXml(ls));
    ASSERT_GE(s->npages(), 2);
    const auto picture = [](ScoreView* v) {
        QImage img(v->size(), QImage::Format_ARGB32);
        img.fill(Qt::magenta);
        v->render(&img, QPoint(), QRegion(), QWidget::RenderFlags());
        return img;
    };
    std::unique_ptr<ScoreView> view = viewOf(s);
    // Colour, zoom and offset belong to the view and are carried over here. Selection, style and
    // page borders belong to the score, which both views share.
    const auto drawnAnew = [&]() {
        std::unique_ptr<ScoreView> fresh = viewOf(s);
        fresh->setForeground(view->foregroundColor());
        fresh->setLogicalZoom(ZoomIndex::ZOOM_FREE, view->logicalZoomLevel(), QPointF());
        fresh->setOffset(view->xoffset(), view->yoffset());
        // If the matrices differed, each later comparison would fail for the position and not for
        // an outdated picture.
        EXPECT_EQ(fresh->canvasMatrix(), view->canvasMatrix());
        return picture(fresh.get());
    };
    // At a quarter of the size the measures changed below, up to the 40th, have to be in sight, or
    // the changes would make no difference in the picture.
    view->setLogicalZoom(ZoomIndex::ZOOM_FREE, 0.25, QPointF());
    view->setOffset(12, 9);
    // Counts measures from 1: chordOf(1) takes no step and returns the first measure's chord. The
    // caller must know that track 0 starts with a chord there.
    const auto chordOf = [&](int measure) {
        Measure* m = s->firstMeasure();
        for (int i = 1; i < measure; ++i) {
            m = m->nextMeasure();
        }
        return static_cast<Chord*>(m->first(SegmentType::ChordRest)->element(0));
    };
    Chord* c = chordOf(30);
    ASSERT_NE(c, nullptr);
    // The rows run in this order on one score and build on each other: "undo" takes back the pitch
    // change, "deselect" ends the range, and "zoom back" returns from 0.5 to 0.25. A row moved
    // elsewhere may change nothing and fail.
    const struct {
        const char* change;
        bool shows;
        std::function<void()> make;
    } cases[] = {
        { "pitch", true,
          [&] {
              Note* n = c->upNote();
              const int pitch = n->pitch() + 5;
              const int tpc = pitch2tpc(pitch, Key::C, Prefer::NEAREST);
              // The bracket makes the change one undo step, which the next row takes back.
              s->startCmd();
              s->undoChangePitch(n, pitch, tpc, tpc);
              s->endCmd();
          } },
        { "undo", true,
          [&] {
              s->undoStack()->undo(nullptr);
              s->update();
          } },
        { "selection", true,
          [&] {
              s->select(c->upNote());
              s->setUpdateAll();
              s->update();
          } },
        { "selection, no repaint asked", true, [&] { s->select(chordOf(40)->upNote()); } },
        { "range selection", true,
          [&] {
              s->select(chordOf(10), SelectType::RANGE, 0);
              s->select(chordOf(20), SelectType::RANGE, 1);
              s->setUpdateAll();
              s->update();
          } },
        { "deselect", true,
          [&] {
              s->deselectAll();
              s->setUpdateAll();
              s->update();
          } },
        { "style", true,
          [&] {
              s->startCmd();
              s->undoChangeStyleVal(Sid::akkoladeDistance, QVariant::fromValue(Spatium(14.0)));
              s->endCmd();
          } },
        { "layout only", true,
          [&] {
              // Written straight into the style, past the undo stack and without a command. The
              // value differs from the 14.0 of the row before, so the layout really moves the
              // staves.
              s->style().set(Sid::akkoladeDistance, QVariant::fromValue(Spatium(6.5)));
              s->doLayout();
          } },
        { "zoom", true, [&] { view->setLogicalZoom(ZoomIndex::ZOOM_FREE, 0.5, QPointF()); } },
        { "zoom back", true, [&] { view->setLogicalZoom(ZoomIndex::ZOOM_FREE, 0.25, QPointF()); } },
        { "page borders", true,
          [&] {
              s->setShowPageborders(!s->showPageborders());
              view->updateAll();
          } },
        { "paper", true, [&] { view->setForeground(QColor(250, 240, 200)); } },
        { "scroll", true, [&] { view->setOffset(view->xoffset() - 17, view->yoffset() + 3); } },
    };
    for (const auto& k : cases) {
        // two repaints with nothing changed: the second copies the images
        picture(view.get());
        // Taken from the kept picture, so the change is tested against a view that has something
        // outdated to show.
        const QImage before = picture(view.get());
        ASSERT_FALSE(view->keptPicture().isEmpty()) << k.change;
        k.make();
        const QImage after = picture(view.get());
        // Guards the row itself: a change that can't be seen would let the comparison with a fresh
        // drawing pass without proving anything.
        EXPECT_EQ(!differences(after, before).empty(), k.shows) << k.change;
        EXPECT_TRUE(differences(after, drawnAnew()).empty()) << k.change;
        // The paint after the change may have made a new picture. This one would show it if that
        // picture had kept something old.
        EXPECT_TRUE(differences(picture(view.get()), drawnAnew()).empty()) << k.change << ", again";
    }
}

TEST_F(ScoreViewPaint, InvisibleElementsOnlyWhenShownAndNeverWhilePrinting)
{
    PageScoreSpec spec;
    spec.invisibleNote = true;
    MasterScore* s = readWritten("hidden.cvcx", pageScoreXml(spec));
    std::unique_ptr<ScoreView> view = viewOf(s);
    s->setShowInvisible(true);
    const QImage shown = view->grab().toImage();
    s->setShowInvisible(false);
    const QImage hidden = view->grab().toImage();
    EXPECT_FALSE(differences(shown, hidden).empty());
    s->setPrinting(true);
    const QImage printedHidden = view->grab().toImage();
    s->setShowInvisible(true);
    const QImage printedShown = view->grab().toImage();
    s->setPrinting(false);
    // The two printed pictures are compared with each other and not with the ones on screen, since
    // printing may paint other things differently too.
    EXPECT_TRUE(differences(printedHidden, printedShown).empty());
}

TEST_F(ScoreViewPaint, AnEditedChordSymbolIsDrawnByItsEditDrawingOnly)
{
    NoteScore spec;
    spec.chordSymbol = true;
    MasterScore* s = readWritten("chord.cvcx", noteScoreXml(spec));
    Harmony* harmony = nullptr;
    for (Element* e : s->firstMeasure()->first(SegmentType::ChordRest)->annotations()) {
        if (e->type() == ElementType::HARMONY) {
            harmony = static_cast<Harmony*>(e);
        }
    }
    ASSERT_NE(harmony, nullptr);
    std::unique_ptr<ScoreView> view = viewOf(s);
    view->setLogicalZoom(ZoomIndex::ZOOM_200, 2.0, QPointF());
    // The symbol's bounds in whole widget pixels, rounded outwards so that its antialiased edges
    // are inside.
    const QRect area = view->canvasMatrix().mapRect(harmony->canvasBoundingRect()).toAlignedRect();
    auto region = [&area](const QImage& img) { return img.copy(area); };
    const QImage once = region(view->grab().toImage());
    ASSERT_FALSE(differences(once, QImage(once.size(), once.format())).empty());
    bool inked = false;
    for (int y = 0; y < once.height() && !inked; ++y) {
        for (int x = 0; x < once.width() && !inked; ++x) {
            // Paper alone is light, so a dark pixel proves that the area shows the symbol and
            // isn't scrolled out of sight.
            inked = qGray(once.pixel(x, y)) < 128;
        }
    }
    ASSERT_TRUE(inked) << "the chord symbol is in sight";
    // the edit drawing draws the text itself; drawn twice, its antialiased
    // edges would darken
    auto inkOf = [](const QImage& img) {
        double ink = 0.0;
        for (int y = 0; y < img.height(); ++y) {
            for (int x = 0; x < img.width(); ++x) {
                ink += 255 - qGray(img.pixel(x, y));
            }
        }
        return ink;
    };
    view->startEdit(harmony, NO_GRIP);
    ASSERT_EQ(view->viewState(), ScoreView::ViewState::EDIT);
    // the text cursor is ink of its own: painted over with paper
    QImage editedImage = region(view->grab().toImage());
    {
        const TextCursor* c = harmony->cursor(view->currentEditData());
        ASSERT_NE(c, nullptr);
        // The cursor rectangle is relative to the text. It is moved to the canvas, mapped to
        // pixels, widened by one pixel for its soft edges and shifted to the corner of the cut-out
        // image.
        const QRect cr = view->canvasMatrix()
                             .mapRect(c->cursorRect().translated(harmony->canvasPos()))
                             .toAlignedRect()
                             .adjusted(-1, -1, 1, 1)
                             .translated(-area.topLeft());
        // The painter lives in its own block, so that it has finished with the image before the
        // ink is counted.
        QPainter p(&editedImage);
        p.fillRect(cr, view->foregroundColor());
    }
    const double edited = inkOf(editedImage);
    // The lower bound fails if the text isn't drawn during the edit, the upper one if it is drawn
    // twice. Ten percent leaves room for small differences between the two drawings.
    EXPECT_GT(edited, 0.5 * inkOf(once));
    EXPECT_LT(edited, 1.1 * inkOf(once));
    view->changeState(ScoreView::ViewState::NORMAL);
}

TEST_F(ScoreViewPaint, PaperWallpapers)
{
    MasterScore* s = readWritten("a.cvcx", pageScoreXml(PageScoreSpec()));
    std::unique_ptr<ScoreView> view = viewOf(s);
    view->setForeground(QColor(250, 240, 200));
    auto red = new QPixmap(16, 16);
    red->fill(Qt::red);
    // An empty pixmap covers nothing and lets the colour set before show through, while the red
    // one replaces it.
    const struct {
        QPixmap* wallpaper;
        QColor paper;
    } cases[] = { { new QPixmap, QColor(250, 240, 200) }, { red, QColor(Qt::red) } };
    for (const auto& c : cases) {
        view->setForeground(c.wallpaper);
        const QImage img = view->grab().toImage();
        // With the page starting at (20, 20) this pixel lies ten pixels inside it, in the empty
        // margin.
        EXPECT_EQ(QColor(img.pixel(30, 30)), c.paper);
    }
    // a colour after a wallpaper drops the wallpaper
    view->setForeground(QColor(Qt::yellow));
    EXPECT_EQ(QColor(view->grab().toImage().pixel(30, 30)), QColor(Qt::yellow));
}

TEST_F(ScoreViewPaint, FocusFrameOnlyInSplitView)
{
    ASSERT_NE(window->openScore(writeScore("a.cvcx")), nullptr);
    // Qt may give a focus frame another parent than the widget it surrounds, so all widgets are
    // searched for a frame that names this view.
    auto frameOf = [](const QWidget* view) -> QFocusFrame* {
        for (QWidget* w : QApplication::allWidgets()) {
            auto f = qobject_cast<QFocusFrame*>(w);
            if (f && f->widget() == view) {
                return f;
            }
        }
        return nullptr;
    };
    ScoreView* view = window->currentScoreView();
    view->setFocusRect();
    EXPECT_EQ(frameOf(view), nullptr);
    window->splitWindow(true);
    // Asked for again, because after the split another view may be the current one.
    ScoreView* current = window->currentScoreView();
    ASSERT_NE(current, nullptr);
    QFocusFrame* frame = frameOf(current);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->palette().brush(QPalette::WindowText).color(), Canzo::selectColor[0]);
    // The same call once more ends the split. The view that had the frame must then lose it when
    // the focus rectangle is set again.
    window->splitWindow(true);
    current->setFocusRect();
    EXPECT_EQ(frameOf(current), nullptr);
}

// A score of the layout tests, painted by a view: the elements that hang on
// the second system leave their ink inside that system's band.
class ScoreViewSystemInk : public PageLayoutFixture
{
};

TEST_F(ScoreViewSystemInk, ElementsOfTheSecondSystemInkInsideItsBand)
{
    build(1);
    for (int i = 0; i < 4; ++i) {
        chord(DT::V_QUARTER, Beam::Mode::AUTO, 71);
    }
    // Eight eighths fill the second measure. Indexes 4 and 5 have the same pitch, 72, because the
    // tie below needs two equal notes next to each other.
    const int pitches[] = { 72, 74, 76, 74, 72, 72, 76, 79 };
    std::vector<Chord*> c;
    for (int p : pitches) {
        c.push_back(chord(DT::V_EIGHTH, Beam::Mode::AUTO, p));
    }
    // Sends the second measure to a system of its own, which is where all the elements under test
    // begin and end.
    score->firstMeasure()->setLineBreak(true);

    auto slur = new Slur(score.get());
    slur->setTrack(0);
    slur->setTrack2(0);
    slur->setTick(c[1]->tick());
    slur->setTick2(c[3]->tick());
    slur->setStartElement(c[1]);
    slur->setEndElement(c[3]);
    score->addElement(slur);

    auto tie = new Tie(score.get());
    tie->setEndNote(c[5]->upNote());
    // The tie is added to its start note and is told only its end. Ticks in this measure start at
    // 1/1, so it runs from 12/8 to 13/8.
    c[4]->upNote()->add(tie);
    tie->setTick2(c[5]->tick());
    tie->setTrack2(0);

    auto hairpin = new Hairpin(score.get());
    hairpin->setHairpinType(HairpinType::CRESC_HAIRPIN);
    hairpin->setTrack(0);
    hairpin->setTrack2(0);
    hairpin->setTick(Fraction(1, 1));
    // The measure starts at 1/1, so the hairpin covers its first three quarters: 1 + 3/4 = 7/4.
    hairpin->setTick2(Fraction(7, 4));
    score->addElement(hairpin);

    // Parts of one word on the eighths 0, 3 and 7. The distance between them leaves room for the
    // dashes, which are lyrics line segments.
    for (auto [cr, text, syllabic] : { std::make_tuple(c[0], "Glo", Lyrics::Syllabic::BEGIN),
                                       std::make_tuple(c[3], "ri", Lyrics::Syllabic::MIDDLE),
                                       std::make_tuple(c[7], "a", Lyrics::Syllabic::END) }) {
        auto l = new Lyrics(score.get());
        l->setSyllabic(syllabic);
        l->setPlainText(text);
        l->setTrack(0);
        cr->add(l);
    }
    // The segments looked for below are made by the layout, so it has to come after everything has
    // been added.
    score->doLayout();
    Page* page = score->pages().front();
    ASSERT_GE(page->systems().size(), 2);
    const System* first = page->systems()[0];
    const System* second = page->systems()[1];

    ScoreView view;
    view.setScore(score.get());
    view.resize(900, 700);
    view.setLogicalZoom(ZoomIndex::ZOOM_FREE, 2.0, QPointF());
    view.setOffset(10, 10);
    const QTransform& m = view.canvasMatrix();
    // the second system's band: from halfway between the staves of the two
    // systems down as far below its staff
    const double bottom1 = first->staffYpage(0) + 4 * sp;
    const double top2 = second->staffYpage(0);
    const double half = (top2 - bottom1) / 2.0;
    ASSERT_GT(half, 2 * sp);
    const QRectF band2 = m.mapRect(QRectF(0, top2 - half, page->width(), 4 * sp + 2 * half).translated(page->pos()));
    // Ink below the view's edge would be missing from the picture and could not be found outside
    // the band.
    ASSERT_LT(band2.bottom(), view.height()) << "the second system is in sight";

    std::map<ElementType, int> checked;
    for (Element* e : page->elements()) {
        const ElementType t = e->type();
        if (t != ElementType::SLUR_SEGMENT && t != ElementType::TIE_SEGMENT && t != ElementType::BEAM
            && t != ElementType::HAIRPIN_SEGMENT && t != ElementType::LYRICS_LINE_SEGMENT) {
            continue;
        }
        // The page lists the elements of all its systems; those of the first one are passed over.
        if (e->parent() != second) {
            continue;
        }
        // the dashes take the colour of their syllable, the others show selected
        Element* lyrics = t == ElementType::LYRICS_LINE_SEGMENT
                              ? static_cast<LyricsLineSegment*>(e)->lyricsLine()->lyrics()
                              : nullptr;
        const QImage before = view.grab().toImage();
        if (lyrics) {
            lyrics->setColor(QColor(255, 0, 255));
        } else {
            e->setSelected(true);
        }
        // the change made behind the score's back: the view is told, as by a command
        view.updateAll();
        const QImage after = view.grab().toImage();
        // Put back after the second picture, so that the next element is again the only one that
        // changes between its two pictures.
        if (lyrics) {
            lyrics->setColor(Canzo::defaultColor);
        } else {
            e->setSelected(false);
        }
        // Changing the colour moves nothing, so the differing pixels are exactly those the element
        // puts ink on.
        const std::vector<QPoint> ink = differences(before, after);
        EXPECT_FALSE(ink.empty()) << e->name();
        for (const QPoint& p : ink) {
            EXPECT_TRUE(band2.adjusted(-2, -2, 2, 2).contains(p)) << e->name() << " at " << p.x() << "," << p.y();
            // One stray pixel is enough to fail. Stopping here keeps an element that is out of
            // place from reporting each of its pixels.
            if (!band2.adjusted(-2, -2, 2, 2).contains(p)) {
                break;
            }
        }
        ++checked[t];
    }
    for (ElementType t : { ElementType::SLUR_SEGMENT, ElementType::TIE_SEGMENT, ElementType::BEAM,
                           ElementType::HAIRPIN_SEGMENT, ElementType::LYRICS_LINE_SEGMENT }) {
        // Without this an element type missing from the layout would pass unnoticed, as the loop
        // would simply never meet it. A type not met reads as 0 from the map.
        EXPECT_GT(checked[t], 0) << int(t);
    }
}

}  // namespace tst_scoreviewpaint
