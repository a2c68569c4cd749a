// Staves and parts of a score: inserting, removing and reordering them with
// the tracks of the spanners, the brackets and the part scores' track maps.

#include <gtest/gtest.h>

#include "marks/bracketitem.h"
#include "model/excerpt.h"
#include "instruments/instrumenttemplate.h"
#include "libcanzo/scorefixture.h"
#include "spanners/spanner.h"
#include "style/stafftype.h"
#include "model/system.h"
#include "undo/undocommands.h"

namespace tst_staves {

using namespace Cv;

// The smallest concrete spanner: it adds nothing but the type and clone() that make it possible to
// create one. It covers one whole note from the start of the score; the tests look only at its
// tracks.
class TestSpanner : public Spanner
{
public:
    TestSpanner(Score* s, int track, int track2, bool system = false)
        : Spanner(s)
    {
        setTick(Fraction(0, 1));
        setTicks(Fraction(1, 1));
        setTrack(track);
        setTrack2(track2);
        setSystemFlag(system);
    }
    ElementType type() const override { return ElementType::SLUR; }
    TestSpanner* clone() const override { return new TestSpanner(*this); }
};

class Staves : public CvTest::ScoreFixture
{
protected:
    // Gives the spanner to the score, so that changes to the staves reach it. A track2 of -1 means
    // that no end track is set.
    TestSpanner* spanner(int track, int track2, bool system = false)
    {
        TestSpanner* s = new TestSpanner(score.get(), track, track2, system);
        score->addSpanner(s);
        return s;
    }

    static std::pair<int, int> tracks(const Spanner* s) { return { s->track(), s->track2() }; }
};

// Four tracks belong to each staff, so track 5 is the second voice of staff 1. The new staff
// becomes staff 1 of the score, and ordinary spanners that start at track 4 or later move down by
// four tracks.
TEST_F(Staves, InsertStaffMovesTheSpannersBelow)
{
    Part* a = addPart(1);
    Part* b = addPart(1);
    TestSpanner* above = spanner(1, -1);
    TestSpanner* slur = spanner(5, 6);
    TestSpanner* system = spanner(4, 5, true);
    TestSpanner* badEnd = spanner(6, 11);

    Staff* s = new Staff(score.get());
    // The part has to be set first, because insertStaff() gets only an index within that part.
    // Index 0 in b is index 1 in the score.
    s->setPart(b);
    score->insertStaff(s, 0);
    EXPECT_EQ(score->staves(), (QList<Staff*> { a->staff(0), s, b->staff(1) }));
    EXPECT_EQ(b->staff(0), s);
    // Staff 0 lies above the new staff, so its track stays, and the missing end track stays -1.
    EXPECT_EQ(tracks(above), std::make_pair(1, -1));
    EXPECT_EQ(tracks(slur), std::make_pair(9, 10));
    // A system spanner keeps its tracks on insertion, even though it starts at the very staff
    // where the new one goes in.
    EXPECT_EQ(tracks(system), std::make_pair(4, 5));
    // an end track beyond the score becomes the start track
    EXPECT_EQ(tracks(badEnd), std::make_pair(10, 10));
}

// Removing staff 0 moves what lies on later staves up by four tracks, and this time the system
// spanner moves too: 8 becomes 4.
TEST_F(Staves, RemoveStaffMovesTheSpannersBelow)
{
    Part* a = addPart(2);
    addPart(1);
    Staff* first = a->staff(0);
    TestSpanner* on = spanner(2, 3);
    TestSpanner* below = spanner(4, 5);
    TestSpanner* system = spanner(8, -1, true);
    TestSpanner* badEnd = spanner(5, 2);

    score->removeStaff(first);
    EXPECT_EQ(score->nstaves(), 2);
    EXPECT_EQ(a->nstaves(), 1);
    // A spanner that starts on the removed staff itself is left as it is.
    EXPECT_EQ(tracks(on), std::make_pair(2, 3));
    EXPECT_EQ(tracks(below), std::make_pair(0, 1));
    EXPECT_EQ(tracks(system), std::make_pair(4, -1));
    // The start moves from 5 to 1. The end, track 2, lies on the removed staff and would become
    // -2, so it takes the start track instead.
    EXPECT_EQ(tracks(badEnd), std::make_pair(1, 1));
    // removeStaff() only takes the staff out of the score, so the test still has to delete it.
    delete first;
}

// s and e form a half-open range of staves. The bracket covers staves 0 to 2: inserting range 1 to
// 2 puts one staff inside and gives 4, and deleting range 1 to 3 takes two away and leaves 1. Only
// the adjusting methods run here; the five staves themselves stay.
TEST_F(Staves, BracketSpans)
{
    addPart(5);
    const struct {
        bool insert;
        int s, e, span;
    } cases[] = {
        { true, 1, 2, 4 },
        { true, 3, 4, 3 },   // at the very end: not widened
        { true, 0, 2, 5 },
        { false, 2, 3, 2 },  // ends at the bracket's end: narrowed
        { false, 1, 3, 1 },
        { false, 3, 4, 3 },  // after the bracket
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.insert << " " << c.s << " " << c.e);
        // Both brackets are set again for every case and before begin(), so the undo below takes
        // back the adjustment alone and ends at a span of 3.
        score->staff(0)->setBracketType(0, BracketType::NORMAL);
        score->staff(0)->setBracketSpan(0, 3);
        score->staff(1)->setBracketType(1, BracketType::BRACE);
        // A bracket with span 0 covers nothing and must not start to grow or shrink.
        score->staff(1)->setBracketSpan(1, 0);
        begin();
        if (c.insert) {
            score->adjustBracketsIns(c.s, c.e);
        } else {
            score->adjustBracketsDel(c.s, c.e);
        }
        end();
        EXPECT_EQ(score->staff(0)->bracketSpan(0), c.span);
        EXPECT_EQ(score->staff(1)->bracketSpan(1), 0);
        score->undoStack()->undo();
        EXPECT_EQ(score->staff(0)->bracketSpan(0), 3);
    }
}

