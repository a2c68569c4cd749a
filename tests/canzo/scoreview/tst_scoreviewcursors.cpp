// The score view's cursors: loop markers, the playback and input cursor and
// the control cursor of smooth panning.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include <QAction>

#include "notes/chord.h"
#include "edit/inputstate.h"
#include "model/measure.h"
#include "notescores.h"
#include "model/page.h"
#include "pagescores.h"
#include "scoreview/positioncursor.h"
#include "scoreview/scoreview.h"
#include "model/segment.h"
#include "seq.h"
#include "seqdoubles.h"
#include "shortcut.h"
#include "model/system.h"
#include "windowtest.h"

namespace tst_scoreviewcursors {

using namespace Cv;
using namespace CvTest;

// Measures of measure rests, for multi-measure rests.
QString restsXml(int measures)
{
    // The style switches multi-measure rests on, so that the layout gathers the empty measures
    // written below into one rest.
    QString s = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<cantoVia version=\"3.02\">\n<Score>\n"
                "<Division>480</Division>\n<Style><createMultiMeasureRests>1</createMultiMeasureRests></Style>\n"
                + partXml("Flute") + "<Staff id=\"1\">";
    for (int i = 0; i < measures; ++i) {
        s += "<Measure><voice>";
        // Only the first measure carries the time signature; the others follow it.
        if (i == 0) {
            s += "<TimeSig><sigN>4</sigN><sigD>4</sigD></TimeSig>";
        }
        s += "<Rest><durationType>measure</durationType><duration>4/4</duration></Rest></voice></Measure>";
    }
    return s + "</Staff>\n</Score>\n</cantoVia>\n";
}

// Tests of cursor geometry compare rectangles with positions computed from the layout. The fixture
// adds a sequencer that reports a running transport, which the tests of smooth panning start
// before they move the control cursor.
class ScoreViewCursors : public WindowTest
{
protected:
    // The loop action is shared by the whole application and would stay checked for later tests.
    // The global seq is cleared before the object it points to is destroyed, and both happen
    // before the base class takes down its part.
    void TearDown() override
    {
        getAction("loop")->setChecked(false);
        seq = nullptr;
        sequencer.reset();
        WindowTest::TearDown();
    }
    // A sequencer whose transport plays.
    void startPlaying()
    {
        Canzo::sampleRate = 44100;
        sequencer = std::make_unique<Seq>();
        auto driver = new FakeDriver(sequencer.get());
        sequencer->setDriver(driver);
        ASSERT_TRUE(sequencer->init());
        seq = sequencer.get();
        // Setting the driver's state is not enough: the sequencer notices it while processing, so
        // one block of 64 frames is run, with two floats for each frame. Only then does
        // isPlaying() hold.
        driver->transport = TransportState::Playing;
        std::vector<float> buffer(2 * 64);
        sequencer->process(64, buffer.data());
        ASSERT_TRUE(sequencer->isPlaying());
    }
    // Counts from 0 within the measure. The steps aren't checked, so i has to stay below the
    // number of chord/rest segments.
    static Segment* crSegment(const Measure* m, int i)
    {
        Segment* s = m->first(SegmentType::ChordRest);
        for (int k = 0; k < i; ++k) {
            s = s->next(SegmentType::ChordRest);
        }
        return s;
    }

