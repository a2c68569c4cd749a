// Dynamic markings: the type table, the playback values that fall back to
// the type's, and their properties.

#include <gtest/gtest.h>

#include <QBuffer>

#include "marks/dynamic.h"
#include "model/measure.h"
#include "libcanzo/roundtrip.h"
#include "libcanzo/scorefixture.h"
#include "symbols/scorefont.h"
#include "model/segment.h"
#include "libcanzo/testelement.h"
#include "file/xmlreader.h"
#include "file/xmlwriter.h"

namespace tst_dynamic {

using namespace Cv;
using namespace CvTest;

class DynamicTest : public ElementTestBase {};

TEST_F(DynamicTest, typeFromTagOrText)
{
    Dynamic d(score.get());
    EXPECT_EQ(d.dynamicType(), Dynamic::Type::OTHER);
    EXPECT_EQ(d.tid(), Tid::DYNAMICS);

    // every tag names its own row
    for (int i = 0; i <= int(Dynamic::Type::N); ++i) {
        d.setDynamicType(QString(Dynamic::dynamicTypeName(Dynamic::Type(i))));
        EXPECT_EQ(int(d.dynamicType()), i) << Dynamic::dynamicTypeName(Dynamic::Type(i));
    }

    d.setDynamicType("sfz");
    EXPECT_EQ(d.dynamicType(), Dynamic::Type::SFZ);
    EXPECT_EQ(d.xmlText(), "<sym>dynamicSforzando</sym><sym>dynamicForte</sym><sym>dynamicZ</sym>");
    // the markup of a row names it too
    d.setDynamicType("<sym>dynamicMezzo</sym><sym>dynamicPiano</sym>");
    EXPECT_EQ(d.dynamicType(), Dynamic::Type::MP);
    // other texts are free text markings
    d.setDynamicType("molto f");
    EXPECT_EQ(d.dynamicType(), Dynamic::Type::OTHER);
    EXPECT_EQ(d.xmlText(), "molto f");
    d.setDynamicType("other-dynamics");
    EXPECT_EQ(d.dynamicType(), Dynamic::Type::OTHER);
    EXPECT_EQ(d.xmlText(), "");
}

TEST_F(DynamicTest, playbackValuesFallBackToTheType)
{
    Dynamic d(score.get());
    d.setDynamicType("fp");
    EXPECT_EQ(d.velocity(), 96);
    EXPECT_EQ(d.changeInVelocity(), -47);
    EXPECT_EQ(d.propertyDefault(Pid::VELO_CHANGE), QVariant(-47));

    d.setVelocity(70);
    EXPECT_EQ(d.velocity(), 70);
    d.setVelocity(0);   // not above 0: the type's
    EXPECT_EQ(d.velocity(), 96);

    // the type's own change is stored as unset and follows a new type
    d.setProperty(Pid::VELO_CHANGE, -47);
    d.setDynamicType("sfpp");
    EXPECT_EQ(d.changeInVelocity(), -79);
    d.setProperty(Pid::VELO_CHANGE, 10);
    d.setDynamicType("p");
    EXPECT_EQ(d.getProperty(Pid::VELO_CHANGE), QVariant(10));
}

TEST_F(DynamicTest, properties)
{
    Dynamic d(score.get());
    EXPECT_TRUE(d.setProperty(Pid::DYNAMIC_TYPE, QVariant::fromValue(Dynamic::Type::FF)));
    EXPECT_EQ(d.dynamicType(), Dynamic::Type::FF);
    EXPECT_EQ(d.getProperty(Pid::SUBTYPE), QVariant(int(Dynamic::Type::FF)));
    EXPECT_EQ(d.getProperty(Pid::DYNAMIC_TYPE).value<Dynamic::Type>(), Dynamic::Type::FF);
    // setting the type by number keeps the text
    d.setXmlText("x");
    EXPECT_TRUE(d.setProperty(Pid::SUBTYPE, int(Dynamic::Type::P)));
    EXPECT_EQ(d.dynamicType(), Dynamic::Type::P);
    EXPECT_EQ(d.xmlText(), "x");
    // the velocity property is the effective one
    EXPECT_EQ(d.getProperty(Pid::VELOCITY), QVariant(49));
    d.setProperty(Pid::SUBTYPE, int(Dynamic::Type::OTHER));

    const struct {
        Pid pid;
        QVariant def;
        QVariant other;
    } cases[] = {
        { Pid::VELOCITY, -1, 90 },
        { Pid::DYNAMIC_RANGE, int(Dynamic::Range::PART), int(Dynamic::Range::SYSTEM) },
        { Pid::VELO_CHANGE_SPEED, int(Dynamic::Speed::NORMAL), int(Dynamic::Speed::FAST) },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(d.getProperty(c.pid), c.def) << propertyName(c.pid);
        EXPECT_EQ(d.propertyDefault(c.pid), c.def) << propertyName(c.pid);
        EXPECT_TRUE(d.setProperty(c.pid, c.other));
        EXPECT_EQ(d.getProperty(c.pid), c.other) << propertyName(c.pid);
    }
    EXPECT_EQ(d.propertyDefault(Pid::TEXT_STYLE).value<Tid>(), Tid::DYNAMICS);
    // placed by the style: below
    EXPECT_EQ(d.placement(), Placement::BELOW);
    EXPECT_EQ(d.propertyFlags(Pid::PLACEMENT), PropertyFlags::STYLED);
}

// The type is written by its tag and the speed by its name; the velocity is
// the effective one, so only a free marking without its own has none.
TEST_F(DynamicTest, fileFormByNames)
{
    auto written = [this](const Dynamic& d) {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        {
            XmlWriter xml(score.get(), &buffer);
            d.write(xml);
        }
        return QString::fromUtf8(buffer.data());
    };

    Dynamic d(score.get());
    d.setDynamicType("sfz");
    d.setProperty(Pid::VELO_CHANGE_SPEED, int(Dynamic::Speed::FAST));
    d.setProperty(Pid::DYNAMIC_RANGE, int(Dynamic::Range::STAFF));
    d.setProperty(Pid::VELO_CHANGE, -10);
    const QString out = written(d);
    for (const char* tag : { "<subtype>sfz</subtype>", "<velocity>112</velocity>", "<dynType>0</dynType>",
                             "<veloChange>-10</veloChange>", "<veloChangeSpeed>fast</veloChangeSpeed>" }) {
        EXPECT_TRUE(out.contains(tag)) << tag << "\n" << out.toStdString();
    }

    XmlReader e(out.toUtf8());
    ASSERT_TRUE(e.readNextStartElement());
    EXPECT_EQ(e.name(), "Dynamic");
    Dynamic r(score.get());
    r.read(e);
    EXPECT_EQ(r.dynamicType(), Dynamic::Type::SFZ);
    EXPECT_EQ(r.xmlText(), d.xmlText());
    EXPECT_EQ(r.velocity(), 112);
    EXPECT_EQ(r.dynRange(), Dynamic::Range::STAFF);
    EXPECT_EQ(r.changeInVelocity(), -10);
    EXPECT_EQ(r.velChangeSpeed(), Dynamic::Speed::FAST);

    // defaults write only the type
    Dynamic other(score.get());
    const QString plain = written(other);
    EXPECT_TRUE(plain.contains("<subtype>other-dynamics</subtype>")) << plain.toStdString();
    for (const char* tag : { "<velocity>", "<dynType>", "<veloChange>", "<veloChangeSpeed>" }) {
        EXPECT_FALSE(plain.contains(tag)) << tag;
    }
    // an unknown speed name reads as normal
    XmlReader e2(QByteArray("<Dynamic><subtype>p</subtype><veloChangeSpeed>quick</veloChangeSpeed></Dynamic>"));
    ASSERT_TRUE(e2.readNextStartElement());
    Dynamic r2(score.get());
    r2.setVelChangeSpeed(Dynamic::Speed::SLOW);
    r2.read(e2);
    EXPECT_EQ(r2.dynamicType(), Dynamic::Type::P);
    EXPECT_EQ(r2.velChangeSpeed(), Dynamic::Speed::NORMAL);
}

// A speed outside slow, normal and fast is refused, and would be written as
// normal rather than stopping the program.
TEST_F(DynamicTest, speedsOutsideTheTable)
{
    Dynamic d(score.get());
    d.setProperty(Pid::VELO_CHANGE_SPEED, int(Dynamic::Speed::SLOW));
    for (int speed : { -1, 3, 100 }) {
        EXPECT_FALSE(d.setProperty(Pid::VELO_CHANGE_SPEED, speed)) << speed;
        EXPECT_EQ(d.velChangeSpeed(), Dynamic::Speed::SLOW) << speed;
    }
    EXPECT_EQ(Dynamic::speedToName(Dynamic::Speed(7)), "normal");
    EXPECT_EQ(propertyToString(Pid::VELO_CHANGE_SPEED, 3, true), "normal");
    EXPECT_EQ(Dynamic::speedToName(Dynamic::Speed::FAST), "fast");
}

TEST_F(DynamicTest, findsTheFirstAndLongestMarkingInAText)
{
    const QString sfz = "<sym>dynamicSforzando</sym><sym>dynamicForte</sym><sym>dynamicZ</sym>";
    int length = -1;
    QString tag;
    EXPECT_EQ(Dynamic::findInString(sfz, length, tag), 0);
    EXPECT_EQ(tag, "sfz");
    EXPECT_EQ(length, sfz.size());

    EXPECT_EQ(Dynamic::findInString("molto <sym>dynamicPiano</sym>", length, tag), 6);
    EXPECT_EQ(tag, "p");
    EXPECT_EQ(Dynamic::findInString("cresc.", length, tag), -1);
    EXPECT_EQ(length, 0);
    EXPECT_TRUE(tag.isEmpty());
}

class DynamicInScore : public ScoreFixture
{
protected:
    void SetUp() override
    {
        ScoreFixture::SetUp();
        addPart(1);
        appendMeasure();
        segment = score->firstMeasure()->getSegment(SegmentType::ChordRest, Fraction(0, 1));
    }

