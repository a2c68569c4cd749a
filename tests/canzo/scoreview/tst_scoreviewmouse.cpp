// Mouse and keys on the real view: clicks, the drag threshold, lasso,
// element drags, Control-click cycling, the hit rectangle and arrow nudging
// on a laid-out two-staff score of 48 measures.

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include <QAction>
#include <QBuffer>
#include <QDrag>
#include <QInputMethodEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTest>
#include <QWheelEvent>

#include "marks/articulation.h"
#include "spanners/hairpin.h"
#include "model/instrumentname.h"
#include "spanners/slur.h"
#include "frames/tbox.h"
#include "notes/chord.h"
#include "signatures/keysig.h"
#include "model/measure.h"
#include "modalscript.h"
#include "notes/note.h"
#include "model/page.h"
#include "prefs/preferences.h"
#include "notes/rest.h"
#include "scoreview/scoreview.h"
#include "model/segment.h"
#include "edit/selection.h"
#include "seq.h"
#include "seqdoubles.h"
#include "edit/shadownote.h"
#include "shortcut.h"
#include "model/staff.h"
#include "text/stafftext.h"
#include "model/system.h"
#include "text/text.h"
#include "windowtest.h"

namespace tst_scoreviewmouse {

using namespace Cv;
using namespace CvTest;
using VS = ScoreView::ViewState;

constexpr int measureCount = 48;
// Counted from zero, as measure() and chord() count: index 19 is the measure whose staff text
// reads t20.
constexpr int slurMeasure = 19;

// Two staves of a piano part in G major: the upper one has a staff text and
// four quarters (the first with a staccato) in every measure, a slur over
// the four of measure 20; the lower staff has a whole note in each.
QString mouseScoreXml()
{
    QString s = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<cantoVia version=\"3.02\">\n<Score>\n"
                "<Division>480</Division>\n"
                "<Part><Staff id=\"1\"><StaffType group=\"standard\"><name>stdNormal</name></StaffType>"
                "<bracket type=\"1\" span=\"2\" level=\"0\"/></Staff>"
                "<Staff id=\"2\"><StaffType group=\"standard\"><name>stdNormal</name></StaffType>"
                "<defaultClef>F</defaultClef></Staff>"
                "<trackName>Piano</trackName><Instrument><longName>Piano</longName><trackName>Piano</trackName>"
                "<Channel><program value=\"0\"/></Channel></Instrument></Part>\n";
    // Goes into the first measure of both staves, as each staff is written out separately. The one
    // sharp is what the note entry test relies on for its expected pitch.
    const QString start = "<KeySig><accidental>1</accidental></KeySig><TimeSig><sigN>4</sigN><sigD>4</sigD></TimeSig>";
    s += "<Staff id=\"1\">";
    for (int i = 0; i < measureCount; ++i) {
        s += "<Measure><voice>";
        if (i == 0) {
            s += start;
        }
        // Every measure gets a different text, t1 to t48, so a change to one of them shows in the
        // written score.
        s += QString("<StaffText><text>t%1</text></StaffText>").arg(i + 1);
        for (int n = 0; n < 4; ++n) {
            s += "<Chord><durationType>quarter</durationType>";
            // The slur is written in two halves. The first quarter says that its end lies 3/4
            // ahead, the fourth that its start lies 3/4 back; the two distances must agree for the
            // halves to be joined.
            if (i == slurMeasure && n == 0) {
                s += "<Spanner type=\"Slur\"><Slur></Slur><next><location><fractions>3/4</fractions></location>"
                     "</next></Spanner>";
            }
            if (i == slurMeasure && n == 3) {
                s += "<Spanner type=\"Slur\"><prev><location><fractions>-3/4</fractions></location></prev>"
                     "</Spanner>";
            }
            // Beats 1 to 3 stay without an articulation, which the drop test needs for its target
            // on beat 2.
            if (n == 0) {
                s += "<Articulation><subtype>articStaccatoAbove</subtype></Articulation>";
            }
            s += "<Note><pitch>72</pitch><tpc>14</tpc></Note></Chord>";
        }
        s += "</voice></Measure>";
    }
    s += "</Staff>\n<Staff id=\"2\">";
    for (int i = 0; i < measureCount; ++i) {
        s += "<Measure><voice>";
        if (i == 0) {
            s += start;
        }
        s += "<Chord><durationType>whole</durationType><Note><pitch>48</pitch><tpc>14</tpc></Note></Chord>"
             "</voice></Measure>";
    }
    return s + "</Staff>\n</Score>\n</cantoVia>\n";
}

// Writes the score to memory. The tests compare these bytes before an action and after its undo,
// which catches leftovers in the saved score that a check of single properties would miss.
QByteArray written(Score* score)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(score->saveFile(&buffer, false));
    return buffer.data();
}

// Fixture that opens the score in a real window and drives the view with mouse events. Tests take
// a canvas point from an element, map it with px() and pass it to press(), move() and release().
// The button pressed is remembered in held between those calls.
class ScoreViewMouse : public WindowTest
{
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        score = openWritten("mouse.cvcx", mouseScoreXml());
        ASSERT_NE(score, nullptr);
        ASSERT_GE(score->nmeasures(), measureCount);
        view = window->currentScoreView();
        ASSERT_NE(view, nullptr);
        // The window has to be on screen and the view focused before keys and clicks are sent to
        // it.
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        view->setFocus();
        // Zoom and offset are set outright, so the pixel positions don't depend on how the view
        // opened the score. The first page is brought near the view's upper left corner.
        view->setLogicalZoom(ZoomIndex::ZOOM_100, 1.0, QPointF());
        const Page* page = score->pages().front();
        view->setOffset(20.0 - page->pos().x(), 10.0 - page->pos().y());
        sp = score->spatium();
    }

    // Uses the view's present zoom and offset and rounds to whole pixels. A pixel point worked out
    // earlier is no longer right after either has changed.
    QPoint px(const QPointF& canvas) const { return view->canvasMatrix().map(canvas).toPoint(); }

    void press(const QPoint& p, Qt::KeyboardModifiers mods = Qt::NoModifier, Qt::MouseButton b = Qt::LeftButton)
    {
        QTest::mousePress(view, b, mods, p);
        // Remembered for the moves and the release that follow.
        held = b;
    }
    // A move event has no button of its own, so the held one goes into the state of the buttons;
    // without it the view would see the pointer pass over and not a drag. The event is handled
    // before this returns.
    void move(const QPoint& p, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QMouseEvent me(QEvent::MouseMove, p, view->mapToGlobal(p), Qt::NoButton, held, mods);
        QApplication::sendEvent(view, &me);
    }
    // Lets go of the button that press() recorded, so it has to come after a press.
    void release(const QPoint& p, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QTest::mouseRelease(view, held, mods, p);
        held = Qt::NoButton;
    }
    void click(const QPoint& p, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        press(p, mods);
        release(p, mods);
    }

    // Counts from zero and returns null when the score has fewer measures.
    Measure* measure(int i) const
    {
        Measure* m = score->firstMeasure();
        for (; m && i > 0; --i) {
            m = m->nextMeasure();
        }
        return m;
    }
    // Staff texts hang as annotations on a segment, here on the first chord or rest of the
    // measure. The first one found is returned, or null if there is none.
    StaffText* text(int i) const
    {
        Segment* s = measure(i)->first(SegmentType::ChordRest);
        for (Element* e : s->annotations()) {
            if (e->type() == ElementType::STAFF_TEXT) {
                return static_cast<StaffText*>(e);
            }
        }
        return nullptr;
    }
    // The beat counts chord and rest segments, which matches quarters here because the upper staff
    // has four in every measure. The cast is unchecked, so this is for places that still hold a
    // chord; code that may meet a rest has to look at the segment itself.
    Chord* chord(int m, int beat) const
    {
        Segment* s = measure(m)->first(SegmentType::ChordRest);
        for (; beat > 0; --beat) {
            s = s->next(SegmentType::ChordRest);
        }
        return static_cast<Chord*>(s->element(0));
    }
    QPointF centre(const Element* e) const { return e->canvasBoundingRect().center(); }
    // Given as a set because the order in which elements were selected doesn't matter to the
    // comparisons.
    std::set<Element*> selected() const
    {
        const QList<Element*>& el = score->selection().elements();
        return std::set<Element*>(el.begin(), el.end());
    }
    // A point of empty paper above the first system, left of the staff texts.
    QPointF emptyAboveFirstSystem() const
    {
        const Measure* m = measure(0);
        // staffYpage() counts from the top of the page, so the page's own position is added to get
        // canvas coordinates.
        const double top = m->system()->staffYpage(0) + m->system()->page()->pos().y();
        return QPointF(m->canvasPos().x() + sp, top - 7.0 * sp);
    }

    MasterScore* score = nullptr;
    ScoreView* view = nullptr;
    // One spatium of the loaded score in canvas units, the measure for distances such as the four
    // from the top to the bottom staff line.
    double sp = 0.0;
    Qt::MouseButton held = Qt::NoButton;
};

