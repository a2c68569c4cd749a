#include <gtest/gtest.h>

#include "marks/articulation.h"
#include "notes/chord.h"
#include "libcanzo/chordfixture.h"
#include "notes/note.h"
#include "model/score.h"
#include "model/segment.h"
#include "layout/shape.h"
#include "spanners/slur.h"
#include "notes/stem.h"

namespace tst_articulationplace {

using namespace Cv;

// Quarter chords of one note on a five-line staff; D = S = one space.
class ArticulationPlaceTest : public CvTest::OneMeasureFixture
{
protected:
    void SetUp() override
    {
        OneMeasureFixture::SetUp();
        sp = score->spatium();
        score->spatiumChanged(sp, sp);
    }

    Chord* chordOn(int line, const Fraction& tick = Fraction(0, 1), int track = 0)
    {
        Chord* c = addChord(tick, TDuration::DurationType::V_QUARTER, track);
        Note* n = new Note(score.get());
        n->setPitch(72 - line);
        n->setLine(line);
        c->add(n);
        n->setPos(0.0, line * sp * 0.5);
        c->computeUp();
        c->layoutStem1();
        c->layout();
        return c;
    }

    Articulation* mark(Chord* c, SymId id, ArticulationAnchor anchor = ArticulationAnchor::CHORD)
    {
        Articulation* a = new Articulation(id, score.get());
        a->setAnchor(anchor);
        c->add(a);
        return a;
    }

    // y of the mark's centre
    static double mid(const Articulation* a, bool up) { return a->y() + (up ? -0.5 : 0.5) * a->height(); }

