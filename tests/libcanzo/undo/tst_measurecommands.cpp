#include <gtest/gtest.h>

#include <string>

#include "spanners/hairpin.h"
#include "libcanzo/measurecmdfixture.h"
#include "undo/inserttime.h"
#include "undo/measurecommands.h"

namespace tst_measurecommands {

using namespace Cv;
using namespace CvTest;

class MeasureCommandsTest : public MeasureCmdFixture
{
protected:
    // "tick=key" for each key change and "tick=clef" for each clef change of staff 0.
    std::string staffMaps() const
    {
        QStringList l;
        for (const auto& k : score->staff(0)->keyList()) {
            l << QString("%1=k%2").arg(k.first).arg(int(k.second.key()));
        }
        for (const auto& c : score->staff(0)->clefList()) {
            l << QString("%1=c%2").arg(c.first).arg(int(c.second.concertClef));
        }
        return l.join(" ").toStdString();
    }

    // n new 4/4 measures linked to each other and to the neighbours of the
    // place before pos, not yet in the score.
    std::pair<Measure*, Measure*> newRun(int n, MeasureBase* pos)
    {
        Measure* first = nullptr;
        Measure* prev = nullptr;
        for (int i = 0; i < n; ++i) {
            auto* m = new Measure(score.get());
            m->setTicks(Fraction(4, 4));
            m->setTimesig(Fraction(4, 4));
            m->setTick(pos->tick() + Fraction(i, 1));
            m->setPrev(prev ? prev : pos->prev());
            if (prev) {
                prev->setNext(m);
            } else {
                first = m;
            }
            prev = m;
        }
        prev->setNext(pos);
        return { first, prev };
    }
};

TEST_F(MeasureCommandsTest, InsertedMeasuresShiftLaterTimeAndUndoRestoresClefsAndKeys)
{
    build(1, { Fraction(4, 4), Fraction(4, 4), Fraction(4, 4), Fraction(4, 4), Fraction(4, 4), Fraction(4, 4) });
    putKey(score.get(), Fraction(0, 1), 0, Key::D);
    putKey(score.get(), Fraction(5, 1), 0, Key::B_B);
    putClef(measure(5), Fraction(5, 1), 0, ClefType::F);
    const std::string before = staffMaps();
    ASSERT_EQ(before, "0=k2 9600=k-2 9600=c20");

    Measure* m5 = measure(4);
    auto run = newRun(2, m5);
    auto* ks = new KeySig(score.get());
    ks->setTrack(0);
    KeySigEvent g;
    g.setKey(Key::G);
    ks->setKeySigEvent(g);
    // set straight into the segment: the run is not in the score, its staff maps wait
    run.first->getSegment(SegmentType::KeySig, run.first->tick())->setElement(0, ks);

    begin();
    score->undo(new InsertMeasures(run.first, run.second));
    end();
    EXPECT_EQ(score->nmeasures(), 8);
    EXPECT_EQ(m5->tick(), Fraction(6, 1));
    EXPECT_EQ(measure(7)->tick(), Fraction(7, 1));
    EXPECT_EQ(staffMaps(), "0=k2 7680=k1 13440=k-2 13440=c20");

    undo();
    EXPECT_EQ(score->nmeasures(), 6);
    EXPECT_EQ(m5->tick(), Fraction(4, 1));
    EXPECT_EQ(staffMaps(), before);

    redo();
    EXPECT_EQ(m5->tick(), Fraction(6, 1));
    EXPECT_EQ(staffMaps(), "0=k2 7680=k1 13440=k-2 13440=c20");
}

TEST_F(MeasureCommandsTest, RemovingEveryMeasureLeavesTheStaffMapsAlone)
{
    build(1, { Fraction(4, 4), Fraction(4, 4) });
    putKey(score.get(), Fraction(0, 1), 0, Key::D);
    putKey(score.get(), Fraction(1, 1), 0, Key::A);
    const std::string before = staffMaps();
    Measure* first = measure(0);
    Measure* last = measure(1);

    begin();
    score->undo(new RemoveMeasures(first, last));
    end();
    EXPECT_EQ(score->firstMeasure(), nullptr);
    EXPECT_EQ(staffMaps(), before);   // no time was removed

    undo();
    EXPECT_EQ(score->nmeasures(), 2);
    EXPECT_EQ(last->tick(), Fraction(1, 1));
    EXPECT_EQ(staffMaps(), before);   // nor inserted again
}

TEST_F(MeasureCommandsTest, RemovedMeasuresGiveTheCourtesyClefBackToTheStaff)
{
    build(1, { Fraction(4, 4), Fraction(4, 4), Fraction(4, 4) });
    // measure 1 ends with an F clef for measure 2, which changes to C3 at its own end
    putClef(measure(0), Fraction(1, 1), 0, ClefType::F);
    putClef(measure(1), Fraction(2, 1), 0, ClefType::C3);

    begin();
    score->undo(new RemoveMeasures(measure(1), measure(1)));
    end();
    EXPECT_EQ(score->nmeasures(), 2);
    EXPECT_EQ(score->staff(0)->clef(Fraction(1, 1)), ClefType::F);
    EXPECT_EQ(score->staff(0)->clef(Fraction(2, 1)), ClefType::F);
}

TEST_F(MeasureCommandsTest, InsertedMeasuresLeaveTheCourtesyClefWhereItStands)
{
    build(1, { Fraction(4, 4), Fraction(4, 4), Fraction(4, 4) });
    // measure 1 ends with an F clef for measure 2; measure 3 starts a C3 clef
    putClef(measure(0), Fraction(1, 1), 0, ClefType::F);
    putClef(measure(2), Fraction(2, 1), 0, ClefType::C3);
    const std::string before = staffMaps();
    ASSERT_EQ(before, "1920=c20 3840=c10");

    // the clef stays at the end of measure 1, before the inserted measures:
    // no F clef comes up where measure 2 now starts
    begin();
    auto run = newRun(2, measure(1));
    score->undo(new InsertMeasures(run.first, run.second));
    end();
    EXPECT_EQ(staffMaps(), "1920=c20 7680=c10");

    undo();
    EXPECT_EQ(staffMaps(), before);
    redo();
    EXPECT_EQ(staffMaps(), "1920=c20 7680=c10");
}

TEST_F(MeasureCommandsTest, UnmanagedSpannersFollowInsertedAndRemovedTime)
{
    build(1, { Fraction(4, 4), Fraction(4, 4), Fraction(4, 4), Fraction(4, 4) });
    auto* hp = new Hairpin(score.get());
    hp->setTick(Fraction(1, 1));
    hp->setTicks(Fraction(2, 1));
    score->addUnmanagedSpanner(hp);

    begin();
    score->undo(new InsertTimeUnmanagedSpanner(score.get(), Fraction(1, 2), Fraction(1, 4)));
    end();
    EXPECT_EQ(hp->tick(), Fraction(5, 4));
    EXPECT_EQ(hp->ticks(), Fraction(2, 1));

    // time removed inside the spanner shortens it
    begin();
    score->undo(new InsertTimeUnmanagedSpanner(score.get(), Fraction(2, 1), Fraction(-1, 2)));
    end();
    EXPECT_EQ(hp->tick(), Fraction(5, 4));
    EXPECT_EQ(hp->ticks(), Fraction(3, 2));

    undo();
    undo();
    EXPECT_EQ(hp->tick(), Fraction(1, 1));
    EXPECT_EQ(hp->ticks(), Fraction(2, 1));
    score->removeUnmanagedSpanner(hp);
    delete hp;
}

}  // namespace tst_measurecommands
