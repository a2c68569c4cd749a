// Element-by-element navigation: the order in which the keyboard walks the
// elements of a staff, forward and back.

#include <gtest/gtest.h>

#include "marks/barline.h"
#include "signatures/clef.h"
#include "spanners/hairpin.h"
#include "signatures/keysig.h"
#include "libcanzo/testelement.h"
#include "frames/vbox.h"
#include "model/segmentnav.h"
#include "libcanzo/selectfixture.h"

namespace tst_navigationelements {

using namespace Cv;
using namespace CvTest;

class ElementNavigation : public SelectFixture
{
protected:
    // Steps from e with the score's next (prev) element while selecting each step.
    std::vector<Element*> walk(Element* e, int steps, bool forward)
    {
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
    EXPECT_EQ(SegmentNav::firstElement(s, 1), c->notes().back());
    EXPECT_EQ(SegmentNav::lastElement(s, 1), c->notes().front());
    EXPECT_EQ(SegmentNav::firstElement(s, 0), nullptr);
    EXPECT_EQ(SegmentNav::firstAnnotation(s, 1), a1);
    EXPECT_EQ(SegmentNav::lastAnnotation(s, 1), a2);
    EXPECT_EQ(SegmentNav::nextAnnotation(s, a1), a2);
    EXPECT_EQ(SegmentNav::nextAnnotation(s, a2), nullptr);
    EXPECT_EQ(SegmentNav::prevAnnotation(s, a2), a1);
    EXPECT_EQ(SegmentNav::prevAnnotation(s, other), nullptr);
    EXPECT_EQ(SegmentNav::elementAt(s, 5), c);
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
    // the segment itself is not looked at
    EXPECT_EQ(SegmentNav::firstInNextSegments(crSeg(q(0)), 0), c->notes()[0]);
    // nothing more on staff 2: the start of staff 3
    EXPECT_EQ(SegmentNav::firstInNextSegments(crSeg(q(1)), 1), e);
    EXPECT_EQ(SegmentNav::firstInNextSegments(crSeg(q(0)), 1), e);
    EXPECT_EQ(SegmentNav::firstInNextSegments(crSeg(q(1)), 2), nullptr);
    EXPECT_EQ(SegmentNav::lastInPrevSegments(crSeg(q(1)), 0), a->notes()[0]);
    EXPECT_EQ(SegmentNav::lastInPrevSegments(crSeg(q(1)), 1), b->notes()[0]);
    // nothing before on staff 2: the end of staff 1
    Chord* last = chord(q(4), 0, { 60, 67 });
    EXPECT_EQ(SegmentNav::lastInPrevSegments(crSeg(q(0)), 1), last->notes()[0]);
    EXPECT_EQ(SegmentNav::lastInPrevSegments(crSeg(q(0)), 0), nullptr);
}

// A staff that starts with a clef and a key signature, then a chord with a
// staff text and a hairpin starting at it, a rest, and a chord in bar 2.
class SignedStaff : public ElementNavigation
{
protected:
    void SetUp() override
    {
        ElementNavigation::SetUp();
        clef = new Clef(score.get());
        clef->setClefType(ClefType::G);
        clef->setTrack(0);
        m1->getSegment(SegmentType::HeaderClef, Fraction(0, 1))->add(clef);
        keySig = new KeySig(score.get());
        keySig->setKey(Key::D);
        keySig->setTrack(0);
        m1->getSegment(SegmentType::KeySig, Fraction(0, 1))->add(keySig);
        c1 = chord(q(0), 0, { 60, 64 });
        text = put(ElementType::STAFF_TEXT, SegmentType::ChordRest, q(0), 0);
        // a real hairpin: its segment reads the hairpin's properties
        hairpin = new Hairpin(score.get());
        hairpin->setTrack(0);
        hairpin->setTick(q(0));
        hairpin->setTick2(q(2));
        hairpin->setStartElement(c1);
        score->addSpanner(hairpin);
        // the drawn piece of the hairpin, which the view selects in its place
        piece = new HairpinSegment(hairpin, score.get());
        hairpin->add(piece);
        r = rest(q(1), 0);
        c2 = chord(q(4), 0, { 67 });
    }

