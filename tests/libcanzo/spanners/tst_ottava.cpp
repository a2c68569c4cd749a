// Octave lines: the type bringing its style with undo, the type in files of
// each age, and the staff's pitch offsets that make the notes sound shifted.

#include <gtest/gtest.h>

#include "libcanzo/linefixture.h"
#include "model/measure.h"
#include "spanners/ottava.h"
#include "libcanzo/roundtrip.h"

namespace tst_ottava {

using namespace Cv;
using namespace CvTest;

class OttavaTest : public LineFixture
{
protected:
    void SetUp() override
    {
        LineFixture::SetUp();
        m = build(2);
        system({ m[0], m[1] }, 0.0);
    }

    Ottava* ottava(const Fraction& tick, const Fraction& tick2) { return addLine<Ottava>(tick, tick2); }

    // The sounding pitch of the note of the staff's chord at tick.
    int ppitch(const Fraction& tick)
    {
        Segment* s = score->tick2segment(tick, true, SegmentType::ChordRest);
        return static_cast<Chord*>(s->element(0))->upNote()->ppitch();
    }

    // One undoable change of the property.
    void change(Ottava* o, Pid id, const QVariant& v)
    {
        score->startCmd();
        o->undoChangeProperty(id, v);
        score->endCmd();
    }

