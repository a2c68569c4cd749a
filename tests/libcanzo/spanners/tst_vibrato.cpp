// Vibrato lines: type names, the glyph rows of their segments, the offset by
// placement, and a vibrato laid out in a score, saved and read back.

#include <gtest/gtest.h>

#include "notes/chord.h"
#include "model/measure.h"
#include "notes/note.h"
#include "libcanzo/roundtrip.h"
#include "model/score.h"
#include "libcanzo/scorefixture.h"
#include "symbols/scorefont.h"
#include "model/segment.h"
#include "layout/shape.h"
#include "model/staff.h"
#include "model/system.h"
#include "undo/undo.h"
#include "spanners/vibrato.h"

namespace tst_vibrato {

using namespace Cv;

// These tests use a vibrato that is built on the fixture's score but not added to it as a spanner,
// so no score layout gives it segments. A test that needs a segment makes one with segment() and
// calls layout() on it itself.
class VibratoTest : public CvTest::ScoreFixture
{
protected:
    void SetUp() override
    {
        CvTest::ScoreFixture::SetUp();
        addPart(1);
        appendMeasure();
        vibrato.reset(new Vibrato(score.get()));
        vibrato->setTrack(0);
    }

    // A segment of the vibrato of the given kind whose end point is at x.
    VibratoSegment* segment(SpannerSegmentType t, double x)
    {
        // createLineSegment() returns the general segment type. The cast holds because a Vibrato
        // creates segments of its own kind.
        VibratoSegment* s = static_cast<VibratoSegment*>(vibrato->createLineSegment());
        s->setSpannerSegmentType(t);
        // rpos2() gives a reference to the end point, which is measured from the start of the
        // segment, so x is simply the length of the line.
        s->rpos2() = QPointF(x, 0.0);
        // The segment is handed to the vibrato and not deleted here. Calling this in a loop leaves
        // the earlier segments in place, so a test keeps the returned pointer and does not ask the
        // vibrato for its front segment.
        vibrato->add(s);
        return s;
    }

    std::unique_ptr<Vibrato> vibrato;
};

TEST_F(VibratoTest, TypeNames)
{
    struct Case {
        const char* text;
        Vibrato::Type type;
    };
    // The order of the rows matters. They run on one vibrato, and the two rows with an unknown
    // name expect the type set by the row before them, so moving them changes what they check.
    const Case cases[] = {
        { "vibratoSawtooth", Vibrato::Type::VIBRATO_SAWTOOTH },
        { "guitarVibratoWide", Vibrato::Type::GUITAR_VIBRATO_WIDE },
        { "0", Vibrato::Type::GUITAR_VIBRATO_WIDE },          // no numbers: unchanged
        { "GuitarVibrato", Vibrato::Type::GUITAR_VIBRATO_WIDE },  // case matters
        { "vibratoSawtoothWide", Vibrato::Type::VIBRATO_SAWTOOTH_WIDE },
        { "guitarVibrato", Vibrato::Type::GUITAR_VIBRATO },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        vibrato->setVibratoType(QString(c.text));
        EXPECT_EQ(vibrato->vibratoType(), c.type);
    }
    // The cast makes a value that has no name. Writing it must still give a subtype element, with
    // a question mark as its text.
    vibrato->setVibratoType(Vibrato::Type(9));
    EXPECT_TRUE(CvTest::writeElement(*vibrato).contains("<subtype>?</subtype>"));
    vibrato->setVibratoType(Vibrato::Type::VIBRATO_SAWTOOTH_WIDE);
    EXPECT_EQ(vibrato->vibratoTypeUserName(), "Tremolo sawtooth wide");
    EXPECT_EQ(vibrato->accessibleInfo(), "Vibrato: Tremolo sawtooth wide");
}

TEST_F(VibratoTest, GlyphRowsByTypeAndSegment)
{
    // The length has to hold at least two glyphs of the widest symbol in the table, or the size
    // check in the loop stops the test.
    const double w = 20.0 * score->spatium();
    struct Case {
        const char* name;
        Vibrato::Type type;
        SpannerSegmentType seg;
        SymId sym;
    };
    // The vibrato type picks the glyph for a SINGLE or BEGIN segment. A MIDDLE or END segment
    // shows wiggleVibrato whatever the type is, as the last two rows check with two different
    // types.
    const Case cases[] = {
        { "guitar", Vibrato::Type::GUITAR_VIBRATO, SpannerSegmentType::SINGLE, SymId::guitarVibratoStroke },
        { "guitar wide", Vibrato::Type::GUITAR_VIBRATO_WIDE, SpannerSegmentType::BEGIN,
          SymId::guitarWideVibratoStroke },
        { "sawtooth", Vibrato::Type::VIBRATO_SAWTOOTH, SpannerSegmentType::SINGLE, SymId::wiggleSawtooth },
        { "sawtooth wide", Vibrato::Type::VIBRATO_SAWTOOTH_WIDE, SpannerSegmentType::SINGLE,
          SymId::wiggleSawtoothWide },
        { "continued", Vibrato::Type::VIBRATO_SAWTOOTH, SpannerSegmentType::MIDDLE, SymId::wiggleVibrato },
        { "end", Vibrato::Type::GUITAR_VIBRATO_WIDE, SpannerSegmentType::END, SymId::wiggleVibrato },
    };
    const ScoreFont* f = score->scoreFont();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        vibrato->setVibratoType(c.type);
        VibratoSegment* s = segment(c.seg, w);
        // The type and the end point must be set before this call, since layout() builds the glyph
        // row from both.
        s->layout();
        const std::vector<SymId>& row = s->symbols();
        ASSERT_GE(row.size(), 2U);
        // The expected row takes its length from the actual one, so this line checks that the
        // glyphs are alike and leaves the count to the width check below.
        EXPECT_EQ(row, std::vector<SymId>(row.size(), c.sym));
        EXPECT_EQ(s->bbox(), f->bbox(row, s->magS()));
        // the row ends within half a glyph of the end point
        EXPECT_NEAR(row.size() * f->advance(c.sym, s->magS()), w, f->advance(c.sym, s->magS()) / 2 + 1e-9);
        const Shape shape = s->shape();
        ASSERT_EQ(shape.size(), 1);
        EXPECT_EQ(QRectF(*shape.begin()), s->bbox());
    }
}

