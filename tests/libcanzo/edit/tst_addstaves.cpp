/*
 * Checks how a measure follows staves being added to and removed from a score, including undo and
 * redo. The fixture builds a one-staff score, and each test then changes the staves through
 * undoable commands between begin() and end(). Results are read back by track from the segments
 * the fixture keeps. A staff takes four tracks, so staff 0 starts at track 0, staff 1 at track 4
 * and staff 2 at track 8.
 */
#include <gtest/gtest.h>

#include "marks/barline.h"
#include "model/linkedelements.h"
#include "libcanzo/measurecmdfixture.h"
#include "signatures/timesig.h"
#include "undo/undocommands.h"

namespace tst_addstaves {

using namespace CvTest;

// One 3/4 measure on one staff with a time signature, a user end bar line
// and a measure rest; staves are added below it.
class AddStaves : public MeasureCmdFixture
{
protected:
    void SetUp() override
    {
        MeasureCmdFixture::SetUp();
        build(1, { { 3, 4 } });
        m = measure(0);
        ts = m->getSegmentR(SegmentType::TimeSig, Fraction(0, 1));
        sig = new TimeSig(score.get());
        sig->setSig(Fraction(3, 4));
        sig->setTrack(0);
        // Added directly rather than through an undo command, so the undo() in a test leaves this
        // signature in place.
        ts->add(sig);
        bs = m->getSegmentR(SegmentType::EndBarLine, Fraction(3, 4));
        BarLine* bl = new BarLine(score.get());
        bl->setTrack(0);
        bs->add(bl);
    }

    // n new staves at the end of the part, inserted and given measure data.
    QList<Staff*> addStaves(int n, bool createRest = true)
    {
        QList<Staff*> l;
        Part* part = score->parts().first();
        // Read before any insert, so it is the index of the first new staff. With one staff and n
        // = 2, the staves go in at 1 and 2 and cmdAddStaves gets 1 and 3, the end being exclusive.
        const int first = score->nstaves();
        for (int i = 0; i < n; ++i) {
            Staff* st = new Staff(score.get());
            st->setPart(part);
            st->setBarLineSpan(1);
            l << st;
        }
        // The inserts and the measure data share one begin/end pair, so a single undo() takes back
        // both.
        begin();
        for (int i = 0; i < n; ++i) {
            score->undo(new InsertStaff(l[i], first + i));
        }
        m->cmdAddStaves(first, first + n, createRest);
        end();
        return l;
    }

    Measure* m = nullptr;
    Segment* ts = nullptr;
    Segment* bs = nullptr;
    TimeSig* sig = nullptr;
};

TEST_F(AddStaves, NewStaffGetsRestTimeSignatureAndBarLine)
{
    addStaves(1);
    ASSERT_EQ(m->mstaves().size(), 2u);
    EXPECT_EQ(voice(m, 4), "0:R 3/4m");
    ASSERT_NE(ts->element(4), nullptr);
    EXPECT_EQ(static_cast<TimeSig*>(ts->element(4))->sig(), Fraction(3, 4));
    BarLine* bl = static_cast<BarLine*>(bs->element(4));
    ASSERT_NE(bl, nullptr);
    EXPECT_EQ(bl->spanStaff(), 1);
    EXPECT_FALSE(bl->generated());

    undo();
    EXPECT_EQ(score->nstaves(), 1);
    EXPECT_EQ(m->mstaves().size(), 1u);
    EXPECT_EQ(ts->element(4), nullptr);
    EXPECT_EQ(bs->element(4), nullptr);
    EXPECT_EQ(ts->element(0), sig);
    EXPECT_EQ(voice(m, 0), "0:R 3/4m");

    redo();
    EXPECT_EQ(voice(m, 4), "0:R 3/4m");
    EXPECT_NE(bs->element(4), nullptr);
}

TEST_F(AddStaves, OnlyTheFirstOfLinkedNewStavesIsFilled)
{
    // the second new staff is linked to the first
    Part* part = score->parts().first();
    Staff* a = new Staff(score.get());
    Staff* b = new Staff(score.get());
    a->setPart(part);
    b->setPart(part);
    // The link must exist before cmdAddStaves runs, since it decides which of the new staves is
    // filled.
    b->linkTo(a);
    ASSERT_TRUE(a->links() && a->links()->contains(b));
    begin();
    score->undo(new InsertStaff(a, 1));
    score->undo(new InsertStaff(b, 2));
    m->cmdAddStaves(1, 3, true);
    end();
    EXPECT_EQ(voice(m, 4), "0:R 3/4m");
    // the linked staff gets the rest's linked copy, not a rest of its own
    EXPECT_EQ(voice(m, 8), "0:R 3/4m");
    ASSERT_NE(m->findChordRest(m->tick(), 8), nullptr);
    EXPECT_TRUE(m->findChordRest(m->tick(), 8)->isLinked(m->findChordRest(m->tick(), 4)));
    EXPECT_NE(ts->element(4), nullptr);
    EXPECT_EQ(ts->element(8), nullptr);
}

TEST_F(AddStaves, LocalTimeSignatureIsNotCopied)
{
    // The stretch of 1/2 is what makes the signature local. It has to be set before the staves are
    // added, because copying happens then.
    sig->setStretch(Fraction(1, 2));
    addStaves(1);
    EXPECT_EQ(ts->element(4), nullptr);
    EXPECT_EQ(voice(m, 4), "0:R 3/4m");
}

TEST_F(AddStaves, WithoutRestsOnlyTheSignaturesAreCopied)
{
    addStaves(1, false);
    EXPECT_EQ(voice(m, 4), "");
    EXPECT_NE(ts->element(4), nullptr);
}

TEST_F(AddStaves, RemovingStavesTakesTheirElementsAndComesBack)
{
    Staff* st = addStaves(1).first();
    Segment* s = m->first(SegmentType::ChordRest);
    Rest* rest = static_cast<Rest*>(s->element(4));
    Element* text = new TestElement(score.get(), ElementType::STAFF_TEXT);
    text->setTrack(4);
    s->add(text);
    // A second text on the staff that stays: the annotation count must drop from 2 to 1, not to 0.
    Element* text0 = new TestElement(score.get(), ElementType::STAFF_TEXT);
    text0->setTrack(0);
    s->add(text0);

    begin();
    // The measure data goes while the staff is still in the score. Undo runs in reverse, so the
    // staff is back before its elements return.
    m->cmdRemoveStaves(1, 2);
    score->undo(new RemoveStaff(st));
    end();
    EXPECT_EQ(score->nstaves(), 1);
    EXPECT_EQ(m->mstaves().size(), 1u);
    EXPECT_EQ(s->element(4), nullptr);
    EXPECT_EQ(ts->element(4), nullptr);
    EXPECT_EQ(s->annotations().size(), 1u);
    EXPECT_EQ(voice(m, 0), "0:R 3/4m");

    undo();
    EXPECT_EQ(m->mstaves().size(), 2u);
    // Compares pointers: undo must bring back the same rest object, not an equal new one.
    EXPECT_EQ(s->element(4), rest);
    EXPECT_NE(ts->element(4), nullptr);
    EXPECT_EQ(s->annotations().size(), 2u);
    EXPECT_EQ(text->track(), 4);
}

}  // namespace tst_addstaves
