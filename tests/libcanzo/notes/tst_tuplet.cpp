#include <gtest/gtest.h>

#include "notes/durationelement.h"
#include "libcanzo/roundtrip.h"
#include "libcanzo/testelement.h"
#include "notes/tuplet.h"

namespace tst_tuplet {

using namespace Cv;

// A rest-like duration element whose tick is set by hand.
class TestRest : public DurationElement
{
public:
    TestRest(Score* s, const Fraction& tick, const Fraction& len)
        : DurationElement(s), _tick(tick) { setTicks(len); }
    ElementType type() const override { return ElementType::REST; }
    TestRest* clone() const override { return new TestRest(*this); }
    Fraction tick() const override { return _tick; }

private:
    Fraction _tick;
};

class TupletTest : public CvTest::ElementTestBase
{
protected:
    Tuplet* tuplet(const Fraction& ratio, TDuration::DurationType base, const Fraction& tick = Fraction(0, 1))
    {
        Tuplet* t = new Tuplet(score.get());
        t->setRatio(ratio);
        t->setBaseLen(TDuration(base));
        t->setTicks(TDuration(base).fraction() * ratio.denominator());
        t->setTick(tick);
        owned.emplace_back(t);
        return t;
    }
    TestRest* rest(const Fraction& tick, const Fraction& len)
    {
        TestRest* r = new TestRest(score.get(), tick, len);
        owned.emplace_back(r);
        return r;
    }
    void TearDown() override
    {
        // members first, so that no tuplet outlives a pointer to a freed member
        for (auto i = owned.rbegin(); i != owned.rend(); ++i) {
            i->reset();
        }
    }

    std::vector<std::unique_ptr<Element>> owned;
};

TEST_F(TupletTest, TickArithmeticThroughNestedTuplets)
{
    // a triplet of eighths
    Tuplet* triplet = tuplet(Fraction(3, 2), TDuration::DurationType::V_EIGHTH);
    TestRest* r = rest(Fraction(0, 1), Fraction(1, 8));
    triplet->add(r);
    EXPECT_EQ(r->ticks(), Fraction(1, 8));
    EXPECT_EQ(r->globalTicks(), Fraction(1, 12));
    EXPECT_EQ(r->actualTicks(), Fraction(1, 12));
    EXPECT_EQ(r->topTuplet(), triplet);
    EXPECT_EQ(triplet->ticks(), Fraction(1, 4));

    // the triplet inside a quintuplet of quarters: 1/8 / (3/2) / (5/4)
    Tuplet* quint = tuplet(Fraction(5, 4), TDuration::DurationType::V_QUARTER);
    quint->add(triplet);
    EXPECT_EQ(r->globalTicks(), Fraction(1, 15));
    EXPECT_EQ(triplet->globalTicks(), Fraction(1, 5));
    EXPECT_EQ(r->tuplet(), triplet);
    EXPECT_EQ(r->topTuplet(), quint);
    EXPECT_EQ(quint->topTuplet(), nullptr);
}

TEST_F(TupletTest, MembersStayInTickOrder)
{
    Tuplet* t = tuplet(Fraction(3, 2), TDuration::DurationType::V_EIGHTH);
    TestRest* a = rest(Fraction(0, 1), Fraction(1, 8));
    TestRest* b = rest(Fraction(1, 12), Fraction(1, 8));
    TestRest* c = rest(Fraction(2, 12), Fraction(1, 8));
    t->add(c);
    t->add(a);
    t->add(b);
    EXPECT_EQ(t->elements(), (std::vector<DurationElement*> { a, b, c }));
    EXPECT_EQ(t->elementsDuration(), Fraction(3, 8));
    EXPECT_EQ(b->tuplet(), t);

    t->remove(b);
    EXPECT_EQ(t->elements(), (std::vector<DurationElement*> { a, c }));
    EXPECT_EQ(b->tuplet(), nullptr);
    EXPECT_EQ(t->elementsDuration(), Fraction(2, 8));

    // a member that is deleted leaves the list; a deleted tuplet leaves no member pointing at it
    owned.erase(std::find_if(owned.begin(), owned.end(), [a](auto& p) { return p.get() == a; }));
    EXPECT_EQ(t->elements(), (std::vector<DurationElement*> { c }));
    owned.erase(std::find_if(owned.begin(), owned.end(), [t](auto& p) { return p.get() == t; }));
    EXPECT_EQ(c->tuplet(), nullptr);
}

TEST_F(TupletTest, CopiesAndTracks)
{
    Tuplet* outer = tuplet(Fraction(5, 4), TDuration::DurationType::V_QUARTER);
    Tuplet* inner = tuplet(Fraction(3, 2), TDuration::DurationType::V_EIGHTH);
    outer->add(inner);
    inner->add(rest(Fraction(0, 1), Fraction(1, 8)));
    inner->setNumberType(Tuplet::NumberType::SHOW_RELATION);

    std::unique_ptr<Tuplet> copy(inner->clone());
    EXPECT_TRUE(copy->elements().empty());
    EXPECT_EQ(copy->ratio(), Fraction(3, 2));
    EXPECT_EQ(copy->baseLen(), TDuration(TDuration::DurationType::V_EIGHTH));
    EXPECT_EQ(copy->numberType(), Tuplet::NumberType::SHOW_RELATION);
    EXPECT_EQ(copy->tuplet(), nullptr);

    inner->setTrack(5);
    EXPECT_EQ(inner->track(), 5);
    EXPECT_EQ(outer->track(), 5);
}

// Tuplet starts come outermost first before an element, ends innermost first after it.
TEST_F(TupletTest, StartAndEndTagsAroundMembers)
{
    Tuplet* outer = tuplet(Fraction(5, 4), TDuration::DurationType::V_QUARTER);
    Tuplet* inner = tuplet(Fraction(3, 2), TDuration::DurationType::V_EIGHTH);
    TestRest* first = rest(Fraction(0, 1), Fraction(1, 8));
    TestRest* last = rest(Fraction(1, 5), Fraction(1, 4));
    inner->add(first);
    outer->add(inner);
    outer->add(last);

    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        XmlWriter xml(score.get(), &buffer);
        first->writeTupletStart(xml);
        xml.tagE("first");
        first->writeTupletEnd(xml);
        last->writeTupletStart(xml);
        xml.tagE("last");
        last->writeTupletEnd(xml);
    }
    const QString s = QString::fromUtf8(buffer.data());
    const int outerStart = s.indexOf("<actualNotes>5</actualNotes>");
    const int innerStart = s.indexOf("<actualNotes>3</actualNotes>");
    ASSERT_GE(outerStart, 0);
    ASSERT_GE(innerStart, 0);
    EXPECT_LT(outerStart, innerStart);
    EXPECT_EQ(s.count("<Tuplet>"), 2);
    EXPECT_EQ(s.count("<endTuplet/>"), 2);
    // one end after the first element (the inner tuplet), one after the last
    const int firstTag = s.indexOf("<first/>");
    const int lastTag = s.indexOf("<last/>");
    EXPECT_GT(s.indexOf("<endTuplet/>", firstTag), firstTag);
    EXPECT_LT(s.indexOf("<endTuplet/>", firstTag), lastTag);
    EXPECT_GT(s.indexOf("<endTuplet/>", lastTag), lastTag);
}