TEST_F(ScoreViewMouse, PressAndReleaseApartClickOrDrag)
{
    // The distance that counts is the sum of both directions, and it must exceed 4. (2, 2) and (0,
    // 4) add up to 4 and stay clicks, while (3, 2) adds up to 5 and drags, although it is shorter
    // than (0, 4) in a straight line.
    const struct {
        int dx;
        int dy;
        bool drag;
    } cases[] = { { 2, 2, false }, { 0, 4, false }, { 3, 2, true }, { -5, 0, true }, { 20, 10, true } };
    // Taken once for all cases, since a click changes nothing in the file and every drag is undone
    // before the next case.
    const QByteArray before = written(score);
    for (const auto& c : cases) {
        // a second click on the text would edit it
        click(px(emptyAboveFirstSystem()));
        StaffText* t = text(3);
        ASSERT_NE(t, nullptr);
        const QPointF offset = t->offset();
        const QPoint p0 = px(centre(t));
        press(p0);
        EXPECT_EQ(selected(), std::set<Element*>{ t }) << c.dx << "," << c.dy;
        move(p0 + QPoint(c.dx, c.dy));
        EXPECT_EQ(view->viewState(), c.drag ? VS::DRAG_ELEMENT : VS::NORMAL) << c.dx << "," << c.dy;
        // the move that passes the threshold starts the drag, the next ones move
        move(p0 + QPoint(c.dx, c.dy));
        release(p0 + QPoint(c.dx, c.dy));
        EXPECT_EQ(view->viewState(), VS::NORMAL);
        EXPECT_EQ(selected(), std::set<Element*>{ t });
        const QPointF moved = t->offset() - offset;
        if (c.drag) {
            // The pointer moves in pixels and the offset is in canvas units, so the distance is
            // divided by the zoom. The tolerance covers the rounding to whole pixels.
            EXPECT_NEAR(moved.x(), c.dx / view->physicalZoomLevel(), 1.0) << c.dx << "," << c.dy;
            EXPECT_NEAR(moved.y(), c.dy / view->physicalZoomLevel(), 1.0) << c.dx << "," << c.dy;
            // the drag is one step
            getAction("undo")->trigger();
            QApplication::processEvents();
            EXPECT_EQ(written(score), before) << c.dx << "," << c.dy;
        } else {
            EXPECT_EQ(moved, QPointF()) << c.dx << "," << c.dy;
        }
    }
}

TEST_F(ScoreViewMouse, LassoThenClickOrDragInsideTheSelection)
{
    // Shift-drag from empty paper over the first five measures of the upper staff
    const QPointF from = emptyAboveFirstSystem();
    // The press has to land on empty paper, or it would take hold of an element and no lasso would
    // start.
    ASSERT_EQ(view->elementNear(from), nullptr);
    const Measure* m5 = measure(4);
    // One rectangle can cover the five measures only if they stand on the same system.
    ASSERT_EQ(m5->system(), measure(0)->system());
    const double staffBottom = m5->system()->staffYpage(0) + m5->system()->page()->pos().y() + 4.0 * sp;
    // Ends just short of the fifth measure's right edge and a little below the bottom line of the
    // upper staff, so that the sixth measure and the lower staff stay outside.
    const QPointF to(m5->canvasPos().x() + m5->width() - 0.2 * sp, staffBottom + 1.5 * sp);
    const QPoint a = px(from);
    const QPoint b = px(to);
    press(a, Qt::ShiftModifier);
    // A move to halfway first, so the state is seen to change to LASSO before the rectangle has
    // its full size.
    move((a + b) / 2, Qt::ShiftModifier);
    ASSERT_EQ(view->viewState(), VS::LASSO);
    move(b, Qt::ShiftModifier);
    // While the lasso is drawn, the status bar gives its width and height in pixels.
    EXPECT_EQ(window->statusBar()->currentMessage(),
              QString("%1 x %2").arg(b.x() - a.x()).arg(b.y() - a.y()));
    release(b, Qt::ShiftModifier);
    EXPECT_EQ(view->viewState(), VS::NORMAL);
    EXPECT_TRUE(view->lassoRect().isEmpty());

    std::set<Element*> notes;
    std::set<Element*> texts;
    for (Element* e : score->selection().elements()) {
        // Checked for everything selected and not just for the notes, as the rectangle must pick
        // up nothing of the lower staff.
        EXPECT_EQ(e->staffIdx(), 0) << e->name();
        if (e->type() == ElementType::NOTE) {
            notes.insert(e);
        } else if (e->type() == ElementType::STAFF_TEXT) {
            texts.insert(e);
        }
    }
    std::set<Element*> wantNotes;
    std::set<Element*> wantTexts;
    for (int m = 0; m < 5; ++m) {
        for (int beat = 0; beat < 4; ++beat) {
            wantNotes.insert(chord(m, beat)->upNote());
        }
        wantTexts.insert(text(m));
    }
    EXPECT_EQ(notes, wantNotes);
    EXPECT_EQ(texts, wantTexts);
    const std::set<Element*> lassoed = selected();
    // Five measures with four notes and one text each make 25. There may be more, because other
    // elements of the upper staff are caught too.
    ASSERT_GE(lassoed.size(), 25u);

    // dragging one of them moves them all, as one step, and keeps the selection
    const QByteArray before = written(score);
    std::vector<QPointF> offsets;
    for (int m = 0; m < 5; ++m) {
        offsets.push_back(text(m)->offset());
    }
    // The text of the third measure is the one pressed; the loop after the release checks that the
    // other four moved by the same amount.
    const QPoint p0 = px(centre(text(2)));
    press(p0);
    EXPECT_EQ(selected(), lassoed) << "a press keeps the selection";
    move(p0 + QPoint(15, 0));
    move(p0 + QPoint(30, 0));
    ASSERT_EQ(view->viewState(), VS::DRAG_ELEMENT);
    // The selection is locked for the length of the drag and released with it.
    EXPECT_TRUE(score->selection().isLocked());
    release(p0 + QPoint(30, 0));
    EXPECT_FALSE(score->selection().isLocked());
    EXPECT_EQ(selected(), lassoed) << "a drag keeps the selection";
    for (int m = 0; m < 5; ++m) {
        EXPECT_NEAR(text(m)->offset().x() - offsets[m].x(), 30.0 / view->physicalZoomLevel(), 1.0) << m;
    }
    getAction("undo")->trigger();
    QApplication::processEvents();
    EXPECT_EQ(written(score), before);

    // a plain click on one of them keeps them until the release and then selects it alone
    Note* n = chord(2, 1)->upNote();
    ASSERT_TRUE(n->selected());
    const QPoint np = px(centre(n));
    press(np);
    EXPECT_GE(score->selection().elements().size(), lassoed.size() - 2);
    release(np);
    EXPECT_EQ(selected(), std::set<Element*>{ n });
}

