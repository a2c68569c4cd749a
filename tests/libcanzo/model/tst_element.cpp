/*
 * Exercises the behaviour that elements share: track and voice, generic properties, cloning,
 * colour, time, position, scaling and scanning. The tests use TestElement objects that can pose as
 * any element type, and chain them with setParent() where a value is looked up through the
 * ancestors. Real measures, segments, systems and pages come in where staff positions matter.
 * Elements live mostly on the stack, so the order of declaration decides which goes first.
 * Settings that outlive a single element, such as the selection colours, are put back by the test
 * that changes them.
 */
#include <gtest/gtest.h>

#include "model/measure.h"
#include "model/page.h"
#include "model/segment.h"
#include "model/staff.h"
#include "model/stafflines.h"
#include "model/system.h"
#include "libcanzo/testelement.h"
#include "maps/timesigmap.h"

namespace tst_element {

using namespace Cv;
using namespace CvTest;

class ElementTest : public ElementTestBase {};

TEST_F(ElementTest, newElementDefaults)
{
    // No track has been set, so there is no staff to ask, and the spatium comes from the score
    // instead.
    TestElement e(score.get(), ElementType::DYNAMIC);
    EXPECT_EQ(e.track(), -1);
    EXPECT_EQ(e.staffIdx(), -1);
    EXPECT_EQ(e.staff(), nullptr);
    EXPECT_EQ(e.staffType(), nullptr);
    EXPECT_DOUBLE_EQ(e.spatium(), score->spatium());
    EXPECT_EQ(e.z(), int(ElementType::DYNAMIC) * 100);
    e.setZ(7);
    EXPECT_EQ(e.z(), 7);
    EXPECT_EQ(e.color(), Canzo::defaultColor);
    EXPECT_TRUE(e.visible());
    EXPECT_TRUE(e.autoplace());
    EXPECT_EQ(e.tick(), Fraction(0, 1));
    EXPECT_EQ(e.pos(), QPointF());

    // placement: below unless PLACE_ABOVE; the default is below for an unstyled class
    EXPECT_EQ(e.getProperty(Pid::PLACEMENT), QVariant(1));
    EXPECT_EQ(e.propertyDefault(Pid::PLACEMENT), QVariant(1));
    e.setFlag(ElementFlag::PLACE_ABOVE, true);
    EXPECT_EQ(e.getProperty(Pid::PLACEMENT), QVariant(0));
    EXPECT_EQ(e.propertyDefault(Pid::OFFSET), QVariant(QPointF()));
    EXPECT_EQ(e.propertyDefault(Pid::Z), QVariant(int(ElementType::DYNAMIC) * 100));
}

TEST_F(ElementTest, voiceKeepsTheStaff)
{
    // The staff part of the track is kept and the voice replaced: track / 4 * 4 + voice. Track 11
    // with voice 1 gives 8 + 1 = 9.
    const struct { int track; int voice; int result; } cases[] = {
        { 5, 2, 6 },
        { 4, 0, 4 },
        { 11, 1, 9 },
        { -1, 2, 2 },   // (-1 / 4) * 4 is 0
    };
    for (const auto& c : cases) {
        TestElement e(score.get());
        e.setTrack(c.track);
        EXPECT_TRUE(e.setProperty(Pid::VOICE, c.voice));
        EXPECT_EQ(e.track(), c.result) << c.track;
    }
    TestElement e(score.get());
    EXPECT_EQ(e.getProperty(Pid::VOICE), QVariant(3));   // -1 & 3
}

TEST_F(ElementTest, propertiesReadAndWriteTheFields)
{
    TestElement e(score.get(), ElementType::DYNAMIC);
    // The property and the flag have opposite senses: setting the property to false raises the
    // flag. AUTOPLACE below works the same way.
    EXPECT_TRUE(e.setProperty(Pid::SIZE_SPATIUM_DEPENDENT, false));
    EXPECT_TRUE(e.flag(ElementFlag::SIZE_SPATIUM_INDEPENDENT));
    EXPECT_FALSE(e.offsetIsSpatiumDependent());
    EXPECT_TRUE(e.setProperty(Pid::SYSTEM_FLAG, true));
    EXPECT_TRUE(e.systemFlag());
    EXPECT_TRUE(e.setProperty(Pid::MIN_DISTANCE, 1.5));   // a plain real becomes a Spatium
    EXPECT_DOUBLE_EQ(e.minDistance().val(), 1.5);
    // Text that is not a number is still accepted: the call returns true and the distance becomes
    // 0.
    EXPECT_TRUE(e.setProperty(Pid::MIN_DISTANCE, QString("x")));
    EXPECT_DOUBLE_EQ(e.minDistance().val(), 0.0);
    // An unknown colour name is likewise accepted and replaces the colour with an invalid one, so
    // a true result does not mean the value was usable.
    EXPECT_TRUE(e.setProperty(Pid::COLOR, QString("no colour")));
    EXPECT_FALSE(e.color().isValid());
    EXPECT_TRUE(e.setProperty(Pid::PLACEMENT, 0));
    EXPECT_TRUE(e.placeAbove());
    EXPECT_TRUE(e.setProperty(Pid::AUTOPLACE, false));
    EXPECT_TRUE(e.flag(ElementFlag::NO_AUTOPLACE));

    // a Pid the class does not have changes nothing
    const ElementFlags before = e.flags();
    EXPECT_FALSE(e.setProperty(Pid::HAIRPIN_HEIGHT, 1.0));
    EXPECT_FALSE(e.getProperty(Pid::HAIRPIN_HEIGHT).isValid());
    EXPECT_EQ(e.flags(), before);
}

TEST_F(ElementTest, copyIsNeitherSelectedNorLinked)
{
    TestElement parent(score.get(), ElementType::SEGMENT);
    TestElement e(score.get(), ElementType::DYNAMIC);
    TestElement other(score.get(), ElementType::DYNAMIC);
    e.linkTo(&other);
    e.setParent(&parent);
    e.setTrack(6);
    e.setSelected(true);
    e.setVisible(false);
    e.setColor(Qt::red);
    e.setZ(12);
    e.setPos(1, 2);
    // Leaves a pending offset change on the original; the copy must start without one, hence -1
    // and an empty point below.
    e.setOffsetChanged(true, false, QPointF(0, 5));

    // The caller owns the clone, so it is held by a unique_ptr. Parent, track and appearance carry
    // over, while selection, links and the pending offset change do not.
    std::unique_ptr<Element> copy(e.clone());
    EXPECT_FALSE(copy->selected());
    EXPECT_EQ(copy->links(), nullptr);
    EXPECT_EQ(copy->parent(), &parent);
    EXPECT_EQ(copy->track(), 6);
    EXPECT_FALSE(copy->visible());
    EXPECT_EQ(copy->color(), QColor(Qt::red));
    EXPECT_EQ(copy->z(), 12);
    EXPECT_EQ(copy->offsetChanged(), -1);
    EXPECT_EQ(copy->changedPos(), QPointF());
    EXPECT_EQ(copy->ipos(), QPointF(1, 2));
    EXPECT_TRUE(e.selected());
}

TEST_F(ElementTest, currentColour)
{
    // The selection colours are global to the program. They are saved here and replaced by fixed
    // values so that the lightened colour below can be worked out.
    const QColor savedVoice1 = Canzo::selectColor[0];
    const QColor savedVoice2 = Canzo::selectColor[1];
    Canzo::selectColor[0] = QColor(0, 0, 255);
    Canzo::selectColor[1] = QColor(0, 150, 0);
    // An invisible selected element has each channel moved 60% of the way to 255: 0 becomes 153,
    // and 150 becomes 150 + 63 = 213.
    const QColor lightGreen(int(255 * 0.6), int(105 * 0.6 + 150), int(255 * 0.6), 255);

    // One row per situation; "what" is printed when a row fails.
    struct Case {
        const char* what;
        int track;
        bool selected, visible, dropTarget, printing;
        QColor color;
        QColor expected;
    };
    const QColor normal = Canzo::defaultColor;
    // The rows also fix the precedence. Printing overrides selection, invisibility and drop
    // target; a drop target overrides selection. The voice comes from the track, so track 4 takes
    // the first colour and track 5 the second, while track -1 falls back to the first.
    const Case cases[] = {
        { "plain", 0, false, true, false, false, normal, normal },
        { "own colour", 0, false, true, false, false, Qt::red, Qt::red },
        { "invisible", 0, false, false, false, false, normal, Qt::gray },
        { "selected voice 1", 4, true, true, false, false, normal, Canzo::selectColor[0] },
        { "selected voice 2", 5, true, true, false, false, normal, Canzo::selectColor[1] },
        { "selected invisible voice 2", 5, true, false, false, false, normal, lightGreen },
        { "selected without track", -1, true, true, false, false, normal, Canzo::selectColor[0] },
        { "drop target", 5, true, true, true, false, normal, Canzo::dropColor },
        { "printing default colour", 5, true, false, false, true, normal, Qt::black },
        { "printing own colour", 5, true, false, true, true, Qt::red, Qt::red },
    };
    for (const Case& c : cases) {
        TestElement e(score.get(), ElementType::DYNAMIC);
        e.setTrack(c.track);
        e.setSelected(c.selected);
        e.setVisible(c.visible);
        e.setFlag(ElementFlag::DROP_TARGET, c.dropTarget);
        e.setColor(c.color);
        score->setPrinting(c.printing);
        EXPECT_EQ(e.curColor(), c.expected) << c.what;
    }
    // EXPECT does not leave the test on failure, so the colours are restored even after a failed
    // row and later tests see the old ones.
    score->setPrinting(false);
    Canzo::selectColor[0] = savedVoice1;
    Canzo::selectColor[1] = savedVoice2;
}

TEST_F(ElementTest, printableTypes)
{
    for (ElementType t : { ElementType::VBOX, ElementType::MEASURE, ElementType::PAGE, ElementType::SPACER }) {
        EXPECT_FALSE(TestElement(score.get(), t).isPrintable()) << ScoreElement::name(t);
    }
    for (ElementType t : { ElementType::TEXT, ElementType::NOTE, ElementType::STAFF_LINES }) {
        EXPECT_TRUE(TestElement(score.get(), t).isPrintable()) << ScoreElement::name(t);
    }
}

TEST_F(ElementTest, beatWithinTheMeasure)
{
    const int q = Canzo::division;
    // Time signatures are entered by tick. Two bars of 3/4 last 6 quarters, so 4/4 starts at 6 *
    // q.
    score->sigmap()->add(0, Fraction(3, 4));
    score->sigmap()->add(6 * q, Fraction(4, 4));   // after two bars of 3/4
    // Beats count from 1 within the bar, with the part of the beat as a fraction. At 3 * q + q /
    // 2, half a beat into bar 2, the result is 1 + 1/2 = 3/2.
    const struct { int tick; Fraction beat; } cases[] = {
        { 0, Fraction(1, 1) },
        { 2 * q, Fraction(3, 1) },          // third beat of 3/4
        { 3 * q + q / 2, Fraction(3, 2) },  // half way through beat 1 of bar 2
        { 6 * q + q + q / 2, Fraction(5, 2) },  // half way through beat 2 of 4/4
    };
    for (const auto& c : cases) {
        TestElement e(score.get());
        e.setTick(Fraction::fromTicks(c.tick));
        const Fraction b = e.beat();
        EXPECT_EQ(b, c.beat) << c.tick;
        // Compares the printed form too, which has to be that of the reduced fraction.
        EXPECT_EQ(b.toString(), c.beat.reduced().toString()) << c.tick;
    }
}

TEST_F(ElementTest, tickComesFromTheNearestSegmentOrMeasureBase)
{
    // Builds the chain note, chord, segment, measure. Only the measure has a tick at first, so the
    // note's question travels all the way up.
    TestElement measure(score.get(), ElementType::MEASURE);
    measure.setTick(Fraction(3, 4));
    TestElement segment(score.get(), ElementType::SEGMENT);
    segment.setParent(&measure);
    TestElement chord(score.get(), ElementType::CHORD);
    chord.setParent(&segment);
    TestElement note(score.get(), ElementType::NOTE);
    note.setParent(&chord);

    EXPECT_EQ(note.tick(), Fraction(3, 4));   // the segment asks its measure
    // Once the segment has a tick of its own, it answers before the measure is reached.
    segment.setTick(Fraction(1, 1));
    EXPECT_EQ(note.tick(), Fraction(1, 1));
    EXPECT_EQ(note.getProperty(Pid::TICK).value<Fraction>(), Fraction(1, 1));
    EXPECT_EQ(note.findAncestor(ElementType::SEGMENT), &segment);
    // The search starts at the element itself, so a note is its own nearest NOTE. It yields null
    // when the chain ends without a match.
    EXPECT_EQ(note.findAncestor(ElementType::NOTE), &note);
    EXPECT_EQ(note.findAncestor(ElementType::PAGE), nullptr);
}

TEST_F(ElementTest, pageAndCanvasPositions)
{
    TestElement page(score.get(), ElementType::PAGE);
    page.setPos(1000, 2000);
    TestElement system(score.get(), ElementType::SYSTEM);
    system.setParent(&page);
    system.setPos(10, 20);
    TestElement e(score.get(), ElementType::TEXT);
    e.setParent(&system);
    e.setPos(1, 2);
    e.setOffset(QPointF(0.5, 0.5));

    // Parent positions and the element's own offset add up: 10 + 1 + 0.5 = 11.5. The page's
    // position is left out here and joins in canvasPos(), giving 1011.5.
    EXPECT_EQ(e.pagePos(), QPointF(11.5, 22.5));
    EXPECT_EQ(e.canvasPos(), QPointF(1011.5, 2022.5));
    EXPECT_DOUBLE_EQ(e.pageX(), 11.5);
    EXPECT_DOUBLE_EQ(e.canvasX(), 1011.5);
    EXPECT_EQ(page.pagePos(), QPointF(1000, 2000));

    e.setbbox(QRectF(0, -5, 10, 5));
    // The box is moved by the canvas position: top 2022.5 - 5 = 2017.5.
    EXPECT_EQ(e.canvasBoundingRect(), QRectF(1011.5, 2017.5, 10, 5));
    EXPECT_DOUBLE_EQ(e.baseLine(), -5.0);
    // The boxes are united, not replaced: x runs from 0 to 15 and y from -5 to 2, hence a height
    // of 7.
    e.addbbox(QRectF(5, 0, 10, 2));
    EXPECT_EQ(e.bbox(), QRectF(0, -5, 15, 7));
}

TEST_F(ElementTest, onStaffElementsAreMeasuredFromTheirStaffLines)
{
    score->staves().append(new Staff(score.get()));
    score->staves().append(new Staff(score.get()));
    // Created after both staves were appended, as the staff lines of the second one are needed
    // below.
    Measure m(score.get());
    m.setPos(100, 0);
    ASSERT_NE(m.staffLines(1), nullptr);
    m.staffLines(1)->setPos(0, 50);
    TestElement e(score.get());
    e.setFlag(ElementFlag::ON_STAFF, true);
    // Track 5 lies on the second staff, whose lines stand at y = 50.
    e.setTrack(5);
    e.setParent(&m);
    e.setPos(3, 4);
    // y is 50 + 4 = 54. The measure's x of 100 shows up in canvasPos() as 103 but not in this page
    // position.
    EXPECT_EQ(e.pagePos(), QPointF(3, 54));
    EXPECT_EQ(e.canvasPos(), QPointF(103, 54));
    EXPECT_EQ(e.findMeasure(), &m);
    EXPECT_EQ(e.findMeasureBase(), &m);

    // a segment's measure is its parent
    Segment seg(&m);
    seg.setParent(&m);
    e.setParent(&seg);
    EXPECT_EQ(e.pagePos(), QPointF(3, 54));
    EXPECT_EQ(e.findMeasure(), &m);
}

TEST_F(ElementTest, onStaffElementsInASystemStandBelowItsStaff)
{
    score->staves().append(new Staff(score.get()));
    score->staves().append(new Staff(score.get()));
    Page page(score.get());
    page.setPos(1000, 2000);
    // the system lets go of its measure when it goes first
    Measure m(score.get());
    System sys(score.get());
    page.appendSystem(&sys);
    sys.setPos(20, 300);
    // The system needs its staves before staff(1) can be given a box.
    sys.addStaves(2);
    sys.staff(1)->setbbox(QRectF(0, 120, 500, 40));
    sys.appendMeasure(&m);
    m.setParent(&sys);
    TestElement e(score.get());
    e.setFlag(ElementFlag::ON_STAFF, true);
    e.setTrack(5);
    e.setParent(&m);
    e.setPos(3, 4);
    // System top, staff top within the system and the element's own y add up: 300 + 120 + 4 = 424.
    // The page adds 2000 on the canvas.
    EXPECT_DOUBLE_EQ(e.pagePos().y(), 424.0);
    EXPECT_DOUBLE_EQ(e.canvasPos().y(), 2424.0);
    // The page was declared first and is destroyed last, so its list is emptied to keep it from
    // holding a system that has already gone.
    page.systems().clear();
}

TEST_F(ElementTest, offsetFollowsTheSpatium)
{
    TestElement e(score.get());
    e.setOffset(QPointF(10, 20));
    // The offset is scaled by new over old spatium: 30 / 20 turns (10, 20) into (15, 30).
    e.spatiumChanged(20.0, 30.0);
    EXPECT_EQ(e.offset(), QPointF(15, 30));

    e.setSizeIsSpatiumDependent(false);
    // The spatium doubles, but an element whose size does not depend on it keeps its offset.
    e.spatiumChanged(30.0, 60.0);
    EXPECT_EQ(e.offset(), QPointF(15, 30));
    e.setFlag(ElementFlag::ON_STAFF, true);   // on a staff it scales anyway
    e.localSpatiumChanged(30.0, 60.0);
    EXPECT_EQ(e.offset(), QPointF(30, 60));
}

TEST_F(ElementTest, scanSkipsInvisibleElementsUnlessShown)
{
    TestElement e(score.get());
    e.setVisible(false);
    int calls = 0;
    // Has no captures, so it converts to the plain function pointer that scanElements() takes; the
    // counter travels through the data pointer.
    auto count = [](void* data, Element*) { ++*static_cast<int*>(data); };
    e.scanElements(&calls, count, false);
    EXPECT_EQ(calls, 1);   // the score shows invisible elements
    score->setShowInvisible(false);
    e.scanElements(&calls, count, false);
    EXPECT_EQ(calls, 1);
    // The last argument asks for all elements, which overrides both the element's invisibility and
    // the score setting.
    e.scanElements(&calls, count, true);
    EXPECT_EQ(calls, 2);
}

TEST_F(ElementTest, removingFromAnElementWithoutChildrenIsAProgrammingError)
{
    ::testing::FLAGS_gtest_death_test_style = "threadsafe";
    // The threadsafe style runs the test again in a fresh process up to the fatal call, so the
    // setup has to be repeatable.
    TestElement parent(score.get(), ElementType::NOTE);
    TestElement child(score.get(), ElementType::ACCIDENTAL);
    // The call runs in a child process, which must end with this message on its error output; the
    // test process itself goes on.
    EXPECT_DEATH(parent.remove(&child), "Element: cannot remove Accidental from Note");
}

}  // namespace tst_element
