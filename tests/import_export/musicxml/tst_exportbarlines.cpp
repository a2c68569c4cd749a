/*
 * Checks the MusicXML that ExportMusicXml writes for bar lines: their styles, repeats, volta
 * endings, fermatas and the state they share with pending attributes. Most tests load a small
 * score from XML text, change it by hand where the loader is not enough, run one writer call
 * through mxmlWrittenBy and compare the compacted result with a literal barline element. The
 * helpers look up measures in the fixture's score, so a load has to succeed before they are
 * called. An empty result is a real expectation here: it means that the measure edge needs no
 * barline element. The last two tests also check the output against the schema, one for a fragment
 * and one for a full export.
 */
#include "mxmlexportfixture.h"
#include "mxmlwritercapture.h"

#include "marks/barline.h"
#include "exportbarlines.h"
#include "model/measure.h"
#include "model/part.h"
#include "prefs/preferences.h"
#include "model/score.h"
#include "model/segment.h"
#include "spanners/volta.h"
#include "file/xmlreader.h"

using namespace Cv;
using namespace CvTest;

namespace tst_exportbarlines {

class MxmlExportBarlines : public MxmlExportFixture
{
protected:
    // Tests change the layout preference in their bodies and leave the reset to this hook, which
    // GoogleTest runs even after an ASSERT has ended the body early.
    void TearDown() override { preferences.setTemporaryPreference("export/musicXML/exportLayout", QVariant()); }

