// The "Spanner" tags a spanner leaves at its two ends in a file.

#include <functional>

#include <QBuffer>
#include <gtest/gtest.h>

#include "notes/chord.h"
#include "spanners/glissando.h"
#include "notes/note.h"
#include "libcanzo/scorefixture.h"
#include "file/xmlreader.h"
#include "file/xmlwriter.h"

namespace tst_spannerxml {

using namespace Cv;
using namespace CvTest;

// Checks how the two ends of a glissando are written as "Spanner" tags and read back. Each tag
// gives the way to the other end in measures, staves and fractions of a whole note, or an absolute
// position in clipboard mode. One helper writes into memory and returns the text, another cuts out
// the content of one tag without its whitespace, so that indentation does not matter. The
// glissandos live on the stack and are not added to the score, so a test sets their ticks, tracks
// and end elements itself before writing.
QString writtenBy(Score* score, bool clipboard, const std::function<void(XmlWriter&)>& body)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        // The writer lives only in this block, so it is destroyed before the buffer is read and
        // anything it still passes on by then is in the result.
        XmlWriter xml(score, &buffer);
        xml.setClipboardMode(clipboard);
        body(xml);
    }
    return QString::fromUtf8(buffer.data());
}

// The text between <tag> and </tag>, whitespace removed.
QString inner(const QString& doc, const QString& tag)
{
    // Only an opening tag without attributes is found, and the first closing tag after it ends the
    // text, so nested tags of the same name would be cut short.
    const int b = doc.indexOf("<" + tag + ">");
    const int e = doc.indexOf("</" + tag + ">", b);
    if (b < 0 || e < 0) {
        // A missing tag gives a text of its own, so it cannot be mistaken for an empty one and the
        // failed comparison names it.
        return QString("<no %1>").arg(tag);
    }
    // The 2 stands for the angle brackets: "<next>" takes 4 + 2 = 6 characters, which are skipped
    // at the front and taken off the length.
    QString s = doc.mid(b + tag.size() + 2, e - b - tag.size() - 2);
    s.remove(QRegExp("\\s"));
    return s;
}

class SpannerTags : public ScoreFixture
{
protected:
    void SetUp() override
    {
        ScoreFixture::SetUp();
        // Two staves, so that a spanner can end on another staff; the second one begins at track
        // 4.
        addPart(2);
        m1 = appendMeasure();
        m2 = appendMeasure();
    }

    // Puts a quarter chord with a single note into the measure's segment at this tick and returns
    // the note, which can then serve as a spanner's end.
    Note* noteAt(Measure* m, const Fraction& tick, int track = 0)
    {
        Segment* s = m->getSegment(SegmentType::ChordRest, tick);
        Chord* c = new Chord(score.get());
        c->setTrack(track);
        // The duration is given twice, as a note value and as a length in ticks, and the two must
        // agree.
        c->setDurationType(TDuration::DurationType::V_QUARTER);
        c->setTicks(Fraction(1, 4));
        s->add(c);
        Note* n = new Note(score.get());
        n->setPitch(60);
        c->add(n);
        return n;
    }

    Measure* m1 = nullptr;
    Measure* m2 = nullptr;
};

// A line written at segments locates its other end by position: one measure
// on and half a measure further, as the hairpin of the example.
TEST_F(SpannerTags, lineAtSegmentsLocatesTheOtherEndByPosition)
{
    Segment* s1 = m1->getSegment(SegmentType::ChordRest, Fraction(0, 1));
    Segment* s2 = m2->getSegment(SegmentType::ChordRest, Fraction(6, 4));
    Glissando g(score.get());
    g.setTrack(0);
    g.setTick(Fraction(0, 1));
    g.setTick2(Fraction(6, 4));
    g.setStartElement(s1);
    g.setEndElement(s2);

    const QString start = writtenBy(score.get(), false, [&](XmlWriter& xml) { g.writeSpannerStart(xml, s1, 0); });
    EXPECT_TRUE(start.startsWith("<Spanner type=\"Glissando\">\n  <Glissando>")) << qPrintable(start);
    // From 0 to 6/4 is one measure of 4/4 and 2/4 more, which is written reduced as 1/2.
    EXPECT_EQ(inner(start, "next"), "<location><measures>1</measures><fractions>1/2</fractions></location>");
    EXPECT_FALSE(start.contains("<prev>"));

    const QString end = writtenBy(score.get(), false, [&](XmlWriter& xml) { g.writeSpannerEnd(xml, s2, 0); });
    EXPECT_FALSE(end.contains("<Glissando>")) << "properties only in the start tag";
    // Seen from the end the same way is walked back, so both parts turn negative.
    EXPECT_EQ(inner(end, "prev"), "<location><measures>-1</measures><fractions>-1/2</fractions></location>");
    EXPECT_FALSE(end.contains("<next>"));
}

TEST_F(SpannerTags, endOnAnotherStaffAndAGivenTick)
{
    Segment* s1 = m1->getSegment(SegmentType::ChordRest, Fraction(1, 4));
    Glissando g(score.get());
    g.setTrack(0);
    g.setTrack2(4);
    g.setTick(Fraction(1, 4));
    g.setTick2(Fraction(3, 4));
    g.setStartElement(s1);
    // Both ends have the same segment as element, so the distance has to come from the ticks and
    // tracks set above.
    g.setEndElement(s1);
    // written at the measure, at the spanner's own tick
    const QString doc = writtenBy(score.get(), false,
                                  [&](XmlWriter& xml) { g.writeSpannerStart(xml, m1, 0, Fraction(1, 4)); });
    // 3/4 - 1/4 = 1/2, and track 4 lies one staff below track 0. Counted from the beginning of the
    // measure it would be 3/4, which is why the tick is passed along. Both ends are in one
    // measure, so no measure count is written.
    EXPECT_EQ(inner(doc, "next"), "<location><staves>1</staves><fractions>1/2</fractions></location>");
}

