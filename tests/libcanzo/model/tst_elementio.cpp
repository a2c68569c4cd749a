// The common part of every element's file form: the base properties, the
// link records of linked copies and the layer tag.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include <QBuffer>

#include "core/canzo.h"
#include "model/linkedelements.h"
#include "model/measure.h"
#include "libcanzo/roundtrip.h"
#include "model/score.h"
#include "model/staff.h"
#include "libcanzo/testelement.h"
#include "file/xmlreader.h"
#include "file/xmlwriter.h"

namespace tst_elementio {

using namespace Cv;
using namespace CvTest;

class ElementIo : public ElementTestBase
{
protected:
    void SetUp() override
    {
        ElementTestBase::SetUp();
        addStaves(score.get(), 2);
    }

    static void addStaves(Score* s, int n)
    {
        for (int i = 0; i < n; ++i) {
            s->staves().append(new Staff(s));
        }
    }

    // The children the element writes inside its own tag, with the writer
    // placed at track 0 (so a track-0 element writes no "track").
    static QString props(const Element& e, const std::function<void(XmlWriter&)>& setup = nullptr)
    {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        {
            XmlWriter xml(e.score(), &buffer);
            xml.setCurrentTrack(0);
            if (setup) {
                setup(xml);
            }
            e.writeProperties(xml);
        }
        return QString::fromUtf8(buffer.data());
    }

    // Reads the properties of doc (children of one element) into e.
    static void readProps(Element& e, const QString& doc, XmlReader* reader = nullptr)
    {
        std::unique_ptr<XmlReader> own;
        if (!reader) {
            own.reset(new XmlReader(doc, "test"));
            reader = own.get();
        }
        reader->readNextStartElement();
        e.read(*reader);
    }

    // Elements of the score on the items' tracks, each linked to the first
    // element of its group.
    template <class Item>
    std::vector<std::unique_ptr<TestElement>> linkedGroups(const std::vector<Item>& items) const
    {
        std::vector<std::unique_ptr<TestElement>> made;
        std::map<int, TestElement*> mains;
        for (const Item& it : items) {
            made.emplace_back(new TestElement(score.get()));
            TestElement* e = made.back().get();
            e->setTrack(it.track);
            TestElement*& main = mains[it.group];
            if (main) {
                e->linkTo(main);
            } else {
                main = e;
            }
        }
        return made;
    }

    // A document of the elements one after another, each written in the
    // voice its item names.
    template <class Item>
    QByteArray document(const std::vector<std::unique_ptr<TestElement>>& elements, const std::vector<Item>& items,
                        int Item::*voice) const
    {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        {
            XmlWriter xml(score.get(), &buffer);
            xml.header();
            xml.stag("Doc");
            for (size_t i = 0; i < elements.size(); ++i) {
                xml.setCurrentTrack(items[i].*voice);
                elements[i]->write(xml);
            }
            xml.etag();
        }
        return buffer.data();
    }

