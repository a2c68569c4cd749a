// Ties: the automatic direction, the end points and segments per system,
// the shift off a staff line, tablature, and editing with undo.

#include <cmath>

#include <gtest/gtest.h>

#include "libcanzo/slurtiefixture.h"
#include "style/stafftype.h"
#include "spanners/tie.h"
#include "spanners/tiesegment.h"

namespace tst_tie {

using namespace Cv;
using namespace CvTest;

// The tests build ties by hand and lay out or turn them with explicit calls. Each test first fills
// m with build(), adds chords at given ticks and staff lines, gives them stems and joins two notes
// with tie(). Nothing here calls calculateDirection() or a layout method on its own, so up() and
// the segments mean something only after the test has done so.
class TieTest : public SlurTieFixture
{
protected:
    // A tie from n1 to n2.
    Tie* tie(Note* n1, Note* n2)
    {
        // The end note is set before the tie is added to n1, so add() already meets a tie with
        // both ends. With a null n2, the end note, tick2 and track2 stay as the constructor left
        // them, which is the open tie of the three-space test.
        Tie* t = new Tie(score.get());
        if (n2) {
            t->setEndNote(n2);
        }
        n1->add(t);
        if (n2) {
            t->setTick2(n2->chord()->tick());
            t->setTrack2(n2->track());
        }
        return t;
    }

    // Returns the same chord, so the call can wrap the chord's creation. It may run again on a
    // chord that already has a stem, as the direction table does.
    Chord* withStem(Chord* c, Direction d)
    {
        c->setProperty(Pid::STEM_DIRECTION, QVariant::fromValue(d));
        return stemmed(c);
    }