// Goes through three empty places with three modifiers each. A click without a modifier clears the
// selection, while one with Shift or Control keeps it.
TEST_F(ScoreViewMouse, EmptyCanvasClearsOnlyAPlainClick)
{
    const Measure* m = measure(1);
    const System* sys = m->system();
    const double y0 = sys->staffYpage(0) + sys->page()->pos().y();
    const double y1 = sys->staffYpage(1) + sys->page()->pos().y();
    const struct {
        const char* where;
        QPointF p;
    } points[] = {
        { "between the staves", QPointF(m->canvasPos().x() + m->width() * 0.6, (y0 + 4.0 * sp + y1) / 2.0) },
        { "left margin", QPointF(sys->page()->pos().x() + 2.0, y0 + 2.0 * sp) },
        { "between pages", QPointF(sys->page()->pos().x() - 10.0, y0) },
    };
    const struct {
        Qt::KeyboardModifiers mods;
        bool clears;
    } mods[] = { { Qt::NoModifier, true }, { Qt::ShiftModifier, false }, { Qt::ControlModifier, false } };
    for (const auto& pt : points) {
        ASSERT_EQ(view->elementNear(pt.p), nullptr) << pt.where;
        for (const auto& md : mods) {
            // Every combination begins with one selected note, so both the clearing and the
            // keeping can be seen.
            click(px(centre(chord(3, 2)->upNote())));
            ASSERT_EQ(score->selection().elements().size(), 1u);
            const QPoint p = px(pt.p);
            press(p, md.mods);
            // The selection still stands while the button is down, since the press might be the
            // start of a drag; clearing waits for the release.
            EXPECT_EQ(score->selection().elements().size(), 1u) << pt.where << " at the press";
            release(p, md.mods);
            EXPECT_EQ(score->selection().elements().isEmpty(), md.clears) << pt.where << " " << int(md.mods);
        }
    }
}

TEST_F(ScoreViewMouse, KeySignatureSelectsThoseOfEveryStaff)
{
    Segment* seg = measure(0)->first(SegmentType::KeySig);
    ASSERT_NE(seg, nullptr);
    Element* upper = seg->element(0);
    // Track 4 is the first voice of the second staff.
    Element* lower = seg->element(4);
    ASSERT_NE(upper, nullptr);
    ASSERT_NE(lower, nullptr);
    // The lower signature is clicked and the upper one has to be selected with it.
    click(px(centre(lower)));
    EXPECT_EQ(selected(), (std::set<Element*>{ upper, lower }));
    // with Control it is added alone
    click(px(centre(chord(0, 0)->upNote())));
    click(px(centre(upper)), Qt::ControlModifier);
    EXPECT_EQ(selected(), (std::set<Element*>{ chord(0, 0)->upNote(), upper }));
}

TEST_F(ScoreViewMouse, ControlClicksCycleThroughTheHitList)
{
    // the stem's join with the head: a note, its stem and more lie under it
    const Chord* c = chord(6, 1);
    const Note* n = c->upNote();
    // Half a unit inside the right edge of the note head, where the stem meets it, so that several
    // elements lie under one pixel.
    const QPoint p = px(QPointF(n->canvasBoundingRect().right() - 0.5, centre(n).y()));
    // Taken from the pixel point mapped back and not from the canvas point, so the list belongs to
    // the very place that is clicked, rounding included.
    QList<Element*> hits = view->elementsNear(view->toLogical(p));
    ASSERT_GE(hits.size(), 2);
    EXPECT_EQ(hits.front()->type(), ElementType::NOTE);
    QList<Element*> expected;
    // Measures appear in the hit list but have no turn in the cycle, so they are left out of the
    // expected order.
    for (Element* e : hits) {
        if (e->type() != ElementType::MEASURE) {
            expected.append(e);
        }
    }
    // With nothing selected the first Control-click takes the front of the list. Each further one
    // replaces the selected element with the next in the list.
    view->deselectAll();
    for (int i = 0; i < expected.size(); ++i) {
        click(p, Qt::ControlModifier);
        EXPECT_EQ(selected(), std::set<Element*>{ expected[i] }) << i;
    }
}

TEST_F(ScoreViewMouse, HitRectangleReachesOneWidthBeforeAndTwoAfter)
{
    // Half the preference, a distance in pixels, turned into canvas units. The hit rectangle
    // reaches w to the left of and above the point and 2w to the right of and below it.
    const double w = preferences.getInt("ui/canvas/misc/selectionProximity") * 0.5 / view->physicalZoomLevel();
    ASSERT_GT(w, 0.0);
    StaffText* t = text(10);
    const QRectF r = t->canvasBoundingRect();
    const double y = r.center().y();
    // Seen from the element the sides are reversed. A point 1.9w left of the text still hits it,
    // because its rectangle reaches 2w to the right; a point 1.1w right of the text misses,
    // because the rectangle reaches back by just w.
    const struct {
        const char* where;
        QPointF p;
        bool hit;
    } cases[] = {
        { "inside", r.center(), true },
        { "left, within 2w", QPointF(r.left() - 1.9 * w, y), true },
        { "left, beyond 2w", QPointF(r.left() - 2.1 * w, y), false },
        { "right, within w", QPointF(r.right() + 0.9 * w, y), true },
        { "right, beyond w", QPointF(r.right() + 1.1 * w, y), false },
        { "above, within 2w", QPointF(r.center().x(), r.top() - 1.9 * w), true },
        { "below, beyond w", QPointF(r.center().x(), r.bottom() + 1.1 * w), false },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(view->elementsNear(c.p).contains(t), c.hit) << c.where;
    }
    // the hit list is ordered: selectable first, then lower stacking order
    const QList<Element*> all = view->elementsNear(centre(chord(10, 0)->upNote()));
    for (int i = 1; i < all.size(); ++i) {
        // An element that can't be selected must not come before one that can.
        EXPECT_FALSE(all[i - 1]->flag(ElementFlag::NOT_SELECTABLE) && !all[i]->flag(ElementFlag::NOT_SELECTABLE));
    }
    // A point far away from any page gives an empty list.
    EXPECT_TRUE(view->elementsNear(QPointF(-1e6, -1e6)).isEmpty());
}

TEST_F(ScoreViewMouse, ArrowKeysNudgeTheEditedElementOneStepEach)
{
    Articulation* a = chord(12, 0)->articulations().front();
    ASSERT_NE(a, nullptr);
    // The double click starts the edit of the staccato, whose offset the arrow keys then change.
    QTest::mouseDClick(view, Qt::LeftButton, Qt::NoModifier, px(centre(a)));
    ASSERT_EQ(view->viewState(), VS::EDIT);
    ASSERT_EQ(view->getEditElement(), a);
    // An arrow alone moves by a tenth of a spatium, with Control by a whole one and with Alt by a
    // hundredth. Up is negative, as y grows downwards.
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        QPointF step;   // in spatia
    } cases[] = {
        { Qt::Key_Up, Qt::NoModifier, { 0.0, -0.1 } },     { Qt::Key_Down, Qt::NoModifier, { 0.0, 0.1 } },
        { Qt::Key_Left, Qt::ControlModifier, { -1.0, 0.0 } }, { Qt::Key_Right, Qt::AltModifier, { 0.01, 0.0 } },
    };
    for (const auto& c : cases) {
        const QByteArray before = written(score);
        const QPointF o = a->offset();
        QTest::keyClick(view, c.key, c.mods);
        // Divided by the element's own spatium, so that the steps can be compared with the table.
        const QPointF d = (a->offset() - o) / a->spatium();
        EXPECT_NEAR(d.x(), c.step.x(), 1e-9) << c.key << " " << int(c.mods);
        EXPECT_NEAR(d.y(), c.step.y(), 1e-9) << c.key << " " << int(c.mods);
        EXPECT_EQ(view->viewState(), VS::EDIT);
        getAction("undo")->trigger();
        QApplication::processEvents();
        EXPECT_EQ(written(score), before) << c.key << " " << int(c.mods);
        // The undo may have ended the edit, and the next case needs it open again.
        if (view->viewState() != VS::EDIT) {
            QTest::mouseDClick(view, Qt::LeftButton, Qt::NoModifier, px(centre(a)));
        }
    }
    // the raster makes a step of at least one raster unit
    QAction* vraster = getAction("vraster");
    ASSERT_NE(vraster, nullptr);
    // QAction ignores setChecked() while it isn't checkable, so this comes first.
    vraster->setCheckable(true);
    vraster->setChecked(true);
    const QPointF o = a->offset();
    QTest::keyClick(view, Qt::Key_Down);
    // With the raster on, the smallest step is one part in _vRaster of a spatium. The tiny addend
    // absorbs rounding when the step is exactly that large.
    EXPECT_GE((a->offset().y() - o.y()) / a->spatium() + 1e-9, 1.0 / Canzo::_vRaster);
    vraster->setChecked(false);
}