    Dynamic* add(const QString& type)
    {
        Dynamic* d = new Dynamic(score.get());
        d->setTrack(0);
        d->setDynamicType(type);
        segment->add(d);
        return d;
    }

    Segment* segment = nullptr;
};

// ticks = division x speed factor x tempo / 2, as a fraction of a whole note
TEST_F(DynamicInScore, velocityChangeLength)
{
    Dynamic* d = add("fp");
    const struct {
        double tempo;
        Dynamic::Speed speed;
        Fraction length;
    } cases[] = {
        { 2.0, Dynamic::Speed::NORMAL, Fraction(384, 1920) },
        { 2.0, Dynamic::Speed::SLOW, Fraction(624, 1920) },
        { 2.0, Dynamic::Speed::FAST, Fraction(240, 1920) },
        { 1.0, Dynamic::Speed::NORMAL, Fraction(192, 1920) },
    };
    for (const auto& c : cases) {
        score->setTempo(Fraction(0, 1), c.tempo);
        d->setVelChangeSpeed(c.speed);
        EXPECT_EQ(d->velocityChangeLength(), c.length) << c.tempo << " " << int(c.speed);
    }
    EXPECT_EQ(Fraction(384, 1920), Fraction(1, 5));
    // no change, no length
    EXPECT_EQ(add("p")->velocityChangeLength(), Fraction(0, 1));
}

// Editing the text of a marking makes it a free text, even when the new
// text is that of another row, and the free text is written.
TEST_F(DynamicInScore, editedMarkingBecomesFreeText)
{
    Dynamic* d = add("ff");
    score->setTempo(Fraction(0, 1), 2.0);
    EditData ed;
    ed.element = d;
    d->startEdit(ed);
    ed.key = Qt::Key_Backspace;
    ed.modifiers = Qt::NoModifier;
    d->cursor(ed)->movePosition(QTextCursor::End);
    score->startCmd();
    d->edit(ed);
    score->endCmd();
    d->endEdit(ed);
    ed.clearData();

    EXPECT_EQ(d->dynamicType(), Dynamic::Type::OTHER);
    EXPECT_EQ(d->plainText(), score->scoreFont()->toString(SymId::dynamicForte));
    const QString out = CvTest::writeElement(*d);
    EXPECT_TRUE(out.contains("<subtype>other-dynamics</subtype>")) << out.toStdString();
    EXPECT_TRUE(out.contains("<text>")) << out.toStdString();

    Dynamic r(score.get());
    CvTest::readElement(r, out);
    EXPECT_EQ(r.dynamicType(), Dynamic::Type::OTHER);
    EXPECT_EQ(r.plainText(), d->plainText());
}

}  // namespace tst_dynamic
