// Lines: their file form, their segments over the systems they cross, and
// where their ends lie by anchor and line type.

#include <functional>

#include <QBuffer>
#include <gtest/gtest.h>

#include "marks/barline.h"
#include "spanners/hairpin.h"
#include "libcanzo/linefixture.h"
#include "model/masterscore.h"
#include "model/measure.h"
#include "spanners/ottava.h"
#include "libcanzo/roundtrip.h"
#include "model/scorefileerror.h"
#include "maps/spannermap.h"
#include "spanners/textline.h"
#include "frames/vbox.h"
#include "spanners/volta.h"
#include "file/xmlreader.h"
#include "file/xmlwriter.h"

namespace tst_sline {

using namespace Cv;
using namespace CvTest;

class LineTest : public LineFixture
{
protected:
    template<class T>
    T* line(const Fraction& tick, const Fraction& tick2) { return addLine<T>(tick, tick2); }

    Segment* crSeg(const Fraction& tick) { return score->tick2segment(tick, true, SegmentType::ChordRest); }

    // The end of the line's first segment, in system coordinates.
    static double endX(const SLine* l) { return l->frontSegment()->pos().x() + l->frontSegment()->pos2().x(); }
};

// The segments are written only when one of them was moved, and then all of them.
TEST_F(LineTest, SegmentsAreWrittenOnlyWhenOneWasMoved)
{
    const std::vector<Measure*> m = build(2);
    system({ m[0] }, 0.0);
    system({ m[1] }, 400.0);
    TextLine* l = line<TextLine>(Fraction(0, 1), Fraction(8, 4));
    l->layout();
    ASSERT_EQ(l->nsegments(), 2);
    EXPECT_FALSE(writeElement(*l).contains("<Segment>"));

    l->backSegment()->setOffset(QPointF(0.0, sp));
    l->backSegment()->setPropertyFlags(Pid::OFFSET, PropertyFlags::UNSTYLED);
    l->backSegment()->setOffset2(QPointF(2 * sp, 0.0));
    const QString doc = writeElement(*l);
    EXPECT_EQ(doc.count("<Segment>"), 2) << qPrintable(doc);
    for (const char* tag : { "<subtype>1</subtype>", "<subtype>3</subtype>", "<offset x=\"0\" y=\"1\"/>",
                             "<off2 x=\"2\" y=\"0\"/>", "<off2 x=\"0\" y=\"0\"/>" }) {
        EXPECT_TRUE(doc.contains(tag)) << tag << "\n" << qPrintable(doc);
    }

    TextLine r(score.get());
    readElement(r, doc);
    ASSERT_EQ(r.nsegments(), 2);
    EXPECT_EQ(r.frontSegment()->spannerSegmentType(), SpannerSegmentType::BEGIN);
    EXPECT_EQ(r.backSegment()->spannerSegmentType(), SpannerSegmentType::END);
    EXPECT_EQ(r.backSegment()->offset(), QPointF(0.0, sp));
    EXPECT_EQ(r.backSegment()->offset2(), QPointF(2 * sp, 0.0));
}

TEST_F(LineTest, LookPropertiesInTheFile)
{
    build(1);
    TextLine* l = line<TextLine>(Fraction(0, 1), Fraction(4, 4));
    EXPECT_DOUBLE_EQ(l->lineWidth(), 0.15 * sp);
    QString doc = writeElement(*l);
    EXPECT_FALSE(doc.contains("lineWidth")) << "the default width is not written";
    EXPECT_FALSE(doc.contains("diagonal"));

    l->setProperty(Pid::LINE_WIDTH, 0.3 * sp);
    l->setProperty(Pid::DIAGONAL, true);
    l->setProperty(Pid::LINE_STYLE, int(Qt::DashLine));
    doc = writeElement(*l);
    for (const char* tag : { "<lineWidth>0.3</lineWidth>", "<diagonal>1</diagonal>", "<lineStyle>2</lineStyle>" }) {
        EXPECT_TRUE(doc.contains(tag)) << tag << "\n" << qPrintable(doc);
    }
    TextLine r(score.get());
    readElement(r, doc);
    EXPECT_DOUBLE_EQ(r.lineWidth(), 0.3 * sp);
    EXPECT_TRUE(r.diagonal());
    EXPECT_EQ(r.lineStyle(), Qt::DashLine);

    // both colour tags are the line colour
    for (const char* tag : { "lineColor", "color" }) {
        TextLine c(score.get());
        readElement(c, QString("<TextLine><%1 r=\"255\" g=\"0\" b=\"0\" a=\"255\"/></TextLine>").arg(tag));
        EXPECT_EQ(c.lineColor(), QColor(255, 0, 0)) << tag;
        EXPECT_EQ(c.getProperty(Pid::COLOR).value<QColor>(), QColor(255, 0, 0)) << tag;
    }
}

// The hairpin's own properties stand only in its start tag; the score saved
// and reopened holds an equal hairpin.
TEST_F(LineTest, HairpinPropertiesOnlyInTheStartTag)
{
    build(2);
    // spelled, as every note of a saved score is
    for (Segment* s = score->firstSegment(SegmentType::ChordRest); s; s = s->next1(SegmentType::ChordRest)) {
        for (Note* n : static_cast<Chord*>(s->element(0))->notes()) {
            n->setTpcFromPitch();
        }
    }
    Hairpin* h = line<Hairpin>(Fraction(1, 4), Fraction(6, 4));
    h->setProperty(Pid::HAIRPIN_TYPE, int(HairpinType::DECRESC_HAIRPIN));
    h->setProperty(Pid::VELO_CHANGE, 20);
    h->setProperty(Pid::LINE_WIDTH, 0.3 * sp);
    h->setPropertyFlags(Pid::LINE_WIDTH, PropertyFlags::UNSTYLED);
    h->computeStartElement();
    h->computeEndElement();
    auto written = [this](const std::function<void(XmlWriter&)>& body) {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        {
            XmlWriter xml(score.get(), &buffer);
            body(xml);
        }
        return QString::fromUtf8(buffer.data());
    };
    const QString start = written([&](XmlWriter& xml) { h->writeSpannerStart(xml, crSeg(Fraction(1, 4)), 0); });
    const QString end = written([&](XmlWriter& xml) { h->writeSpannerEnd(xml, crSeg(Fraction(6, 4)), 0); });
    EXPECT_TRUE(start.startsWith("<Spanner type=\"HairPin\">\n  <HairPin>")) << qPrintable(start);
    for (const char* tag : { "<subtype>1</subtype>", "<veloChange>20</veloChange>", "<lineWidth>0.3</lineWidth>" }) {
        EXPECT_TRUE(start.contains(tag)) << tag;
        EXPECT_FALSE(end.contains(tag)) << tag;
    }
    EXPECT_FALSE(end.contains("<HairPin>")) << qPrintable(end);
    EXPECT_TRUE(end.contains("<prev>"));

    // the whole score saved and reopened holds an equal hairpin at the same place
    const QByteArray doc = savedDocument(score.get());
    MasterScore reopened;
    ASSERT_EQ(loadDocument(&reopened, "hairpin.cvcx", doc), ScoreFileError::NoError) << qPrintable(doc);
    reopened.doLayout();
    ASSERT_EQ(reopened.spannerMap().map().size(), 1u) << qPrintable(doc);
    Spanner* sp1 = reopened.spannerMap().map().begin()->second;
    ASSERT_EQ(sp1->type(), ElementType::HAIRPIN);
    Hairpin* r = static_cast<Hairpin*>(sp1);
    EXPECT_EQ(r->tick(), Fraction(1, 4));
    EXPECT_EQ(r->tick2(), Fraction(6, 4));
    EXPECT_EQ(r->track(), 0);
    EXPECT_EQ(r->hairpinType(), HairpinType::DECRESC_HAIRPIN);
    EXPECT_EQ(r->veloChange(), 20);
    EXPECT_NEAR(r->lineWidth(), 0.3 * sp, 1e-3);
    EXPECT_EQ(writeElement(*r), writeElement(*h));
    const QByteArray again = savedDocument(&reopened);
    EXPECT_TRUE(again == doc) << qPrintable(firstDifference(doc, again));
}

// A line not placed in a score is 7 spaces long; in the palettes' score it
// keeps its length and length in the file.
TEST_F(LineTest, PaletteLineLengthAndTicksRoundTrip)
{
    build(1);
    score->setPaletteScore(true);
    std::unique_ptr<Hairpin> h(new Hairpin(score.get()));
    h->layout();
    ASSERT_EQ(h->nsegments(), 1);
    EXPECT_DOUBLE_EQ(h->frontSegment()->pos2().x(), 7 * sp);
    EXPECT_EQ(h->bbox(), h->frontSegment()->bbox());

    h->setTicks(Fraction(3, 4));
    const QString doc = writeElement(*h);
    EXPECT_TRUE(doc.contains(QString("<length>%1</length>").arg(7 * sp))) << qPrintable(doc);
    EXPECT_TRUE(doc.contains("<ticks>3/4</ticks>")) << qPrintable(doc);

    Hairpin r(score.get());
    readElement(r, doc);
    EXPECT_EQ(r.ticks(), Fraction(3, 4));
    ASSERT_EQ(r.nsegments(), 1);
    EXPECT_DOUBLE_EQ(r.frontSegment()->pos2().x(), 7 * sp);
    score->setPaletteScore(false);

    // older files count ticks
    Hairpin old(score.get());
    readElement(old, "<HairPin><ticks>960</ticks></HairPin>");
    EXPECT_EQ(old.ticks(), Fraction(1, 2));
}

// The first system holds the start, the last the end; the others are
// crossed. Later segments start at the first note or rest of their system,
// or one space after its header when that lies further left.
TEST_F(LineTest, SegmentTypesAndStartsOverThreeSystems)
{
    const std::vector<Measure*> m = build(3);
    System* s1 = system({ m[0] }, 0.0, true);
    System* s2 = system({ m[1] }, 400.0, true);
    System* s3 = system({ m[2] }, 800.0, true);
    TextLine* l = line<TextLine>(Fraction(1, 4), Fraction(10, 4));

    for (System* s : { s1, s2, s3 }) {
        l->layoutSystem(s);
    }
    l->layoutSystemsDone();
    ASSERT_EQ(l->nsegments(), 3);
    const std::vector<SpannerSegment*>& segs = l->spannerSegments();
    EXPECT_EQ(segs[0]->spannerSegmentType(), SpannerSegmentType::BEGIN);
    EXPECT_EQ(segs[1]->spannerSegmentType(), SpannerSegmentType::MIDDLE);
    EXPECT_EQ(segs[2]->spannerSegmentType(), SpannerSegmentType::END);
    EXPECT_EQ(segs[0]->system(), s1);
    EXPECT_DOUBLE_EQ(segs[0]->pos().x(), sysX(crSeg(Fraction(1, 4))));
    EXPECT_DOUBLE_EQ(segs[0]->pos().x() + segs[0]->pos2().x(), s1->bbox().right());
    EXPECT_DOUBLE_EQ(segs[1]->pos().x(), s2->firstNoteRestSegmentX(true));
    EXPECT_DOUBLE_EQ(segs[1]->pos().x() + segs[1]->pos2().x(), s2->bbox().right());
    EXPECT_DOUBLE_EQ(segs[2]->pos().x(), s3->firstNoteRestSegmentX(true));

    // the header clef ends left of the first chord: one space after it
    const Segment* clefSeg = m[1]->first(SegmentType::HeaderClef);
    ASSERT_NE(clefSeg, nullptr);
    const Element* clef = clefSeg->element(0);
    ASSERT_NE(clef, nullptr);
    const double afterClef = sysX(clefSeg) + clef->pos().x() + clef->bbox().right() + sp;
    const double firstChord = sysX(crSeg(Fraction(4, 4)));
    ASSERT_LT(afterClef, firstChord);
    EXPECT_DOUBLE_EQ(s2->firstNoteRestSegmentX(true), afterClef);
    EXPECT_DOUBLE_EQ(s2->firstNoteRestSegmentX(false), firstChord);
}

TEST_F(LineTest, FrameSystemsGetNoSegment)
{
    const std::vector<Measure*> m = build(2);
    system({ m[0] }, 0.0);
    System* frameSystem = new System(score.get());
    score->systems().append(frameSystem);
    VBox frame(score.get());
    frameSystem->appendMeasure(&frame);
    system({ m[1] }, 800.0);
    TextLine* l = line<TextLine>(Fraction(0, 1), Fraction(8, 4));
    l->layout();
    ASSERT_EQ(l->nsegments(), 2);
    EXPECT_EQ(l->frontSegment()->spannerSegmentType(), SpannerSegmentType::BEGIN);
    EXPECT_EQ(l->backSegment()->spannerSegmentType(), SpannerSegmentType::END);
    EXPECT_TRUE(frameSystem->spannerSegments().empty());
    frameSystem->removeMeasure(&frame);
}

// A hairpin stops one space before the next note, or before the bar line.
TEST_F(LineTest, HairpinStopsOneSpaceBeforeTheNextNoteOrBarLine)
{
    const std::vector<Measure*> m = build(2);
    system({ m[0], m[1] }, 0.0);
    Hairpin* h = line<Hairpin>(Fraction(0, 1), Fraction(2, 4));
    h->layout();
    EXPECT_DOUBLE_EQ(endX(h), sysX(crSeg(Fraction(2, 4))) - sp);

    Hairpin* toBar = line<Hairpin>(Fraction(0, 1), Fraction(4, 4));
    toBar->layout();
    const Segment* bar = m[0]->findSegmentR(SegmentType::EndBarLine, Fraction(4, 4));
    ASSERT_NE(bar, nullptr);
    EXPECT_DOUBLE_EQ(endX(toBar), sysX(bar) - sp);
}

// An ottava reaches one space past its widest head, but not past the next
// element of the staff (plus the line width).
TEST_F(LineTest, OttavaEndsPastTheWidestHeadButBeforeTheNextElement)
{
    build(1, 1, false);
    Chord* c = chord(Fraction(0, 1));
    Note* shifted = new Note(score.get());
    shifted->setLine(6);
    c->add(shifted);
    shifted->layout();
    shifted->setPos(shifted->headWidth(), 3 * sp);   // a second, beside the stem
    chord(Fraction(1, 4));
    chord(Fraction(2, 4));
    chord(Fraction(3, 4));
    system({ score->firstMeasure() }, 0.0, false, 600.0);
    const double widest = shifted->x() + shifted->bbox().right();

    Ottava* o = line<Ottava>(Fraction(0, 1), Fraction(1, 4));
    System* s = nullptr;
    o->computeStartElement();
    o->computeEndElement();
    EXPECT_DOUBLE_EQ(o->linePos(Grip::END, &s).x(), sysX(crSeg(Fraction(0, 1))) + widest + sp);
    EXPECT_EQ(s, score->systems().front());

    // squeezed: the next chord is nearer than a space past the heads
    Segment* next = crSeg(Fraction(1, 4));
    next->setPos(crSeg(Fraction(0, 1))->pos().x() + widest + 0.3 * sp, 0.0);
    EXPECT_DOUBLE_EQ(o->linePos(Grip::END, &s).x(), sysX(next) + o->lineWidth());
}

// A volta ending at an end repeat reaches over the repeat's dots and thin line.
TEST_F(LineTest, VoltaEndsAtTheEndRepeatBarLine)
{
    const std::vector<Measure*> m = build(2);
    m[0]->setRepeatEnd(true);
    system({ m[0], m[1] }, 0.0);
    const Segment* bar = m[0]->findSegmentR(SegmentType::EndBarLine, Fraction(4, 4));
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(static_cast<BarLine*>(bar->element(0))->barLineType(), BarLineType::END_REPEAT);

    Volta* v = line<Volta>(Fraction(0, 1), Fraction(4, 4));
    v->computeStartElement();
    v->computeEndElement();
    System* s = nullptr;
    const double x = v->linePos(Grip::END, &s).x();
    const double expected = sysX(bar) + v->symWidth(SymId::repeatDot) + score->styleP(Sid::endBarDistance)
                            + 0.5 * score->styleP(Sid::doubleBarWidth);
    EXPECT_DOUBLE_EQ(x, expected);
    EXPECT_EQ(s, score->systems().front());
    // a plain bar line: half its width
    Volta* second = line<Volta>(Fraction(4, 4), Fraction(8, 4));
    second->computeStartElement();
    second->computeEndElement();
    const Segment* lastBar = m[1]->findSegmentR(SegmentType::EndBarLine, Fraction(4, 4));
    ASSERT_EQ(static_cast<BarLine*>(lastBar->element(0))->barLineType(), BarLineType::END);
    EXPECT_DOUBLE_EQ(second->linePos(Grip::END, &s).x(), sysX(lastBar) + 0.5 * score->styleP(Sid::barWidth));
}

// A spatium change scales the line's width once, whatever its number of segments.
TEST_F(LineTest, SpatiumChangeScalesTheWidthOncePerLine)
{
    const std::vector<Measure*> m = build(3);
    system({ m[0] }, 0.0);
    system({ m[1] }, 400.0);
    system({ m[2] }, 800.0);
    TextLine* l = line<TextLine>(Fraction(0, 1), Fraction(12, 4));
    l->layout();
    ASSERT_EQ(l->nsegments(), 3);
    l->backSegment()->setOffset2(QPointF(sp, 0.0));
    const double w = l->lineWidth();
    double v[2] = { sp, 2 * sp };
    l->scanElements(v, [](void* data, Element* e) {
        const double* s = static_cast<double*>(data);
        e->spatiumChanged(s[0], s[1]);
    });
    EXPECT_DOUBLE_EQ(l->lineWidth(), 2 * w);
    EXPECT_EQ(l->backSegment()->offset2(), QPointF(2 * sp, 0.0));
}

}  // namespace tst_sline