TEST_F(TupletTest, FileFormRoundTrip)
{
    Tuplet* t = tuplet(Fraction(5, 4), TDuration::DurationType::V_16TH);
    t->setTrack(1);
    t->setProperty(Pid::DIRECTION, QVariant::fromValue(Direction::UP));
    t->setPropertyFlags(Pid::DIRECTION, PropertyFlags::UNSTYLED);
    t->setProperty(Pid::NUMBER_TYPE, int(Tuplet::NumberType::SHOW_RELATION));
    t->setPropertyFlags(Pid::NUMBER_TYPE, PropertyFlags::UNSTYLED);
    t->setProperty(Pid::BRACKET_TYPE, int(Tuplet::BracketType::SHOW_NO_BRACKET));
    t->setPropertyFlags(Pid::BRACKET_TYPE, PropertyFlags::UNSTYLED);
    t->setProperty(Pid::P1, QPointF(0.0, -spatium()));

    const QString xml = CvTest::writeElement(*t);
    EXPECT_TRUE(xml.contains("<baseNote>16th</baseNote>")) << qPrintable(xml);
    EXPECT_TRUE(xml.contains("<direction>up</direction>")) << qPrintable(xml);
    EXPECT_TRUE(xml.contains("<p1")) << qPrintable(xml);

    Tuplet r(score.get());
    CvTest::readElement(r, xml);
    EXPECT_EQ(r.ratio(), Fraction(5, 4));
    EXPECT_EQ(r.ticks(), Fraction(1, 4));
    EXPECT_EQ(r.direction(), Direction::UP);
    EXPECT_EQ(r.numberType(), Tuplet::NumberType::SHOW_RELATION);
    EXPECT_EQ(r.bracketType(), Tuplet::BracketType::SHOW_NO_BRACKET);
    EXPECT_EQ(r.p1(), QPointF(0.0, -spatium()));
    EXPECT_EQ(r.track(), 1);
    EXPECT_EQ(CvTest::writeElement(r), xml);

    // a styled tuplet writes no style values
    Tuplet plain(score.get());
    plain.setRatio(Fraction(3, 2));
    plain.setBaseLen(TDuration(TDuration::DurationType::V_EIGHTH));
    const QString p = CvTest::writeElement(plain);
    EXPECT_FALSE(p.contains("numberType"));
    EXPECT_FALSE(p.contains("direction"));
}