TEST_F(ScoreViewMouse, SlurGripsInNormalModeAndAGripDrag)
{
    SpannerSegment* seg = nullptr;
    // The score has a single slur, so whichever slur segment is found here belongs to it.
    for (SpannerSegment* ss : measure(slurMeasure)->system()->spannerSegments()) {
        if (ss->type() == ElementType::SLUR_SEGMENT) {
            seg = ss;
        }
    }
    ASSERT_NE(seg, nullptr) << score->spannerMap().map().size();
    // a point of the curve: the hit test's own answer down the middle of the bow
    const QRectF bow = seg->canvasBoundingRect();
    QPointF onCurve;
    // The middle of the bounding box lies beside the curve, as a bow is hollow there. The loop
    // goes down the middle in quarter units and takes the first point at which the view itself
    // finds the slur.
    for (double y = bow.top(); y <= bow.bottom(); y += 0.25) {
        if (view->elementNear(QPointF(bow.center().x(), y)) == seg) {
            onCurve = QPointF(bow.center().x(), y);
            break;
        }
    }
    ASSERT_FALSE(onCurve.isNull());
    click(px(onCurve));
    EXPECT_EQ(view->viewState(), VS::NORMAL);
    ASSERT_EQ(view->getEditElement(), seg);
    // A reference to the view's own edit data and not a copy, so the later checks read its state
    // at that moment.
    const EditData& ed = view->currentEditData();
    EXPECT_EQ(ed.grips, seg->gripsCount());
    ASSERT_GT(ed.grips, 1);
    // The grips are shown after the click, but none is chosen yet; -1 stands for none.
    EXPECT_EQ(int(ed.curGrip), -1);

    // eight pixels on screen at every zoom
    for (const double level : { 0.25, 1.0, 16.0 }) {
        view->setLogicalZoom(ZoomIndex::ZOOM_FREE, level, QPointF());
        ASSERT_EQ(int(ed.grip.size()), ed.grips);
        // A grip is kept in canvas units and so has to shrink as the zoom grows. Mapped to the
        // screen it must come out at 8 by 8 pixels at every level tried.
        const QRectF g = view->canvasMatrix().mapRect(ed.grip[0]);
        EXPECT_NEAR(g.width(), 8.0, 1e-6) << level;
        EXPECT_NEAR(g.height(), 8.0, 1e-6) << level;
    }
    // Back to the zoom and offset of SetUp(), because the pixel points that follow are worked out
    // from the view's matrix.
    view->setLogicalZoom(ZoomIndex::ZOOM_100, 1.0, QPointF());
    const Page* page = score->pages().front();
    view->setOffset(20.0 - page->pos().x(), 10.0 - page->pos().y());

    // dragging the end grip is one step and leaves the grips shown
    const QByteArray before = written(score);
    const QPointF endGrip = ed.grip[int(Grip::END)].center();
    const QPointF shapeBefore = seg->canvasBoundingRect().bottomRight();
    const QPoint g0 = px(endGrip);
    press(g0);
    EXPECT_EQ(int(ed.curGrip), int(Grip::END));
    // The drag is made in two moves: the first takes it past the threshold, the second carries it
    // on.
    move(g0 + QPoint(10, -20));
    move(g0 + QPoint(20, -40));
    EXPECT_EQ(view->viewState(), VS::DRAG_EDIT);
    release(g0 + QPoint(20, -40));
    EXPECT_EQ(view->viewState(), VS::NORMAL);
    EXPECT_GT(ed.grips, 0);
    EXPECT_NE(written(score), before);
    EXPECT_NE(seg->canvasBoundingRect().bottomRight(), shapeBefore);
    // A single undo has to bring back the bytes from before the press, although two moves changed
    // the slur.
    getAction("undo")->trigger();
    QApplication::processEvents();
    EXPECT_EQ(written(score), before);

    // a second selected element hides them
    click(px(onCurve));
    ASSERT_GT(ed.grips, 0);
    click(px(centre(chord(slurMeasure + 1, 0)->upNote())), Qt::ControlModifier);
    EXPECT_EQ(score->selection().elements().size(), 2u);
    EXPECT_EQ(ed.grips, 0);
}

TEST_F(ScoreViewMouse, WheelZoomsAroundThePointerAndScrolls)
{
    // Four notches of the wheel double the zoom, so one notch multiplies it by the fourth root of
    // 2, about 1.19.
    preferences.setPreference("ui/canvas/zoomPrecisionMouse", 4);
    const QPoint at(300, 200);
    // The angle is in Qt's units, where 120 is one notch of a usual wheel. The event is built by
    // hand so that modifiers and held buttons can be set freely.
    auto wheel = [this, at](int angle, Qt::KeyboardModifiers mods, Qt::MouseButtons buttons = Qt::NoButton) {
        QWheelEvent we(QPointF(at), QPointF(view->mapToGlobal(at)), QPoint(), QPoint(0, angle), buttons, mods,
                       Qt::NoScrollPhase, false);
        QApplication::sendEvent(view, &we);
    };
    // The canvas point under the pointer before zooming. It has to stay there, so it is mapped
    // back to pixels after each change.
    const QPointF under = view->toLogical(QPointF(at));
    wheel(120, Qt::ControlModifier);
    EXPECT_DOUBLE_EQ(view->logicalZoomLevel(), std::pow(2.0, 0.25));
    EXPECT_EQ(view->zoomIndex(), ZoomIndex::ZOOM_FREE);
    EXPECT_NEAR(view->toPhysical(under).x(), at.x(), 1.0);
    EXPECT_NEAR(view->toPhysical(under).y(), at.y(), 1.0);
    for (int i = 0; i < 3; ++i) {
        wheel(120, Qt::ControlModifier);
    }
    // Compared exactly: after four notches the level has to be 2.0 itself, with no rounding left
    // over, and the zoom index is then no longer the free one.
    EXPECT_EQ(view->logicalZoomLevel(), 2.0);
    EXPECT_EQ(int(view->zoomIndex()), 5);
    EXPECT_NEAR(view->toPhysical(under).x(), at.x(), 2.0);
    EXPECT_NEAR(view->toPhysical(under).y(), at.y(), 2.0);

    // a plain wheel scrolls down, with Shift sideways
    const double x0 = view->xoffset();
    const double y0 = view->yoffset();
    wheel(-120, Qt::NoModifier);
    EXPECT_EQ(view->xoffset(), x0);
    // One notch scrolls by a tenth of the view's height, but by at least 2 pixels: a view 600
    // pixels high moves by 60.
    EXPECT_EQ(view->yoffset(), y0 - std::max(2, view->height() / 10));
    wheel(-120, Qt::ShiftModifier);
    // the vertical turn of the wheel, taken sideways
    EXPECT_EQ(view->xoffset(), x0 - std::max(2, view->height() / 10));

    // right button and wheel move the selected notes, one step
    Note* n = chord(2, 0)->upNote();
    click(px(centre(n)));
    ASSERT_EQ(selected(), std::set<Element*>{ n });
    const QByteArray before = written(score);
    // Two notches with the right button held raise the note by two semitones, from 72 to 74, and
    // together make one undo step.
    wheel(240, Qt::NoModifier, Qt::RightButton);
    EXPECT_EQ(n->pitch(), 74);
    getAction("undo")->trigger();
    QApplication::processEvents();
    EXPECT_EQ(written(score), before);
}

