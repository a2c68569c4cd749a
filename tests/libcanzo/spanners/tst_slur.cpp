// Slurs: the arch by length, where the ends attach on chords, the broken
// flag of a slur whose ends coincide, and moving an end with Shift+arrow.

#include <cmath>

#include <gtest/gtest.h>

#include "marks/articulation.h"
#include "spanners/slur.h"
#include "libcanzo/slurtiefixture.h"
#include "notes/stem.h"

namespace tst_slur {

using namespace Cv;
using namespace CvTest;

// Tests that need a score build the measures first, stem the chords, place the measures in a
// system and only then add and lay out a slur, because the expected ends are read from positions
// those steps settle.
class SlurTest : public SlurTieFixture
{
protected:
    // Both ticks are start ticks of chords: tick2 is where the end chord begins, not where it
    // stops sounding. Ends and direction are set before the slur enters the score.
    Slur* slur(const Fraction& tick, const Fraction& tick2, Direction d = Direction::AUTO)
    {
        Slur* s = new Slur(score.get());
        s->setTrack(0);
        s->setTick(tick);
        s->setTick2(tick2);
        s->setStartElement(chordAt(tick));
        s->setEndElement(chordAt(tick2));
        s->setSlurDirection(d);
        score->addElement(s);
        return s;
    }

    // Every chord of track 0 with its stem up.
    void stemAll()
    {
        // A segment with nothing on track 0 is skipped, but the cast takes whatever is there for a
        // chord, so this is only for scores without rests on that track.
        for (Segment* s = score->firstSegment(SegmentType::ChordRest); s; s = s->next1(SegmentType::ChordRest)) {
            if (Element* e = s->element(0)) {
                e->setProperty(Pid::STEM_DIRECTION, QVariant::fromValue(Direction::UP));
                stemmed(static_cast<Chord*>(e));
            }
        }
    }

    // The chord-rest position in its system.
    static QPointF sysPos(const ChordRest* cr) { return cr->measure()->pos() + cr->segment()->pos() + cr->pos(); }
    // The tip of the stem relative to its chord; subtracting the two page positions cancels
    // everything above the chord. The chord must already have a stem.
    static QPointF stemEnd(const Chord* c)
    {
        return c->stem()->pagePos() - c->pagePos() + c->stem()->line().p2();
    }

