// Which measures show their number, on which staff, and the range text of
// multi-measure rests.

#include <gtest/gtest.h>

#include "signatures/keysigevent.h"
#include "model/measure.h"
#include "text/measurenumber.h"
#include "libcanzo/roundtrip.h"
#include "notes/mmrestrange.h"
#include "model/mstaff.h"
#include "model/part.h"
#include "libcanzo/scorefixture.h"
#include "model/segment.h"
#include "model/staff.h"
#include "style/stafftype.h"
#include "model/system.h"
#include "frames/vbox.h"

namespace tst_measurenumber {

using namespace Cv;

// Numbers are asked for directly or made by the layout call of a single measure; no test lays out
// the whole score. What a layout would have set, such as numbers, systems and boxes, is therefore
// set by hand.
class MeasureNumbers : public CvTest::ScoreFixture
{
protected:
    // Measure m[i] gets the number i and shows i + 1. A second call adds to m, so a test that
    // builds again must clear m first.
    void build(int staves, int measures)
    {
        addPart(staves);
        for (int i = 0; i < measures; ++i) {
            Measure* ms = appendMeasure();
            ms->setNo(i);
            m.push_back(ms);
        }
    }

    void TearDown() override
    {
        // the systems go first
        for (Measure* ms : m) {
            // The systems belong to this fixture and not to the score, so the measures let go of
            // them before the base class takes the score down.
            ms->setParent(nullptr);
        }
        ScoreFixture::TearDown();
    }

    void setStyle(Sid sid, const QVariant& v) { score->style().set(sid, v); }

    // The 1-based numbers of the measures that show their number.
    std::vector<int> shown() const
    {
        std::vector<int> l;
        for (const Measure* ms : m) {
            // This asks for the decision alone; no text element is made. The stored number counts
            // from 0, hence the 1 added below.
            if (ms->showsMeasureNumber()) {
                l.push_back(ms->no() + 1);
            }
        }
        return l;
    }

    // Null when the staff has no number in that measure, which the tests use to check for removal.
    // The cast is unchecked and relies on noText() holding a MeasureNumber.
    MeasureNumber* number(int measure, int staffIdx) const
    {
        return static_cast<MeasureNumber*>(m[size_t(measure)]->noText(staffIdx));
    }

