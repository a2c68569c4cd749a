#include <gtest/gtest.h>

#include "marks/breath.h"
#include "marks/fermata.h"
#include "text/fingering.h"
#include "notes/rest.h"
#include "libcanzo/systemfixture.h"

namespace tst_markslayout {

using namespace Cv;

// Fermatas, breath marks and fingerings laid out in a system placed by
// hand, whose staff skyline holds the staff lines.
class MarksLayoutTest : public CvTest::SystemFixture
{
protected:
    void SetUp() override
    {
        SystemFixture::SetUp();
        setUpSystem();
    }
    Fermata* fermata(Segment* s, Placement pl, int track = 0)
    {
        Fermata* f = new Fermata(score.get());
        f->setTrack(track);
        f->setPlacement(pl);
        s->add(f);
        return f;
    }
    // y of the box edges relative to the staff's top line
    static double bottom(const Element* e) { return e->pos().y() + e->bbox().bottom(); }
    static double top(const Element* e) { return e->pos().y() + e->bbox().top(); }
};

TEST_F(MarksLayoutTest, FermataStandsClearOfStaffAndChord)
{
    Chord* c = chord(Fraction(0, 1), 0, { 4 }, 4.0, TDuration::DurationType::V_QUARTER);
    layoutChords({ c });
    Fermata* f = fermata(c->segment(), Placement::ABOVE);
    f->layout();
    EXPECT_EQ(f->symId(), SymId::fermataAbove);
    EXPECT_NEAR(bottom(f), -0.5 * sp, 1e-9);
    // centred on the chord
    EXPECT_NEAR(f->pos().x() + f->bbox().center().x(), c->x() + c->centerX(), 1e-9);

    // the fermata entered the skyline
    EXPECT_NEAR(system->staff(0)->skyline().north().max(), top(f) + ml[0]->y(), 1e-9);

    // a head reaching 1.5 spaces above the staff: the minimum distance holds
    setStaffY(0, 0.0);
    const double x = ml[0]->x() + c->segment()->x() + c->x();
    system->staff(0)->skyline().add(QRectF(x, -1.5 * sp, c->width(), 2.0 * sp));
    f->layout();
    EXPECT_NEAR(bottom(f), -1.9 * sp, 1e-9);
}

TEST_F(MarksLayoutTest, FermataBelowARestTakesTheBelowForm)
{
    Segment* s = ml[0]->getSegment(SegmentType::ChordRest, Fraction(0, 1));
    Rest* r = new Rest(score.get());
    r->setTrack(1);
    r->setDurationType(TDuration::DurationType::V_QUARTER);
    r->setTicks(Fraction(1, 4));
    s->add(r);
    r->layout();
    Fermata* f = fermata(s, Placement::BELOW, 1);
    f->layout();
    EXPECT_EQ(f->symId(), SymId::fermataBelow);
    EXPECT_NEAR(top(f), 4.5 * sp, 1e-9);
}

TEST_F(MarksLayoutTest, BreathMarkAboveTheStaffCaesuraOnTheTopLine)
{
    Segment* s = ml[0]->getSegment(SegmentType::Breath, Fraction(1, 4));
    Breath* b = new Breath(score.get());
    b->setTrack(0);
    s->add(b);
    b->setSymId(SymId::breathMarkComma);
    b->layout();
    EXPECT_NEAR(bottom(b), -0.5 * sp, 1e-9);
    EXPECT_NEAR(b->pos().x() + b->bbox().left(), 0.0, 1e-9);
    b->setSymId(SymId::caesura);
    b->layout();
    EXPECT_NEAR(b->pos().y() + b->bbox().center().y(), 0.0, 1e-9);
}

TEST_F(MarksLayoutTest, ChordFingeringsStackFromTheLowestNote)
{
    // C-E-G, fingered 1 3 5 above; each fingering enters the skyline after
    // its layout, lowest note first, as the system layout does
    Chord* c = chord(Fraction(0, 1), 0, { 10, 8, 6 }, 4.0, TDuration::DurationType::V_QUARTER);
    layoutChords({ c });
    c->layout();
    std::vector<Fingering*> fingers;
    const char* texts[] = { "1", "3", "5" };
    for (size_t i = 0; i < 3; ++i) {
        Fingering* f = new Fingering(score.get());
        f->setXmlText(texts[i]);
        c->notes()[i]->add(f);
        fingers.push_back(f);
    }
    // notes are kept from the lowest up
    ASSERT_EQ(c->notes()[0]->line(), 10);
    const QPointF origin = ml[0]->pos() + c->segment()->pos() + c->pos();
    std::vector<QRectF> boxes;
    for (size_t i = 0; i < 3; ++i) {
        Fingering* f = fingers[i];
        ASSERT_TRUE(f->placeAbove());
        f->layout();
        const Note* n = c->notes()[i];
        const QRectF r = f->bbox().translated(f->pos() + n->pos() + origin);
        EXPECT_NEAR(r.center().x(), n->x() + origin.x() + n->headWidth() * 0.5, 1e-9);
        boxes.push_back(r);
        system->staff(0)->skyline().add(r);
    }
    EXPECT_LE(boxes[0].bottom(), -0.5 * sp + 1e-9);   // clear of the staff
    for (size_t i = 1; i < 3; ++i) {
        EXPECT_LE(boxes[i].bottom(), boxes[i - 1].top() - 0.5 * sp + 1e-9) << i;
    }

    // in the second voice of a measure with voices the fingering goes below
    Chord* other = chord(Fraction(0, 1), 1, { 12 }, 4.0, TDuration::DurationType::V_QUARTER);
    Fingering* f = new Fingering(score.get());
    f->setXmlText("2");
    other->notes()[0]->add(f);
    ASSERT_TRUE(ml[0]->hasVoices(0));
    EXPECT_EQ(f->calculatePlacement(), Placement::BELOW);
}

}  // namespace tst_markslayout
