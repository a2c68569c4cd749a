/*
 * Checks the commands that alter a measure's length, its staves and the time positions of a
 * staff's keys. Each test builds a small score, runs commands as one step between begin and end,
 * and compares positions and element pointers after undo and mostly after redo. Pointer
 * comparisons show that the same objects come back, not equal copies.
 */
#include <gtest/gtest.h>

#include "marks/barline.h"
#include "undo/changemeasurelen.h"
#include "undo/insertmstaff.h"
#include "undo/insertstaves.h"
#include "undo/inserttime.h"
#include "libcanzo/measurecmdfixture.h"
#include "model/mstaff.h"
#include "undo/removemstaff.h"
#include "undo/removestaves.h"
#include "model/stafflines.h"

namespace tst_undomeasurecmds {

using namespace CvTest;

class MeasureCommands : public MeasureCmdFixture
{
};

TEST_F(MeasureCommands, ChangeMeasureLenMovesLaterMeasuresAndKeepsTheEndBarLine)
{
    build(1, { { 4, 4 }, { 4, 4 } });
    Measure* m = measure(0);
    Segment* es = m->getSegmentR(SegmentType::EndBarLine, Fraction(4, 4));
    BarLine* bl = new BarLine(score.get());
    bl->setTrack(0);
    es->add(bl);
    // A snapshot of the segment layout, compared after undo to show that the shortening leaves no
    // trace.
    const std::string before = segments(m);

    begin();
    score->undo(new ChangeMeasureLen(m, Fraction(3, 4)));
    end();
    EXPECT_EQ(m->ticks(), Fraction(3, 4));
    // The second measure starts where the first now ends, so it moves from 1/1 to 3/4.
    EXPECT_EQ(measure(1)->tick(), Fraction(3, 4));
    EXPECT_EQ(m->findSegmentR(SegmentType::EndBarLine, Fraction(4, 4)), nullptr);

    undo();
    EXPECT_EQ(m->ticks(), Fraction(4, 4));
    EXPECT_EQ(measure(1)->tick(), Fraction(1, 1));
    EXPECT_EQ(segments(m), before);
    EXPECT_EQ(m->findSegmentR(SegmentType::EndBarLine, Fraction(4, 4))->element(0), bl);

    redo();
    EXPECT_EQ(m->ticks(), Fraction(3, 4));
    EXPECT_EQ(measure(1)->tick(), Fraction(3, 4));
}

TEST_F(MeasureCommands, StaffSlotsAndRecordsComeAndGo)
{
    build(2, { { 4, 4 } });
    Measure* m = measure(0);
    // Each staff takes four tracks, so track 4 is the first voice of the second staff.
    Rest* lower = static_cast<Rest*>(m->first(SegmentType::ChordRest)->element(4));
    MStaff* ms = new MStaff;
    ms->setLines(new StaffLines(score.get()));

    // a staff between the two: slots, record, and the lower staff's rest moves down
    begin();
    // The range excludes its end: 1 to 2 opens one staff, moving the lower rest from track 4 to 8.
    score->undo(new InsertStaves(m, 1, 2));
    score->undo(new InsertMStaff(m, ms, 1));
    end();
    Segment* s = m->first(SegmentType::ChordRest);
    EXPECT_EQ(m->mstaves().size(), 3u);
    EXPECT_EQ(m->mstaves()[1], ms);
    EXPECT_EQ(s->element(4), nullptr);
    EXPECT_EQ(s->element(8), lower);
    // The lines were created without a track; inserting the record at staff 1 gives them 1 * 4.
    EXPECT_EQ(ms->lines()->track(), 4);

    undo();
    EXPECT_EQ(m->mstaves().size(), 2u);
    EXPECT_EQ(s->element(4), lower);
    redo();
    EXPECT_EQ(s->element(8), lower);

    // and out again
    begin();
    score->undo(new RemoveStaves(m, 1, 2));
    score->undo(new RemoveMStaff(m, ms, 1));
    end();
    EXPECT_EQ(m->mstaves().size(), 2u);
    EXPECT_EQ(s->element(4), lower);
    undo();
    EXPECT_EQ(m->mstaves().size(), 3u);
    // The removed record has to outlive its removal, since undo puts the same object back.
    EXPECT_EQ(m->mstaves()[1], ms);
    EXPECT_EQ(s->element(8), lower);
}

TEST_F(MeasureCommands, InsertTimeShiftsTheStaffMapsBothWays)
{
    build(1, { { 4, 4 }, { 4, 4 } });
    putKey(score.get(), Fraction(1, 1), 0, Key::D);
    begin();
    score->undo(new InsertTime(score.get(), Fraction(1, 2), Fraction(1, 4)));
    end();
    // A quarter inserted at 1/2 pushes the D key from 1/1 to 5/4, leaving the initial C in force
    // at 1/1.
    EXPECT_EQ(score->staff(0)->keySigEvent(Fraction(1, 1)).key(), Key::C);
    EXPECT_EQ(score->staff(0)->keySigEvent(Fraction(5, 4)).key(), Key::D);
    undo();
    EXPECT_EQ(score->staff(0)->keySigEvent(Fraction(1, 1)).key(), Key::D);

    // a removal and an insertion of the same length cancel
    begin();
    // The removal pulls the key from 1/1 to 3/4 and the insertion pushes it back, so finding C at
    // 3/4 shows that both ran.
    score->undo(new InsertTime(score.get(), Fraction(1, 2), Fraction(-1, 4)));
    score->undo(new InsertTime(score.get(), Fraction(1, 2), Fraction(1, 4)));
    end();
    EXPECT_EQ(score->staff(0)->keySigEvent(Fraction(1, 1)).key(), Key::D);
    EXPECT_EQ(score->staff(0)->keySigEvent(Fraction(3, 4)).key(), Key::C);
}

}  // namespace tst_undomeasurecmds