    // Reads the elements of a document into `into`, each with the reader in
    // the voice its item names; `before` prepares each element before it
    // is read.
    template <class Item>
    static void readDocument(const QByteArray& doc, const std::vector<Item>& items, int Item::*voice, Score* into,
                             std::vector<std::unique_ptr<TestElement>>& read,
                             const std::function<void(TestElement&, const Item&)>& before = nullptr)
    {
        XmlReader r(doc, "test");
        ASSERT_TRUE(r.readNextStartElement());
        while (r.readNextStartElement()) {
            ASSERT_LT(read.size(), items.size());
            const Item& it = items[read.size()];
            r.setTrack(it.*voice);
            read.emplace_back(new TestElement(into));
            if (before) {
                before(*read.back(), it);
            }
            read.back()->read(r);
        }
    }
};

TEST_F(ElementIo, defaultElementOnTheCurrentTrackWritesNothing)
{
    TestElement e(score.get());
    e.setTrack(0);
    EXPECT_EQ(props(e), "");

    e.setTrack(5);
    EXPECT_EQ(props(e), "<track>5</track>\n");
    EXPECT_EQ(props(e, [](XmlWriter& xml) { xml.setTrackOffset(3); }), "<track>8</track>\n");

    // the writer may ask for the track and the position always
    e.setTrack(0);
    EXPECT_EQ(props(e, [](XmlWriter& xml) { xml.setWriteTrack(true); }), "<track>0</track>\n");
    EXPECT_EQ(props(e, [](XmlWriter& xml) { xml.setWritePosition(true); }), "<position>0/1</position>\n");
}

TEST_F(ElementIo, ownAutoplaceSwitchIsWrittenWhateverTheStyleSays)
{
    score->style().set(Sid::autoplaceEnabled, false);
    TestElement on(score.get());
    on.setTrack(0);
    EXPECT_EQ(props(on), "");

    TestElement off(score.get());
    off.setTrack(0);
    off.setAutoplace(false);
    EXPECT_EQ(props(off), "<autoplace>0</autoplace>\n");
    // the style is left as it was
    EXPECT_FALSE(score->styleB(Sid::autoplaceEnabled));

    score->style().set(Sid::autoplaceEnabled, true);
    EXPECT_EQ(props(off), "<autoplace>0</autoplace>\n");
}

TEST_F(ElementIo, baseProperties)
{
    TestElement e(score.get());
    e.setTrack(0);
    e.setVisible(false);
    EXPECT_EQ(props(e), "<visible>0</visible>\n");
    e.setVisible(true);
    e.setZ(5);
    EXPECT_EQ(props(e), "<z>5</z>\n");
    e.setZ(int(e.type()) * 100);
    e.setPlacement(Placement::ABOVE);
    EXPECT_EQ(props(e), "<placement>above</placement>\n");
    e.setPlacement(Placement::BELOW);
    e.setOffset(QPointF(0.00005, 0.0));
    EXPECT_EQ(props(e), "");   // within rounding of the default

    // a class that styles placement and offset writes them with its styled properties
    TestElement styled(score.get(), ElementType::STAFF_TEXT, true);
    styled.setTrack(0);
    styled.setPlacement(Placement::ABOVE);
    styled.setPropertyFlags(Pid::PLACEMENT, PropertyFlags::UNSTYLED);
    EXPECT_EQ(props(styled), "");
}

TEST_F(ElementIo, layerTagIsWrittenAndReadByName)
{
    score->layerTags()[3] = "strings";
    TestElement e(score.get());
    e.setTrack(0);
    e.setTag(1 << 3);
    EXPECT_EQ(props(e), "<tag>strings</tag>\n");
    e.setTag(1 << 3 | 1 << 4);   // not a single bit
    EXPECT_EQ(props(e), "");

    TestElement r(score.get());
    readProps(r, "<E><tag>strings</tag></E>");
    EXPECT_EQ(r.tag(), 1 << 3);
    TestElement unknown(score.get());
    readProps(unknown, "<E><tag>brass</tag></E>");
    EXPECT_EQ(unknown.tag(), 1);
}

TEST_F(ElementIo, readingBaseProperties)
{
    TestElement e(score.get());
    readProps(e, "<E><track>5</track><color r=\"255\" g=\"0\" b=\"0\"/><visible>0</visible>"
                 "<selected>1</selected><voice>2</voice><z>42</z><placement>above</placement>"
                 "<sizeIsSpatiumDependent>0</sizeIsSpatiumDependent><autoplace>0</autoplace>"
                 "<unknownTag><child/></unknownTag></E>");
    EXPECT_EQ(e.track(), 6);
    EXPECT_EQ(e.color(), QColor(255, 0, 0));
    EXPECT_FALSE(e.visible());
    EXPECT_FALSE(e.selected());
    EXPECT_EQ(e.z(), 42);
    EXPECT_TRUE(e.placeAbove());
    EXPECT_FALSE(e.sizeIsSpatiumDependent());
    EXPECT_TRUE(e.flag(ElementFlag::NO_AUTOPLACE));

    // "pos" is the old name of "offset"; both are in staff spaces
    for (const char* tag : { "pos", "offset" }) {
        TestElement o(score.get());
        readProps(o, QString("<E><%1 x=\"1\" y=\"-2\"/></E>").arg(tag));
        EXPECT_EQ(o.offset(), QPointF(spatium(), -2 * spatium())) << tag;
    }

    // the track offset of the reader applies
    TestElement t(score.get());
    XmlReader r(QString("<E><track>1</track></E>"), "test");
    r.setTrackOffset(4);
    readProps(t, QString(), &r);
    EXPECT_EQ(t.track(), 5);
}

TEST_F(ElementIo, tickMovesTheReaderInTheFilesDivision)
{
    const struct { int division; const char* text; Fraction tick; } cases[] = {
        { 480, "960", Fraction(1, 2) },
        { 480, "-1", Fraction(3, 8) },   // unchanged
        { 960, "960", Fraction(1, 4) },
        { 1000, "1", Fraction::fromTicks(0) },   // (480 + 500) / 1000 rounds down to 0
        { 1000, "2", Fraction::fromTicks(1) },
    };
    for (const auto& c : cases) {
        score->setFileDivision(c.division);
        XmlReader r(QString("<E><tick>%1</tick></E>").arg(c.text), "test");
        r.setTick(Fraction(3, 8));
        TestElement e(score.get());
        readProps(e, QString(), &r);
        EXPECT_EQ(r.tick(), c.tick) << c.division << " " << c.text;
    }
}

// ---------------------------------------------------------------- links

TEST_F(ElementIo, linkRecordsOnlyWhenNeeded)
{
    TestElement a(score.get());
    TestElement b(score.get());
    a.setTrack(0);
    a.setTick(Fraction(1, 4));
    b.setTrack(4);
    b.setTick(Fraction(1, 4));
    b.linkTo(&a);

    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        XmlWriter xml(score.get(), &buffer);
        xml.setCurrentTrack(0);
        a.writeProperties(xml);
        xml.setCurrentTrack(4);
        b.writeProperties(xml);
    }
    // the copy is one staff below: only "staves" differs; the writer's count
    // at the main element's location has moved on by one since it was written
    EXPECT_EQ(QString::fromUtf8(buffer.data()),
              "<linkedMain/>\n"
              "<linked>\n"
              "  <location>\n"
              "    <staves>-1</staves>\n"
              "    </location>\n"
              "  <indexDiff>-1</indexDiff>\n"
              "  </linked>\n");

