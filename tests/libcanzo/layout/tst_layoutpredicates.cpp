/*
 * Checks layout predicates on hand-built chords, beams and tuplets, then runs the drum set layout
 * on one chord. The beam and tuplet tests ask a pair of opposite predicates about a chord: the
 * first chord of the group gets exactly one yes, and later chords get none. Chords are linked to
 * their groups by hand, so these links are cleared before the groups are deleted.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "notes/beam.h"
#include "notes/chord.h"
#include "libcanzo/chordfixture.h"
#include "instruments/drumset.h"
#include "layout/layoutdrumset.h"
#include "layout/layoutpredicates.h"
#include "notes/notehead.h"
#include "style/stafftype.h"
#include "notes/tuplet.h"
#include "undo/undo.h"

namespace tst_layoutpredicates {

using namespace Cv;

using DT = TDuration::DurationType;

// Which pass lays out a beam or tuplet, and drum notes placed from the drum set.
class LayoutPredicatesTest : public CvTest::OneMeasureFixture
{
protected:
    // Eighth chords on the first beats, moved to other staves by moves.
    std::vector<Chord*> chords(std::vector<int> moves)
    {
        std::vector<Chord*> cs;
        for (size_t i = 0; i < moves.size(); ++i) {
            // The index counts eighths from the start, so the third chord lands at 2/8.
            Chord* c = addChord(Fraction(int(i), 8), DT::V_EIGHTH);
            addNote(c, 4);
            c->setStaffMove(moves[i]);
            cs.push_back(c);
        }
        return cs;
    }
};

TEST_F(LayoutPredicatesTest, BeamModesThatEndABeam)
{
    using M = Beam::Mode;
    for (M m : { M::END, M::NONE, M::INVALID }) {
        EXPECT_TRUE(beamNoContinue(m)) << int(m);
    }
    // AUTO is among the modes that do not stop a beam; the answer comes from the mode alone, with
    // no chord involved.
    for (M m : { M::AUTO, M::BEGIN, M::MID, M::BEGIN32, M::BEGIN64 }) {
        EXPECT_FALSE(beamNoContinue(m)) << int(m);
    }
}

TEST_F(LayoutPredicatesTest, ABeamBelongsToOnePassThroughItsFirstChord)
{
    struct Case {
        const char* what;
        std::vector<int> moves;
        bool cross;
        bool top;
    };
    const Case cases[] = {
        { "on its staff", { 0, 0 }, false, true },
        { "cross-staff", { 0, 0 }, true, false },
        { "second chord moved to the staff above", { 0, -1 }, false, false },
        { "second chord moved to the staff below", { 0, 1 }, false, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Set up again for each case, because chords() starts at tick 0 every time.
        OneMeasureFixture::SetUp();
        std::vector<Chord*> cs = chords(c.moves);
        std::unique_ptr<Beam> b(new Beam(score.get()));
        for (Chord* ch : cs) {
            b->add(ch);
        }
        // The flag alone takes the beam out of the top pass, even with both chords on their own
        // staff.
        b->setCross(c.cross);
        EXPECT_EQ(isTopBeam(cs[0]), c.top);
        EXPECT_EQ(notTopBeam(cs[0]), !c.top);
        EXPECT_FALSE(isTopBeam(cs[1]));
        EXPECT_FALSE(notTopBeam(cs[1]));
        // The beam is deleted at the end of this iteration, so the chords must not keep pointing
        // to it.
        for (Chord* ch : cs) {
            ch->setBeam(nullptr);
        }
    }
    // A chord without a beam answers no to both predicates.
    OneMeasureFixture::SetUp();
    Chord* lone = chords({ 0 })[0];
    EXPECT_FALSE(isTopBeam(lone));
    EXPECT_FALSE(notTopBeam(lone));
}

TEST_F(LayoutPredicatesTest, ANestedTupletFollowsItsOutermostTuplet)
{
    for (int move : { 0, 1 }) {
        OneMeasureFixture::SetUp();
        // an inner tuplet of the first two chords inside an outer one of three
        std::vector<Chord*> cs = chords({ 0, 0, move });
        Tuplet* outer = new Tuplet(score.get());
        Tuplet* inner = new Tuplet(score.get());
        inner->add(cs[0]);
        inner->add(cs[1]);
        outer->add(inner);
        outer->add(cs[2]);
        for (Chord* ch : { cs[0], cs[1] }) {
            ch->setTuplet(inner);
        }
        inner->setTuplet(outer);
        cs[2]->setTuplet(outer);
        // Only the outer tuplet's last chord moves. The inner chords stay put, so a changed answer
        // for cs[0] must come from the outer tuplet. Unlike a beam, a tuplet leaves the top pass
        // even for a move down.
        const bool cross = move != 0;
        EXPECT_EQ(isTopTuplet(cs[0]), !cross) << move;
        EXPECT_EQ(notTopTuplet(cs[0]), cross) << move;
        EXPECT_FALSE(isTopTuplet(cs[1]) || notTopTuplet(cs[1]));
        for (Chord* ch : cs) {
            ch->setTuplet(nullptr);
        }
        delete outer;
        delete inner;
    }
}

TEST_F(LayoutPredicatesTest, DrumNotesTakeHeadLineAndPlaceFromTheDrumSet)
{
    Drumset ds;
    ds.drum(42).name = "Closed Hi-Hat";
    ds.drum(42).notehead = char(NoteHead::Group::HEAD_CROSS);
    ds.drum(42).line = -1;
    // A copy, so the step offset set next leaves the shared preset unchanged.
    StaffType st = *StaffType::preset(StaffType::PERC_5LINE_PRESET);
    st.setStepOffset(1);
    const double sp = score->spatium();

    Chord* c = addChord(Fraction(0, 1));
    Note* hihat = addNote(c, 4);
    hihat->setPitch(42);
    Note* unknown = addNote(c, 6);
    unknown->setPitch(43);
    Note* fixed = addNote(c, 2);
    fixed->setPitch(42);
    fixed->setFixed(true);
    const QPointF unknownPos = unknown->pos();
    const QPointF fixedPos = fixed->pos();

    begin();
    layoutDrumsetChord(c, &ds, &st, sp);
    // Of three notes only the first counts: pitch 43 has no drum entry here, and the third note is
    // fixed.
    EXPECT_EQ(recorded(), 1);   // the head change, undoable
    end();

    EXPECT_EQ(hihat->headGroup(), NoteHead::Group::HEAD_CROSS);
    EXPECT_EQ(hihat->line(), -1);
    // Line -1 plus 2 gives one step of half a line distance, so the head sits at a positive y.
    EXPECT_DOUBLE_EQ(hihat->pos().y(), (-1 + 2) * sp * 0.5 * st.lineDistance().val());

    EXPECT_EQ(unknown->headGroup(), NoteHead::Group::HEAD_NORMAL);
    EXPECT_EQ(unknown->line(), 6);
    EXPECT_EQ(unknown->pos(), unknownPos);
    EXPECT_EQ(fixed->headGroup(), NoteHead::Group::HEAD_NORMAL);
    EXPECT_EQ(fixed->pos(), fixedPos);
}

}  // namespace tst_layoutpredicates