// Each entry of the order is the old index of the staff that goes to that place: { 2, 0, 1 } puts
// old staff 2 on top. Parts, staves and the staves of each measure have to follow the same order,
// or they would no longer match by index.
TEST_F(Staves, SortStaves)
{
    Part* a = addPart(2);
    Part* b = addPart(1);
    const QList<Staff*> old = score->staves();
    Measure* m = appendMeasure();
    const std::vector<MStaff*> oldm = m->mstaves();
    // Tracks 9 and 10 are voices 1 and 2 of old staff 2; that staff becomes staff 0, so they
    // become 1 and 2.
    TestSpanner* onC = spanner(9, 10);
    TestSpanner* onA = spanner(0, -1);
    // Old staff 1 ends up as staff 2, so track 4 would become 8 if system spanners were moved
    // along.
    TestSpanner* system = spanner(4, -1, true);
    score->systems().append(new System(score.get()));
    // Clears the update mode left by the setup, so that the Layout seen at the end comes from
    // sortStaves().
    score->cmdState().reset();

    QList<int> order { 2, 0, 1 };
    score->sortStaves(order);
    EXPECT_EQ(score->parts(), (QList<Part*> { b, a }));
    EXPECT_EQ(score->staves(), (QList<Staff*> { old[2], old[0], old[1] }));
    EXPECT_EQ(a->staves(), (QList<Staff*> { old[0], old[1] }));
    EXPECT_EQ(m->mstaves(), (std::vector<MStaff*> { oldm[2], oldm[0], oldm[1] }));
    EXPECT_EQ(tracks(onC), std::make_pair(1, 2));
    EXPECT_EQ(tracks(onA), std::make_pair(4, -1));
    EXPECT_EQ(tracks(system), std::make_pair(4, -1));
    EXPECT_TRUE(score->systems().isEmpty());
    EXPECT_EQ(score->cmdState().updateMode(), UpdateMode::Layout);
}

// Even an order that changes nothing drops the systems and asks for a layout.
TEST_F(Staves, SortStavesIdentity)
{
    Part* a = addPart(2);
    Part* b = addPart(1);
    const QList<Staff*> old = score->staves();
    TestSpanner* sp = spanner(5, 6);
    score->systems().append(new System(score.get()));
    score->cmdState().reset();
    QList<int> order { 0, 1, 2 };
    score->sortStaves(order);
    EXPECT_EQ(score->parts(), (QList<Part*> { a, b }));
    EXPECT_EQ(score->staves(), old);
    EXPECT_EQ(tracks(sp), std::make_pair(5, 6));
    EXPECT_TRUE(score->systems().isEmpty());
    EXPECT_EQ(score->cmdState().updateMode(), UpdateMode::Layout);
}