    // The scores loaded here are built from one staff text, so the first part is the one under
    // test; first() needs a loaded score with at least one part.
    Part* part() const { return score->parts().first(); }
    Measure* measure(int i) const { return mxmlMeasureAt(score.get(), i); }
    // Measures are counted from 0. The result is an empty string when the writer finds nothing to
    // say about the left edge.
    QString left(int i)
    {
        return mxmlCompact(mxmlWrittenBy(score.get(), [&](ExportMusicXml& exp) { exp.barlineLeft(measure(i), 0); }));
    }
    // Passes the part's own track range, which limits the fermatas taken into account; the fermata
    // test calls barlineRight directly to use another range.
    QString right(int i)
    {
        return mxmlCompact(mxmlWrittenBy(score.get(), [&](ExportMusicXml& exp) {
            exp.barlineRight(measure(i), part()->startTrack(), part()->endTrack());
        }));
    }
    // Both measure indexes are inclusive: addVolta(1, 2, ...) runs from the start of measure 1 to
    // the end tick of measure 2, and equal indexes give a volta over one measure. The layout at
    // the end comes after the volta is in the score, so that tests can use its front segment.
    // Tests keep the returned pointer for comparison and offsets and do not delete it.
    Volta* addVolta(int firstMeasure, int lastMeasure, const std::vector<int>& endings, Volta::Type type)
    {
        Volta* v = new Volta(score.get());
        v->setTrack(0);
        v->setTick(measure(firstMeasure)->tick());
        v->setTick2(measure(lastMeasure)->endTick());
        v->setEndings(endings);
        v->setVoltaType(type);
        score->addSpanner(v);
        score->doLayout();
        return v;
    }
    // three measures; the first ends with the given bar line
    bool loadFirstBarLine(const QString& barline)
    {
        // The text is inserted as it is, so a caller can put a fermata in front of the bar line
        // element in the same string.
        return load(mxmlScoreDoc({ mxmlRestMeasure(QString(), barline) + mxmlRestMeasure() + mxmlRestMeasure() }));
    }
};

// A normal bar line is the default and gives no element, while an invisible one gives "none"
// whatever its type, so an invisible end bar line does not come out as light-heavy. The span
// offsets turn a normal bar line into a tick (-1 to -7, -2 to -6) or a short one (2 to -2, 1 to
// 1); the pair 1 to -1 matches neither and is written as a normal one, that is, not at all.
TEST_F(MxmlExportBarlines, RightBarLineStyles)
{
    struct Case {
        const char* barline;
        const char* expected;
    } const cases[] = {
        { "", "" },
        { "<BarLine><subtype>normal</subtype></BarLine>", "" },
        { "<BarLine><subtype>double</subtype></BarLine>", "light-light" },
        { "<BarLine><subtype>end</subtype></BarLine>", "light-heavy" },
        { "<BarLine><subtype>reverse-end</subtype></BarLine>", "heavy-light" },
        { "<BarLine><subtype>dashed</subtype></BarLine>", "dashed" },
        { "<BarLine><subtype>dotted</subtype></BarLine>", "dotted" },
        { "<BarLine><subtype>heavy</subtype></BarLine>", "heavy" },
        { "<BarLine><subtype>double-heavy</subtype></BarLine>", "heavy-heavy" },
        { "<BarLine><subtype>normal</subtype><visible>0</visible></BarLine>", "none" },
        { "<BarLine><subtype>end</subtype><visible>0</visible></BarLine>", "none" },
        // tick and short bar lines
        { "<BarLine><subtype>normal</subtype><spanFromOffset>-1</spanFromOffset><spanToOffset>-7</spanToOffset>"
          "</BarLine>",
          "tick" },
        { "<BarLine><subtype>normal</subtype><spanFromOffset>-2</spanFromOffset><spanToOffset>-6</spanToOffset>"
          "</BarLine>",
          "tick" },
        { "<BarLine><subtype>normal</subtype><spanFromOffset>2</spanFromOffset><spanToOffset>-2</spanToOffset>"
          "</BarLine>",
          "short" },
        { "<BarLine><subtype>normal</subtype><spanFromOffset>1</spanFromOffset><spanToOffset>1</spanToOffset>"
          "</BarLine>",
          "short" },
        { "<BarLine><subtype>normal</subtype><spanFromOffset>1</spanFromOffset><spanToOffset>-1</spanToOffset>"
          "</BarLine>",
          "" },
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(loadFirstBarLine(c.barline)) << c.barline;
        // Tests the first character: an empty expected style stands for no barline element, not
        // for one with an empty bar-style.
        const QString expected = *c.expected
                                     ? QString("<barline location=\"right\"><bar-style>%1</bar-style></barline>")
                                       .arg(c.expected)
                                     : QString();
        EXPECT_EQ(right(0), expected) << c.barline;
    }
}

// Playing twice is what a plain backward repeat means, so a count of 2 gets no times attribute,
// while 3 and 5 are written out.
TEST_F(MxmlExportBarlines, RepeatsWithTheirCounts)
{
    struct Case {
        int count;
        const char* repeat;
    } const cases[] = {
        { 2, "<repeat direction=\"backward\"/>" },
        { 3, "<repeat direction=\"backward\" times=\"3\"/>" },
        { 5, "<repeat direction=\"backward\" times=\"5\"/>" },
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(load(mxmlScoreDoc({ mxmlRestMeasure(QString(), QString(), "<startRepeat/>")
                                        + mxmlRestMeasure(QString(), QString(),
                                                          QString("<endRepeat>%1</endRepeat>").arg(c.count))
                                        + mxmlRestMeasure() })));
        EXPECT_EQ(left(0), QString("<barline location=\"left\"><bar-style>heavy-light</bar-style>"
                                   "<repeat direction=\"forward\"/></barline>"));
        // The inner edges of the repeated passage stay empty: the forward repeat belongs to the
        // left of measure 0 and the backward one to the right of measure 1.
        EXPECT_EQ(left(1), QString());
        EXPECT_EQ(right(0), QString());
        EXPECT_EQ(right(1), QString("<barline location=\"right\"><bar-style>light-heavy</bar-style>%1</barline>")
                                .arg(c.repeat))
            << c.count;
    }
}

TEST_F(MxmlExportBarlines, EndingsAtTheStartAndEndOfVoltas)
{
    // Without layout export the ending elements carry no position attributes, which makes the
    // exact comparisons below possible.
    preferences.setTemporaryPreference("export/musicXML/exportLayout", false);
    ASSERT_TRUE(load(mxmlScoreDoc({ mxmlRestMeasure(QString(), QString(), "<startRepeat/>")
                                    + mxmlRestMeasure(QString(), QString(), "<endRepeat>2</endRepeat>")
                                    + mxmlRestMeasure() + mxmlRestMeasure() })));
    // endings 1 and 2 over the first two measures, closed; ending 3 open over the last two
    addVolta(0, 1, { 2, 1 }, Volta::Type::CLOSED);
    addVolta(2, 3, { 3 }, Volta::Type::OPEN);

    // The endings were given as 2, 1 and are expected in ascending order.
    EXPECT_EQ(left(0), QString("<barline location=\"left\"><bar-style>heavy-light</bar-style>"
                               "<ending number=\"1, 2\" type=\"start\"/><repeat direction=\"forward\"/></barline>"));
    EXPECT_EQ(right(0), QString());
    EXPECT_EQ(left(1), QString());
    // The children have to follow the order of the schema: bar-style, then ending, then repeat. A
    // closed volta ends with "stop".
    EXPECT_EQ(right(1), QString("<barline location=\"right\"><bar-style>light-heavy</bar-style>"
                                "<ending number=\"1, 2\" type=\"stop\"/><repeat direction=\"backward\"/></barline>"));
    // A volta start alone is enough for a left bar line, which then has no bar-style.
    EXPECT_EQ(left(2), QString("<barline location=\"left\"><ending number=\"3\" type=\"start\"/></barline>"));
    EXPECT_EQ(right(2), QString());
    // The open volta ends with "discontinue" instead of "stop". Any bar-style is cut out first, so
    // the check does not depend on the style of the score's last bar line.
    EXPECT_EQ(right(3).remove(QRegularExpression("<bar-style>[^<]*</bar-style>")),
              QString("<barline location=\"right\"><ending number=\"3\" type=\"discontinue\"/></barline>"));
}

// With left set, the lookup finds a volta that starts at the measure; without it, one that ends
// there. For a volta over measures 1 and 2 that leaves two hits, (1, left) and (2, right); the
// inner edges (1, right) and (2, left) give null although the volta covers them.
TEST_F(MxmlExportBarlines, VoltaLookupByMeasureEdges)
{
    ASSERT_TRUE(load(mxmlScoreDoc({ mxmlRestMeasure() + mxmlRestMeasure() + mxmlRestMeasure() })));
    Volta* v = addVolta(1, 2, { 1 }, Volta::Type::CLOSED);
    const struct {
        int measure;
        bool left;
        const Volta* expected;
    } cases[] = {
        { 0, true, nullptr }, { 0, false, nullptr }, { 1, true, v },
        { 1, false, nullptr }, { 2, true, nullptr }, { 2, false, v },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(findVoltaAt(measure(c.measure), c.left), c.expected) << c.measure << " " << c.left;
    }
}

TEST_F(MxmlExportBarlines, EndingCarriesTheVoltaPosition)
{
    ASSERT_TRUE(load(mxmlScoreDoc({ mxmlRestMeasure() + mxmlRestMeasure() })));
    Volta* v = addVolta(0, 0, { 1 }, Volta::Type::CLOSED);
    // Stops the test here if the layout made no segment, as the next line dereferences it.
    ASSERT_TRUE(v->frontSegment());
    // Moves the segment by one staff space, which MusicXML counts as 10 tenths, hence the
    // relative-x of 10.00 below.
    v->frontSegment()->setOffset(QPointF(score->spatium(), 0));
    const QString start = mxmlWrittenBy(score.get(), [&](ExportMusicXml& exp) { writeEnding(exp.xml(), v, true); });
    // Checks the beginning and one attribute rather than the whole element, since further position
    // attributes may follow.
    EXPECT_TRUE(start.startsWith("<ending number=\"1\" type=\"start\"")) << qPrintable(start);
    EXPECT_TRUE(start.contains(" relative-x=\"10.00\"")) << qPrintable(start);
    // Switched off only now, because the start ending above needs layout export for its position.
    preferences.setTemporaryPreference("export/musicXML/exportLayout", false);
    // The output is not compacted here, so the line break after the element is part of the
    // expectation.
    EXPECT_EQ(mxmlWrittenBy(score.get(), [&](ExportMusicXml& exp) { writeEnding(exp.xml(), v, false); }),
              QString("<ending number=\"1\" type=\"stop\"/>\n"));
}

// Fermatas stand between bar-style and repeat, as the schema orders them. The type attribute
// follows the side (upright above, inverted below) and the long fermata adds the shape "square" as
// its text.
TEST_F(MxmlExportBarlines, FermatasOnTheEndBarLineAfterTheBarStyle)
{
    preferences.setTemporaryPreference("export/musicXML/exportLayout", false);
    const QString fermata = "<Fermata><subtype>fermataAbove</subtype></Fermata>";
    const QString longFermata = "<Fermata><subtype>fermataLongBelow</subtype><placement>below</placement></Fermata>";
    struct Case {
        QString barline;
        const char* expected;
    } const cases[] = {
        // a fermata alone makes a right bar line
        { fermata + "<BarLine><subtype>normal</subtype></BarLine>",
          "<barline location=\"right\"><fermata type=\"upright\"/></barline>" },
        { fermata + "<BarLine><subtype>end</subtype></BarLine>",
          "<barline location=\"right\"><bar-style>light-heavy</bar-style><fermata type=\"upright\"/></barline>" },
        { longFermata + "<BarLine><subtype>end-repeat</subtype></BarLine>",
          "<barline location=\"right\"><bar-style>light-heavy</bar-style>"
          "<fermata type=\"inverted\">square</fermata><repeat direction=\"backward\"/></barline>" },
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(loadFirstBarLine(c.barline));
        EXPECT_EQ(right(0), QString(c.expected)) << qPrintable(c.barline);
    }
    // a fermata of another part does not count
    ASSERT_TRUE(loadFirstBarLine(fermata + "<BarLine><subtype>normal</subtype></BarLine>"));
    // Asks for tracks 4 to 8 instead of the part's own range. The fermata lies outside it, and the
    // normal bar line needs no element by itself, so nothing is left to write.
    EXPECT_EQ(mxmlWrittenBy(score.get(), [&](ExportMusicXml& exp) { exp.barlineRight(measure(0), 4, 8); }),
              QString());
}

TEST_F(MxmlExportBarlines, LastMeasureOfAMultiMeasureRestShowsTheRestsBarLine)
{
    ASSERT_TRUE(load(mxmlScoreDoc({ mxmlRestMeasure() + mxmlRestMeasure() + mxmlRestMeasure() })));
    Measure* m0 = measure(0);
    Measure* m1 = measure(1);
    Measure* m2 = measure(2);
    // a rest standing for the first two measures, ending in a final bar line
    Measure* rest = new Measure(score.get());
    rest->setTick(m0->tick());
    // Two whole notes, the length of the two measures that the rest replaces; it has to agree with
    // the count set next.
    rest->setTicks(Fraction(8, 4));
    rest->setMMRestCount(2);
    rest->setPrev(m0->prev());
    rest->setNext(m2);
    BarLine* bl = new BarLine(score.get());
    bl->setTrack(0);
    bl->setBarLineType(BarLineType::END);
    // The bar line goes at the relative tick equal to the rest's length, which is its end.
    rest->getSegmentR(SegmentType::EndBarLine, rest->ticks())->add(bl);
    m0->setMMRest(rest);
    m1->setMMRestCount(-1);

    // The final bar line belongs after the whole rest, so the first covered measure shows nothing
    // and the last one takes the type from the rest, although its own bar line was loaded without
    // a subtype.
    EXPECT_EQ(right(0), QString());
    EXPECT_EQ(right(1), QString("<barline location=\"right\"><bar-style>light-heavy</bar-style></barline>"));
    // The links are undone before the rest is deleted, so that the score does not keep a pointer
    // to freed memory. The checks above are EXPECTs, so this runs even when one of them fails.
    m0->setMMRest(nullptr);
    m1->setMMRestCount(0);
    delete rest;
}

// Inside a measure a normal bar line has to be written, as "regular", while at the right edge it
// is left out. A start repeat gives nothing unless it is invisible, and an end-start repeat is
// drawn as its end half, light-heavy. In the last case the offsets 2 and -2, which make a short
// bar line elsewhere, are ignored because a span is set too.
TEST_F(MxmlExportBarlines, BarLinesInsideAMeasure)
{
    struct Case {
        const char* barline;
        const char* expected;
    } const cases[] = {
        { "<subtype>normal</subtype>", "regular" },
        { "<subtype>dashed</subtype>", "dashed" },
        { "<subtype>double</subtype>", "light-light" },
        { "<subtype>end-start-repeat</subtype>", "light-heavy" },
        { "<subtype>reverse-end</subtype>", "heavy-light" },
        { "<subtype>double-heavy</subtype>", "heavy-heavy" },
        { "<subtype>start-repeat</subtype>", "" },
        { "<subtype>start-repeat</subtype><visible>0</visible>", "none" },
        { "<subtype>normal</subtype><spanFromOffset>-1</spanFromOffset><spanToOffset>-7</spanToOffset>", "tick" },
        { "<subtype>normal</subtype><spanFromOffset>2</spanFromOffset><spanToOffset>-2</spanToOffset>", "short" },
        { "<subtype>normal</subtype><span>1</span><spanFromOffset>2</spanFromOffset><spanToOffset>-2</spanToOffset>",
          "regular" },
    };
    for (const Case& c : cases) {
        BarLine bl(score.get());
        XmlReader e(QString("<BarLine>%1</BarLine>").arg(c.barline), "test");
        // Moves the reader onto the BarLine element, which read() then takes its children from.
        ASSERT_TRUE(e.readNextStartElement());
        bl.read(e);
        const QString expected = *c.expected
                                     ? QString("<barline location=\"middle\"><bar-style>%1</bar-style></barline>")
                                       .arg(c.expected)
                                     : QString();
        EXPECT_EQ(mxmlCompact(mxmlWrittenBy(score.get(), [&](ExportMusicXml& exp) { exp.barlineMiddle(&bl); })),
                  expected)
            << c.barline;
    }
}

// A key signature leaves the attributes element open so that more can be added to it; a bar line
// has to close it first, or it would end up nested inside.
TEST_F(MxmlExportBarlines, BarLinesCloseThePendingAttributes)
{
    ASSERT_TRUE(load(mxmlScoreDoc({ mxmlRestMeasure("<KeySig><accidental>1</accidental></KeySig>", QString(),
                                                    "<startRepeat/>")
                                    + mxmlRestMeasure(QString(), QString(), "<endRepeat>3</endRepeat>") })));
    // The four calls share one writer, since the open attributes element is state that passes from
    // one call to the next. Going through left() and right() would split them into separate runs.
    const QString fragment = mxmlWrittenBy(score.get(), [&](ExportMusicXml& exp) {
        exp.keysigTimesig(measure(0), part());
        exp.barlineLeft(measure(0), 0);
        exp.keysigTimesig(measure(1), part());
        exp.barlineRight(measure(1), part()->startTrack(), part()->endTrack());
    });
    // Measure 1 changes neither key nor time, so the second keysigTimesig call adds no attributes
    // element.
    EXPECT_EQ(mxmlCompact(fragment),
              QString("<attributes><key><fifths>1</fifths></key></attributes><barline location=\"left\">"
                      "<bar-style>heavy-light</bar-style><repeat direction=\"forward\"/></barline>"
                      "<barline location=\"right\"><bar-style>light-heavy</bar-style>"
                      "<repeat direction=\"backward\" times=\"3\"/></barline>"));
    EXPECT_EQ(schemaErrors(mxmlMeasureDocument(fragment)), QString()) << qPrintable(fragment);
}

TEST_F(MxmlExportBarlines, ExportedScoreWithRepeatsEndingsAndBarLinesIsSchemaValid)
{
    // Two of these fill a measure and leave room for the dashed bar line in its middle.
    const QString halfRest = "<Rest><durationType>half</durationType></Rest>";
    const QString staff =
        mxmlRestMeasure("<Clef><concertClefType>G8vb</concertClefType></Clef><KeySig><accidental>2</accidental>"
                        "<mode>major</mode></KeySig><TimeSig><sigN>4</sigN><sigD>4</sigD></TimeSig>",
                        QString(), "<startRepeat/>")
        + mxmlRestMeasure(QString(), QString(), "<endRepeat>3</endRepeat>")
        + "<Measure><voice>" + halfRest + "<BarLine><subtype>dashed</subtype></BarLine>" + halfRest
        + "</voice></Measure>"
        + mxmlRestMeasure(QString(), "<Fermata><subtype>fermataAbove</subtype></Fermata>"
                                     "<BarLine><subtype>end</subtype></BarLine>");
    ASSERT_TRUE(load(mxmlScoreDoc({ staff }, "<transposeDiatonic>-1</transposeDiatonic>"
                                             "<transposeChromatic>-2</transposeChromatic>")));
    // The voltas are added after loading: a closed one on the measure with the end repeat, and an
    // open one on the measure with the dashed bar line.
    addVolta(1, 1, { 1, 2 }, Volta::Type::CLOSED);
    addVolta(2, 2, { 3 }, Volta::Type::OPEN);

    const QString xml = exportXml();
    EXPECT_EQ(schemaErrors(xml), QString()) << qPrintable(xml);
    const QString compact = mxmlCompact(xml);
    // Several fragments stop before the closing bracket, because layout export is not switched off
    // here and position attributes may follow.
    for (const char* expected : {
             "<key><fifths>2</fifths><mode>major</mode></key><time><beats>4</beats><beat-type>4</beat-type></time>",
             "<clef><sign>G</sign><line>2</line><clef-octave-change>-1</clef-octave-change></clef>",
             "<transpose><diatonic>-1</diatonic><chromatic>-2</chromatic></transpose>",
             "<barline location=\"left\"><bar-style>heavy-light</bar-style><repeat direction=\"forward\"/>",
             "<bar-style>light-heavy</bar-style><ending number=\"1, 2\" type=\"stop\"",
             "<repeat direction=\"backward\" times=\"3\"/></barline>",
             "<barline location=\"left\"><ending number=\"3\" type=\"start\"",
             "<ending number=\"3\" type=\"discontinue\"",
             "<barline location=\"middle\"><bar-style>dashed</bar-style></barline>",
             "<barline location=\"right\"><bar-style>light-heavy</bar-style><fermata type=\"upright\"",
         }) {
        EXPECT_TRUE(compact.contains(expected)) << expected;
    }
}

}  // namespace tst_exportbarlines
