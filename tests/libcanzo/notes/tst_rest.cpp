/*
 * Takes a Rest through construction, copying, child lists, dots, properties, accents and spoken
 * texts, with positions only where a property or an accent changes them. Some rests are loose
 * objects on the stack, others are put into the fixture's measure where segment, staff or undo
 * matter. Changes meant to be undone run between begin() and end(), and recorded() is read in
 * between to count the commands. Undo and redo are called only after end() has closed the step.
 */
#include <gtest/gtest.h>

#include <vector>

#include "model/linkedelements.h"
#include "notes/notedot.h"
#include "notes/rest.h"
#include "libcanzo/restfixture.h"
#include "symbols/symbol.h"
#include "undo/undo.h"

namespace tst_rest {

using namespace Cv;

class RestTest : public CvTest::RestFixture
{
};

// Collects what a visit hands over.
void collect(void* data, Element* e)
{
    static_cast<std::vector<Element*>*>(data)->push_back(e);
}

TEST_F(RestTest, ConstructionDefaults)
{
    Rest r(score.get());
    EXPECT_EQ(r.type(), ElementType::REST);
    EXPECT_EQ(r.beamMode(), Beam::Mode::NONE);
    EXPECT_EQ(r.sym(), SymId::restQuarter);
    EXPECT_EQ(r.dotLine(), -1);
    EXPECT_EQ(r.mmWidth(), 0.0);
    EXPECT_FALSE(r.isGap());
    EXPECT_TRUE(r.dotList().empty());
    // the number position follows the style
    EXPECT_DOUBLE_EQ(r.mmRestNumberPos().val(), -1.5);
    EXPECT_TRUE(r.isStyled(Pid::MM_REST_NUMBER_POS));
    EXPECT_EQ(r.getPropertyStyle(Pid::MM_REST_NUMBER_POS), Sid::mmRestNumberPos);
}

// A value with a fraction sets the length; measure and invalid leave it to the caller.
TEST_F(RestTest, ConstructionFromDuration)
{
    struct Case {
        TDuration d;
        Fraction ticks;
    };
    TDuration dottedHalf(DT::V_HALF);
    // One dot adds half the value again: 1/2 + 1/4 gives the 3/4 expected below, which shows that
    // dots are counted in the length.
    dottedHalf.setDots(1);
    const Case cases[] = {
        { TDuration(DT::V_QUARTER), Fraction(1, 4) },
        { dottedHalf, Fraction(3, 4) },
        { TDuration(DT::V_MEASURE), Fraction(0, 1) },
        { TDuration(DT::V_INVALID), Fraction(0, 1) },
    };
    for (const Case& c : cases) {
        Rest r(score.get(), c.d);
        EXPECT_EQ(r.durationType(), c.d);
        EXPECT_EQ(r.ticks(), c.ticks) << c.d.name().toStdString();
    }
}

TEST_F(RestTest, MeasureRestFollowsEffectiveType)
{
    Rest r(score.get(), TDuration(DT::V_MEASURE));
    EXPECT_TRUE(r.isMeasureRest());
    // the first of a cross-measure pair shows its cross-measure value
    r.setCrossMeasure(CrossMeasure::FIRST);
    r.setCrossMeasureDurationType(TDuration(DT::V_HALF));
    EXPECT_FALSE(r.isMeasureRest());
}

TEST_F(RestTest, CopyKeepsLayoutMembersAndDots)
{
    Rest* r = addRest(Fraction(0, 1), DT::V_HALF, 0, 2);
    // The layout has to run before the copy is made: it fills the dot list, which addRest() leaves
    // empty, and sets the symbol and dot line that the copy is compared with.
    r->layout();
    r->setGap(true);
    r->layoutMMRest(100.0);
    r->setProperty(Pid::MM_REST_NUMBER_POS, QVariant::fromValue(Spatium(-3.0)));
    ASSERT_EQ(r->dotList().size(), 2u);

    std::unique_ptr<Rest> c(r->clone());
    EXPECT_TRUE(c->isGap());
    EXPECT_EQ(c->sym(), r->sym());
    EXPECT_EQ(c->dotLine(), r->dotLine());
    EXPECT_DOUBLE_EQ(c->mmWidth(), 100.0);
    EXPECT_DOUBLE_EQ(c->mmRestNumberPos().val(), -3.0);
    ASSERT_EQ(c->dotList().size(), 2u);
    // The copy holds dots of its own: each has the copy as parent, and none of them is found in
    // the original's list.
    for (NoteDot* d : c->dotList()) {
        EXPECT_EQ(d->parent(), c.get());
        EXPECT_EQ(std::count(r->dotList().begin(), r->dotList().end(), d), 0);
    }
    EXPECT_EQ(c->links(), nullptr);
}

TEST_F(RestTest, LinkedCopyIsLinkedThroughUndoAndPlacedAutomatically)
{
    Rest* r = addRest(Fraction(0, 1));
    // Switched off so that autoplace() being true on the copy shows it was set there and not taken
    // over from the original.
    r->setAutoplace(false);
    begin();
    Element* c = r->linkedClone();
    ASSERT_EQ(recorded(), 1);
    EXPECT_STREQ(score->undoStack()->current()->commands().front()->name(), "Link");
    end();
    EXPECT_TRUE(c->autoplace());
    EXPECT_TRUE(r->isLinked(c));
    score->undoStack()->undo();
    EXPECT_FALSE(r->isLinked(c));
    score->undoStack()->redo();
    delete c;
}

TEST_F(RestTest, ChildrenGoToTheirLists)
{
    Rest* r = addRest(Fraction(0, 1), DT::V_QUARTER, 2);
    Symbol* s = new Symbol(score.get());
    NoteDot* d1 = new NoteDot(score.get());
    NoteDot* d2 = new NoteDot(score.get());
    r->add(s);
    r->add(d1);
    r->add(d2);
    EXPECT_EQ(s->parent(), r);
    EXPECT_EQ(s->track(), 2);
    EXPECT_EQ(d1->track(), 2);
    EXPECT_EQ(r->el(), (std::vector<Element*> { s }));
    EXPECT_EQ(r->dotList(), (std::vector<NoteDot*> { d1, d2 }));

    // the last dot goes, whichever is named
    r->remove(d1);
    EXPECT_EQ(r->dotList(), (std::vector<NoteDot*> { d1 }));
    r->remove(s);
    EXPECT_TRUE(r->el().empty());

    r->setTrack(5);
    EXPECT_EQ(d1->track(), 5);
    // The symbol and d2 have left the rest, so the test frees them. d1 was named in the removal
    // but is still in the rest's list and must not be deleted here.
    delete s;
    delete d2;
}

TEST_F(RestTest, CheckDotsFollowsTheDotCountWithUndo)
{
    Rest* r = addRest(Fraction(0, 1), DT::V_QUARTER, 0, 2);
    r->setVisible(false);
    begin();
    r->checkDots();
    // addRest() makes no dots, so both are missing and each is added by a command of its own.
    EXPECT_EQ(recorded(), 2);
    end();
    ASSERT_EQ(r->dotList().size(), 2u);
    for (NoteDot* d : r->dotList()) {
        EXPECT_EQ(d->parent(), r);
        EXPECT_FALSE(d->visible());
    }
    // Kept to tell which dot survives going from two to one: the last is taken off and this one
    // stays, the same object as before.
    NoteDot* first = r->dotList().front();

    TDuration one(DT::V_QUARTER);
    one.setDots(1);
    r->setDurationType(one);
    begin();
    r->checkDots();
    end();
    EXPECT_EQ(r->dotList(), (std::vector<NoteDot*> { first }));
    score->undoStack()->undo();
    EXPECT_EQ(r->dotList().size(), 2u);
    score->undoStack()->redo();

    // dot(n) makes the dots first
    r->setDurationType(TDuration(DT::V_HALF));
    TDuration three(DT::V_HALF);
    three.setDots(3);
    r->setDurationType(three);
    // Index 2 means the third dot. The redo above left one dot in the list, so two more have to be
    // made before this one can be returned.
    NoteDot* third = r->dot(2);
    EXPECT_EQ(third, r->dotList().back());
    EXPECT_EQ(r->dotList().size(), 3u);
}

TEST_F(RestTest, UndoChangeDotsVisible)
{
    Rest* r = addRest(Fraction(0, 1), DT::V_QUARTER, 0, 2);
    // Called outside begin() and end() so that the step undone later holds only the change of
    // visibility.
    r->checkDots();
    begin();
    r->undoChangeDotsVisible(false);
    end();
    for (NoteDot* d : r->dotList()) {
        EXPECT_FALSE(d->visible());
    }
    score->undoStack()->undo();
    for (NoteDot* d : r->dotList()) {
        EXPECT_TRUE(d->visible());
    }
}

TEST_F(RestTest, DotLineByType)
{
    // The groups are tested near their ends: -1 up to the 16th, -3 for 32nd and 64th, -5 from the
    // 128th on. The last row holds types that are no plain note value; they get -1.
    const std::pair<DT, int> cases[] = {
        { DT::V_LONG, -1 }, { DT::V_WHOLE, -1 }, { DT::V_16TH, -1 },
        { DT::V_32ND, -3 }, { DT::V_64TH, -3 },
        { DT::V_128TH, -5 }, { DT::V_1024TH, -5 },
        { DT::V_ZERO, -1 }, { DT::V_MEASURE, -1 }, { DT::V_INVALID, -1 },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Rest::getDotline(c.first), c.second) << int(c.first);
    }
}