    // a copy at the main element's own location writes an empty block
    TestElement c(score.get());
    c.setTrack(0);
    c.setTick(Fraction(1, 4));
    c.linkTo(&a);
    QBuffer buffer2;
    buffer2.open(QIODevice::WriteOnly);
    {
        XmlWriter xml(score.get(), &buffer2);
        xml.setCurrentTrack(0);
        a.writeProperties(xml);
        c.writeProperties(xml);
    }
    EXPECT_EQ(QString::fromUtf8(buffer2.data()),
              "<linkedMain/>\n"
              "<linked>\n"
              "  <indexDiff>-1</indexDiff>\n"
              "  </linked>\n");

    // with another main element written in between, the count at a's
    // location starts again and no "indexDiff" is needed
    TestElement d(score.get()), dCopy(score.get());
    d.setTrack(0);
    d.setTick(Fraction(1, 2));
    dCopy.setTrack(4);
    dCopy.linkTo(&d);
    QBuffer buffer3;
    buffer3.open(QIODevice::WriteOnly);
    {
        XmlWriter xml(score.get(), &buffer3);
        xml.setCurrentTrack(0);
        a.writeProperties(xml);
        d.writeProperties(xml);
        xml.setCurrentTrack(4);
        b.writeProperties(xml);
    }
    EXPECT_EQ(QString::fromUtf8(buffer3.data()),
              "<linkedMain/>\n"
              "<linkedMain/>\n"
              "<linked>\n"
              "  <location>\n"
              "    <staves>-1</staves>\n"
              "    </location>\n"
              "  </linked>\n");

    // clipboard data carries no links; the link id only in debug mode
    EXPECT_EQ(props(b, [](XmlWriter& xml) { xml.setClipboardMode(true); xml.setCurrentTrack(4); }), "");
    Canzo::debugMode = true;
    EXPECT_TRUE(props(a).startsWith(QString("<lid>%1</lid>\n<linkedMain/>\n").arg(a.links()->lid())));
    Canzo::debugMode = false;
}