// Notes at both ends: the end is located by its note, in the same measure.
TEST_F(SpannerTags, spannerBetweenNotesLocatesTheEndElement)
{
    Note* n1 = noteAt(m1, Fraction(0, 1));
    Note* n2 = noteAt(m1, Fraction(1, 4));
    Glissando g(score.get());
    g.setTrack(0);
    g.setTick(Fraction(0, 1));
    g.setTick2(Fraction(1, 4));
    g.setStartElement(n1);
    g.setEndElement(n2);
    const QString start = writtenBy(score.get(), false, [&](XmlWriter& xml) { g.writeSpannerStart(xml, n1, 0); });
    // 1/4 - 0 = 1/4. The end tag below has the same distance with the sign reversed.
    EXPECT_EQ(inner(start, "next"), "<location><fractions>1/4</fractions></location>");
    const QString end = writtenBy(score.get(), false, [&](XmlWriter& xml) { g.writeSpannerEnd(xml, n2, 0); });
    EXPECT_EQ(inner(end, "prev"), "<location><fractions>-1/4</fractions></location>");
}

// In the clipboard positions are absolute ticks and the length travels along.
TEST_F(SpannerTags, clipboardWritesAbsoluteTicksAndTheLength)
{
    Segment* s1 = m1->getSegment(SegmentType::ChordRest, Fraction(0, 1));
    Segment* s2 = m2->getSegment(SegmentType::ChordRest, Fraction(6, 4));
    Glissando g(score.get());
    g.setTrack(0);
    g.setTick(Fraction(0, 1));
    g.setTick2(Fraction(6, 4));
    g.setStartElement(s1);
    g.setEndElement(s2);
    const QString doc = writtenBy(score.get(), true, [&](XmlWriter& xml) { g.writeSpannerStart(xml, s1, 0); });
    // The end's tick 6/4 is written whole and reduced to 3/2, without being split into measures as
    // in the file.
    EXPECT_EQ(inner(doc, "next"), "<location><fractions>3/2</fractions></location>");
    // The length is 6/4 - 0 and stays unreduced here, unlike the fraction in the location.
    EXPECT_TRUE(doc.contains("<ticks_f>6/4</ticks_f>")) << qPrintable(doc);

    const QString plain = writtenBy(score.get(), false, [&](XmlWriter& xml) { g.writeSpannerStart(xml, s1, 0); });
    EXPECT_FALSE(plain.contains("ticks_f"));
}

// With a start element but no end element there is nothing to locate, so neither the properties
// nor a "next" tag are written.
TEST_F(SpannerTags, spannerWithoutAnEndIsAnEmptyTag)
{
    Segment* s1 = m1->getSegment(SegmentType::ChordRest, Fraction(0, 1));
    Glissando g(score.get());
    g.setTrack(0);
    g.setStartElement(s1);
    const QString doc = writtenBy(score.get(), false, [&](XmlWriter& xml) { g.writeSpannerStart(xml, s1, 0); });
    EXPECT_EQ(doc, "<Spanner type=\"Glissando\"/>\n");
}

// The length is read back only when pasting.
TEST_F(SpannerTags, ticksAreReadOnlyWhenPasting)
{
    for (bool paste : { true, false }) {
        XmlReader e(QString("<Glissando><ticks_f>3/2</ticks_f></Glissando>"), "test");
        // The mode has to be set before the properties are read, since it decides whether the
        // length is accepted.
        e.setPasteMode(paste);
        ASSERT_TRUE(e.readNextStartElement());
        Glissando g(score.get());
        // The first step enters the Glissando element, this one moves on to the ticks_f tag that
        // readProperties() looks at.
        ASSERT_TRUE(e.readNextStartElement());
        // The return value tells whether the tag was taken. When not pasting it is refused and the
        // length stays at zero.
        EXPECT_EQ(g.readProperties(e), paste);
        EXPECT_EQ(g.ticks(), paste ? Fraction(3, 2) : Fraction(0, 1));
    }
}

// A start and an end tag read inside two elements are paired by the reader.
TEST_F(SpannerTags, readSpannerQueuesBothEnds)
{
    Note* n1 = noteAt(m1, Fraction(0, 1));
    Note* n2 = noteAt(m1, Fraction(1, 4));
    const QString doc = "<Doc><Spanner type=\"Glissando\"><Glissando/><next><location><fractions>1/4</fractions>"
                        "</location></next></Spanner><Spanner type=\"Glissando\"><prev><location>"
                        "<fractions>-1/4</fractions></location></prev></Spanner></Doc>";
    XmlReader e(doc, "test");
    ASSERT_TRUE(e.readNextStartElement());
    // The first step enters Doc, the second reaches the first Spanner tag.
    ASSERT_TRUE(e.readNextStartElement());
    // The locations are relative, so the reader must know where it stands: 0 + 1/4 leads to the
    // end and 1/4 - 1/4 back to the start.
    e.setTick(Fraction(0, 1));
    Spanner::readSpanner(e, n1, 0);
    // Works only because readSpanner() has consumed its whole tag, which makes the second Spanner
    // the next element to start.
    ASSERT_TRUE(e.readNextStartElement());
    e.setTick(Fraction(1, 4));
    Spanner::readSpanner(e, n2, 0);
    // Start and end each leave one connector waiting in the reader.
    EXPECT_EQ(e.pendingConnectorCount(), 2);
}

}  // namespace tst_spannerxml