TEST_F(RestTest, GapRestIsNotVisited)
{
    Rest* r = addRest(Fraction(0, 1), DT::V_QUARTER, 0, 1);
    r->checkDots();
    Symbol* s = new Symbol(score.get());
    r->add(s);

    std::vector<Element*> seen;
    r->scanElements(&seen, collect);
    EXPECT_EQ(seen, (std::vector<Element*> { s, r->dotList().front(), r }));

    r->setGap(true);
    seen.clear();
    r->scanElements(&seen, collect);
    EXPECT_EQ(std::count(seen.begin(), seen.end(), r), 0);
    EXPECT_EQ(seen.size(), 2u);
}

TEST_F(RestTest, Properties)
{
    Rest* r = addRest(Fraction(0, 1));
    EXPECT_EQ(r->propertyDefault(Pid::GAP), QVariant(false));
    EXPECT_TRUE(r->setProperty(Pid::GAP, true));
    EXPECT_TRUE(r->isGap());
    EXPECT_EQ(r->getProperty(Pid::GAP), QVariant(true));

    EXPECT_TRUE(r->setProperty(Pid::MM_REST_NUMBER_POS, QVariant::fromValue(Spatium(2.0))));
    EXPECT_DOUBLE_EQ(r->getProperty(Pid::MM_REST_NUMBER_POS).value<Spatium>().val(), 2.0);
    r->resetProperty(Pid::MM_REST_NUMBER_POS);
    EXPECT_DOUBLE_EQ(r->mmRestNumberPos().val(), -1.5);
    r->resetProperty(Pid::GAP);
    EXPECT_FALSE(r->isGap());

    // the chord-rest's properties pass through
    EXPECT_EQ(r->propertyDefault(Pid::BEAM_MODE), QVariant(int(Beam::Mode::AUTO)));
    EXPECT_TRUE(r->setProperty(Pid::SMALL, true));
    EXPECT_TRUE(r->isSmall());
}