    std::vector<Measure*> m;
    std::vector<std::unique_ptr<System>> systems;
};

TEST_F(MeasureNumbers, EveryIntervalFromTheFirstOrTheZerothBar)
{
    build(1, 16);
    // With numbers per system off, the interval alone decides.
    setStyle(Sid::measureNumberSystem, false);
    setStyle(Sid::measureNumberInterval, 5);
    setStyle(Sid::showMeasureNumberOne, false);
    // With number one hidden the multiples of the interval are shown: 5, 10 and 15 of 16 bars.
    // With number one shown the count starts there, which gives 1, 6, 11 and 16.
    EXPECT_EQ(shown(), (std::vector<int> { 5, 10, 15 }));
    setStyle(Sid::showMeasureNumberOne, true);
    EXPECT_EQ(shown(), (std::vector<int> { 1, 6, 11, 16 }));
    setStyle(Sid::measureNumberInterval, 1);
    EXPECT_EQ(shown().size(), 16u);
    // Switching the numbers off beats the interval, as long as no measure asks for its number
    // itself.
    setStyle(Sid::showMeasureNumber, false);
    EXPECT_TRUE(shown().empty());
}

// An interval below 1 would be a division by zero: it counts as 1.
TEST_F(MeasureNumbers, IntervalOfZeroOrLessCountsAsOne)
{
    build(1, 4);
    setStyle(Sid::measureNumberSystem, false);
    setStyle(Sid::showMeasureNumberOne, false);
    for (int interval : { 0, -3 }) {
        setStyle(Sid::measureNumberInterval, interval);
        // All bars but the first, which is left out because number one is hidden and not because
        // of the interval.
        EXPECT_EQ(shown(), (std::vector<int> { 2, 3, 4 })) << interval;
    }
}

TEST_F(MeasureNumbers, ModeAndPickup)
{
    build(1, 6);
    setStyle(Sid::measureNumberSystem, false);
    setStyle(Sid::measureNumberInterval, 5);
    // Bar 5 is the only multiple of 5 among six bars, and an irregular bar shows no number, so
    // nothing is left.
    m[4]->setIrregular(true);
    EXPECT_TRUE(shown().empty());
    setStyle(Sid::showMeasureNumber, false);
    // Mode 1 shows the number whatever the style says: bar 3 is no multiple of 5, and numbers are
    // switched off.
    m[2]->setMeasureNumberMode(1);
    EXPECT_EQ(shown(), (std::vector<int> { 3 }));
    setStyle(Sid::showMeasureNumber, true);
    m[4]->setIrregular(false);
    // Mode 2 is the opposite: bar 5 is regular again and due by the interval, but stays without a
    // number.
    m[4]->setMeasureNumberMode(2);
    EXPECT_EQ(shown(), (std::vector<int> { 3 }));
}

// With numbers per system: the first bar of every system, and the bar after
// a pickup that opens a line.
TEST_F(MeasureNumbers, FirstOfEverySystem)
{
    build(1, 5);
    setStyle(Sid::measureNumberSystem, true);
    // Two systems, bars 1 to 3 and bars 4 and 5. The fixture keeps them, and a measure learns from
    // its system whether it comes first.
    for (int first : { 0, 3 }) {
        systems.emplace_back(new System(score.get()));
        for (int i = first; i < (first == 0 ? 3 : 5); ++i) {
            systems.back()->appendMeasure(m[size_t(i)]);
        }
    }
    // Bar 1 opens a system too, but number one is not shown by default.
    EXPECT_EQ(shown(), (std::vector<int> { 4 }));
    m[3]->setIrregular(true);
    // The number moves on to bar 5 although bar 4 is still the first of its system, so the rule
    // looks at the bar before and not just at the position.
    EXPECT_EQ(shown(), (std::vector<int> { 5 }));
    EXPECT_TRUE(m[3]->isFirstInSystem());
    EXPECT_FALSE(m[4]->isFirstInSystem());
}

TEST_F(MeasureNumbers, NumberGoesOnTheFirstShownStaff)
{
    build(2, 5);
    setStyle(Sid::measureNumberSystem, false);
    Measure* five = m[4];
    five->layoutMeasureNumber();
    ASSERT_TRUE(number(4, 0));
    EXPECT_EQ(number(4, 0)->xmlText(), "5");
    EXPECT_TRUE(number(4, 0)->generated());
    EXPECT_EQ(number(4, 0)->parent(), five);
    EXPECT_FALSE(number(4, 1));

    // Hidden in this measure only. The next layout must also take away the number that staff 0
    // already has, or both staves would show one.
    five->setStaffVisible(0, false);
    five->layoutMeasureNumber();
    EXPECT_FALSE(number(4, 0));
    ASSERT_TRUE(number(4, 1));

    // no staff shown: staff index 1
    five->setStaffVisible(1, false);
    five->layoutMeasureNumber();
    EXPECT_FALSE(number(4, 0));
    EXPECT_TRUE(number(4, 1));

    // Both staves are still hidden here, so with this style the number is made without regard to
    // visibility.
    setStyle(Sid::measureNumberAllStaves, true);
    five->layoutMeasureNumber();
    EXPECT_TRUE(number(4, 0) && number(4, 1));
}

TEST_F(MeasureNumbers, UserNumberIsRemovedThroughUndo)
{
    build(1, 2);
    // Made by hand and thus not generated: removing it is a change to the user's score and must be
    // open to undo.
    MeasureNumber* user = new MeasureNumber(score.get());
    user->setTrack(0);
    m[1]->add(user);
    ASSERT_EQ(number(1, 0), user);
    m[1]->setMeasureNumberMode(2);
    begin();
    // Mode 2 makes the layout remove the number, and the removal is the one recorded step.
    m[1]->layoutMeasureNumber();
    EXPECT_EQ(recorded(), 1);
    end();
    EXPECT_FALSE(number(1, 0));

    // a generated one goes without a record
    m[1]->setMeasureNumberMode(1);
    m[1]->layoutMeasureNumber();
    ASSERT_TRUE(number(1, 0));
    m[1]->setMeasureNumberMode(2);
    begin();
    m[1]->layoutMeasureNumber();
    EXPECT_EQ(recorded(), 0);
    end();
    EXPECT_FALSE(number(1, 0));
}

TEST_F(MeasureNumbers, RangeOfAMultiMeasureRest)
{
    build(2, 5);
    setStyle(Sid::mmRestShowMeasureNumberRange, true);
    Measure* mm = m[4];
    // The fifth measure stands for eight, so the range ends at 5 + 8 - 1 = 12. Each staff gets a
    // text of its own.
    mm->setMMRestCount(8);
    mm->layoutMMRestRange();
    for (int staffIdx = 0; staffIdx < 2; ++staffIdx) {
        const MMRestRange* r = static_cast<const MMRestRange*>(mm->mmRangeText(staffIdx));
        ASSERT_TRUE(r);
        EXPECT_EQ(r->xmlText(), QString("[5\u201312]"));
        EXPECT_TRUE(r->generated());
    }
    // A count of one has no range, so the number stands alone without a dash.
    mm->setMMRestCount(1);
    mm->layoutMMRestRange();
    EXPECT_EQ(static_cast<const MMRestRange*>(mm->mmRangeText(0))->xmlText(), "[5]");

    setStyle(Sid::mmRestShowMeasureNumberRange, false);
    // With the style off, the same call removes the texts it made earlier, on every staff.
    mm->layoutMMRestRange();
    EXPECT_FALSE(mm->mmRangeText(0));
    EXPECT_FALSE(mm->mmRangeText(1));
}

TEST_F(MeasureNumbers, FinalMeasureOfSection)
{
    build(1, 3);
    EXPECT_FALSE(m[0]->isFinalMeasureOfSection());
    m[1]->setSectionBreak(true);
    // A break counts for the measure that carries it, not for the one before.
    EXPECT_FALSE(m[0]->isFinalMeasureOfSection());
    EXPECT_TRUE(m[1]->isFinalMeasureOfSection());
    m[1]->setSectionBreak(false);
    VBox* frame = new VBox(score.get());
    frame->setSectionBreak(true);
    // The frame goes in before the third measure, so it directly follows the second. Its section
    // break ends the section there, though the measure itself has none.
    score->addMeasure(frame, m[2]);
    EXPECT_TRUE(m[1]->isFinalMeasureOfSection());
}

TEST_F(MeasureNumbers, PickupIsShorterThanTheTimeSignatureInForce)
{
    build(1, 2);
    m[0]->setTicks(Fraction(1, 4));
    // Being short is not enough, nor is the irregular flag alone: a pickup needs both. With 4/4 in
    // force, 1/4 and the flag make one, and a full 4/4 with the flag does not.
    EXPECT_FALSE(m[0]->isAnacrusis());
    m[0]->setIrregular(true);
    EXPECT_TRUE(m[0]->isAnacrusis());
    m[0]->setTicks(Fraction(4, 4));
    EXPECT_FALSE(m[0]->isAnacrusis());
}

// The brackets come with the range text: square, round or none by the
// bracket type.
TEST_F(MeasureNumbers, RangeTextInBrackets)
{
    const struct {
        int bracketType;
        int count;
        QString text;
    } cases[] = {
        { 0, 3, "[12\u201314]" },
        { 1, 3, "(12\u201314)" },
        { 2, 3, "12\u201314" },
        { 0, 1, "[12]" },
    };
    for (const auto& c : cases) {
        SetUp();
        // Without this m[11] would still be the measure of an earlier row, since build() only
        // appends.
        m.clear();
        build(1, 12);
        setStyle(Sid::mmRestShowMeasureNumberRange, true);
        setStyle(Sid::mmRestRangeBracketType, c.bracketType);
        // The twelfth bar with a count of 3 covers 12, 13 and 14, hence 12 to 14.
        m[11]->setMMRestCount(c.count);
        m[11]->layoutMMRestRange();
        const MMRestRange* r = static_cast<const MMRestRange*>(m[11]->mmRangeText(0));
        ASSERT_TRUE(r);
        EXPECT_EQ(r->bracketType(), c.bracketType);
        EXPECT_EQ(r->xmlText(), c.text) << c.bracketType << " " << c.count;
    }

    MMRestRange r(score.get());
    // The text is set bare, and the brackets are put around it by the bracket type, so a caller
    // must not pass them along.
    r.setProperty(Pid::MMREST_RANGE_BRACKET_TYPE, 1);
    r.setXmlText("7");
    EXPECT_EQ(r.xmlText(), "(7)");
}

TEST_F(MeasureNumbers, PlacementPropertiesFollowTheStyle)
{
    MeasureNumber n(score.get());
    EXPECT_EQ(n.hPlacement(), HPlacement::LEFT);
    EXPECT_EQ(n.placement(), Placement::ABOVE);
    EXPECT_FALSE(n.isEditable());
    MMRestRange r(score.get());
    EXPECT_EQ(r.hPlacement(), HPlacement::CENTER);
    EXPECT_EQ(r.placement(), Placement::BELOW);
    EXPECT_EQ(r.bracketType(), 0);

    setStyle(Sid::measureNumberHPlacement, int(HPlacement::RIGHT));
    // A changed style reaches an existing element only through this call.
    n.styleChanged();
    EXPECT_EQ(n.hPlacement(), HPlacement::RIGHT);

    // a user's value is written and read back
    n.setProperty(Pid::HPLACEMENT, int(HPlacement::CENTER));
    // The flag marks the value as the user's own; the read below must bring back the flag as well
    // as the value.
    n.setPropertyFlags(Pid::HPLACEMENT, PropertyFlags::UNSTYLED);
    n.setProperty(Pid::FONT_SIZE, 20.0);
    n.setPropertyFlags(Pid::FONT_SIZE, PropertyFlags::UNSTYLED);
    n.setXmlText("3");
    const QString out = CvTest::writeElement(n);
    EXPECT_TRUE(out.contains("<hplacement>center</hplacement>")) << out.toStdString();
    MeasureNumber back(score.get());
    CvTest::readElement(back, out);
    EXPECT_EQ(back.hPlacement(), HPlacement::CENTER);
    EXPECT_EQ(back.propertyFlags(Pid::HPLACEMENT), PropertyFlags::UNSTYLED);

    // a copy follows the style again
    std::unique_ptr<MeasureNumber> c(back.clone());
    EXPECT_EQ(c->hPlacement(), HPlacement::RIGHT);
    EXPECT_EQ(c->propertyFlags(Pid::HPLACEMENT), PropertyFlags::STYLED);
    // The font size of 20 is dropped just like the placement; only the text is carried over.
    EXPECT_DOUBLE_EQ(c->size(), score->styleD(Sid::measureNumberFontSize));
    EXPECT_EQ(c->xmlText(), "3");
}

TEST_F(MeasureNumbers, NumberAtTheTopOrBottomEdgeOfTheStaff)
{
    build(1, 1);
    // The box is set by hand, as no layout ran; its width of 400 is what right alignment measures
    // against.
    m[0]->bbox() = QRectF(0.0, 0.0, 400.0, 100.0);
    MeasureNumber* n = new MeasureNumber(score.get());
    n->setTrack(0);
    n->setXmlText("1");
    m[0]->add(n);
    const double sp = n->spatium();

    n->layout();
    // Above, the number sits on the top line, at y = 0. Below, its own height is added to that of
    // the staff, so that its top meets the bottom line.
    EXPECT_DOUBLE_EQ(n->ipos().y(), 0.0);
    EXPECT_DOUBLE_EQ(n->ipos().x(), 0.0);
    n->setPlacement(Placement::BELOW);
    n->layout();
    EXPECT_DOUBLE_EQ(n->ipos().y(), score->staff(0)->height() + n->height());

    // A staff of one line has no height to go by. Its edges are taken at two spatiums on either
    // side of the line, so the number keeps the distance it would have from five lines.
    score->staff(0)->setLines(Fraction(0, 1), 1);
    n->layout();
    EXPECT_DOUBLE_EQ(n->ipos().y(), 2.0 * sp + n->height());
    n->setPlacement(Placement::ABOVE);
    n->layout();
    EXPECT_DOUBLE_EQ(n->ipos().y(), -2.0 * sp);

    n->setHPlacement(HPlacement::RIGHT);
    n->layout();
    EXPECT_DOUBLE_EQ(n->ipos().x(), 400.0);
}

// Centred over the room for notes: after the key signature that starts the
// system, not after the clef; up to the end of a measure without a trailer.
TEST_F(MeasureNumbers, CentredNumberLeavesOutTheHeader)
{
    build(1, 1);
    // A key with sharps is needed, or the header would hold no key signature to measure from.
    KeySigEvent key;
    key.setKey(Key::D);
    score->staff(0)->setKey(Fraction(0, 1), key);
    m[0]->addSystemHeader(true);
    m[0]->bbox() = QRectF(0.0, 0.0, 400.0, 100.0);
    Segment* clef = m[0]->findFirstR(SegmentType::HeaderClef, Fraction(0, 1));
    Segment* keySig = m[0]->findFirstR(SegmentType::KeySig, Fraction(0, 1));
    Segment* cr = m[0]->getSegmentR(SegmentType::ChordRest, Fraction(0, 1));
    ASSERT_TRUE(clef && keySig && cr);
    // Positions are set by hand and lie far apart, so that measuring from the wrong segment would
    // give a clearly different centre.
    clef->setPos(10.0, 0.0);
    keySig->setPos(60.0, 0.0);
    cr->setPos(120.0, 0.0);

    MeasureNumber* n = new MeasureNumber(score.get());
    n->setTrack(0);
    n->setXmlText("1");
    n->setHPlacement(HPlacement::CENTER);
    m[0]->add(n);
    n->layout();
    // The room runs from the right edge of the key signature, 60 plus its minRight(), to the end
    // of the measure at 400, and the number sits halfway. The position of the notes, 120, does not
    // enter.
    EXPECT_DOUBLE_EQ(n->ipos().x(), (60.0 + keySig->minRight() + 400.0) * 0.5);

    // a disabled key signature is no header
    keySig->setEnabled(false);
    n->layout();
    // The middle of the full width, 400 / 2. The clef is still enabled, but it does not shift the
    // start.
    EXPECT_DOUBLE_EQ(n->ipos().x(), 200.0);
}

}  // namespace tst_measurenumber