TEST_F(ScoreViewMouse, NoteEntryByMouseNoteOrRestOneStepEach)
{
    view->cmd("note-input");
    ASSERT_EQ(view->viewState(), VS::NOTE_ENTRY);
    const int m = 30;
    const System* sys = measure(m)->system();
    // The top line of the upper staff in canvas coordinates. The pointer is put on it, so the
    // preview note and the pitch entered can both be foretold.
    const double topLine = sys->staffYpage(0) + sys->page()->pos().y();
    // The right button turns the rest setting round for one click. With the setting off, left
    // gives a note and right a rest; with it on, right gives a note and left a rest.
    const struct {
        int beat;
        Qt::MouseButton button;
        bool restFlag;
        bool rest;
    } cases[] = {
        { 1, Qt::LeftButton, false, false },
        { 2, Qt::RightButton, false, true },
        { 3, Qt::RightButton, true, false },
        { 0, Qt::LeftButton, true, true },
    };
    for (const auto& c : cases) {
        score->inputState().setRest(c.restFlag);
        const QPointF p(centre(chord(m, c.beat)).x(), topLine);
        // The preview note follows the pointer, so a move has to come before it can be checked.
        // Entering the note hides it again.
        move(px(p));
        ASSERT_NE(view->shadow(), nullptr);
        EXPECT_TRUE(view->shadow()->visible()) << c.beat;
        EXPECT_NEAR(view->shadow()->canvasPos().y(), topLine, 0.3 * sp) << c.beat;
        const QByteArray before = written(score);
        press(px(p), Qt::NoModifier, c.button);
        release(px(p));
        EXPECT_FALSE(view->shadow()->visible()) << c.beat;
        // The right button must not change the setting itself, just the result of that click.
        EXPECT_EQ(score->inputState().rest(), c.restFlag) << c.beat;
        // Walks the segments here, since chord() would cast the result to a chord and a rest may
        // stand in this place now.
        Segment* seg = measure(m)->first(SegmentType::ChordRest);
        for (int b = 0; b < c.beat; ++b) {
            seg = seg->next(SegmentType::ChordRest);
        }
        Element* cr = seg->element(0);
        ASSERT_NE(cr, nullptr);
        if (c.rest) {
            EXPECT_EQ(cr->type(), ElementType::REST) << c.beat;
        } else {
            ASSERT_EQ(cr->type(), ElementType::CHORD) << c.beat;
            // the top line of the treble staff, sharp in G major
            EXPECT_EQ(static_cast<Chord*>(cr)->upNote()->pitch(), 78) << c.beat;
        }
        getAction("undo")->trigger();
        QApplication::processEvents();
        EXPECT_EQ(written(score), before) << c.beat;
        // The undo has to leave note entry on, because the next case goes straight on with it.
        ASSERT_EQ(view->viewState(), VS::NOTE_ENTRY);
    }
}

TEST_F(ScoreViewMouse, StaccatoDroppedOnANoteIsAddedAndSelectedOneStep)
{
    Articulation staccato(score);
    staccato.setSymId(SymId::articStaccatoAbove);
    // Makes new data for each drag. The events merely point to it, so the callers hold it in a
    // unique_ptr that outlives them.
    auto mime = [&staccato]() {
        auto md = new QMimeData;
        md->setData("application/cantovia/symbol", staccato.mimeData(QPointF()));
        return md;
    };
    Chord* c = chord(8, 2);
    ASSERT_TRUE(c->articulations().empty());
    const QPoint at = px(centre(c->upNote()));
    const QByteArray before = written(score);

    // entering and leaving adds nothing
    {
        // The first drag enters, moves over the note and leaves. It is accepted all the way, yet
        // the score must not change without a drop.
        std::unique_ptr<QMimeData> md(mime());
        QDragEnterEvent enter(at, Qt::CopyAction, md.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view, &enter);
        EXPECT_TRUE(enter.isAccepted());
        QDragMoveEvent over(at, Qt::CopyAction, md.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view, &over);
        EXPECT_TRUE(over.isAccepted());
        QDragLeaveEvent leave;
        QApplication::sendEvent(view, &leave);
        EXPECT_EQ(written(score), before);
    }

    std::unique_ptr<QMimeData> md(mime());
    QDragEnterEvent enter(at, Qt::CopyAction, md.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view, &enter);
    QDragMoveEvent over(at, Qt::CopyAction, md.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view, &over);
    ASSERT_TRUE(over.isAccepted());
    // The drop follows a new enter and an accepted move, in the order in which Qt delivers them.
    QDropEvent drop(QPointF(at), Qt::CopyAction, md.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view, &drop);
    ASSERT_EQ(c->articulations().size(), 1u);
    Articulation* added = c->articulations().front();
    EXPECT_EQ(added->symId(), SymId::articStaccatoAbove);
    EXPECT_EQ(selected(), std::set<Element*>{ added });
    EXPECT_NE(written(score), before);
    getAction("undo")->trigger();
    QApplication::processEvents();
    EXPECT_EQ(written(score), before);

    // a move over empty paper refuses it
    QDragEnterEvent again(at, Qt::CopyAction, md.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view, &again);
    const QPoint empty = px(emptyAboveFirstSystem());
    QDragMoveEvent nowhere(empty, Qt::CopyAction, md.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view, &nowhere);
    EXPECT_FALSE(nowhere.isAccepted());
    // Ends the drag, so the view isn't left in the middle of one when the test is over.
    QDragLeaveEvent leave;
    QApplication::sendEvent(view, &leave);
}

TEST_F(ScoreViewMouse, TwoClicksOnATextEditItTripleClickSelectsAll)
{
    // Text editing depends on the keyboard focus, which an inactive window doesn't have.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    StaffText* t = text(6);
    ASSERT_NE(t, nullptr);
    const QPoint at = px(centre(t));
    click(at);
    EXPECT_EQ(view->viewState(), VS::NORMAL);
    EXPECT_EQ(selected(), std::set<Element*>{ t });
    // The first click selects the text and marks it; a second click in the same place then starts
    // the edit.
    EXPECT_TRUE(t->editOnNextClick());
    // a copy was never clicked
    std::unique_ptr<Element> copy(t->clone());
    // The mark belongs to the clicked element, and cloning must not carry it over.
    EXPECT_FALSE(static_cast<TextBase*>(copy.get())->editOnNextClick());

    // a click elsewhere forgets the first one
    click(px(centre(chord(6, 2)->upNote())));
    EXPECT_FALSE(t->editOnNextClick());
    // The mark was dropped by the click on the note, so this counts as a first click again and
    // just selects.
    click(at);
    EXPECT_EQ(view->viewState(), VS::NORMAL);
    click(at);
    ASSERT_EQ(view->viewState(), VS::EDIT);
    EXPECT_EQ(view->getEditElement(), t);
    EXPECT_FALSE(t->editOnNextClick());

    // Tab leaves the focus in the view
    QTest::keyClick(view, Qt::Key_Tab);
    EXPECT_TRUE(view->hasFocus());
    EXPECT_EQ(view->viewState(), VS::EDIT);

    // a double click selects a word, a press right after it the whole text
    view->changeState(VS::NORMAL);
    const QByteArray before = written(score);
    QTest::mouseDClick(view, Qt::LeftButton, Qt::NoModifier, at);
    ASSERT_EQ(view->viewState(), VS::EDIT);
    ASSERT_EQ(view->getEditElement(), t);
    QTest::mouseDClick(view, Qt::LeftButton, Qt::NoModifier, at);
    // The press right after a double click counts as a third click and selects the whole text.
    QTest::mousePress(view, Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, at);
    QTest::keyClick(view, Qt::Key_Z, Qt::NoModifier);
    // The letter replaces what was selected, so a result of just "z" shows that the whole text was
    // selected and not a part of it.
    EXPECT_EQ(t->plainText(), "z");
    view->changeState(VS::NORMAL);
    // Looked up again after the edit has ended, to show that the change is in the score and not
    // just in the edited object.
    EXPECT_EQ(text(6)->plainText(), "z");
    getAction("undo")->trigger();
    QApplication::processEvents();
    EXPECT_EQ(written(score), before);
}