    std::vector<Measure*> m;
};

TEST_F(TieTest, SingleNotesCurveAwayFromTheStemsOrUpWhenMixed)
{
    struct Row { Direction s1; Direction s2; bool up; };
    const Row rows[] = {
        { Direction::UP, Direction::UP, false },
        { Direction::DOWN, Direction::DOWN, true },
        { Direction::UP, Direction::DOWN, true },
        { Direction::DOWN, Direction::UP, true },
    };
    m = build(1, 1, false);
    Chord* c1 = chord(Fraction(0, 1));
    Chord* c2 = chord(Fraction(1, 4));
    // One tie serves all four rows, so each calculateDirection() must replace the previous result:
    // the first row leaves it down, the next must turn it up.
    Tie* t = tie(c1->upNote(), c2->upNote());
    for (const Row& r : rows) {
        withStem(c1, r.s1);
        withStem(c2, r.s2);
        t->calculateDirection();
        EXPECT_EQ(t->up(), r.up) << int(r.s1) << int(r.s2);
    }
    // the user's direction decides
    t->setSlurDirection(Direction::DOWN);
    // The last row left the tie up and its stems are unchanged, so down can come only from the
    // direction just set.
    t->calculateDirection();
    EXPECT_FALSE(t->up());
}

TEST_F(TieTest, InTwoVoicesATieFollowsItsStartStem)
{
    m = build(1, 1, false);
    Chord* c1 = withStem(chord(Fraction(0, 1)), Direction::UP);
    Chord* c2 = withStem(chord(Fraction(1, 4)), Direction::UP);
    // The half note on track 1 lasts from 0 to 1/2 and so sounds under both quarters. Both tied
    // stems are up, which in a single voice gives a tie curving down.
    chord(Fraction(0, 1), 8, DT::V_HALF, 1);
    Tie* t = tie(c1->upNote(), c2->upNote());
    t->calculateDirection();
    EXPECT_TRUE(t->up()) << "one voice would curve down";
}

TEST_F(TieTest, FullyTiedThreeNoteChordSpreadsItsTies)
{
    m = build(1, 1, false);
    Chord* c1 = chord(Fraction(0, 1), 2);
    Chord* c2 = chord(Fraction(1, 4), 2);
    for (int line : { 4, 6 }) {
        addNote(c1, line);
        addNote(c2, line);
    }
    stemmed(c1);
    stemmed(c2);
    std::vector<Tie*> ties;
    for (size_t i = 0; i < 3; ++i) {
        ties.push_back(tie(c1->notes()[i], c2->notes()[i]));
    }
    // Directions wait until the three ties are attached. Worked out inside the loop above, the
    // first one would see a chord with a single tie.
    for (Tie* t : ties) {
        t->calculateDirection();
    }
    // notes are kept from the lowest: lines 6, 4, 2
    EXPECT_FALSE(ties[0]->up()) << "bottom";
    EXPECT_TRUE(ties[1]->up()) << "middle line, neighbours a third away";
    EXPECT_TRUE(ties[2]->up()) << "top";
}

TEST_F(TieTest, WithoutEndNoteATieRunsThreeSpacesRight)
{
    m = build(1);
    System* s = system({ m[0] }, 0.0);
    Chord* c1 = stemmed(chordAt(Fraction(0, 1)));
    Tie* t = tie(c1->upNote(), nullptr);
    TieSegment* seg = t->layoutFor(s);
    ASSERT_TRUE(seg);
    EXPECT_TRUE(seg->isSingleType());
    EXPECT_EQ(seg->system(), s);
    // Taking the difference of the two grips cancels the note's own position, so the check holds
    // wherever the chord stands.
    EXPECT_NEAR(seg->ups(Grip::END).p.x() - seg->ups(Grip::START).p.x(), 3.0 * sp, 1e-9);
    EXPECT_NEAR(seg->ups(Grip::END).p.y(), seg->ups(Grip::START).p.y(), 1e-9);
}

TEST_F(TieTest, FlatTieOnAStaffLineMovesHalfASpaceOffItUnlessEdited)
{
    m = build(1, 1, false);
    // Two up stems make the tie curve down, so the bottom of its outline is the edge to compare
    // with the staff lines.
    Chord* c1 = withStem(chord(Fraction(0, 1), 4), Direction::UP);
    Chord* c2 = withStem(chord(Fraction(1, 4), 4), Direction::UP);
    System* s = system({ m[0] }, 0.0);
    Tie* t = tie(c1->upNote(), c2->upNote());
    TieSegment* seg = t->layoutFor(s);
    ASSERT_TRUE(seg);
    ASSERT_FALSE(t->up());
    const QRectF bb = seg->path().boundingRect();
    ASSERT_FALSE(seg->autoAdjustOffset().isNull()) << "the outline sat on a line";
    // The bottom in spaces must have the fraction one half: 4.5 gives floor 4 plus 0.5 and passes,
    // while 4.0 would be compared with 4.5 and fail.
    EXPECT_NEAR(bb.bottom() / sp, std::floor(bb.bottom() / sp) + 0.5, 1e-9) << "half way between lines";
    EXPECT_LT(std::abs(seg->autoAdjustOffset().y()), 0.5 * sp + 1e-9);

    // a tie the user moved stays where layout puts it
    seg->ups(Grip::CONTROL1).off = QPointF(0.0, 0.01);
    // A control point offset of 0.01 hardly changes the outline but already counts as an edit, so
    // the missing adjustment is due to the edit and not to a new shape.
    seg = t->layoutFor(s);
    EXPECT_TRUE(seg->autoAdjustOffset().isNull());
}

TEST_F(TieTest, TieAcrossASystemBreakGetsBeginAndEndSegments)
{
    m = build(2);
    System* s1 = system({ m[0] }, 0.0);
    System* s2 = system({ m[1] }, 400.0);
    Chord* c1 = stemmed(chordAt(Fraction(3, 4)));
    Chord* c2 = stemmed(chordAt(Fraction(4, 4)));
    Tie* t = tie(c1->upNote(), c2->upNote());
    // The tie is laid out once per system, in score order: layoutFor() on the start note's system
    // gives the front segment, then layoutBack() on the next one adds the back segment.
    TieSegment* first = t->layoutFor(s1);
    TieSegment* last = t->layoutBack(s2);
    ASSERT_EQ(t->nsegments(), 2);
    EXPECT_EQ(first, t->frontSegment());
    EXPECT_EQ(last, t->backSegment());
    EXPECT_TRUE(first->isBeginType());
    EXPECT_TRUE(last->isEndType());
    EXPECT_EQ(first->system(), s1);
    EXPECT_EQ(last->system(), s2);
    EXPECT_NEAR(first->ups(Grip::END).p.x(), s1->bbox().width(), 1e-9);
    EXPECT_NEAR(last->ups(Grip::START).p.x(), s2->firstNoteRestSegmentX(true), 1e-9);
}

TEST_F(TieTest, TablatureWithoutBackTiedFretsHasNoTieSegments)
{
    m = build(1);
    System* s = system({ m[0] }, 0.0);
    Tie* t = tie(stemmed(chordAt(Fraction(0, 1)))->upNote(), stemmed(chordAt(Fraction(1, 4)))->upNote());
    // A segment must exist first. The count of 0 further down then shows that layout removes it,
    // not merely that none was made.
    ASSERT_TRUE(t->layoutFor(s));
    EXPECT_EQ(t->nsegments(), 1);

    // Copied by value, so switching off back-tied frets leaves the shared preset as it was for
    // other tests.
    StaffType tab = *StaffType::preset(StaffType::TAB_6COMMON_PRESET);
    tab.setShowBackTied(false);
    score->staff(0)->setStaffType(Fraction(0, 1), tab);
    EXPECT_EQ(t->layoutFor(s), nullptr);
    EXPECT_EQ(t->nsegments(), 0);
}

class TieEditTest : public TieTest
{
protected:
    void SetUp() override
    {
        TieTest::SetUp();
        m = build(1, 1, false);
        c1 = withStem(chord(Fraction(0, 1), 4), Direction::UP);
        c2 = withStem(chord(Fraction(1, 4), 4), Direction::UP);
        c3 = withStem(chord(Fraction(2, 4), 4), Direction::UP);
        c4 = withStem(chord(Fraction(3, 4), 2), Direction::UP);
        s = system({ m[0] }, 0.0);
        t = tie(c1->upNote(), c2->upNote());
        t->layoutFor(s);
        ed.view = &view;
    }
    void TearDown() override
    {
        // Cleared before the base tear-down, while the fixture's score and the tie are still in
        // place.
        ed.clearData();
        TieTest::TearDown();
    }