    // Owns the sequencer; the global seq is only a second pointer to it while a test runs.
    std::unique_ptr<Seq> sequencer;
};

TEST_F(ScoreViewCursors, LoopMarkers)
{
    PageScoreSpec spec;
    // The page break puts the two measures on different pages, so tick 1/1 is both the end of the
    // first page's measure and the start of the second's. A marker on the wrong side of the bar
    // line would then be on the wrong page.
    spec.measures = 2;
    spec.pageBreaksAfter = { 1 };
    MasterScore* s = readWritten("two.cvcx", pageScoreXml(spec));
    ScoreView view;
    view.setScore(s);
    const double sp = s->spatium();
    const Measure* m1 = s->firstMeasure();
    const Measure* m2 = m1->nextMeasure();
    ASSERT_NE(m1->system()->page(), m2->system()->page());

    // an end on the bar line shows at the end of the measure before, on its page
    PositionCursor* out = view.loopOut();
    out->move(Fraction(1, 1));
    EXPECT_EQ(out->tick(), Fraction(1, 1));
    const double end1 = m1->canvasPos().x() + m1->width();
    // The marker's rectangle begins half a spatium left of the point it marks. That point has to
    // lie within the last hundredth of the measure's width and not beyond it.
    EXPECT_LE(out->rect().x() + sp / 2.0, end1);
    EXPECT_GT(out->rect().x() + sp / 2.0, end1 - 0.01 * m1->width());
    const Page* page1 = m1->system()->page();
    EXPECT_NEAR(out->rect().y(), m1->system()->staffYpage(0) + page1->pos().y() - 3.0 * sp, 1e-9);
    // an end at tick 0 is not moved back
    out->move(Fraction(0, 1));
    // Positions are cut to whole units before the marker is placed, so the expected value goes
    // through int as well.
    EXPECT_EQ(out->rect().x() + sp / 2.0, double(int(crSegment(m1, 0)->canvasPos().x())));
    // the start marker stands right of its position
    view.loopIn()->move(Fraction(1, 1));
    const double w = out->rect().width();
    EXPECT_NEAR(view.loopIn()->rect().x(), int(crSegment(m2, 0)->canvasPos().x()) - sp + w / 1.5, 1e-9);

    // the loop switched on without loop positions spans the whole score
    s->setPos(POS::LEFT, Fraction(0, 1));
    // Both ends at 0 stand for a loop that was never set. Switching the loop on then moves the
    // right end to the end of the score, two 4/4 measures or 2/1.
    s->setPos(POS::RIGHT, Fraction(0, 1));
    getAction("loop")->setChecked(true);
    EXPECT_EQ(s->pos(POS::RIGHT), Fraction(2, 1));
    EXPECT_TRUE(view.loopIn()->visible());
    EXPECT_TRUE(view.loopOut()->visible());
    EXPECT_EQ(view.loopIn()->tick(), Fraction(0, 1));
    EXPECT_EQ(view.loopOut()->tick(), Fraction(2, 1));
    EXPECT_EQ(view.loopIn()->color(), QColor(0x24, 0x56, 0xaa));
}

TEST_F(ScoreViewCursors, PlaybackCursorBetweenSegmentsAndTowardsTheEndBarLine)
{
    MasterScore* s = readWritten("notes.cvcx", noteScoreXml(NoteScore()));
    ScoreView view;
    view.setScore(s);
    const double sp = s->spatium();
    const Measure* m = s->firstMeasure();
    const double x0 = crSegment(m, 0)->canvasPos().x();
    const double x1 = crSegment(m, 1)->canvasPos().x();
    const double x3 = crSegment(m, 3)->canvasPos().x();
    const Segment* bar = m->findSegmentR(SegmentType::EndBarLine, m->ticks());
    ASSERT_NE(bar, nullptr);
    const double xb = bar->canvasPos().x();
    const double right = m->canvasPos().x() + m->width();

    view.moveCursor(Fraction(1, 8));
    // 1/8 lies halfway between the quarters at 0 and 1/4. The start is cut to a whole number but
    // the end isn't: with x0 = 100.6 and x1 = 140.2 the cursor belongs at 100 + 40.2 / 2 = 120.1.
    // Its rectangle starts one spatium further left.
    EXPECT_NEAR(view.inputCursor()->rect().x() + sp, int(x0) + (x1 - int(x0)) / 2.0, 1e-9);
    EXPECT_EQ(view.cursorTick(), Fraction(1, 8));
    QColor first = Canzo::selectColor[0];
    first.setAlpha(50);
    EXPECT_EQ(view.inputCursor()->color(), first);

    view.moveCursor(Fraction(7, 8));
    // After the last note the cursor runs towards the end bar line, not towards the measure's
    // right edge. 7/8 is halfway from 3/4 to the bar line at 1/1.
    const double towardsBar = int(x3) + (xb - int(x3)) / 2.0;
    // If both targets gave nearly the same position, the check below would pass for either, so
    // they have to differ visibly first.
    ASSERT_GT(std::fabs((int(x3) + (right - int(x3)) / 2.0) - towardsBar), 0.5) << "the two ends differ";
    EXPECT_NEAR(view.inputCursor()->rect().x() + sp, towardsBar, 1e-9);

    // ticks outside the score leave the cursor
    const QRectF before = view.inputCursor()->rect();
    // One tick before the score and one behind its end: both calls are ignored, and the rectangle
    // and tick of 7/8 remain.
    view.moveCursor(Fraction(-1, 1));
    view.moveCursor(Fraction(9, 1));
    EXPECT_EQ(view.inputCursor()->rect(), before);
    EXPECT_EQ(view.cursorTick(), Fraction(7, 8));
}

TEST_F(ScoreViewCursors, InputCursorOnAMultiMeasureRest)
{
    MasterScore* s = readWritten("rests.cvcx", restsXml(4));
    ScoreView view;
    view.setScore(s);
    const Measure* second = s->firstMeasure()->nextMeasure();
    ASSERT_EQ(second->system(), nullptr) << "inside the multi-measure rest";
    // A measure hidden in the run has no system and so no position of its own; this gives the
    // multi-measure rest that stands in for it.
    const Measure* mm = second->mmRest1();
    ASSERT_NE(mm, nullptr);
    InputState& is = s->inputState();
    is.setTrack(0);
    // The input position is in the hidden second measure, but the cursor has to show on the rest,
    // so the expected tick is the start of the run and not 1/1.
    is.setSegment(crSegment(second, 0));
    view.moveCursor();
    const Segment* restSegment = mm->findSegmentR(SegmentType::ChordRest, Fraction(0, 1));
    EXPECT_EQ(view.cursorTick(), restSegment->tick());
    const double sp = s->spatium();
    double x = restSegment->canvasPos().x();
    // The cursor keeps at least the style's distance between bar line and note from the measure's
    // left edge. If the rest's segment starts closer than that, the missing part is added;
    // otherwise its position is used as it is.
    const double gap = s->styleP(Sid::barNoteDistance) - restSegment->pos().x();
    if (gap > 0) {
        x += gap;
    }
    EXPECT_NEAR(view.inputCursor()->rect().x(), x - sp, 1e-9);

    // a track beyond the staves leaves the cursor where it is
    const QRectF before = view.inputCursor()->rect();
    // With four tracks to a staff, track 40 belongs to the staff with index 10, which this score
    // lacks.
    is.setTrack(40);
    view.moveCursor();
    EXPECT_EQ(view.inputCursor()->rect(), before);
}

TEST_F(ScoreViewCursors, TeleportRightAgainstAcceleration)
{
    PageScoreSpec spec;
    spec.measures = 4;
    MasterScore* s = readWritten("four.cvcx", pageScoreXml(spec));
    const double sp = s->spatium();
    startPlaying();
    const struct {
        bool teleport;
        bool jumps;
    } cases[] = { { true, true }, { false, false } };
    for (const auto& c : cases) {
        // A new view for each case, so that the speed and cursor position reached in one don't
        // carry over to the other.
        ScoreView view;
        view.setScore(s);
        view.resize(300, 200);
        SmoothPanSettings& sps = view.panSettings();
        sps.teleportRight = c.teleport;
        view.setPanSpeed(sps.baseSpeed);
        view.inputCursor()->setRect(QRectF(0, 100, 20, 50));
        view.moveControlCursorNearCursor();
        // Puts the control cursor where the position cursor is, less one spatium: 0 - sp.
        EXPECT_NEAR(view.panCursor()->rect().x(), -sp, 1e-6) << "one spatium before";
        // the position cursor runs far ahead
        view.inputCursor()->setRect(QRectF(5000, 100, 20, 50));
        // The position cursor is now 5000 units ahead in a view 300 pixels wide. With teleporting
        // the control cursor jumps there and the speed returns to its base. Without it, one call
        // raises the speed by one step and the cursor has covered only a small part of the way.
        view.moveControlCursor(Fraction(1, 1));
        if (c.jumps) {
            EXPECT_NEAR(view.panCursor()->rect().x(), 5000 - sp, 1e-6);
            EXPECT_EQ(view.currentPanSpeed(), sps.baseSpeed);
        } else {
            EXPECT_LT(view.panCursor()->rect().x(), 1000.0);
            EXPECT_DOUBLE_EQ(view.currentPanSpeed(), sps.baseSpeed + sps.speedStep);
        }
    }
}

TEST_F(ScoreViewCursors, ControlCursorMovesOnlyInContinuousViewWithSmoothPanning)
{
    PageScoreSpec spec;
    spec.measures = 4;
    MasterScore* s = readWritten("four.cvcx", pageScoreXml(spec));
    startPlaying();
    // Both conditions are needed: smooth panning enabled and the continuous layout. The first two
    // rows each lack one of them.
    const struct {
        LayoutMode mode;
        bool enabled;
        bool moves;
    } cases[] = {
        { LayoutMode::PAGE, true, false },
        { LayoutMode::LINE, false, false },
        { LayoutMode::LINE, true, true },
    };
    for (const auto& c : cases) {
        s->setLayoutMode(c.mode);
        // The layout mode belongs to the score, so the measures have to be laid out again before
        // the new view takes its positions from them.
        s->doLayout();
        ScoreView view;
        view.setScore(s);
        view.panSettings().enabled = c.enabled;
        const QRectF before = view.panCursor()->rect();
        // 5/2 is the middle of the third of four measures, well inside the score, so a cursor that
        // stays put does so because of the settings.
        view.moveCursor(Fraction(5, 2));
        EXPECT_EQ(view.panCursor()->rect() != before, c.moves) << int(c.mode) << c.enabled;
    }
    s->setLayoutMode(LayoutMode::PAGE);
    s->doLayout();
}

TEST_F(ScoreViewCursors, NoStretchForSmoothPanningLeavesTheControlCursor)
{
    // one measure: first and last measure are the same, no stretch to map
    MasterScore* one = readWritten("one.cvcx", pageScoreXml(PageScoreSpec()));
    startPlaying();
    ScoreView view;
    view.setScore(one);
    // Placed away from the control cursor, so that either call below would show a movement if it
    // didn't stop early.
    view.inputCursor()->setRect(QRectF(300, 100, 20, 50));
    const QRectF before = view.panCursor()->rect();
    view.moveControlCursorNearCursor();
    view.moveControlCursor(Fraction(1, 4));
    EXPECT_EQ(view.panCursor()->rect(), before);
    // The clock of the panning must not start either, since there is no stretch to measure it
    // against.
    EXPECT_EQ(view.panClock(), 0.0);
}

}  // namespace tst_scoreviewcursors