TEST_F(ElementIo, copyInAPartScoreNamesItsScore)
{
    Score part(score.get());
    addStaves(&part, 1);
    TestElement a(&part);
    TestElement b(&part);
    a.setTrack(0);
    b.setTrack(0);
    b.setTick(Fraction(1, 2));
    b.linkTo(&a);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        XmlWriter xml(&part, &buffer);
        xml.setCurrentTrack(0);
        a.writeProperties(xml);
        b.writeProperties(xml);
    }
    EXPECT_EQ(QString::fromUtf8(buffer.data()),
              "<linkedMain/>\n"
              "<linked>\n"
              "  <score>same</score>\n"
              "  <location>\n"
              "    <fractions>-1/2</fractions>\n"
              "    </location>\n"
              "  <indexDiff>-1</indexDiff>\n"
              "  </linked>\n");
}

// Two groups whose main elements share a location: their copies find
// their own group only because writer and reader count alike.
TEST_F(ElementIo, writerAndReaderNumberLinksAlike)
{
    struct Item { int track; int group; };
    const std::vector<Item> items = { { 0, 0 }, { 0, 1 }, { 0, 2 }, { 4, 1 }, { 4, 0 }, { 4, 2 }, { 4, 1 } };

    const std::vector<std::unique_ptr<TestElement>> written = linkedGroups(items);
    const QByteArray doc = document(written, items, &Item::track);

    MasterScore other;
    addStaves(&other, 2);
    std::vector<std::unique_ptr<TestElement>> read;
    readDocument(doc, items, &Item::track, &other, read);
    ASSERT_EQ(read.size(), items.size());
    for (size_t j = 0; j < items.size(); ++j) {
        for (size_t k = 0; k < items.size(); ++k) {
            const bool sameGroup = items[j].group == items[k].group;
            EXPECT_EQ(read[j]->links() != nullptr && read[j]->links() == read[k]->links(), sameGroup)
                << j << " " << k;
        }
    }
}

// An element written in the voice of another track than its own (a chord
// symbol of a diagram left on the next staff's track): the reader meets it,
// and numbers it, in the voice it is read in; the copies of it and of the
// element written after it still find their own groups.
TEST_F(ElementIo, elementOfAnotherTrackThanItsVoiceKeepsTheNumbering)
{
    // the voice it is written in, its own track, its group
    struct Item { int voice; int track; int group; };
    const std::vector<Item> items = { { 0, 0, 0 }, { 0, 4, 1 }, { 0, 0, 2 }, { 4, 4, 0 }, { 4, 4, 1 }, { 4, 4, 2 } };

    const std::vector<std::unique_ptr<TestElement>> written = linkedGroups(items);
    const QByteArray doc = document(written, items, &Item::voice);

    MasterScore other;
    addStaves(&other, 2);
    std::vector<std::unique_ptr<TestElement>> read;
    readDocument<Item>(doc, items, &Item::voice, &other, read,
                       [](TestElement& e, const Item& it) { e.setTrack(it.voice); });
    ASSERT_EQ(read.size(), items.size());
    for (size_t i = 0; i < items.size(); ++i) {
        EXPECT_EQ(read[i]->track(), items[i].track) << i;
    }
    for (size_t j = 0; j < items.size(); ++j) {
        ASSERT_NE(read[j]->links(), nullptr) << j;
        for (size_t k = 0; k < items.size(); ++k) {
            EXPECT_EQ(read[j]->links() == read[k]->links(), items[j].group == items[k].group) << j << " " << k;
        }
    }
}