TEST_F(ScoreViewMouse, InputMethodReachesOnlyAnEditedText)
{
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    StaffText* t = text(4);
    const QString original = t->plainText();
    // Sends text as an input method would, without any key event.
    auto commit = [this](const QString& s) {
        QInputMethodEvent ime;
        ime.setCommitString(s);
        QApplication::sendEvent(view, &ime);
    };
    click(px(centre(t)));
    ASSERT_EQ(selected(), std::set<Element*>{ t });
    // The text is selected but not being edited, so the committed character has to be ignored.
    commit(QStringLiteral("\u00e9"));
    EXPECT_EQ(t->plainText(), original);

    QTest::mouseDClick(view, Qt::LeftButton, Qt::NoModifier, px(centre(t)));
    ASSERT_EQ(view->viewState(), VS::EDIT);
    EXPECT_TRUE(view->testAttribute(Qt::WA_InputMethodEnabled));
    EXPECT_TRUE(view->inputMethodQuery(Qt::ImEnabled).toBool());
    // the cursor's rectangle in pixels, within the text and 10 pixels taller
    const QRect cr = view->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    const QRect box = view->canvasMatrix().mapRect(t->canvasBoundingRect()).toAlignedRect();
    EXPECT_GE(cr.left(), box.left() - 1);
    EXPECT_LE(cr.right(), box.right() + 1);
    EXPECT_GT(cr.height(), 10);
    // The top of the cursor lies above the text's middle and the bottom below it, so the rectangle
    // really sits on the line of text.
    EXPECT_LT(cr.top(), box.center().y());
    EXPECT_GT(cr.bottom(), box.center().y());
    commit(QStringLiteral("\u00e9"));
    EXPECT_TRUE(t->plainText().contains(QChar(0xe9))) << qPrintable(t->plainText());

    // a hexadecimal code ends when Control and Shift are let go
    const Qt::KeyboardModifiers cs = Qt::ControlModifier | Qt::ShiftModifier;
    // U begins the code, and E and 6 are its digits, here with the 6 from the number pad. When it
    // ends, the text gets the character 0xE6 in their place.
    QTest::keyClick(view, Qt::Key_U, cs);
    QTest::keyClick(view, Qt::Key_E, cs);
    QTest::keyClick(view, Qt::Key_6, cs | Qt::KeypadModifier);
    EXPECT_TRUE(t->hexInput());
    // The modifiers passed are those that remain after the release. With Control still among them
    // the code stays open; the next release leaves none and closes it.
    QTest::keyRelease(view, Qt::Key_Shift, Qt::ControlModifier);
    EXPECT_TRUE(t->hexInput()) << "Control is still held";
    QTest::keyRelease(view, Qt::Key_Control, Qt::NoModifier);
    EXPECT_FALSE(t->hexInput());
    EXPECT_TRUE(t->plainText().contains(QChar(0xe6))) << qPrintable(t->plainText());
    // The letter that began the code must not stay in the text. The text of this measure, t5, has
    // no u of its own.
    EXPECT_FALSE(t->plainText().contains("u")) << qPrintable(t->plainText());
    view->changeState(VS::NORMAL);
}

TEST_F(ScoreViewMouse, ShiftControlPressDragsACopy)
{
    SpannerSegment* slurSeg = nullptr;
    for (SpannerSegment* ss : measure(slurMeasure)->system()->spannerSegments()) {
        if (ss->type() == ElementType::SLUR_SEGMENT) {
            slurSeg = ss;
        }
    }
    ASSERT_NE(slurSeg, nullptr);
    QPointF onSlur;
    const QRectF bow = slurSeg->canvasBoundingRect();
    // Looks for a point on the slur that the view's hit test accepts, since the middle of its box
    // is hollow.
    for (double y = bow.top(); y <= bow.bottom(); y += 0.25) {
        if (view->elementNear(QPointF(bow.center().x(), y)) == slurSeg) {
            onSlur = QPointF(bow.center().x(), y);
            break;
        }
    }
    ASSERT_FALSE(onSlur.isNull());
    // A text is carried as it is. A slur is pressed on its segment, but the whole slur is carried.
    // A note starts no drag.
    const struct {
        Element* pressed;
        Element* carried;   // null: no drag
    } cases[] = {
        { text(3), text(3) },
        { slurSeg, slurSeg->spanner() },
        { chord(3, 1)->upNote(), nullptr },
    };
    const Qt::KeyboardModifiers sc = Qt::ShiftModifier | Qt::ControlModifier;
    for (const auto& c : cases) {
        // Selects a note far from the elements to be pressed, so the later comparison shows
        // whether the press touched the selection.
        click(px(centre(chord(40, 0)->upNote())));
        const std::set<Element*> sel = selected();
        const QByteArray before = written(score);
        QByteArray carried;
        bool started = false;
        // Starting a drag runs an event loop inside the press, so press() wouldn't return by
        // itself. The timer is set beforehand, fires within that loop, reads what the drag carries
        // and cancels it.
        QTimer::singleShot(0, view, [&]() {
            if (QDrag* d = view->findChild<QDrag*>()) {
                started = true;
                carried = d->mimeData()->data("application/cantovia/symbol");
            }
            QDrag::cancel();
        });
        const QPointF at = c.pressed == slurSeg ? onSlur : centre(c.pressed);
        press(px(at), sc);
        release(px(at), sc);
        // When no drag began, the timer hasn't fired yet. It runs here, while the locals it refers
        // to still exist.
        QApplication::processEvents();
        if (c.carried) {
            EXPECT_TRUE(started) << c.pressed->name();
            // The data must be those of the whole carried element, which for the slur differs from
            // the segment that was pressed.
            EXPECT_EQ(carried, c.carried->mimeData(QPointF())) << c.pressed->name();
        } else {
            EXPECT_FALSE(started) << c.pressed->name();
        }
        EXPECT_EQ(selected(), sel) << c.pressed->name();
        EXPECT_EQ(written(score), before) << c.pressed->name();
    }
}

TEST_F(ScoreViewMouse, ClickWhilePlayingSeeksToTheNote)
{
    Canzo::sampleRate = 44100;
    Seq sequencer;
    // Stands in for the sound output, so the sequencer can be initialised without an audio device.
    sequencer.setDriver(new FakeDriver(&sequencer));
    ASSERT_TRUE(sequencer.init());
    // The view reaches the sequencer through this global pointer, so it is set before the view
    // changes to the play state.
    seq = &sequencer;
    sequencer.setScoreView(view);
    view->changeState(VS::PLAY);
    ASSERT_EQ(view->viewState(), VS::PLAY);
    // Starts at the beginning of the score. The three targets lie in different measures, so every
    // click has to move the position.
    score->setPos(POS::CURRENT, Fraction(0, 1));

    const struct {
        int measure;
        int beat;
        bool lower;   // the whole note of the lower staff
    } cases[] = { { 9, 2, false }, { 21, 3, false }, { 14, 0, true } };
    for (const auto& c : cases) {
        // VOICES is the number of tracks in a staff, so this index is the first voice of the lower
        // staff.
        Chord* ch = c.lower ? static_cast<Chord*>(measure(c.measure)->first(SegmentType::ChordRest)->element(VOICES))
                            : chord(c.measure, c.beat);
        ASSERT_NE(ch, nullptr);
        const QPointF at = centre(ch->upNote());
        // Brings the note into the visible part of the view, as the later measures lie outside it.
        // px() is called after this because it depends on the offset.
        view->setOffset(300.0 - at.x(), 300.0 - at.y());
        click(px(at));
        EXPECT_EQ(score->pos(POS::CURRENT), ch->tick()) << c.measure;
        EXPECT_EQ(view->viewState(), VS::PLAY);
    }
    // empty paper leaves the place
    const Fraction was = score->pos(POS::CURRENT);
    const QPointF empty = emptyAboveFirstSystem();
    view->setOffset(300.0 - empty.x(), 300.0 - empty.y());
    click(px(empty));
    EXPECT_EQ(score->pos(POS::CURRENT), was);

    // Taken apart in reverse order: the view leaves the play state, the sequencer lets go of the
    // view, and the global pointer is cleared before the local object it points to is destroyed.
    view->changeState(VS::NORMAL);
    sequencer.setScoreView(nullptr);
    seq = nullptr;
}