TEST_F(Staves, InsertAndRemovePart)
{
    Part* a = addPart(2);
    Part* b = addPart(1);
    Part* c = new Part(score.get());
    Part* d = new Part(score.get());
    Part* e = new Part(score.get());
    score->setInstrumentsChanged(false);
    // The position is a staff index, not a part index: 2 is the place after the two staves of a,
    // in front of b.
    score->insertPart(c, 2);
    EXPECT_TRUE(score->instrumentsChanged());
    score->insertPart(d, 0);
    // A position beyond the last staff puts the part at the end.
    score->insertPart(e, 99);
    EXPECT_EQ(score->parts(), (QList<Part*> { d, a, c, b, e }));
    // The new parts have no staves, so b still begins at staff 2. For e at the end the result is
    // the number of staves, 3, which is not the index of an existing staff.
    EXPECT_EQ(score->staffIdx(b), 2);
    EXPECT_EQ(score->staffIdx(e), 3);

    score->removePart(c);
    // Removing a part that is no longer in the list changes nothing.
    score->removePart(c);
    EXPECT_EQ(score->parts(), (QList<Part*> { d, a, b, e }));
    delete c;
}

TEST_F(Staves, UniqueStaves)
{
    addPart(4);
    score->staff(2)->linkTo(score->staff(0));
    // Staff 2 is linked to staff 0 and counts as the same staff; the group is represented by its
    // lowest index.
    EXPECT_EQ(score->uniqueStaves(), (QList<int> { 0, 1, 3 }));
}

TEST_F(Staves, SwitchLayer)
{
    ASSERT_EQ(score->layer().size(), 1);
    EXPECT_EQ(score->layer()[0].name, "default");
    EXPECT_EQ(score->currentLayerMask(), 1u);
    score->layer().append(Layer { "extra", 6 });
    EXPECT_TRUE(score->switchLayer("extra"));
    EXPECT_EQ(score->currentLayer(), 1);
    EXPECT_EQ(score->currentLayerMask(), 6u);
    // An unknown name returns false and leaves the current layer as it was.
    EXPECT_FALSE(score->switchLayer("none"));
    EXPECT_EQ(score->currentLayer(), 1);
}

// The keys are tracks of the master and get remapped, while the values, tracks of the part score,
// stay. Under the order { 2, 0 } old staff 2 becomes 0, so key 9 becomes 1, and old staff 0
// becomes 1, so key 0 becomes 4. Old staff 1 is not in the order; its index counts as -1, which
// turns key 4 into -4.
TEST_F(Staves, MapExcerptTracks)
{
    addPart(3);
    Excerpt* ex = new Excerpt(score.get());
    ex->tracks() = QMultiMap<int, int> { { 0, 0 }, { 1, 1 }, { 4, 4 }, { 9, 8 } };
    score->excerpts().append(ex);
    QList<int> order { 2, 0 };
    score->mapExcerptTracks(order);
    EXPECT_EQ(ex->tracks(), (QMultiMap<int, int> { { 4, 0 }, { 5, 1 }, { -4, 4 }, { 1, 8 } }));
}

// A master with parts P (one staff) and Q, and a part score showing P.
class StavesWithPartScore : public Staves
{
protected:
    void SetUp() override
    {
        Staves::SetUp();
        p = addPart(1);
        q = addPart(1);
        part = new Score(score.get());
        ex = new Excerpt(score.get());
        ex->setPartScore(part);
        score->excerpts().append(ex);
        pp = addPart(1, part);
        // The link is what lets a command on the master staff find its copy in the part score.
        pp->staff(0)->linkTo(p->staff(0));
    }

    Part* p = nullptr;
    Part* q = nullptr;
    Part* pp = nullptr;
    Score* part = nullptr;
    Excerpt* ex = nullptr;
};