TEST_F(RestTest, OffsetPropertyLaysOutAgain)
{
    Rest* r = addRest(Fraction(0, 1), DT::V_WHOLE);
    r->layout();
    EXPECT_EQ(r->sym(), SymId::restWhole);
    // four spaces down: below the staff, so the ledger-line glyph
    r->setProperty(Pid::OFFSET, QPointF(0.0, 4.0 * spatium()));
    EXPECT_EQ(r->offset(), QPointF(0.0, 4.0 * spatium()));
    // No layout() is called after setProperty(), so the new glyph has to come from setting the
    // property alone.
    EXPECT_EQ(r->sym(), SymId::restWholeLegerLine);
}

// A new rest has beam mode NONE while the default of the BEAM_MODE property is AUTO, so reset()
// must end at NONE and not at the property's default. BEGIN is set first to give undo something to
// bring back.
TEST_F(RestTest, ResetSetsNoBeamUndoably)
{
    Rest* r = addRest(Fraction(0, 1));
    r->setBeamMode(Beam::Mode::BEGIN);
    begin();
    r->reset();
    end();
    EXPECT_EQ(r->beamMode(), Beam::Mode::NONE);
    score->undoStack()->undo();
    EXPECT_EQ(r->beamMode(), Beam::Mode::BEGIN);
}

