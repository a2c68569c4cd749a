// What a screen reader hears for a segment: annotations and the spanners
// that start or end there.

#include <gtest/gtest.h>

#include "spanners/glissando.h"
#include "libcanzo/scorefixture.h"

namespace tst_segmentaccess {

using namespace Cv;
using namespace CvTest;

// Builds a score with one staff and one measure, then compares the text of
// Segment::accessibleExtraInfo with strings made from the accessibleInfo of the very elements
// added.
class SegmentAccess : public ScoreFixture
{
protected:
    void SetUp() override
    {
        ScoreFixture::SetUp();
        addPart(1);
        appendMeasure();
    }
};

TEST_F(SegmentAccess, annotationsAndSpannersInTheirOrder)
{
    Segment* s1 = score->firstMeasure()->getSegment(SegmentType::ChordRest, Fraction(0, 1));
    Segment* s2 = score->firstMeasure()->getSegment(SegmentType::ChordRest, Fraction(1, 4));
    // Gives the spanner's end tick 2/4 a segment of its own, so that s2 at 1/4 is the last
    // chord-rest before it.
    score->firstMeasure()->getSegment(SegmentType::ChordRest, Fraction(2, 4));
    Element* text = new TestElement(score.get(), ElementType::STAFF_TEXT);
    text->setTrack(0);
    s1->add(text);
    Element* dyn = new TestElement(score.get(), ElementType::DYNAMIC);
    dyn->setTrack(0);
    s1->add(dyn);

    Glissando* g = new Glissando(score.get());
    g->setTrack(0);
    g->setTick(Fraction(0, 1));
    g->setTick2(Fraction(2, 4));
    score->addSpanner(g);

    const QString name = g->accessibleInfo();
    EXPECT_EQ(s1->accessibleExtraInfo(), "Annotations: " + text->accessibleInfo() + " Start of " + name + " ")
        << "dynamics are left out";
    // a spanner ends with the chord-rest before its end tick
    EXPECT_EQ(s2->accessibleExtraInfo(), "  End of " + name);

    // The test deletes the glissando itself, so the score has to let go of it first or it would
    // keep a dangling pointer.
    score->removeSpanner(g);
    delete g;
}

TEST_F(SegmentAccess, emptySegmentSaysOnlyTheSeparators)
{
    Segment* s = score->firstMeasure()->getSegment(SegmentType::ChordRest, Fraction(0, 1));
    // Annotations, starts and ends are joined by single spaces, so three empty parts leave two
    // spaces.
    EXPECT_EQ(s->accessibleExtraInfo(), "  ");
}

}  // namespace tst_segmentaccess