TEST_F(ElementIo, unresolvableLinksLeaveTheElementUnlinked)
{
    // no main element at the named location
    TestElement e(score.get());
    XmlReader r(QString("<E><linked><location><measures>3</measures></location></linked></E>"), "test");
    r.setTrack(4);
    readProps(e, QString(), &r);
    EXPECT_EQ(e.links(), nullptr);

    // a main element of another type
    XmlReader r2(QString("<D><E><linkedMain/></E><E><linked/></E></D>"), "test");
    r2.readNextStartElement();
    TestElement main(score.get(), ElementType::DYNAMIC);
    TestElement copy(score.get(), ElementType::STAFF_TEXT);
    r2.readNextStartElement();
    main.read(r2);
    r2.readNextStartElement();
    copy.read(r2);
    ASSERT_NE(main.links(), nullptr);
    EXPECT_EQ(copy.links(), nullptr);

    // without a staff the whole record is skipped and reading goes on
    TestElement lost(score.get());
    XmlReader r3(QString("<E><linked><location/></linked><z>3</z></E>"), "test");
    r3.setTrack(40);
    readProps(lost, QString(), &r3);
    EXPECT_EQ(lost.links(), nullptr);
    EXPECT_EQ(lost.z(), 3);
}

TEST_F(ElementIo, linkIdsOfOlderFiles)
{
    const char* doc = "<D><E><lid>7</lid></E><E><lid>7</lid></E></D>";
    for (int version : { 206, 302 }) {
        MasterScore s;
        s.setCvcVersion(version);
        XmlReader r(QString(doc), "test");
        r.readNextStartElement();
        TestElement a(&s), b(&s);
        r.readNextStartElement();
        a.read(r);
        r.readNextStartElement();
        b.read(r);
        if (version == 206) {
            ASSERT_NE(a.links(), nullptr);
            EXPECT_EQ(a.links(), b.links());
            EXPECT_EQ(a.links()->lid(), 7);
            EXPECT_EQ(r.linkIds().value(7), a.links());
            EXPECT_GT(s.linkId(), 7);   // the counter went past the id
        } else {
            EXPECT_EQ(a.links(), nullptr);
            EXPECT_EQ(b.links(), nullptr);
        }
    }
}

// Copies at one track and tick, one in a measure and one in a multi-measure
// rest: the ordinary measure's copy is the main one unless multi-measure
// rests are shown and the measure has none attached.
TEST_F(ElementIo, mainElementBetweenAMeasureAndAMultiMeasureRest)
{
    Measure ordinary(score.get()), mmRest(score.get());
    mmRest.setMMRestCount(3);
    for (bool mmRestFirst : { false, true }) {
        score->style().set(Sid::createMultiMeasureRests, false);
        ordinary.setMMRest(nullptr);
        TestElement inOrdinary(score.get()), inMMRest(score.get());
        inOrdinary.setParent(&ordinary);
        inMMRest.setParent(&mmRest);
        inOrdinary.setTrack(0);
        inMMRest.setTrack(0);
        if (mmRestFirst) {
            inOrdinary.linkTo(&inMMRest);
        } else {
            inMMRest.linkTo(&inOrdinary);
        }
        LinkedElements* le = inOrdinary.links();
        EXPECT_EQ(le->mainElement(), &inOrdinary) << mmRestFirst;
        score->style().set(Sid::createMultiMeasureRests, true);
        EXPECT_EQ(le->mainElement(), &inMMRest) << mmRestFirst;
        ordinary.setMMRest(&mmRest);
        EXPECT_EQ(le->mainElement(), &inOrdinary) << mmRestFirst;
    }
    ordinary.setMMRest(nullptr);
}

// ---------------------------------------------------------------- drawing order

TEST_F(ElementIo, drawingOrder)
{
    TestElement low(score.get()), high(score.get());
    low.setZ(10);
    high.setZ(20);
    EXPECT_TRUE(elementLessThan(&low, &high));
    EXPECT_FALSE(elementLessThan(&high, &low));

    TestElement a(score.get()), b(score.get());
    a.setSelected(true);
    EXPECT_FALSE(elementLessThan(&a, &b));   // selected ones last
    EXPECT_TRUE(elementLessThan(&b, &a));
    a.setSelected(false);
    a.setVisible(false);
    EXPECT_TRUE(elementLessThan(&a, &b));    // invisible ones first
    EXPECT_FALSE(elementLessThan(&b, &a));
    a.setVisible(true);
    a.setTrack(5);
    b.setTrack(1);
    EXPECT_TRUE(elementLessThan(&a, &b));    // the higher track first
    EXPECT_FALSE(elementLessThan(&b, &a));
}

}  // namespace tst_elementio