TEST_F(RestTest, AccentRests)
{
    struct Case {
        int track;
        bool small;
        bool accent;
    };
    // An accent rest needs both the small flag and a voice from the third on: track 2 counts when
    // small, but not at full size, and track 1 does not count even when small.
    const Case cases[] = {
        { 0, true, false }, { 1, true, false }, { 2, true, true }, { 3, true, true }, { 2, false, false },
    };
    for (const Case& c : cases) {
        Rest r(score.get(), TDuration(DT::V_QUARTER));
        r.setTrack(c.track);
        r.setSmall(c.small);
        EXPECT_EQ(r.accent(), c.accent) << c.track;
    }
}

// In voices 1 and 3 an accent rest moves up by its own bottom, half a space
// more from a half on.
TEST_F(RestTest, SetAccentMovesUpperVoiceRests)
{
    struct Case {
        DT type;
        int track;
        double extra;   // spaces beyond the bottom
        bool moves;
    };
    const Case cases[] = {
        { DT::V_QUARTER, 2, 0.0, true },
        { DT::V_HALF, 2, 0.5, true },
        { DT::V_WHOLE, 0, 0.5, true },
        { DT::V_QUARTER, 3, 0.0, false },
    };
    for (const Case& c : cases) {
        Rest* r = addRest(Fraction(0, 1), c.type, c.track);
        // A fixed box and position keep the sums independent of the font. The bottom is -10 + 30 =
        // 20, so a quarter goes from 5 to 5 - 20 = -15, and a half from there another half space
        // up. In track 3 the rest stays at 5.
        r->setbbox(QRectF(0.0, -10.0, 8.0, 30.0));
        r->setPos(0.0, 5.0);
        begin();
        r->setAccent(true);
        end();
        EXPECT_TRUE(r->isSmall());
        const double expected = c.moves ? 5.0 - 20.0 - c.extra * spatium() : 5.0;
        EXPECT_DOUBLE_EQ(r->ipos().y(), expected) << int(c.type) << " " << c.track;
        measure->findSegmentR(SegmentType::ChordRest, Fraction(0, 1))->remove(r);
        delete r;
    }
}

TEST_F(RestTest, Texts)
{
    Rest* r = addRest(Fraction(0, 1), DT::V_QUARTER, 1);
    // Tracks count from 0 and spoken voices from 1, so track 1 is voice 2.
    EXPECT_EQ(r->accessibleInfo(), QString("Rest; Duration: Quarter; Voice: 2"));
    // the voice is spoken only where the measure has voices
    measure->setHasVoices(0, false);
    EXPECT_EQ(r->screenReaderInfo(), QString("Rest Quarter "));
    measure->setHasVoices(0, true);
    EXPECT_EQ(r->screenReaderInfo(), QString("Rest Quarter Voice: 2"));
}

}  // namespace tst_rest
