// The search from a canvas point to page, system row, measure, staff,
// segment and staff line.

#include <gtest/gtest.h>

#include <cmath>

#include "signatures/clef.h"
#include "model/position.h"
#include "libcanzo/pagefixture.h"
#include "model/staff.h"
#include "style/stafftype.h"
#include "model/system.h"
#include "core/utils.h"

namespace tst_position {

using namespace Cv;
using namespace CvTest;

// One page (1000 x 3000) with a system at y 100 holding both measures
// (each 400 wide) and three staves at 0, 100 and 200 (40 high) in it;
// chords on the first and second staves at x 10, 110, 210 and 310.
class PositionSearch : public PageFixture
{
protected:
    // The layout pass would replace the page this fixture places by hand.
    void endCmdWithoutLayout()
    {
        score->cmdState()._setUpdateMode(UpdateMode::DoNothing);
        score->endCmd();
    }

    void SetUp() override
    {
        PageFixture::SetUp();
        sys = addSystem(100, { m1, m2 });
        m2->setPos(400, 0);
        for (int i = 0; i < 8; ++i) {
            chord(q(i), 0);
            chord(q(i), 4);
            crSeg(q(i))->setPos(10 + 100 * (i % 4), 0);
        }
    }
    double lineDist() const { return score->spatium() * 0.5; }
};

TEST_F(PositionSearch, StaffBoundaryFollowsThePreferredStaff)
{
    // staff 0 ends at 140, staff 1 starts at 200 (canvas)
    const struct {
        bool noteEntry;
        int inputTrack;
        double y;
        int staff;
    } cases[] = {
        { false, 0, 160, 0 }, { false, 0, 180, 1 },   // halfway: 170
        { true, 0, 180, 0 },  { true, 0, 190, 1 },    // the input staff keeps three quarters: 185
        { true, 4, 160, 1 },  { true, 4, 150, 0 },    // the staff below the input staff takes three quarters: 155
        { true, -1, 180, 1 },
    };
    for (const auto& c : cases) {
        score->inputState().setNoteEntryMode(c.noteEntry);
        score->inputState().setTrack(c.inputTrack);
        score->inputState().setSegment(crSeg(q(0)));
        Position pos;
        ASSERT_TRUE(score->getPosition(&pos, QPointF(15, c.y), 0)) << c.y;
        EXPECT_EQ(pos.staffIdx, c.staff) << c.noteEntry << " " << c.inputTrack << " " << c.y;
    }
    score->inputState().setNoteEntryMode(false);
}

TEST_F(PositionSearch, SegmentAndLine)
{
    Position pos;
    ASSERT_TRUE(score->getPosition(&pos, QPointF(55, 100 + 4 * lineDist() + 1), 0));
    EXPECT_EQ(pos.segment, crSeg(q(0)));
    EXPECT_EQ(pos.staffIdx, 0);
    EXPECT_EQ(pos.line, 4);
    EXPECT_EQ(pos.fret, -1);
    EXPECT_EQ(pos.pos, QPointF(10, 100 + 4 * lineDist()));

    ASSERT_TRUE(score->getPosition(&pos, QPointF(465, 200 + 3 * lineDist() + 0.5), 0));
    EXPECT_EQ(pos.segment, crSeg(q(5)));
    EXPECT_EQ(pos.staffIdx, 1);
    EXPECT_EQ(pos.line, 3);
    EXPECT_EQ(pos.pos, QPointF(510, 200 + 3 * lineDist()));
}

TEST_F(PositionSearch, VoiceTwoIsOfferedWhereItsLastNoteEnds)
{
    chord(q(0), 1);
    Position pos;
    ASSERT_TRUE(score->getPosition(&pos, QPointF(115, 110), 1));
    EXPECT_EQ(pos.segment, crSeg(q(1)));
    // no later place for voice 2 in the measure
    ASSERT_TRUE(score->getPosition(&pos, QPointF(215, 110), 1));
    EXPECT_EQ(pos.segment, crSeg(q(1)));
    ASSERT_TRUE(score->getPosition(&pos, QPointF(40, 110), 1));
    EXPECT_EQ(pos.segment, crSeg(q(0)));
}

TEST_F(PositionSearch, PitchBeyondTheRangeIsRefused)
{
    // the last staff takes everything below it on the page
    chord(q(0), 8);
    const int low = relStep(absStep(0), ClefType::G);
    Position pos;
    EXPECT_TRUE(score->getPosition(&pos, QPointF(15, 300 + (low - 1) * lineDist()), 0));
    EXPECT_EQ(pos.staffIdx, 2);
    EXPECT_FALSE(score->getPosition(&pos, QPointF(15, 300 + (low + 2) * lineDist()), 0));
}

TEST_F(PositionSearch, OutsideEveryPage)
{
    const QPointF p(-50, 10);
    EXPECT_EQ(score->searchPage(p), nullptr);
    EXPECT_TRUE(score->searchSystem(p).isEmpty());
    EXPECT_EQ(score->searchMeasure(p), nullptr);
    EXPECT_EQ(score->pos2measure(p, nullptr, nullptr, nullptr, nullptr), nullptr);
    Position pos;
    EXPECT_FALSE(score->getPosition(&pos, p, 0));
    EXPECT_EQ(score->searchPage(QPointF(10, 10)), page);
}

TEST_F(PositionSearch, SystemRowsAndMeasures)
{
    System* s2 = addSystem(600, {});
    System* s3 = addSystem(600, {}, 820);
    // the gap between the rows runs from 340 to 600
    const struct {
        double y;
        const System* preferred;
        double factor;
        System* first;
    } cases[] = {
        { 460, nullptr, 0.5, sys }, { 480, nullptr, 0.5, s2 }, { 520, sys, 0.75, sys },
        { 540, sys, 0.75, s2 },     { 380, s2, 0.75, sys },    { 420, s2, 0.75, s2 },     { 2900, nullptr, 0.5, s2 },
    };
    for (const auto& c : cases) {
        QList<System*> l = score->searchSystem(QPointF(10, c.y), c.preferred, 0.5, c.factor);
        ASSERT_FALSE(l.isEmpty()) << c.y;
        EXPECT_EQ(l.front(), c.first) << c.y;
        EXPECT_EQ(l.size(), c.first == s2 ? 2 : 1) << c.y;
    }
    EXPECT_EQ(score->searchSystem(QPointF(10, 2900)).back(), s3);

    EXPECT_EQ(score->searchMeasure(QPointF(350, 120)), m1);
    EXPECT_EQ(score->searchMeasure(QPointF(450, 120)), m2);
    EXPECT_EQ(score->searchMeasure(QPointF(850, 120)), nullptr);
}

TEST_F(PositionSearch, Pos2Measure)
{
    int staffIdx = -1;
    int pitch = -1;
    Segment* seg = nullptr;
    QPointF offset;
    EXPECT_EQ(score->pos2measure(QPointF(515, 210), &staffIdx, &pitch, &seg, &offset), m2);
    EXPECT_EQ(staffIdx, 1);
    EXPECT_EQ(seg, crSeg(q(5)));
    EXPECT_EQ(offset, QPointF(5, 10));
    EXPECT_EQ(pitch, y2pitch(10, ClefType::G, score->spatium()));
}

TEST_F(PositionSearch, DragPosition)
{
    int staffIdx = 0;
    Segment* seg = crSeg(q(0));
    score->dragPosition(QPointF(215, 210), &staffIdx, &seg);
    EXPECT_EQ(staffIdx, 1);
    EXPECT_EQ(seg, crSeg(q(2)));
    // nothing under the point: unchanged
    score->dragPosition(QPointF(-20, 210), &staffIdx, &seg);
    EXPECT_EQ(staffIdx, 1);
    EXPECT_EQ(seg, crSeg(q(2)));
    // over a multi-measure rest: unchanged
    m2->setMMRestCount(1);
    score->dragPosition(QPointF(515, 110), &staffIdx, &seg);
    EXPECT_EQ(staffIdx, 1);
    EXPECT_EQ(seg, crSeg(q(2)));
    m2->setMMRestCount(0);
}

// A click enters by the note-entry method: step-time writes at the input
// position, re-pitch keeps the rhythm, timewise inserts; the staff type's
// step offset moves the clicked line.
TEST_F(PositionSearch, ClickedNoteGoesByTheEntryMethod)
{
    const double y4 = 100 + 4 * lineDist();   // line 4 of staff 0: B4
    InputState& is = score->inputState();
    is.setNoteEntryMode(true);
    is.setTrack(0);
    is.setSegment(crSeg(q(0)));
    is.setDuration(TDuration(TDuration::DurationType::V_QUARTER));
    auto pitchAt = [&](int n) {
        Element* e = crSeg(q(n))->element(0);
        return e && e->type() == ElementType::CHORD ? static_cast<Chord*>(e)->upNote()->pitch() : -1;
    };

    score->startCmd();
    score->putNote(QPointF(15, y4), true, false);
    endCmdWithoutLayout();
    EXPECT_EQ(pitchAt(0), 71);
    EXPECT_EQ(is.tick(), q(1));

    StaffType stt = *score->staff(0)->staffType(Fraction(0, 1));
    stt.setStepOffset(1);
    score->staff(0)->setStaffType(Fraction(0, 1), stt);
    is.setNoteEntryMethod(NoteEntryMethod::REPITCH);
    score->startCmd();
    score->putNote(QPointF(115, y4), true, false);
    endCmdWithoutLayout();
    EXPECT_EQ(pitchAt(1), 72);   // line 3: C5
    EXPECT_EQ(m1->ticks(), Fraction(1, 1));

    // nothing under the point: nothing entered
    score->startCmd();
    score->putNote(QPointF(-50, 10), true, false);
    endCmdWithoutLayout();
    EXPECT_EQ(pitchAt(2), 60);

    is.setNoteEntryMethod(NoteEntryMethod::TIMEWISE);
    score->select(static_cast<Chord*>(crSeg(q(1))->element(0))->upNote());
    is.setSegment(crSeg(q(1)));
    score->startCmd();
    score->putNote(QPointF(115, y4), false, false);
    endCmdWithoutLayout();
    EXPECT_EQ(m1->ticks(), Fraction(5, 4));
    EXPECT_EQ(pitchAt(1), 72);
    EXPECT_EQ(pitchAt(2), 72);   // the re-pitched chord, moved on
    score->undoStack()->undo(nullptr);
    EXPECT_EQ(m1->ticks(), Fraction(1, 1));
    is.setNoteEntryMode(false);
}

}  // namespace tst_position