TEST_F(StavesWithPartScore, CmdRemoveStaffTakesTheLinkedCopy)
{
    Staff* s = p->staff(0);
    Staff* ps = pp->staff(0);
    begin();
    score->cmdRemoveStaff(0);
    end();
    EXPECT_EQ(score->staves(), (QList<Staff*> { q->staff(0) }));
    EXPECT_EQ(p->nstaves(), 0);
    EXPECT_TRUE(part->staves().isEmpty());
    EXPECT_TRUE(part->parts().isEmpty());
    // With its only partner gone, the remaining staff has no link group at all, not a group of
    // one.
    EXPECT_EQ(ps->links(), nullptr);
    // the part itself stays in the master: cmdRemovePart removes it
    EXPECT_EQ(score->parts().size(), 2);

    score->undoStack()->undo();
    // Undo brings back the same Staff and Part objects, not copies, so the pointers taken before
    // the command can be compared.
    EXPECT_EQ(score->staves(), (QList<Staff*> { s, q->staff(0) }));
    EXPECT_EQ(part->staves(), (QList<Staff*> { ps }));
    EXPECT_EQ(part->parts(), (QList<Part*> { pp }));
    EXPECT_TRUE(s->isLinked(ps));
}

// The new part holds staves 2 and 3. The bracket on staff 0 spans all four staves, so removing two
// of them has to narrow it to 2.
TEST_F(StavesWithPartScore, CmdRemovePart)
{
    Part* two = addPart(2);
    score->staff(2)->setBracketType(0, BracketType::BRACE);
    score->staff(2)->setBracketSpan(0, 2);
    score->staff(0)->setBracketType(0, BracketType::NORMAL);
    score->staff(0)->setBracketSpan(0, 4);
    begin();
    score->cmdRemovePart(two);
    end();
    EXPECT_EQ(score->parts(), (QList<Part*> { p, q }));
    EXPECT_EQ(score->nstaves(), 2);
    EXPECT_EQ(score->staff(0)->bracketSpan(0), 2);
    score->undoStack()->undo();
    EXPECT_EQ(score->parts(), (QList<Part*> { p, q, two }));
    EXPECT_EQ(score->nstaves(), 4);
    EXPECT_EQ(score->staff(0)->bracketSpan(0), 4);
}

TEST_F(StavesWithPartScore, CmdRemoveStaffLinkedInTheSameScore)
{
    Staff* s = new Staff(score.get());
    s->setPart(q);
    // Index 1 within q is staff 2 of the score, the staff removed below. The link group then has
    // three members: this staff, the one of p and its copy in the part score.
    score->insertStaff(s, 1);
    s->linkTo(p->staff(0));
    begin();
    score->cmdRemoveStaff(2);
    end();
    EXPECT_EQ(score->nstaves(), 2);
    // the copy in the part score went too; the removed staff left the group
    EXPECT_EQ(part->nstaves(), 0);
    EXPECT_FALSE(s->isLinked(p->staff(0)));
    // Both other members are gone from the group, so the staff of p ends without links although it
    // stays in the score itself.
    EXPECT_EQ(p->staff(0)->links(), nullptr);
    score->undoStack()->undo();
    EXPECT_TRUE(s->isLinked(p->staff(0)));
    EXPECT_EQ(part->nstaves(), 1);
}

TEST_F(Staves, AppendPartFromTemplate)
{
    addPart(1);
    appendMeasure();
    InstrumentTemplate t;
    t.trackName = "Piano";
    t.staffCount = 2;
    t.staffLines[0] = 5;
    t.staffLines[1] = 3;
    t.smallStaff[0] = false;
    t.smallStaff[1] = true;
    // Only the type of the bracket is given for the first staff; the checks below expect it to
    // span both staves of the part.
    t.bracket[0] = BracketType::BRACE;
    begin();
    score->appendPart(&t);
    end();
    ASSERT_EQ(score->parts().size(), 2);
    // The new part goes to the end, so its staves are 1 and 2 of the score.
    Part* piano = score->parts().back();
    EXPECT_EQ(piano->partName(), "Piano");
    ASSERT_EQ(piano->nstaves(), 2);
    EXPECT_EQ(score->nstaves(), 3);
    EXPECT_EQ(score->staff(1), piano->staff(0));
    EXPECT_EQ(piano->staff(0)->bracketType(0), BracketType::BRACE);
    EXPECT_EQ(piano->staff(0)->bracketSpan(0), 2);
    EXPECT_EQ(piano->staff(0)->barLineSpan(), 2);
    EXPECT_EQ(piano->staff(1)->lines(Fraction(0, 1)), 3);
    EXPECT_TRUE(piano->staff(1)->staffType(Fraction(0, 1))->small());
    EXPECT_EQ(piano->staff(0)->lines(Fraction(0, 1)), 5);

    score->undoStack()->undo();
    EXPECT_EQ(score->parts().size(), 1);
    EXPECT_EQ(score->nstaves(), 1);
}

}  // namespace tst_staves