// Fill counts round to the nearest integer, halves to even.
TEST_F(VibratoTest, FillCountRoundsToTheNearest)
{
    for (double fills : { 2.4, 3.6 }) {
        SCOPED_TRACE(fills);
        // The segment starts with length zero because the glyph width is needed to choose the real
        // length, and that width depends on the segment's magS().
        VibratoSegment* s = segment(SpannerSegmentType::SINGLE, 0.0);
        const double a = score->scoreFont()->advance(SymId::wiggleSawtooth, s->magS());
        // With an advance of zero both cases would shrink to the same empty length and tell
        // nothing about rounding.
        ASSERT_GT(a, 0.0);
        // One glyph opens the row and the rest is filled. For 2.4 the end point is at 3.4 glyph
        // widths, which gives 1 + 2 = 3 symbols. For 3.6 it is at 4.6 widths, which gives 1 + 4 =
        // 5.
        s->rpos2() = QPointF(a + fills * a, 0.0);
        s->symbolLine(SymId::wiggleSawtooth, SymId::wiggleSawtooth);
        EXPECT_EQ(s->symbols().size(), fills < 3.0 ? 3U : 5U);
    }
}

TEST_F(VibratoTest, StyledOffsetFollowsThePlacement)
{
    const double sp = score->spatium();
    // The y axis points down, so the negative value lies above the staff. The style's distance is
    // in spatium units and the property is in raster units, hence the factor sp.
    EXPECT_EQ(vibrato->propertyDefault(Pid::OFFSET).toPointF(), QPointF(0.0, -1.0 * sp));
    VibratoSegment* s = segment(SpannerSegmentType::SINGLE, 50.0);
    EXPECT_EQ(s->propertyDefault(Pid::OFFSET).toPointF(), QPointF(0.0, -1.0 * sp));

    // The placement changes after the segment was made, so the check on the segment below shows
    // that it asks for the default anew and does not keep the value from its creation.
    vibrato->setPlacement(Placement::BELOW);
    EXPECT_EQ(vibrato->propertyDefault(Pid::OFFSET).toPointF(), QPointF(0.0, 1.0 * sp));
    EXPECT_EQ(s->propertyDefault(Pid::OFFSET).toPointF(), QPointF(0.0, 1.0 * sp));
    s->layout();
    // Below the staff the line is placed from the staff's lower edge, so y is the height of the
    // staff.
    EXPECT_DOUBLE_EQ(s->ipos().y(), score->staff(0)->height());
}