// One staff of whole notes, a system break after measure 4 and a hairpin
// over measures 3 and 4.
QString hairpinScoreXml()
{
    QString s = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<cantoVia version=\"3.02\">\n<Score>\n"
                "<Division>480</Division>\n"
                "<Part><Staff id=\"1\"><StaffType group=\"standard\"><name>stdNormal</name></StaffType></Staff>"
                "<trackName>Flute</trackName><Instrument><longName>Flute</longName><trackName>Flute</trackName>"
                "<Channel><program value=\"73\"/></Channel></Instrument></Part>\n<Staff id=\"1\">";
    for (int i = 1; i <= 40; ++i) {
        s += "<Measure><voice>";
        if (i == 1) {
            s += "<TimeSig><sigN>4</sigN><sigD>4</sigD></TimeSig>";
        }
        if (i == 3) {
            // Two measures on from the start of measure 3 is the start of measure 5, so the
            // closing half is written there with a distance of -2.
            s += "<Spanner type=\"HairPin\"><HairPin><subtype>0</subtype></HairPin><next><location>"
                 "<measures>2</measures></location></next></Spanner>";
        }
        if (i == 5) {
            s += "<Spanner type=\"HairPin\"><prev><location><measures>-2</measures></location></prev></Spanner>";
        }
        s += "<Chord><durationType>whole</durationType><Note><pitch>72</pitch><tpc>14</tpc></Note></Chord></voice>";
        // The system ends where the hairpin ends, so the hairpin has one segment until its grip is
        // dragged further.
        if (i == 4) {
            s += "<LayoutBreak><subtype>line</subtype></LayoutBreak>";
        }
        s += "</Measure>";
    }
    return s + "</Staff>\n</Score>\n</cantoVia>\n";
}

TEST_F(ScoreViewMouse, LineGripDraggedOntoTheNextSystemGoesOnThere)
{
    // Opens a second score beside the one from SetUp(). The view member is replaced, while score
    // still refers to the first, so everything below has to use hs.
    MasterScore* hs = openWritten("hairpin.cvcx", hairpinScoreXml());
    ASSERT_NE(hs, nullptr);
    view = window->currentScoreView();
    ASSERT_EQ(view->score(), hs);
    view->setLogicalZoom(ZoomIndex::ZOOM_100, 1.0, QPointF());
    const Page* page = hs->pages().front();
    view->setOffset(20.0 - page->pos().x(), 10.0 - page->pos().y());
    ASSERT_EQ(hs->spannerMap().map().size(), 1u);
    auto* hairpin = static_cast<Hairpin*>(hs->spannerMap().map().begin()->second);
    ASSERT_EQ(hairpin->type(), ElementType::HAIRPIN);
    ASSERT_EQ(hairpin->spannerSegments().size(), 1u);
    SpannerSegment* seg = hairpin->spannerSegments().front();
    // Counted by hand, since measure() walks the score from SetUp().
    const Measure* m4 = hs->firstMeasure()->nextMeasure()->nextMeasure()->nextMeasure();
    const Measure* m7 = m4->nextMeasure()->nextMeasure()->nextMeasure();
    ASSERT_NE(m4->system(), m7->system());
    ASSERT_EQ(seg->system(), m4->system());

    // a point of the wedge that the hit test gives
    const QRectF box = seg->canvasBoundingRect();
    QPointF onWedge;
    // Looks one spatium in from the right end for a height at which the view finds the hairpin;
    // the space between its two lines would miss it.
    for (double y = box.top(); y <= box.bottom() && onWedge.isNull(); y += 0.25) {
        if (view->elementNear(QPointF(box.right() - sp, y)) == seg) {
            onWedge = QPointF(box.right() - sp, y);
        }
    }
    ASSERT_FALSE(onWedge.isNull());
    click(px(onWedge));
    ASSERT_EQ(view->getEditElement(), seg);
    // A reference to the view's live data. It has to follow the change of segment below, where the
    // grips become those of another element.
    const EditData& ed = view->currentEditData();
    ASSERT_GT(ed.grips, int(Grip::END));
    const QByteArray before = written(hs);

    const QPoint g0 = px(ed.grip[int(Grip::END)].center());
    press(g0);
    ASSERT_EQ(int(ed.curGrip), int(Grip::END));
    const QPoint target = px(QPointF(m7->canvasBoundingRect().center().x(), m7->canvasPos().y() + 4.0 * sp));
    // Moves in eight equal steps, as a real pointer would, with the last one exactly on the
    // target.
    for (int i = 1; i <= 8; ++i) {
        move(g0 + (target - g0) * i / 8);
    }
    EXPECT_EQ(view->viewState(), VS::DRAG_EDIT);
    // On the next system the hairpin gets a second segment and the drag passes to it. The edited
    // element is a new one, of the same hairpin, and the end grip is still the chosen one.
    Element* now = view->getEditElement();
    ASSERT_NE(now, nullptr);
    EXPECT_NE(now, seg);
    ASSERT_TRUE(now->isSpannerSegment());
    EXPECT_EQ(static_cast<SpannerSegment*>(now)->spanner(), hairpin);
    EXPECT_EQ(static_cast<SpannerSegment*>(now)->system(), m7->system());
    EXPECT_EQ(int(ed.curGrip), int(Grip::END));
    // the drag goes on with the new segment's end
    const QPointF end1 = ed.grip[int(Grip::END)].center();
    // Moves back by 30 pixels within the system. The segment must stay the same and its end follow
    // the pointer, which shows that the drag isn't tied to the old segment.
    move(target + QPoint(-30, 0));
    EXPECT_EQ(view->getEditElement(), now);
    EXPECT_LT(ed.grip[int(Grip::END)].center().x(), end1.x());
    release(target + QPoint(-30, 0));
    EXPECT_EQ(view->viewState(), VS::NORMAL);
    EXPECT_EQ(hairpin->spannerSegments().size(), 2u);
    // The end is now past measure 4, so the hairpin itself was lengthened in time and not merely
    // drawn longer.
    EXPECT_GT(hairpin->tick2(), m4->tick() + m4->ticks());
    EXPECT_NE(written(hs), before);
    getAction("undo")->trigger();
    QApplication::processEvents();
    EXPECT_EQ(written(hs), before);
}

TEST_F(ScoreViewMouse, EditingAnotherElementEndsTheTextEditFirst)
{
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    StaffText* t = text(7);
    Articulation* a = chord(12, 0)->articulations().front();
    const QString original = t->plainText();
    // Taken before the typing, so the last comparison shows that one undo removes the typing and
    // everything the change of element did.
    const QByteArray before = written(score);
    QTest::mouseDClick(view, Qt::LeftButton, Qt::NoModifier, px(centre(t)));
    ASSERT_EQ(view->viewState(), VS::EDIT);
    QTest::keyClick(view, Qt::Key_Q);
    ASSERT_NE(t->plainText(), original);
    // Kept because starting the next edit must preserve what was typed, not drop it.
    const QString typed = t->plainText();
    ASSERT_EQ(view->viewState(), VS::EDIT);
    ASSERT_EQ(view->getEditElement(), t);

    // Called straight on the view while the text is still being edited, so the view has to finish
    // that edit itself.
    view->startEditMode(a);
    EXPECT_EQ(view->viewState(), VS::EDIT);
    EXPECT_EQ(view->getEditElement(), a) << view->getEditElement()->name();
    // No command may be left open by the change, or later changes would join the step of the
    // typing.
    EXPECT_FALSE(score->undoStack()->active());
    EXPECT_EQ(text(7)->plainText(), typed);
    view->changeState(VS::NORMAL);
    // the typing is one step of its own
    getAction("undo")->trigger();
    QApplication::processEvents();
    EXPECT_EQ(text(7)->plainText(), original);
    EXPECT_EQ(written(score), before);
}