    // The target is whatever view.near names; the pointer delta is one space whichever note is
    // meant. The whole drag sits in one startCmd()/endCmd() pair, so a single undo takes it back.
    void dragEnd(Note* onto)
    {
        view.near = onto;
        ed.curGrip = Grip::END;
        ed.evtDelta = QPointF(sp, 0.0);
        score->startCmd();
        TieSegment* seg = t->frontSegment();
        seg->startEditDrag(ed);
        seg->editDrag(ed);
        seg->endEditDrag(ed);
        score->endCmd();
    }

    Chord* c1 = nullptr;
    Chord* c2 = nullptr;
    Chord* c3 = nullptr;
    Chord* c4 = nullptr;
    System* s = nullptr;
    Tie* t = nullptr;
    PointerView view;
    EditData ed;
};

TEST_F(TieEditTest, EndGripMovesOnlyToALaterNoteOfTheSamePitchWithUndo)
{
    // The refused drag comes first and must leave the tie on c2, since the accepted drag below
    // starts from there.
    dragEnd(c4->upNote());
    EXPECT_EQ(t->endNote(), c2->upNote()) << "another pitch";
    EXPECT_EQ(c4->upNote()->tieBack(), nullptr);

    dragEnd(c3->upNote());
    EXPECT_EQ(view.dropTarget, c3->upNote());
    EXPECT_EQ(t->endNote(), c3->upNote());
    EXPECT_EQ(c3->upNote()->tieBack(), t);
    EXPECT_EQ(c2->upNote()->tieBack(), nullptr);
    EXPECT_EQ(t->tick2(), Fraction(2, 4));

    // One undo must restore both sides of the link: the tie's end note, and the back ties of c2
    // and c3. c1 still holds the same Tie object, so the drag moved the tie and did not replace
    // it.
    score->undoRedo(true, nullptr);
    EXPECT_EQ(t->endNote(), c2->upNote());
    EXPECT_EQ(c2->upNote()->tieBack(), t);
    EXPECT_EQ(c3->upNote()->tieBack(), nullptr);
    EXPECT_EQ(c1->upNote()->tieFor(), t);
}

TEST_F(TieEditTest, XKeyTurnsTheTieOverUndoably)
{
    ASSERT_FALSE(t->up());
    ed.key = Qt::Key_X;
    score->startCmd();
    EXPECT_TRUE(t->frontSegment()->edit(ed));
    score->endCmd();
    // The key stores the opposite of the direction shown: the tie was down by AUTO, so it becomes
    // an explicit UP. Undo must bring back AUTO, not DOWN.
    EXPECT_EQ(t->slurDirection(), Direction::UP);
    score->undoRedo(true, nullptr);
    EXPECT_EQ(t->slurDirection(), Direction::AUTO);

    // A key the segment does not handle returns false, so no command is opened around it.
    ed.key = Qt::Key_A;
    EXPECT_FALSE(t->frontSegment()->edit(ed));
}

}  // namespace tst_tie