// The segment hands the line's own properties to the line, with undo.
TEST_F(VibratoTest, SegmentEditsTheLine)
{
    VibratoSegment* s = segment(SpannerSegmentType::SINGLE, 50.0);
    // Both property changes lie within one command, which is why the single undo() below brings
    // back the type and the play flag together.
    score->startCmd();
    s->undoChangeProperty(Pid::VIBRATO_TYPE, int(Vibrato::Type::VIBRATO_SAWTOOTH));
    s->undoChangeProperty(Pid::PLAY, false);
    score->endCmd();
    EXPECT_EQ(vibrato->vibratoType(), Vibrato::Type::VIBRATO_SAWTOOTH);
    EXPECT_FALSE(vibrato->play());
    score->undoStack()->undo();
    // GUITAR_VIBRATO is what a new vibrato starts with, since neither the fixture nor this test
    // sets it.
    EXPECT_EQ(vibrato->vibratoType(), Vibrato::Type::GUITAR_VIBRATO);
    EXPECT_TRUE(vibrato->play());

    score->startCmd();
    vibrato->undoSetVibratoType(Vibrato::Type::GUITAR_VIBRATO_WIDE);
    score->endCmd();
    EXPECT_EQ(vibrato->vibratoType(), Vibrato::Type::GUITAR_VIBRATO_WIDE);
    score->undoStack()->undo();
    EXPECT_EQ(vibrato->vibratoType(), Vibrato::Type::GUITAR_VIBRATO);
}

// The vibrato lines of a score.
std::vector<Vibrato*> vibratos(Score* s)
{
    std::vector<Vibrato*> l;
    // The map holds spanners of every kind, so the type is checked before the cast. The pointers
    // returned still belong to the score and must not outlive it.
    for (const auto& i : s->spannerMap().map()) {
        if (i.second->type() == ElementType::VIBRATO) {
            l.push_back(static_cast<Vibrato*>(i.second));
        }
    }
    return l;
}

// One part of two 4/4 measures of middle-line quarters.
QByteArray quartersDocument()
{
    QString chords;
    for (int i = 0; i < 4; ++i) {
        chords += "<Chord><durationType>quarter</durationType><Note><pitch>71</pitch><tpc>19</tpc></Note></Chord>";
    }
    // The time signature stands in the first measure and the second one takes it over. There is no
    // spanner in the text, so the vibrato a test adds is the only one found after reading back.
    const QString doc = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<cantoVia version=\"3.02\">\n<Score>\n"
                        "<Division>480</Division>\n<Part><Staff id=\"1\"><StaffType group=\"standard\">"
                        "<name>stdNormal</name></StaffType></Staff><trackName>Guitar</trackName><Instrument>"
                        "<longName>Guitar</longName><trackName>Guitar</trackName><Channel><program value=\"24\"/>"
                        "</Channel></Instrument></Part>\n<Staff id=\"1\"><Measure><voice><TimeSig><sigN>4</sigN>"
                        "<sigD>4</sigD></TimeSig>" + chords + "</voice></Measure><Measure><voice>" + chords
                        + "</voice></Measure></Staff>\n</Score>\n</cantoVia>\n";
    return doc.toUtf8();
}

class VibratoInAScore : public CvTest::ElementTestBase
{
protected:
    void SetUp() override
    {
        ElementTestBase::SetUp();
        // A fatal failure in SetUp() makes the test framework skip the test body, so the tests can
        // count on the notes being there.
        ASSERT_EQ(CvTest::loadDocument(score.get(), "quarters.cvcx", quartersDocument()), ScoreFileError::NoError);
    }
};