    std::vector<Measure*> m_;
};

// A segment without system: its arch follows the length alone.
TEST_F(SlurTest, ArchGrowsWithLengthUpToItsLimit)
{
    struct Row { double len; double height; double widthFactor; };
    // Heights and lengths are in spaces. Below 2 the height is a quarter of the length; the longer
    // rows follow 2 * log10(len / 2) + 0.5, so 20 gives 2 * 1 + 0.5 = 2.5. For 500 that would be
    // about 5.3, and the limit of 3.5 holds. The width factor is the distance between the control
    // points as a share of the length.
    const Row rows[] = {
        { 1.0, 0.25, 0.6 },
        { 1.99, 1.99 * 0.25, 0.6 },
        { 20.0, 2.5, 0.7 },
        { 12.0, 2.0 * std::log10(6.0) + 0.5, 0.6 },
        { 6.0, 2.0 * std::log10(3.0) + 0.5, 0.5 },
        { 500.0, 3.5, 0.7 },
    };
    Slur s(score.get());
    s.setUp(true);
    SlurSegment* seg = new SlurSegment(score.get());
    // The segment takes its direction from the slur it belongs to, so it is added before the first
    // layout.
    s.add(seg);
    for (const Row& r : rows) {
        seg->layoutSegment(QPointF(sp, 2.0 * sp), QPointF(sp + r.len * sp, 2.0 * sp));
        // y grows downwards, so the height of an upward arch is the start's y minus the control
        // point's.
        const double h = 2.0 * sp - seg->ups(Grip::CONTROL1).p.y();
        EXPECT_NEAR(h, r.height * sp, 1e-9) << r.len;
        EXPECT_NEAR(seg->ups(Grip::CONTROL2).p.y(), seg->ups(Grip::CONTROL1).p.y(), 1e-9) << r.len;
        const double w = seg->ups(Grip::CONTROL2).p.x() - seg->ups(Grip::CONTROL1).p.x();
        EXPECT_NEAR(w, r.widthFactor * r.len * sp, 1e-9) << r.len;
        EXPECT_LE(h, 3.5 * sp + seg->extraHeight() + 1e-9);
    }
    // a downward slur arches below
    s.setUp(false);
    seg->layoutSegment(QPointF(), QPointF(20.0 * sp, 0.0));
    EXPECT_NEAR(seg->ups(Grip::CONTROL1).p.y(), 2.5 * sp, 1e-9);
    EXPECT_FALSE(s.broken());
}

TEST_F(SlurTest, UnbeamedUpStemChordsTakeAnUpSlurAtTheStemEnds)
{
    m_ = build(1);
    stemAll();
    system({ m_[0] }, 0.0);
    Slur* s = slur(Fraction(0, 1), Fraction(1, 4), Direction::UP);
    Chord* c1 = chordAt(Fraction(0, 1));
    Chord* c2 = chordAt(Fraction(1, 4));
    ASSERT_TRUE(c1->up());
    ASSERT_TRUE(c2->up());
    s->layout();
    ASSERT_TRUE(s->up());
    SlurPos p;
    s->slurPos(&p);
    const QPointF e1 = stemEnd(c1);
    const QPointF e2 = stemEnd(c2);
    // The ends are inset towards each other by 0.35 spaces, hence plus at the start and minus at
    // the end; both lie 0.25 spaces below the stem tips.
    EXPECT_NEAR(p.p1.x(), sysPos(c1).x() + c1->upNote()->x() + e1.x() + 0.35 * sp, 1e-9);
    EXPECT_NEAR(p.p1.y(), sysPos(c1).y() + e1.y() + 0.25 * sp, 1e-9);
    EXPECT_NEAR(p.p2.x(), sysPos(c2).x() + c2->upNote()->x() + e2.x() - 0.35 * sp, 1e-9);
    EXPECT_NEAR(p.p2.y(), sysPos(c2).y() + e2.y() + 0.25 * sp, 1e-9);
    EXPECT_EQ(p.system1, m_[0]->system());
    ASSERT_EQ(s->nsegments(), 1);
    EXPECT_TRUE(s->frontSegment()->isSingleType());
}

TEST_F(SlurTest, DownSlurStartsBelowAStaccatoUnderTheHead)
{
    m_ = build(1);
    Chord* c1 = chordAt(Fraction(0, 1));
    Articulation* a = new Articulation(SymId::articStaccatoAbove, score.get());
    c1->add(a);
    stemAll();
    // Laid out after the stems are set, since the dot's side depends on the stem direction,
    // whatever the "Above" in the symbol's name.
    c1->layoutArticulations();
    ASSERT_TRUE(c1->up());
    ASSERT_FALSE(a->up()) << "the dot sits below the head";
    system({ m_[0] }, 0.0);
    Slur* s = slur(Fraction(0, 1), Fraction(1, 4), Direction::DOWN);
    s->layout();
    SlurPos p;
    s->slurPos(&p);
    const double dotBottom = a->y() + a->height() + 0.3 * sp;
    const double plain = c1->downNote()->y() + 0.9 * sp;
    // Without this the test could not tell the dot's clearance from the ordinary start 0.9 spaces
    // below the head.
    ASSERT_GT(dotBottom, plain) << "the dot reaches below the plain start";
    EXPECT_NEAR(p.p1.y() - sysPos(c1).y(), dotBottom, 1e-9);
}

TEST_F(SlurTest, CoincidingEndsLeaveTheSlurOutOnlyWhileTheyCoincide)
{
    m_ = build(1);
    stemAll();
    system({ m_[0] }, 0.0);
    Slur* s = slur(Fraction(0, 1), Fraction(1, 4));
    s->layout();
    SlurSegment* seg = s->frontSegment();
    EXPECT_TRUE(written(*s).contains("<Slur>"));

    // Equal points are passed straight to the segment, as the chords themselves never coincide
    // here. The segment's layout marks the slur broken, and a broken slur writes nothing.
    seg->layoutSegment(QPointF(10.0, 10.0), QPointF(10.0, 10.0));
    EXPECT_TRUE(s->broken());
    EXPECT_TRUE(written(*s).isEmpty());

    // A full layout takes the ends from the chords again and so clears the flag.
    s->layout();
    EXPECT_FALSE(s->broken()) << "apart again";
    EXPECT_TRUE(written(*s).contains("<Slur>"));
}

TEST_F(SlurTest, ShiftArrowsMoveTheEditedEnd)
{
    m_ = build(1);
    stemAll();
    system({ m_[0] }, 0.0);
    Slur* s = slur(Fraction(0, 1), Fraction(1, 4));
    s->layout();
    EditData ed;
    ed.modifiers = Qt::ShiftModifier;
    // Each key runs in a command of its own, so one undo takes back exactly one key. ed is
    // captured by reference, so a later change of its modifiers reaches the following calls.
    auto key = [&](Grip g, int k) {
        ed.curGrip = g;
        ed.key = k;
        score->startCmd();
        const bool handled = s->frontSegment()->edit(ed);
        score->endCmd();
        return handled;
    };
    EXPECT_TRUE(key(Grip::END, Qt::Key_Right));
    // Tick and end element must move together, and undo must restore both.
    EXPECT_EQ(s->tick2(), Fraction(2, 4));
    EXPECT_EQ(s->endElement(), chordAt(Fraction(2, 4)));
    score->undoRedo(true, nullptr);
    EXPECT_EQ(s->tick2(), Fraction(1, 4));
    EXPECT_EQ(s->endElement(), chordAt(Fraction(1, 4)));

    // the previous chord-rest of the end is the start: nothing changes
    EXPECT_TRUE(key(Grip::END, Qt::Key_Left));
    EXPECT_EQ(s->tick2(), Fraction(1, 4));
    // no track above the first: nothing; another Shift key: handled, no effect
    EXPECT_TRUE(key(Grip::END, Qt::Key_Up));
    EXPECT_TRUE(key(Grip::END, Qt::Key_A));
    EXPECT_EQ(s->tick(), Fraction(0, 1));
    EXPECT_EQ(s->tick2(), Fraction(1, 4));

    // the start cannot move onto the end
    EXPECT_TRUE(key(Grip::START, Qt::Key_Right));
    EXPECT_EQ(s->tick(), Fraction(0, 1));
    EXPECT_EQ(s->tick2(), Fraction(1, 4));

    // without Shift only X and Home are keys of a slur
    ed.modifiers = Qt::NoModifier;
    // Unhandled is reported as false, unlike the Shift keys above, which return true even when
    // nothing moves.
    EXPECT_FALSE(key(Grip::END, Qt::Key_Right));
    const bool wasUp = s->up();
    EXPECT_TRUE(key(Grip::END, Qt::Key_X));
    // X turns the automatic direction into an explicit one opposite to the current side; undo
    // returns to AUTO, not to a fixed direction.
    EXPECT_EQ(s->slurDirection(), wasUp ? Direction::DOWN : Direction::UP);
    score->undoRedo(true, nullptr);
    EXPECT_EQ(s->slurDirection(), Direction::AUTO);
}

TEST_F(SlurTest, AutomaticDirectionOpposesTheStemAndGoesUpOverLongSpans)
{
    m_ = build(3);
    stemAll();
    system({ m_[0], m_[1], m_[2] }, 0.0);
    Chord* c1 = chordAt(Fraction(0, 1));
    ASSERT_TRUE(c1->up());
    Slur* s = slur(Fraction(0, 1), Fraction(1, 4));
    s->computeUp(true);
    EXPECT_FALSE(s->up()) << "opposite the up stems";

    // It starts on the same up-stem chord, so the stem alone would put it below. Its 9/4 exceed
    // the 4/4 of the start measure, and that decides.
    Slur* longer = slur(Fraction(0, 1), Fraction(9, 4));
    longer->computeUp(true);
    EXPECT_TRUE(longer->up()) << "longer than the start measure";
}

TEST_F(SlurTest, PaletteSlurIsSixSpacesLong)
{
    // With no chords to attach to, layout makes the one segment itself, from the origin to 6
    // spaces right.
    Slur s(score.get());
    s.layout();
    ASSERT_EQ(s.nsegments(), 1);
    const SlurSegment* seg = s.frontSegment();
    EXPECT_EQ(seg->ups(Grip::START).p, QPointF());
    EXPECT_NEAR(seg->ups(Grip::END).p.x(), 6.0 * sp, 1e-9);
}

}  // namespace tst_slur