    std::vector<Measure*> m;
};

// The type's row brings its placement, texts and hook direction; undo
// brings back those of the old type.
TEST_F(OttavaTest, TypeChangeBringsTheStyleOfItsRow)
{
    // the style shows numbers only at first
    Ottava* numbers = ottava(Fraction(4, 4), Fraction(8, 4));
    EXPECT_TRUE(numbers->numbersOnly());
    EXPECT_EQ(numbers->beginText(), "<sym>ottava</sym>");

    score->style().set(Sid::ottavaNumbersOnly, false);
    Ottava* o = ottava(Fraction(0, 1), Fraction(4, 4));
    ASSERT_FALSE(o->numbersOnly());
    EXPECT_EQ(o->ottavaType(), OttavaType::OTTAVA_8VA);
    EXPECT_TRUE(o->placeAbove());
    EXPECT_EQ(o->beginText(), "<sym>ottavaAlta</sym>");
    EXPECT_EQ(o->endHookType(), HookType::HOOK_90);
    EXPECT_DOUBLE_EQ(o->endHookHeight().val(), 1.0);

    change(o, Pid::OTTAVA_TYPE, int(OttavaType::OTTAVA_15MB));
    EXPECT_EQ(o->ottavaType(), OttavaType::OTTAVA_15MB);
    EXPECT_FALSE(o->placeAbove());
    EXPECT_EQ(o->beginText(), "<sym>quindicesimaBassa</sym>");
    EXPECT_EQ(o->continueText(), "<sym>quindicesimaBassa</sym>");
    EXPECT_DOUBLE_EQ(o->endHookHeight().val(), -1.0);
    EXPECT_EQ(o->offset(), score->styleV(Sid::ottavaPosBelow).toPointF() * sp);

    // numbers only, as the inspector sets it: the number without the letters
    score->startCmd();
    o->undoChangeProperty(Pid::NUMBERS_ONLY, true, PropertyFlags::UNSTYLED);
    score->endCmd();
    EXPECT_TRUE(o->numbersOnly());
    EXPECT_EQ(o->beginText(), "<sym>quindicesima</sym>");
    EXPECT_EQ(o->propertyFlags(Pid::NUMBERS_ONLY), PropertyFlags::UNSTYLED);

    score->undoRedo(true, nullptr);
    EXPECT_FALSE(o->numbersOnly());
    EXPECT_EQ(o->beginText(), "<sym>quindicesimaBassa</sym>");
    score->undoRedo(true, nullptr);
    EXPECT_EQ(o->ottavaType(), OttavaType::OTTAVA_8VA);
    EXPECT_TRUE(o->placeAbove());
    EXPECT_EQ(o->beginText(), "<sym>ottavaAlta</sym>");
    EXPECT_DOUBLE_EQ(o->endHookHeight().val(), 1.0);
}

// "subtype" as a number (with the old order of 1.14 files) or as a name;
// anything else is an 8va. The end text place always reads as left.
TEST_F(OttavaTest, TypeReadFromFilesOfEachAge)
{
    struct Case {
        int version;
        const char* subtype;
        OttavaType type;
    };
    const Case cases[] = {
        { 114, "1", OttavaType::OTTAVA_15MA }, { 114, "2", OttavaType::OTTAVA_8VB },
        { 114, "3", OttavaType::OTTAVA_15MB }, { 302, "1", OttavaType::OTTAVA_8VB },
        { 302, "22mb", OttavaType::OTTAVA_22MB }, { 302, "15ma", OttavaType::OTTAVA_15MA },
        { 302, "9va", OttavaType::OTTAVA_8VA }, { 302, "17", OttavaType::OTTAVA_8VA },
    };
    for (const Case& c : cases) {
        score->setCvcVersion(c.version);
        Ottava o(score.get());
        readElement(o, QString("<Ottava><subtype>%1</subtype><endTextPlace>above</endTextPlace></Ottava>")
                           .arg(c.subtype));
        EXPECT_EQ(o.ottavaType(), c.type) << c.version << " " << c.subtype;
        EXPECT_EQ(o.getProperty(Pid::END_TEXT_PLACE).toInt(), int(PlaceText::LEFT));
    }
    score->setCvcVersion(302);

    // the type is written by its name and its style follows it on reading
    score->style().set(Sid::ottavaNumbersOnly, false);
    Ottava o(score.get());
    o.setProperty(Pid::OTTAVA_TYPE, int(OttavaType::OTTAVA_22MB));
    const QString doc = writeElement(o);
    EXPECT_TRUE(doc.contains("<subtype>22mb</subtype>")) << qPrintable(doc);
    Ottava r(score.get());
    readElement(r, doc);
    EXPECT_EQ(r.ottavaType(), OttavaType::OTTAVA_22MB);
    EXPECT_FALSE(r.placeAbove());
    EXPECT_EQ(r.beginText(), "<sym>ventiduesimaBassa</sym>");
    EXPECT_EQ(r.pitchShift(), -36);
}

// The staff's offsets follow every change of the ottava at once, and undo.
TEST_F(OttavaTest, NotesSoundShiftedOverTheOttavasRange)
{
    const int written = ppitch(Fraction(0, 1));
    ASSERT_EQ(ppitch(Fraction(5, 4)), written);
    Ottava* o = ottava(Fraction(1, 4), Fraction(6, 4));
    EXPECT_EQ(ppitch(Fraction(0, 1)), written);
    EXPECT_EQ(ppitch(Fraction(1, 4)), written + 12);
    EXPECT_EQ(ppitch(Fraction(5, 4)), written + 12);
    EXPECT_EQ(ppitch(Fraction(6, 4)), written);

    change(o, Pid::OTTAVA_TYPE, int(OttavaType::OTTAVA_15MA));
    EXPECT_EQ(ppitch(Fraction(1, 4)), written + 24);
    score->undoRedo(true, nullptr);
    EXPECT_EQ(ppitch(Fraction(1, 4)), written + 12);

    change(o, Pid::SPANNER_TICKS, QVariant::fromValue(Fraction(3, 4)));
    EXPECT_EQ(ppitch(Fraction(3, 4)), written + 12);
    EXPECT_EQ(ppitch(Fraction(4, 4)), written) << "ends at the new end tick";
    score->undoRedo(true, nullptr);
    EXPECT_EQ(ppitch(Fraction(5, 4)), written + 12);

    change(o, Pid::SPANNER_TICK, QVariant::fromValue(Fraction(2, 4)));
    EXPECT_EQ(ppitch(Fraction(1, 4)), written);
    EXPECT_EQ(ppitch(Fraction(2, 4)), written + 12);

    score->removeElement(o);
    EXPECT_EQ(ppitch(Fraction(5, 4)), written);
    delete o;
}

}  // namespace tst_ottava