// Added over the four chords of the first measure of a laid-out score: one
// segment in their system, from the first chord to before the next one,
// just above the staff, filled with its glyphs. Saved and read back it
// writes the same bytes.
TEST_F(VibratoInAScore, LandsOverItsNotesAndRoundTrips)
{
    score->doLayout();
    std::vector<Chord*> chords;
    for (Segment* s = score->firstSegment(SegmentType::ChordRest); s; s = s->next1(SegmentType::ChordRest)) {
        // The pointer and its type are checked first, because the cast in the next line would
        // accept a rest as well.
        ASSERT_TRUE(s->element(0) && s->element(0)->type() == ElementType::CHORD);
        chords.push_back(static_cast<Chord*>(s->element(0)));
    }
    ASSERT_EQ(chords.size(), 8u);
    Vibrato* v = new Vibrato(score.get());
    v->setVibratoType(Vibrato::Type::VIBRATO_SAWTOOTH);
    // The play flag and the type both differ from those of a new vibrato, so values lost on the
    // way through the file would show up after reading.
    v->setPlay(false);
    score->startCmd();
    // The end is given by the first chord of the second measure, so the line covers ticks 0 up to
    // 1/1 and the end itself lies outside. No doLayout() follows, so the segment checked below
    // must come out of the command.
    score->cmdAddSpanner(v, 0, chords[0]->segment(), chords[4]->segment());
    score->endCmd();
    ASSERT_EQ(v->tick2(), Fraction(1, 1));

    ASSERT_EQ(v->nsegments(), 1);
    const VibratoSegment* seg = static_cast<const VibratoSegment*>(v->frontSegment());
    const System* sys = chords[0]->measure()->system();
    ASSERT_NE(sys, nullptr);
    EXPECT_EQ(seg->system(), sys);
    const double sp = score->spatium();
    const double x1 = seg->canvasPos().x();
    // pos2() is relative to the segment, so it is added to the segment's place on the canvas
    // before it is compared with the chords.
    const double x2 = x1 + seg->pos2().x();
    EXPECT_NEAR(x1, chords[0]->canvasPos().x(), sp) << "starts at the first chord";
    EXPECT_GT(x2, chords[3]->canvasPos().x()) << "reaches past the last chord";
    EXPECT_LT(x2, chords[4]->canvasPos().x()) << "stops before the next chord";
    const double staffTop = sys->canvasPos().y() + sys->staff(0)->y();
    const QRectF box = seg->canvasBoundingRect();
    // With y growing downwards, a smaller value is higher up. The lower edge of the glyphs must
    // lie between one and three spatium above the top line.
    EXPECT_LE(box.bottom(), staffTop - sp + 0.01) << "a space above the staff";
    EXPECT_GE(box.bottom(), staffTop - 3 * sp) << "close to the staff";

    ASSERT_GE(seg->symbols().size(), 3u);
    EXPECT_EQ(seg->symbols(), std::vector<SymId>(seg->symbols().size(), SymId::wiggleSawtooth));
    // The row holds whole glyphs, so its right edge can miss the end point. One glyph width is
    // allowed.
    EXPECT_NEAR(box.right(), x2, score->scoreFont()->advance(SymId::wiggleSawtooth, seg->magS()));

    const QByteArray saved = CvTest::savedDocument(score.get());
    EXPECT_TRUE(saved.contains("<Vibrato>")) << saved.constData();
    EXPECT_TRUE(saved.contains("<subtype>vibratoSawtooth</subtype>"));
    EXPECT_TRUE(saved.contains("<play>0</play>"));

    MasterScore back;
    ASSERT_EQ(CvTest::loadDocument(&back, "vibrato.cvcx", saved), ScoreFileError::NoError);
    const std::vector<Vibrato*> l = vibratos(&back);
    ASSERT_EQ(l.size(), 1u);
    EXPECT_EQ(l[0]->vibratoType(), Vibrato::Type::VIBRATO_SAWTOOTH);
    EXPECT_FALSE(l[0]->play());
    EXPECT_EQ(l[0]->tick(), v->tick());
    EXPECT_EQ(l[0]->tick2(), v->tick2());
    EXPECT_EQ(l[0]->track(), 0);
    // Reading brings back the ticks and properties, and the segments and their glyph rows need a
    // layout of the new score.
    back.doLayout();
    ASSERT_EQ(l[0]->nsegments(), 1);
    EXPECT_EQ(static_cast<const VibratoSegment*>(l[0]->frontSegment())->symbols(), seg->symbols());
    const QByteArray again = CvTest::savedDocument(&back);
    EXPECT_TRUE(again == saved) << qPrintable(CvTest::firstDifference(saved, again));
}

}  // namespace tst_vibrato