TEST_F(ScoreViewMouse, TabAndBacktabCycleTheGripsRound)
{
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    SpannerSegment* seg = nullptr;
    for (SpannerSegment* ss : measure(slurMeasure)->system()->spannerSegments()) {
        if (ss->type() == ElementType::SLUR_SEGMENT) {
            seg = ss;
        }
    }
    ASSERT_NE(seg, nullptr);
    const QRectF bow = seg->canvasBoundingRect();
    QPointF onCurve;
    for (double y = bow.top(); y <= bow.bottom() && onCurve.isNull(); y += 0.25) {
        if (view->elementNear(QPointF(bow.center().x(), y)) == seg) {
            onCurve = QPointF(bow.center().x(), y);
        }
    }
    ASSERT_FALSE(onCurve.isNull());
    click(px(onCurve));
    const EditData& ed = view->currentEditData();
    ASSERT_EQ(view->getEditElement(), seg);
    // The number of grips sets the length of the round. More than two are needed for the last grip
    // to differ from the second.
    const int n = ed.grips;
    ASSERT_GT(n, 2);
    QWidget* focused = QApplication::focusWidget();
    ASSERT_EQ(focused, view);
    // No grip is chosen at first, so the first Tab gives grip 0 and the n-th grip n - 1. One more
    // goes round to 0, and Backtab from there goes to n - 1 again.
    for (int i = 0; i < n; ++i) {
        QTest::keyClick(view, Qt::Key_Tab);
        EXPECT_EQ(int(ed.curGrip), i) << i;
    }
    QTest::keyClick(view, Qt::Key_Tab);
    EXPECT_EQ(int(ed.curGrip), 0) << "round to the first";
    QTest::keyClick(view, Qt::Key_Backtab);
    EXPECT_EQ(int(ed.curGrip), n - 1) << "back round to the last";
    // The keys must move between grips and not hand the focus to another widget, as Tab usually
    // does.
    EXPECT_EQ(QApplication::focusWidget(), view);
    EXPECT_EQ(view->viewState(), VS::NORMAL);
}

TEST_F(ScoreViewMouse, ExactlyShiftOrControlKeepsOneOffsetOfADrag)
{
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    // Shift holds the horizontal offset and lets the vertical one change; Control does the
    // opposite. Without a key both follow the pointer.
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        bool xMoves;
        bool yMoves;
    } cases[] = {
        { Qt::Key_unknown, Qt::NoModifier, true, true },
        { Qt::Key_Shift, Qt::ShiftModifier, false, true },
        { Qt::Key_Control, Qt::ControlModifier, true, false },
    };
    for (const auto& c : cases) {
        // Clears the selection first, since a second click on a text that is already selected
        // could start its edit.
        click(px(emptyAboveFirstSystem()));
        StaffText* t = text(9);
        const QPointF offset = t->offset();
        const QByteArray before = written(score);
        const QPoint p0 = px(centre(t));
        press(p0);
        ASSERT_EQ(selected(), std::set<Element*>{ t });
        if (c.key != Qt::Key_unknown) {
            // the held key as the application sees it
            QTest::keyPress(view, c.key, c.mods);
        }
        move(p0 + QPoint(20, 30), c.mods);
        move(p0 + QPoint(40, 60), c.mods);
        ASSERT_EQ(view->viewState(), VS::DRAG_ELEMENT) << int(c.mods);
        release(p0 + QPoint(40, 60), c.mods);
        if (c.key != Qt::Key_unknown) {
            // Let go with no modifiers left, so the key doesn't count as held in the next case.
            QTest::keyRelease(view, c.key, Qt::NoModifier);
        }
        // Turned back into pixels, to be compared with the 40 and 60 that the pointer moved.
        const QPointF moved = (t->offset() - offset) * view->physicalZoomLevel();
        // A free direction must have moved by more than half the pointer's distance: 20 of 40
        // pixels across, 30 of 60 down.
        EXPECT_EQ(std::abs(moved.x()) > 20.0, c.xMoves) << int(c.mods) << " " << moved.x();
        EXPECT_EQ(std::abs(moved.y()) > 30.0, c.yMoves) << int(c.mods) << " " << moved.y();
        // A held direction may differ just by rounding, while for a free one the bound is so large
        // that it doesn't matter.
        EXPECT_LT(std::abs(moved.x()), c.xMoves ? 1e9 : 1e-6) << int(c.mods);
        EXPECT_LT(std::abs(moved.y()), c.yMoves ? 1e9 : 1e-6) << int(c.mods);
        getAction("undo")->trigger();
        QApplication::processEvents();
        EXPECT_EQ(written(score), before) << int(c.mods);
    }
}

// A double click on what cannot be edited in place: the instrument name
// opens its staff's properties, a bar line nothing.
TEST_F(ScoreViewMouse, DoubleClickOnAnInstrumentNameOpensTheStaffProperties)
{
    // The piano is the single instrument of the score, so its name is hidden unless this style is
    // off. The style is set directly, and the layout has to run for the name to exist.
    score->style().set(Sid::hideInstrumentNameIfOneInstrument, false);
    score->doLayout();
    const InstrumentName* name = nullptr;
    for (const SysStaff* ss : measure(0)->system()->staves()) {
        // Takes the first name found on any staff; value(0) gives null for a staff without names.
        name = name ? name : ss->instrumentNames().value(0);
    }
    ASSERT_NE(name, nullptr);
    const QPoint at = px(centre(name));
    ASSERT_TRUE(view->rect().contains(at));
    QString seen;
    // Notes the class of the dialog and calls its reject slot by name, so it answers whatever
    // dialog opens, and the check of the class follows outside.
    ModalScript script({ [&seen](QWidget* w) {
        seen = w->metaObject()->className();
        QMetaObject::invokeMethod(w, "reject");
    } });
    QTest::mouseDClick(view, Qt::LeftButton, Qt::NoModifier, at);
    EXPECT_EQ(script.answered(), 1);
    EXPECT_EQ(script.unexpected(), 0);
    EXPECT_EQ(seen, "Cv::EditStaff");
    EXPECT_EQ(view->viewState(), VS::NORMAL);
    EXPECT_FALSE(score->undoStack()->active()) << "the dialog's command is closed";

    // The bar line stands at the end tick of its measure, in a segment of its own type.
    Segment* bar = measure(3)->findSegment(SegmentType::EndBarLine, measure(3)->endTick());
    ASSERT_TRUE(bar && bar->element(0));
    // A script without answers: a dialog that opened now would be counted as unexpected.
    ModalScript none;
    QTest::mouseDClick(view, Qt::LeftButton, Qt::NoModifier, px(centre(bar->element(0))));
    EXPECT_EQ(none.unexpected(), 0);
    EXPECT_EQ(view->viewState(), VS::NORMAL);
}

// A double click anywhere on a text frame edits the frame's text, not the frame.
TEST_F(ScoreViewMouse, DoubleClickOnATextFrameEditsItsText)
{
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    // The frame is inserted before the selected measure, which makes it the first element of the
    // score.
    score->select(measure(0), SelectType::SINGLE, 0);
    view->cmd("insert-textframe");
    ASSERT_EQ(score->first()->type(), ElementType::TBOX);
    auto frame = static_cast<TBox*>(score->first());
    // The command leaves the new frame's text open for editing, so the keys go straight into it.
    QTest::keyClicks(view, "Title");
    view->cmd("escape");
    ASSERT_EQ(view->viewState(), VS::NORMAL);
    EXPECT_EQ(frame->text()->plainText(), "Title");
    score->doLayout();
    // The frame stands above the first measure, so the view is moved to have it in sight; px() is
    // used after this.
    view->setOffset(40.0, 40.0);
    // beside the centred text, inside the frame
    const QRectF box = frame->canvasBoundingRect();
    // A tenth of the width in from the left, at half height. The text is centred, so this point is
    // in the frame but not on the text.
    const QPoint at = px(QPointF(box.left() + box.width() * 0.1, box.center().y()));
    ASSERT_TRUE(view->rect().contains(at));
    // Maps the rounded pixel back to the canvas, so the check is for the point that is really
    // clicked.
    ASSERT_FALSE(frame->text()->canvasBoundingRect().contains(view->canvasMatrix().inverted().map(QPointF(at))));
    QTest::mouseDClick(view, Qt::LeftButton, Qt::NoModifier, at);
    ASSERT_EQ(view->viewState(), VS::EDIT);
    EXPECT_EQ(view->getEditElement(), frame->text());
    // The cursor goes to the end first, so the letter is added after the old text and the result
    // is "Titles" wherever the double click had put it.
    QTest::keyClick(view, Qt::Key_End);
    QTest::keyClicks(view, "s");
    view->cmd("escape");
    EXPECT_EQ(frame->text()->plainText(), "Titles");
}

}  // namespace tst_scoreviewmouse