    // Steps with the score's next (prev) element, selecting each step (the
    // hairpin's piece in place of the hairpin).
    std::vector<Element*> steps(Element* e, int n, bool forward)
    {
        std::vector<Element*> l;
        for (int i = 0; i < n && e; ++i) {
            score->select(e == hairpin ? piece : e);
            e = forward ? score->nextElement() : score->prevElement();
            l.push_back(e);
        }
        return l;
    }

    // Steps with the element's own nextSegmentElement (prevSegmentElement).
    static std::vector<Element*> segmentSteps(Element* e, int n, bool forward)
    {
        std::vector<Element*> l;
        for (int i = 0; i < n && e; ++i) {
            e = forward ? e->nextSegmentElement() : e->prevSegmentElement();
            l.push_back(e);
        }
        return l;
    }

    Clef* clef = nullptr;
    KeySig* keySig = nullptr;
    Chord* c1 = nullptr;
    Element* text = nullptr;
    Spanner* hairpin = nullptr;
    HairpinSegment* piece = nullptr;
    Rest* r = nullptr;
    Chord* c2 = nullptr;
};

TEST_F(SignedStaff, ScoreWalkVisitsEveryElementInReadingOrder)
{
    Note* top = c1->notes()[1];
    Note* bottom = c1->notes()[0];
    const std::vector<Element*> forward { keySig, top, bottom, text, hairpin, r, c2->notes()[0] };
    EXPECT_EQ(steps(clef, 7, true), forward);

    const std::vector<Element*> backward { r, hairpin, text, bottom, top, keySig, clef };
    EXPECT_EQ(steps(c2->notes()[0], 7, false), backward);
}

TEST_F(SignedStaff, KeySignatureStepsToTheNeighbouringSegments)
{
    EXPECT_EQ(keySig->nextSegmentElement(), c1->notes()[1]);
    EXPECT_EQ(keySig->prevSegmentElement(), clef);

    // from the key signature through every segment of the staff and back
    const std::vector<Element*> forward { c1->notes()[1], c1->notes()[0], r, c2->notes()[0] };
    EXPECT_EQ(segmentSteps(keySig, 4, true), forward);
    const std::vector<Element*> backward { r, c1->notes()[0], c1->notes()[1], keySig, clef };
    EXPECT_EQ(segmentSteps(c2->notes()[0], 5, false), backward);

    // the selected key signature's default steps are its segment steps
    score->select(keySig);
    EXPECT_EQ(keySig->nextElement(), c1->notes()[1]);
    EXPECT_EQ(keySig->prevElement(), clef);

    // a key signature of a palette has no staff to walk: the score's first element
    KeySig loose(score.get());
    EXPECT_EQ(loose.nextSegmentElement(), clef);
    EXPECT_EQ(loose.prevSegmentElement(), clef);
}

// The default segment steps of elements without steps of their own go through
// the nearest note, rest, chord, segment or measure above them.
TEST_F(SignedStaff, DefaultSegmentStepsGoThroughTheAncestors)
{
    Note* top = c1->notes()[1];
    Note* bottom = c1->notes()[0];

    TestElement onNote(score.get(), ElementType::FINGERING);
    onNote.setParent(top);
    TestElement onRest(score.get(), ElementType::SYMBOL);
    onRest.setParent(r);
    TestElement onChord(score.get(), ElementType::ARTICULATION);
    onChord.setParent(c1);

    // a grace chord hands the walk on to its main chord
    Chord* grace = new Chord(score.get());
    grace->setNoteType(NoteType::ACCIACCATURA);
    grace->setTrack(0);
    Note* gn = new Note(score.get());
    gn->setPitch(62);
    grace->add(gn);
    c1->add(grace);
    TestElement onGraceNote(score.get(), ElementType::FINGERING);
    onGraceNote.setParent(gn);

    TestElement loose(score.get(), ElementType::FINGERING);

    const struct {
        const char* what;
        Element* from;
        Element* next;
        Element* prev;
    } rows[] = {
        { "on a note", &onNote, top, top },
        { "on a rest", &onRest, r, r },
        { "on a chord", &onChord, top, bottom },
        { "on a grace note", &onGraceNote, top, bottom },
        { "grace note itself", gn, top, bottom },
        { "annotation", text, top, bottom },
        { "no ancestor", &loose, clef, clef },
    };
    for (const auto& row : rows) {
        EXPECT_EQ(row.from->nextSegmentElement(), row.next) << row.what;
        EXPECT_EQ(row.from->prevSegmentElement(), row.prev) << row.what;
    }
}

}  // namespace tst_navigationelements
