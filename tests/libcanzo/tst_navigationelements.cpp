// Element-by-element navigation: the order in which the keyboard walks the
// elements of a staff, forward and back.

#include <gtest/gtest.h>

#include "barline.h"
#include "vbox.h"
#include "segmentnav.h"
#include "selectfixture.h"

using namespace Cv;
using namespace CvTest;

namespace {

class ElementNavigation : public SelectFixture
{
protected:
    // Steps from e with the score's next (prev) element while selecting each step.
    std::vector<Element*> walk(Element* e, int steps, bool forward)
    {
        // Holds the elements reached, without the starting one. Each step selects first because
        // the score steps from its selection. A null result is still recorded and then ends the
        // walk.
        std::vector<Element*> l;
        for (int i = 0; i < steps && e; ++i) {
            score->select(e);
            e = forward ? score->nextElement() : score->prevElement();
            l.push_back(e);
        }
        return l;
    }
};

TEST_F(ElementNavigation, ReadingOrderOnOneStaff)
{
    // A staff owns four tracks, so tracks 4 and 5 are the first two voices of staff 1. The chords
    // put on tracks 8 and 0 below share the segment but must not turn up in the walk.
    Chord* c = chord(q(0), 4, { 60, 64, 67 });
    Rest* r = rest(q(0), 5);
    Element* text = put(ElementType::STAFF_TEXT, SegmentType::ChordRest, q(0), 4);
    Chord* d = chord(q(1), 4, { 62 });
    chord(q(0), 8, { 40, 45 });
    chord(q(0), 0);
    VBox* frame = new VBox(score.get());
    score->addMeasure(frame, nullptr);

    // after the last segment: the frame that ends the score
    Note* top = c->notes()[2];
    // Notes of a chord are stored from low to high, and walking forward reads them from the top
    // down. Then come the next voice, the annotations of the segment, and only then the next
    // segment.
    const std::vector<Element*> forward { c->notes()[1], c->notes()[0], r, text, d->notes()[0], frame };
    EXPECT_EQ(walk(top, 6, true), forward);

    const std::vector<Element*> backward { text, r, c->notes()[0], c->notes()[1], top };
    EXPECT_EQ(walk(d->notes()[0], 5, false), backward);

    // nothing selected: nowhere to go
    score->select(nullptr);
    EXPECT_EQ(score->nextElement(), nullptr);
    EXPECT_EQ(score->prevElement(), nullptr);
}

TEST_F(ElementNavigation, StepInsideASegmentIncludesTheBoundaryTracks)
{
    // a chord on the last track of the score and one on track 0
    Chord* high = chord(q(0), 11, { 50, 55, 59 });
    Chord* low = chord(q(0), 0, { 60, 64 });
    Segment* s = crSeg(q(0));
    // Track 11 is the last one of staff 2 (2 * 4 + 3), so a track loop that stops one short would
    // miss this chord. Track 0 tests the same at the other end.
    EXPECT_EQ(SegmentNav::nextElementOfSegment(s, high->notes()[2], 2), high->notes()[1]);
    EXPECT_EQ(SegmentNav::nextElementOfSegment(s, high->notes()[0], 2), nullptr);
    EXPECT_EQ(SegmentNav::prevElementOfSegment(s, low->notes()[0], 0), low->notes()[1]);
    EXPECT_EQ(SegmentNav::prevElementOfSegment(s, low->notes()[1], 0), nullptr);
}

TEST_F(ElementNavigation, VoicesOfOneSegment)
{
    Chord* v1 = chord(q(0), 4, { 60, 64, 67 });
    Rest* v2 = rest(q(0), 5);
    Segment* s = crSeg(q(0));
    const std::vector<Element*> down { v1->notes()[1], v1->notes()[0], v2, nullptr };
    Element* e = v1->notes()[2];
    for (Element* expected : down) {
        // Each result is the start of the next step, and the null at the end of the list shows
        // that the step does not leave the segment.
        e = SegmentNav::nextElementOfSegment(s, e, 1);
        EXPECT_EQ(e, expected);
    }
    const std::vector<Element*> up { v1->notes()[0], v1->notes()[1], v1->notes()[2], nullptr };
    e = v2;
    for (Element* expected : up) {
        e = SegmentNav::prevElementOfSegment(s, e, 1);
        EXPECT_EQ(e, expected);
    }
}

TEST_F(ElementNavigation, SegmentLookups)
{
    Chord* c = chord(q(0), 5, { 60, 64 });
    Element* a1 = put(ElementType::STAFF_TEXT, SegmentType::ChordRest, q(0), 4);
    Element* other = put(ElementType::STAFF_TEXT, SegmentType::ChordRest, q(0), 0);
    Element* a2 = put(ElementType::DYNAMIC, SegmentType::ChordRest, q(0), 6);
    Segment* s = crSeg(q(0));
    // The chord sits in the second voice and the first is empty, so the lookup has to go through
    // the voices. First means the top note and last the bottom one, as in the walk.
    EXPECT_EQ(SegmentNav::firstElement(s, 1), c->notes().back());
    EXPECT_EQ(SegmentNav::lastElement(s, 1), c->notes().front());
    EXPECT_EQ(SegmentNav::firstElement(s, 0), nullptr);
    // Tracks 4 and 6 both belong to staff 1, while the text on track 0 belongs to staff 0 and has
    // to be skipped between them.
    EXPECT_EQ(SegmentNav::firstAnnotation(s, 1), a1);
    EXPECT_EQ(SegmentNav::lastAnnotation(s, 1), a2);
    EXPECT_EQ(SegmentNav::nextAnnotation(s, a1), a2);
    EXPECT_EQ(SegmentNav::nextAnnotation(s, a2), nullptr);
    EXPECT_EQ(SegmentNav::prevAnnotation(s, a2), a1);
    EXPECT_EQ(SegmentNav::prevAnnotation(s, other), nullptr);
    EXPECT_EQ(SegmentNav::elementAt(s, 5), c);
    // A track far beyond the score gives null, so callers need not check the range first.
    EXPECT_EQ(SegmentNav::elementAt(s, 500), nullptr);
    EXPECT_FALSE(SegmentNav::notChordRestType(s));

    // a spanner starting at the chord comes after the annotations
    Spanner* sp = spanner(ElementType::HAIRPIN, q(0), q(2), 5, c, nullptr);
    EXPECT_EQ(SegmentNav::firstSpanner(s, 1), sp);
    EXPECT_EQ(SegmentNav::firstSpanner(s, 0), nullptr);
    score->select(a2);
    EXPECT_EQ(SegmentNav::nextElement(s, 1), sp);
}

TEST_F(ElementNavigation, BarLineOfAStaffAboveSpansIntoTheStaff)
{
    Segment* s = m1->getSegment(SegmentType::EndBarLine, Fraction(1, 1));
    BarLine* bl = new BarLine(score.get());
    bl->setTrack(0);
    // The bar line reaches one staff further down, so it is also the answer for staff 1, where the
    // segment has no element of its own. Staff 2 is out of its reach.
    bl->setSpanStaff(1);
    s->add(bl);
    EXPECT_TRUE(SegmentNav::notChordRestType(s));
    EXPECT_EQ(SegmentNav::getElement(s, 0), bl);
    EXPECT_EQ(SegmentNav::getElement(s, 1), bl);
    EXPECT_EQ(SegmentNav::getElement(s, 2), nullptr);
}

TEST_F(ElementNavigation, FirstInNextSegmentsWrapsToTheNextStaff)
{
    Chord* a = chord(q(0), 0);
    Chord* b = chord(q(0), 4);
    Chord* c = chord(q(1), 0);
    Chord* e = chord(q(0), 8);
    // The search begins with the given segment itself, so a chord standing there is found. Within
    // the staff the result is a note, but after wrapping to the next staff it is the chord.
    EXPECT_EQ(SegmentNav::firstInNextSegments(crSeg(q(0)), 0), a->notes()[0]);
    // nothing more on staff 2: the start of staff 3
    EXPECT_EQ(SegmentNav::firstInNextSegments(crSeg(q(1)), 1), e);
    // Staff 2 is the last staff, so there is nowhere left to wrap to.
    EXPECT_EQ(SegmentNav::firstInNextSegments(crSeg(q(1)), 2), nullptr);
    EXPECT_EQ(SegmentNav::lastInPrevSegments(crSeg(q(1)), 0), c->notes()[0]);
    // Staff 1 has nothing at the second quarter, so the search goes back to the chord on the
    // first.
    EXPECT_EQ(SegmentNav::lastInPrevSegments(crSeg(q(1)), 1), b->notes()[0]);
}

}  // namespace