// The bracket's line and the number's font: styled until set, then the
// tuplet's own, through the file and past a change of the style.
TEST_F(TupletTest, LineAndFontFollowTheStyleUntilSet)
{
    Tuplet styled(score.get());
    EXPECT_DOUBLE_EQ(styled.getProperty(Pid::LINE_WIDTH).toDouble(), 0.1 * spatium());
    EXPECT_EQ(styled.getProperty(Pid::FONT_SIZE).toDouble(), 9.0);
    EXPECT_EQ(styled.getProperty(Pid::FONT_STYLE).toInt(), 2);
    EXPECT_TRUE(styled.getProperty(Pid::SIZE_SPATIUM_DEPENDENT).toBool());

    Tuplet* t = tuplet(Fraction(3, 2), TDuration::DurationType::V_EIGHTH);
    const std::vector<std::pair<Pid, QVariant>> own = {
        { Pid::LINE_WIDTH, 0.3 * spatium() }, { Pid::FONT_FACE, QString("FreeSans") }, { Pid::FONT_SIZE, 12.0 },
        { Pid::FONT_STYLE, 1 },               { Pid::SIZE_SPATIUM_DEPENDENT, false },
    };
    for (const auto& p : own) {
        t->setProperty(p.first, p.second);
        t->setPropertyFlags(p.first, PropertyFlags::UNSTYLED);
    }
    const QString xml = CvTest::writeElement(*t);
    EXPECT_TRUE(xml.contains("<lineWidth>0.3</lineWidth>")) << qPrintable(xml);
    EXPECT_TRUE(xml.contains("<family>FreeSans</family>")) << qPrintable(xml);
    EXPECT_TRUE(xml.contains("<size>12</size>")) << qPrintable(xml);
    EXPECT_FALSE(CvTest::writeElement(styled).contains("lineWidth"));

    Tuplet r(score.get());
    CvTest::readElement(r, xml);
    score->style().set(Sid::tupletFontSize, 20.0);
    score->style().set(Sid::tupletBracketWidth, QVariant::fromValue(Spatium(0.5)));
    r.styleChanged();
    styled.styleChanged();
    for (const auto& p : own) {
        const QVariant v = r.getProperty(p.first);
        if (v.type() == QVariant::Double) {
            EXPECT_DOUBLE_EQ(v.toDouble(), p.second.toDouble()) << propertyName(p.first);
        } else {
            EXPECT_EQ(v, p.second) << propertyName(p.first);
        }
    }
    EXPECT_EQ(styled.getProperty(Pid::FONT_SIZE).toDouble(), 20.0);
    EXPECT_DOUBLE_EQ(styled.getProperty(Pid::LINE_WIDTH).toDouble(), 0.5 * spatium());
    EXPECT_EQ(CvTest::writeElement(r), xml);
}

TEST_F(TupletTest, ReadIdAndDottedBase)
{
    Tuplet t(score.get());
    CvTest::readElement(t, "<Tuplet id=\"7\"><normalNotes>2</normalNotes><actualNotes>3</actualNotes>"
                           "<baseNote>eighth</baseNote><baseDots>1</baseDots></Tuplet>");
    EXPECT_EQ(t.id(), 7);
    EXPECT_EQ(t.ratio(), Fraction(3, 2));
    EXPECT_EQ(t.baseLen().dots(), 1);
    EXPECT_EQ(t.ticks(), Fraction(3, 8));
}

// A length that disagrees with complete members is repaired; one with a gap is left.
TEST_F(TupletTest, SanitizeRepairsTheLengthOfCompleteTuplets)
{
    Tuplet* t = tuplet(Fraction(3, 2), TDuration::DurationType::V_QUARTER);   // wrongly 1/2
    t->add(rest(Fraction(0, 1), Fraction(1, 8)));
    t->add(rest(Fraction(1, 12), Fraction(1, 8)));
    t->add(rest(Fraction(2, 12), Fraction(1, 8)));
    t->sanitizeTuplet();
    EXPECT_EQ(t->ticks(), Fraction(1, 4));
    EXPECT_EQ(t->baseLen(), TDuration(TDuration::DurationType::V_EIGHTH));

    Tuplet* gap = tuplet(Fraction(3, 2), TDuration::DurationType::V_QUARTER);
    gap->add(rest(Fraction(0, 1), Fraction(1, 8)));
    gap->add(rest(Fraction(2, 12), Fraction(1, 8)));
    gap->sanitizeTuplet();
    EXPECT_EQ(gap->ticks(), Fraction(1, 2));
}

TEST_F(TupletTest, ReadAddTupletJoinsTheTuplet)
{
    Tuplet* t = tuplet(Fraction(3, 2), TDuration::DurationType::V_EIGHTH);
    TestRest* r = rest(Fraction(0, 1), Fraction(1, 8));
    r->readAddTuplet(t);
    EXPECT_EQ(r->tuplet(), t);
    EXPECT_TRUE(t->containsElement(r));

    // a copy starts outside the tuplet
    std::unique_ptr<TestRest> c(r->clone());
    EXPECT_EQ(c->tuplet(), nullptr);
    EXPECT_EQ(c->ticks(), Fraction(1, 8));
}

}  // namespace tst_tuplet