    double sp = 0.0;
};

TEST_F(ArticulationPlaceTest, StaccatoGoesOppositeTheStemNextToTheHead)
{
    // line 5, stem up: below, centre 3.5 spaces down
    Chord* up = chordOn(5);
    Articulation* a = mark(up, SymId::articStaccatoAbove);
    up->layoutArticulations();
    EXPECT_FALSE(a->up());
    EXPECT_NEAR(mid(a, false), 3.5 * sp, 1e-9);
    EXPECT_NEAR(a->x(), up->centerX(), 1e-9);

    // line 4, stem down: above, centre half a space down
    Chord* down = chordOn(4, Fraction(1, 4));
    Articulation* b = mark(down, SymId::articStaccatoAbove);
    down->layoutArticulations();
    EXPECT_TRUE(b->up());
    EXPECT_NEAR(mid(b, true), 0.5 * sp, 1e-9);

    // above an up stem: the stem end decides
    Chord* high = chordOn(-3, Fraction(2, 4));
    high->setStemDirection(Direction::UP);
    high->computeUp();
    high->layoutStem1();
    Articulation* c = mark(high, SymId::articTenutoAbove, ArticulationAnchor::TOP_CHORD);
    high->layoutArticulations();
    EXPECT_TRUE(c->up());
    // with an up stem the mark sits beyond the stem end
    const double tip = high->downPos() + high->stem()->stemLen();
    EXPECT_NEAR(mid(c, true), tip - sp, 1e-9);
}

TEST_F(ArticulationPlaceTest, SecondCloseMarkOneSpaceFurther)
{
    Chord* c = chordOn(5);
    Articulation* st = mark(c, SymId::articStaccatoAbove);
    Articulation* te = mark(c, SymId::articTenutoAbove);
    c->layoutArticulations();
    EXPECT_NEAR(mid(te, false) - mid(st, false), sp, 1e-9);
}

TEST_F(ArticulationPlaceTest, LoneStaccatoOnTheStemSide)
{
    // stem down ending inside the staff: half a space beyond the line nearest the end
    Chord* inside = chordOn(0);
    Articulation* a = mark(inside, SymId::articStaccatoBelow, ArticulationAnchor::BOTTOM_CHORD);
    inside->layoutArticulations();
    EXPECT_NEAR(mid(a, false), 4.5 * sp, 1e-9);
    EXPECT_NEAR(a->x(), 0.5 * inside->stem()->width(), 1e-9);

    // stem down ending below the staff: one space beyond the stem end
    Chord* outside = chordOn(4, Fraction(1, 4));
    Articulation* b = mark(outside, SymId::articStaccatoBelow, ArticulationAnchor::BOTTOM_CHORD);
    outside->layoutArticulations();
    const double tip = outside->upPos() + outside->stem()->stemLen();
    EXPECT_NEAR(mid(b, false), tip + sp, 1e-9);

    // stem up ending inside the staff, above: beside the stem end
    Chord* upStem = chordOn(8, Fraction(2, 4));
    Articulation* c = mark(upStem, SymId::articStaccatoAbove, ArticulationAnchor::TOP_CHORD);
    upStem->layoutArticulations();
    EXPECT_NEAR(mid(c, true), -0.5 * sp, 1e-9);
    EXPECT_NEAR(c->x(), upStem->downNote()->bboxRightPos() - 0.5 * upStem->stem()->width(), 1e-9);
}

TEST_F(ArticulationPlaceTest, MarcatoAboveAndVoicesToTheStemSide)
{
    Chord* c = chordOn(8);
    Articulation* m = mark(c, SymId::articMarcatoAbove);
    Articulation* s = mark(c, SymId::articStaccatoAbove);
    c->layoutArticulations();
    EXPECT_TRUE(c->up());
    EXPECT_TRUE(m->up());
    EXPECT_FALSE(s->up());

    // in a measure with voices: the stem side
    Chord* lower = chordOn(0, Fraction(0, 1), 1);
    Articulation* l = mark(lower, SymId::articStaccatoAbove);
    lower->layoutArticulations();
    c->layoutArticulations();
    EXPECT_FALSE(lower->up());
    EXPECT_FALSE(l->up());
    EXPECT_TRUE(s->up());
}

TEST_F(ArticulationPlaceTest, OuterMarksStackOutsideTheCloseOnes)
{
    Chord* c = chordOn(4);   // stem down, marks above
    Articulation* st = mark(c, SymId::articStaccatoAbove);
    Articulation* ac = mark(c, SymId::articAccentAbove);
    Articulation* top = mark(c, SymId::articAccentAbove, ArticulationAnchor::TOP_STAFF);
    c->layoutArticulations();
    c->layoutArticulations2();
    ASSERT_TRUE(st->up());
    ASSERT_TRUE(ac->up());
    EXPECT_NEAR(ac->y(), st->y() - st->height() - 0.5 * sp, 1e-9);
    const double chordTop = ac->y() - ac->height() - 0.5 * sp;
    const double dist = score->styleP(Sid::propertyDistance);
    const double staffTop = std::min(-score->styleP(Sid::propertyDistanceStem), chordTop - dist - 0.5 * sp);
    EXPECT_NEAR(top->y(), staffTop, 1e-9);

    // an invisible close mark does not push the others outward
    st->setVisible(false);
    c->layoutArticulations();
    c->layoutArticulations2();
    EXPECT_NEAR(ac->y(), c->upPos() - score->styleP(Sid::propertyDistanceHead), 1e-9);
}

TEST_F(ArticulationPlaceTest, MarksGoIntoTheSegmentShapeExceptInContinuousView)
{
    Chord* c = chordOn(4);
    Articulation* ac = mark(c, SymId::articAccentAbove);
    Segment* s = c->segment();
    const int before = s->staffShape(0).size();
    c->layoutArticulations();
    c->layoutArticulations2();
    ASSERT_EQ(s->staffShape(0).size(), before + 1);
    const QRectF r = *(s->staffShape(0).end() - 1);
    EXPECT_EQ(r, ac->bbox().translated(ac->pos() + c->pos()));

    score->setLayoutMode(LayoutMode::LINE);
    c->layoutArticulations2();
    EXPECT_EQ(s->staffShape(0).size(), before + 1);

    score->setLayoutMode(LayoutMode::PAGE);
    ac->setVisible(false);
    c->layoutArticulations2();
    EXPECT_EQ(s->staffShape(0).size(), before + 1);
}

TEST_F(ArticulationPlaceTest, MarksMoveClearOfASlur)
{
    Chord* c = chordOn(4);
    Chord* other = chordOn(4, Fraction(1, 4));
    Articulation* ac = mark(c, SymId::articAccentAbove);
    c->layoutArticulations();
    c->layoutArticulations2();

    Slur slur(score.get());
    slur.setStartElement(c);
    slur.setEndElement(other);
    slur.setUp(true);
    SlurSegment* ss = new SlurSegment(score.get());
    slur.add(ss);
    // the slur covers the mark's lower half
    const QRectF ar = ac->bbox().translated(ac->pos() + c->pos() + c->segment()->pos() + measure->pos());
    ss->setShape(Shape(QRectF(ar.left() - sp, ar.center().y(), ar.width() + 2 * sp, sp)));

    const double y0 = ac->y();
    c->layoutArticulations3(&slur);
    const double minDist = score->styleV(Sid::articulationMinDistance).value<Spatium>().val() * sp;
    EXPECT_NEAR(ac->y(), y0 - minDist - 0.5 * ar.height(), 1e-9);

    // clear of the slur: stays
    const double y1 = ac->y();
    c->layoutArticulations3(&slur);
    EXPECT_DOUBLE_EQ(ac->y(), y1);

    // a chord that is not at the slur's ends is left alone
    Chord* middle = chordOn(4, Fraction(2, 4));
    Articulation* m = mark(middle, SymId::articAccentAbove);
    middle->layoutArticulations2();
    const double ym = m->y();
    middle->layoutArticulations3(&slur);
    EXPECT_DOUBLE_EQ(m->y(), ym);
}

}  // namespace tst_articulationplace
