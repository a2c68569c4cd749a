// Rehearsal marks align with the bar line, or with the end of the system
// header at the start of a system; stickings follow the style after reading.

#include <gtest/gtest.h>

#include "signatures/keysigevent.h"
#include "model/measure.h"
#include "text/rehearsalmark.h"
#include "libcanzo/roundtrip.h"
#include "libcanzo/scorefixture.h"
#include "model/segment.h"
#include "model/staff.h"
#include "text/sticking.h"
#include "model/system.h"

namespace tst_rehearsalmark {

using namespace Cv;

class RehearsalMarks : public CvTest::ScoreFixture
{
protected:
    // Two measures in one system; the first starts with clef and key
    // signature. Segments stand at fixed places.
    void SetUp() override
    {
        ScoreFixture::SetUp();
        addPart(1);
        m1 = appendMeasure();
        m2 = appendMeasure();
        system.reset(new System(score.get()));
        system->appendMeasure(m1);
        system->appendMeasure(m2);
        m1->setPos(0.0, 0.0);
        m2->setPos(400.0, 0.0);
        KeySigEvent key;
        key.setKey(Key::A);
        score->staff(0)->setKey(Fraction(0, 1), key);
        m1->addSystemHeader(true);
        keySig = m1->findFirstR(SegmentType::KeySig, Fraction(0, 1));
        place(m1->findFirstR(SegmentType::HeaderClef, Fraction(0, 1)), 10.0);
        place(keySig, 60.0);
        cr1 = m1->getSegmentR(SegmentType::ChordRest, Fraction(0, 1));
        place(cr1, 120.0);
        cr2 = m2->getSegmentR(SegmentType::ChordRest, Fraction(0, 1));
        place(cr2, 30.0);
    }

    void TearDown() override
    {
        m1->setParent(nullptr);
        m2->setParent(nullptr);
        ScoreFixture::TearDown();
    }

    static void place(Segment* s, double x)
    {
        ASSERT_TRUE(s);
        s->setPos(x, 0.0);
    }

    RehearsalMark* mark(Segment* s)
    {
        RehearsalMark* r = new RehearsalMark(score.get());
        r->setTrack(0);
        r->setXmlText("A");
        s->add(r);
        r->layout();
        return r;
    }

    Measure* m1 = nullptr;
    Measure* m2 = nullptr;
    Segment* keySig = nullptr;
    Segment* cr1 = nullptr;
    Segment* cr2 = nullptr;
    std::unique_ptr<System> system;
};

TEST_F(RehearsalMarks, atTheStartOfASystemAfterTheKeySignature)
{
    ASSERT_EQ(cr1->prev(), keySig);
    const Element* ks = keySig->element(0);
    ASSERT_TRUE(ks);
    RehearsalMark* r = mark(cr1);
    EXPECT_DOUBLE_EQ(r->ipos().x(), ks->width() + 60.0 - 120.0);

    // right-aligned it ends there, unless it is narrower than the header
    r->setAlign(Align::RIGHT | Align::BASELINE);
    r->layout();
    EXPECT_DOUBLE_EQ(r->ipos().x(), qMin(ks->width() + 60.0 - 120.0, r->width() - 120.0));
}

TEST_F(RehearsalMarks, inTheMiddleOfASystemAtTheBarLine)
{
    RehearsalMark* r = mark(cr2);
    EXPECT_DOUBLE_EQ(r->ipos().x(), -30.0);

    // later in the measure the text layout's place stays
    Segment* later = m2->getSegmentR(SegmentType::ChordRest, Fraction(1, 4));
    place(later, 150.0);
    EXPECT_DOUBLE_EQ(mark(later)->ipos().x(), 0.0);
}

TEST_F(RehearsalMarks, atAStartRepeatEvenAtTheStartOfASystem)
{
    Segment* repeat = m1->getSegmentR(SegmentType::StartRepeatBarLine, Fraction(0, 1));
    place(repeat, 90.0);
    EXPECT_DOUBLE_EQ(mark(cr1)->ipos().x(), 90.0 - 120.0);
}

TEST_F(RehearsalMarks, stickingFollowsTheStyleAfterReading)
{
    Sticking s(score.get());
    const double size = score->styleD(Sid::stickingFontSize);
    CvTest::readElement(s, "<Sticking><style>Sticking</style><text>R</text></Sticking>");
    EXPECT_EQ(s.xmlText(), "R");
    score->style().set(Sid::stickingFontSize, size + 3.0);
    s.styleChanged();
    EXPECT_DOUBLE_EQ(s.size(), size + 3.0);
    EXPECT_EQ(s.placement(), Placement::BELOW);
}

}  // namespace tst_rehearsalmark
