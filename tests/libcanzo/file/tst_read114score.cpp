// Whole documents of version 1.14: units, ticks and tempos converted, clefs
// and keys made from the staves' lists, parts with their sounds and
// strings, frames, and damaged files.

#include <gtest/gtest.h>

#include <algorithm>

#include "marks/barline.h"
#include "frames/box.h"
#include "marks/breath.h"
#include "notes/chord.h"
#include "instruments/channel.h"
#include "text/chordlist.h"
#include "signatures/clef.h"
#include "instruments/drumset.h"
#include "model/excerpt.h"
#include "text/harmony.h"
#include "file/read114.h"
#include "instruments/instrument.h"
#include "signatures/keysig.h"
#include "text/lyrics.h"
#include "libcanzo/documentloadfixture.h"
#include "model/measure.h"
#include "spanners/ottava.h"
#include "model/part.h"
#include "spanners/pedal.h"
#include "notes/rest.h"
#include "model/segment.h"
#include "spanners/slur.h"
#include "model/staff.h"
#include "text/stafftext.h"
#include "style/stafftype.h"
#include "instruments/stringdata.h"
#include "maps/tempomap.h"
#include "text/tempotext.h"
#include "testutil.h"
#include "text/text.h"
#include "spanners/textline.h"
#include "notes/tremolo.h"
#include "spanners/trill.h"
#include "notes/tuplet.h"
#include "frames/vbox.h"
#include "spanners/volta.h"

namespace tst_read114score {

using namespace Cv;

// Loads whole old documents, built in memory or taken from test data, and checks the score that
// results. A test joins its body from strings, doc114 wraps it in the header naming version 1.14,
// and load reads it into the fixture's score; the checks then walk measures, segments, staves and
// the spanner map. Tests with several documents tear the fixture down and set a fresh score
// between loads. Ticks count 480 to the quarter, so 1920 is one whole-note measure. The clef
// number test calls its converter directly, without a score.
QByteArray doc114(const QByteArray& body)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<cantoVia version=\"1.14\">" + body + "</cantoVia>\n";
}

// The smallest part used here: one staff and one instrument. It gives a later Staff element of id
// 1 something to fill; a document with a staff of id 2 has to contain it twice.
const QByteArray onePart114 = "<Part><Staff/><Instrument><midiProgram>0</midiProgram></Instrument></Part>";

class Read114Document : public CvTest::DocumentLoadFixture
{
protected:
    // Collects the annotations of one type at a tick, in the order the segment holds them. A tick
    // without a chord or rest segment gives an empty list instead of a failure, so callers compare
    // the size before they take an element.
    template<typename T>
    QList<T*> annotationsAt(const Fraction& tick) const
    {
        QList<T*> found;
        Segment* s = score->tick2segment(tick, true, SegmentType::ChordRest);
        for (Element* a : s ? s->annotations() : std::vector<Element*>()) {
            if (T* t = dynamic_cast<T*>(a)) {
                found.append(t);
            }
        }
        return found;
    }
};

TEST_F(Read114Document, ScoreConvertedAfterReading)
{
    const QByteArray plain = CvTest::readData("score114_structure.cvcx");
    ASSERT_FALSE(plain.isEmpty());
    // The same document is loaded as plain text and from a compressed container, and both must
    // give the same score. The scoped trace tells in a failure message which of the two was being
    // read.
    for (const bool inContainer : { false, true }) {
        SCOPED_TRACE(inContainer ? "compressed" : "plain");
        // The fixture is torn down by hand and given a new score in each round, so nothing from
        // the plain load can make the checks of the compressed one succeed.
        TearDown();
        score.reset(new MasterScore);
        ASSERT_EQ(load(inContainer ? zipped(plain) : plain), ScoreFileError::NoError) << qPrintable(Canzo::lastError);

        EXPECT_NEAR(score->spatium(), 25.0016, 1e-4);
        EXPECT_TRUE(score->created());
        EXPECT_EQ(score->programVersion(), "1.3");
        EXPECT_EQ(score->metaTag("movementTitle"), "Etude");
        // the style section reads on after a skipped header
        EXPECT_TRUE(score->styleB(Sid::concertPitch));
        ASSERT_FALSE(score->style().chordList()->fonts.isEmpty());
        EXPECT_EQ(score->style().chordList()->fonts[0].family, "CantoJazz Text");
        EXPECT_EQ(score->nmeasures(), 3);

        // clefs from the list: the first at a tick wins; one at a measure's
        // start stands at the end of the measure before
        Measure* m1 = score->firstMeasure();
        Measure* m2 = m1->nextMeasure();
        // A clef at the very start stands in a header segment, not in an ordinary clef segment. It
        // must not count as generated, because it comes from the file's list and is not made by
        // layout.
        const Segment* header = m1->findSegmentR(SegmentType::HeaderClef, Fraction(0, 1));
        ASSERT_NE(header, nullptr);
        const Clef* first = dynamic_cast<Clef*>(header->element(0));
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first->clefType(), ClefType::F);
        EXPECT_FALSE(first->generated());
        // Positions here are relative to the measure, so 1/1 in the first measure is its end, the
        // same tick as the start of the second. The change is therefore looked for in the first
        // measure.
        const Segment* change = m1->findSegmentR(SegmentType::Clef, Fraction(1, 1));
        ASSERT_NE(change, nullptr);
        ASSERT_NE(dynamic_cast<Clef*>(change->element(0)), nullptr);
        EXPECT_EQ(static_cast<Clef*>(change->element(0))->clefType(), ClefType::G);
        // keys: C at the start gives no element, D later does
        EXPECT_EQ(m1->first(SegmentType::KeySig), nullptr);
        const Segment* key = m2->findSegmentR(SegmentType::KeySig, Fraction(0, 1));
        ASSERT_NE(key, nullptr);
        ASSERT_NE(dynamic_cast<KeySig*>(key->element(0)), nullptr);
        EXPECT_EQ(static_cast<KeySig*>(key->element(0))->key(), Key::D);

        // a listed tempo that no text gives becomes an invisible text; the
        // one a text gives and the default at the start add nothing
        EXPECT_TRUE(annotationsAt<TempoText>(Fraction(0, 1)).isEmpty());
        const QList<TempoText*> made = annotationsAt<TempoText>(Fraction(1, 1));
        ASSERT_EQ(made.size(), 1);
        EXPECT_EQ(made[0]->xmlText(), "<sym>metNoteQuarterUp</sym> = 90");
        // Tempos are kept in quarter notes per second: 1.5 times 60 is the 90 shown in the text.
        // The tempo map must agree at tick 1920, which is 1/1, the start of the second measure.
        EXPECT_DOUBLE_EQ(made[0]->tempo(), 1.5);
        EXPECT_FALSE(made[0]->visible());
        EXPECT_DOUBLE_EQ(score->tempomap()->tempo(1920), 1.5);
        const QList<TempoText*> kept = annotationsAt<TempoText>(Fraction(2, 1));
        ASSERT_EQ(kept.size(), 1);
        EXPECT_TRUE(kept[0]->visible());

        // a guitar without strings gets six of 19 frets
        ASSERT_EQ(score->parts().size(), 2);
        const Part* guitar = score->parts()[0];
        EXPECT_EQ(guitar->partName(), "Guitar");
        const Instrument* gi = guitar->instrument();
        EXPECT_EQ(gi->stringData()->strings(), 6);
        EXPECT_EQ(gi->stringData()->frets(), 19);
        ASSERT_EQ(gi->channel().size(), 1);
        EXPECT_EQ(gi->channel(0)->program(), 25);
        EXPECT_EQ(gi->channel(0)->volume(), 90);
        EXPECT_EQ(gi->channel(0)->pan(), 60);
        ASSERT_EQ(gi->articulation().size(), 4u);
        EXPECT_EQ(gi->articulation()[1].name, "staccato");
        EXPECT_EQ(gi->articulation()[1].gateTime, 50);

        // drums on one line: their lines move up by 4; the staff becomes a
        // percussion staff keeping its line and its bar line
        const Instrument* drums = score->parts()[1]->instrument();
        ASSERT_NE(drums->drumset(), nullptr);
        QList<int> defined;
        // All pitches are searched, not just 38, so that the test also fails when drums the file
        // does not define are left in the set.
        for (int pitch = 0; pitch < Drumset::DRUM_INSTRUMENTS; ++pitch) {
            if (drums->drumset()->isValid(pitch)) {
                defined.append(pitch);
            }
        }
        EXPECT_EQ(defined, QList<int>({ 38 }));
        // A line of 3 moved up by 4 becomes 3 - 4 = -1.
        EXPECT_EQ(drums->drumset()->line(38), -1);
        EXPECT_EQ(drums->drumset()->noteHead(38), static_cast<signed char>(NoteHead::Group::HEAD_CROSS));
        EXPECT_EQ(drums->channel(0)->bank(), 128);
        // The percussion part ends up with no strings, unlike the guitar above, which is given a
        // default set when it has none.
        EXPECT_EQ(drums->stringData()->strings(), 0);
        const Staff* drumStaff = score->staff(1);
        EXPECT_EQ(drumStaff->staffType(Fraction(0, 1))->group(), StaffGroup::PERCUSSION);
        EXPECT_EQ(drumStaff->lines(Fraction(0, 1)), 1);
        EXPECT_EQ(drumStaff->barLineFrom(), -4);
        EXPECT_EQ(drumStaff->barLineTo(), 4);

        // the frame keeps its text, drops the empty one and takes the style's gap
        const VBox* frame = dynamic_cast<VBox*>(score->first());
        ASSERT_NE(frame, nullptr);
        EXPECT_DOUBLE_EQ(frame->boxHeight().val(), 10.0);
        EXPECT_DOUBLE_EQ(frame->bottomGap(), score->styleP(Sid::staffUpperBorder));
        ASSERT_EQ(frame->el().size(), 1u);
        EXPECT_EQ(static_cast<Text*>(frame->el()[0])->plainText(), "Etude");
        EXPECT_EQ(static_cast<Text*>(frame->el()[0])->tid(), Tid::TITLE);
    }
}

// The contents of measures: bar lines by position, clefs beside key
// signatures, grace chords, fermatas, two-chord tremolos, lyrics by tick,
// spanner ends before their start, nested tuplets and old clef numbers.
TEST_F(Read114Document, MeasureContentsPlaced)
{
    const QByteArray data = CvTest::readData("score114_measures.cvcx");
    ASSERT_FALSE(data.isEmpty());
    ASSERT_EQ(load(data), ScoreFileError::NoError) << qPrintable(Canzo::lastError);
    Measure* m1 = score->firstMeasure();
    ASSERT_NE(m1, nullptr);
    Measure* m2 = m1->nextMeasure();
    ASSERT_NE(m2, nullptr);
    Measure* m3 = m2->nextMeasure();
    ASSERT_NE(m3, nullptr);

    // Finds the bar line of the first track at a place counted from the start of the measure. A
    // missing segment and a segment with something else in it both give null, so one assertion
    // covers both.
    auto barLine = [](Measure* m, SegmentType st, const Fraction& rt) {
        Segment* s = m->findSegmentR(st, rt);
        return s ? dynamic_cast<BarLine*>(s->element(0)) : nullptr;
    };
    // the first bar line at the start begins the measure, a start repeat
    // has its own segment, one at the end ends it
    ASSERT_NE(barLine(m1, SegmentType::BeginBarLine, Fraction(0, 1)), nullptr);
    const BarLine* repeat = barLine(m1, SegmentType::StartRepeatBarLine, Fraction(0, 1));
    ASSERT_NE(repeat, nullptr);
    EXPECT_EQ(repeat->barLineType(), BarLineType::START_REPEAT);
    const BarLine* end = barLine(m1, SegmentType::EndBarLine, Fraction(1, 1));
    ASSERT_NE(end, nullptr);
    EXPECT_EQ(end->barLineType(), BarLineType::END);

    // after a key signature at the start a clef goes to a clef segment
    const Segment* clefSegment = m1->findSegmentR(SegmentType::Clef, Fraction(0, 1));
    ASSERT_NE(clefSegment, nullptr);
    ASSERT_NE(dynamic_cast<Clef*>(clefSegment->element(0)), nullptr);
    EXPECT_EQ(static_cast<Clef*>(clefSegment->element(0))->clefType(), ClefType::F);
    // The staff's own key list must know the key as well as the segment, since the key in force at
    // a tick is asked of the staff.
    EXPECT_EQ(score->staff(0)->keySigEvent(Fraction(0, 1)).key(), Key::G);

    // grace chords belong to the next chord; a fermata goes to its segment
    Segment* s0 = m1->findSegmentR(SegmentType::ChordRest, Fraction(0, 1));
    ASSERT_NE(s0, nullptr);
    const Chord* a = dynamic_cast<Chord*>(s0->element(0));
    ASSERT_NE(a, nullptr);
    // Grace chords have no segment of their own here: they hang on the main chord, and their index
    // follows the order of reading, from 0.
    ASSERT_EQ(a->graceNotes().size(), 2u);
    EXPECT_EQ(a->graceNotes()[0]->noteType(), NoteType::ACCIACCATURA);
    EXPECT_EQ(a->graceNotes()[0]->graceIndex(), 0);
    EXPECT_EQ(a->graceNotes()[1]->graceIndex(), 1);
    bool fermata = false;
    // The fermata is searched among the segment's annotations, since it belongs to the place in
    // the measure and not to the chord.
    for (const Element* e : s0->annotations()) {
        fermata = fermata || e->type() == ElementType::FERMATA;
    }
    EXPECT_TRUE(fermata);
    // lyrics at a tick go to the chord there
    ASSERT_EQ(a->lyrics().size(), 1u);
    EXPECT_EQ(a->lyrics()[0]->plainText(), "la");
    EXPECT_EQ(a->lyrics()[0]->syllabic(), Lyrics::Syllabic::BEGIN);

    // the tremolo moves to the chord before; both last an eighth
    const Chord* b = dynamic_cast<Chord*>(m1->findSegmentR(SegmentType::ChordRest, Fraction(1, 4))->element(0));
    const Chord* c = dynamic_cast<Chord*>(m1->findSegmentR(SegmentType::ChordRest, Fraction(2, 4))->element(0));
    ASSERT_NE(b, nullptr);
    ASSERT_NE(c, nullptr);
    ASSERT_NE(b->tremolo(), nullptr);
    // Both chords point at one shared tremolo, whose parent is the first of them. They stand at
    // 1/4 and 2/4 and last 1/8 each, and a segment is still expected at 3/4: the shorter lengths
    // must not pull what follows forward.
    EXPECT_EQ(b->tremolo(), c->tremolo());
    EXPECT_EQ(b->tremolo()->tremoloType(), TremoloType::C16);
    EXPECT_EQ(b->tremolo()->parent(), b);
    EXPECT_EQ(b->ticks(), Fraction(1, 8));
    EXPECT_EQ(c->ticks(), Fraction(1, 8));
    EXPECT_NE(m1->findSegmentR(SegmentType::ChordRest, Fraction(3, 4)), nullptr);

    // a tuplet that fits inside another of its voice is its child; one in
    // another voice is not, and a tuplet of numerator 1 holds none
    const Chord* inner = dynamic_cast<Chord*>(m2->findSegmentR(SegmentType::ChordRest, Fraction(0, 1))->element(0));
    // Two steps up are needed: the chord's own tuplet is the inner one, and that tuplet's parent
    // is the outer, three in the time of two over a half note. The chord of the second voice is
    // element 1 of the same segment, and its tuplet has no parent even though it starts at the
    // same tick.
    ASSERT_NE(inner, nullptr);
    ASSERT_NE(inner->tuplet(), nullptr);
    ASSERT_NE(inner->tuplet()->tuplet(), nullptr);
    EXPECT_EQ(inner->tuplet()->tuplet()->ratio(), Fraction(3, 2));
    EXPECT_EQ(inner->tuplet()->tuplet()->ticks(), Fraction(1, 2));
    const Chord* voice2 = dynamic_cast<Chord*>(m2->findSegmentR(SegmentType::ChordRest, Fraction(0, 1))->element(1));
    ASSERT_NE(voice2, nullptr);
    ASSERT_NE(voice2->tuplet(), nullptr);
    EXPECT_EQ(voice2->tuplet()->ratio(), Fraction(3, 2));
    EXPECT_EQ(voice2->tuplet()->tuplet(), nullptr);

    // the end read first gives the slur its end
    const Slur* slur = nullptr;
    // The spanner map is ordered by place and not by kind, so the slur is found by its type. It
    // runs from 2/1, the start of the third measure, to 9/4, a quarter later, although the file
    // gives its end before its start.
    for (const auto& i : score->spannerMap()) {
        if (i.second->type() == ElementType::SLUR) {
            slur = static_cast<Slur*>(i.second);
        }
    }
    ASSERT_NE(slur, nullptr);
    EXPECT_EQ(slur->tick(), Fraction(2, 1));
    EXPECT_EQ(slur->tick2(), Fraction(9, 4));
    // a rest without duration fills the measure
    const Rest* rest = dynamic_cast<Rest*>(m3->findSegmentR(SegmentType::ChordRest, Fraction(0, 1))->element(0));
    ASSERT_NE(rest, nullptr);
    EXPECT_EQ(rest->ticks(), Fraction(1, 1));
    // a percussion clef on a pitched staff is a treble clef, in the list too
    const Segment* perc = m3->findSegmentR(SegmentType::Clef, Fraction(2, 4));
    ASSERT_NE(perc, nullptr);
    ASSERT_NE(dynamic_cast<Clef*>(perc->element(0)), nullptr);
    EXPECT_EQ(static_cast<Clef*>(perc->element(0))->clefType(), ClefType::G);
    // Tick 4800 is the place of the clef segment just checked: two measures of 1920 and a half
    // note of 960. The staff's clef list and the element have to agree, or the notes after it
    // would be read against a different clef.
    EXPECT_EQ(score->staff(0)->clefList().at(4800).concertClef, ClefType::G);
}

// Lines at the score level take the reader's tick and track when they have
// none; a line of no length is dropped. A multi-measure rest hangs at the
// measure before it.
TEST_F(Read114Document, ScoreLevelLinesAndMultiMeasureRests)
{
    const QByteArray rest = "<Rest><durationType>measure</durationType></Rest>";
    // Five lines stand before the staff, so no measure exists yet when they are read. The program
    // version 1.0 matters as well: it is what makes the symbol number 139 count as one from before
    // 1.1. The hairpin starts and ends at 960 and so has no length.
    const QByteArray body = "<programVersion>1.0</programVersion>" + onePart114
                            + "<Ottava><subtype>1</subtype><tick>0</tick><tick2>1920</tick2></Ottava>"
                              "<Ottava><subtype>8vb</subtype><tick>1920</tick><tick2>3840</tick2></Ottava>"
                              "<TextLine><tick2>3840</tick2><beginSymbol>139</beginSymbol>"
                              "<continueSymbol>keyboardPedalPed</continueSymbol></TextLine>"
                              "<Pedal><tick>0</tick><tick2>1920</tick2><beginSymbol>1</beginSymbol></Pedal>"
                              "<HairPin><tick>960</tick><tick2>960</tick2></HairPin>"
                              "<Staff id=\"1\"><Measure>" + rest + "</Measure>"
                              "<Measure><multiMeasureRest>2</multiMeasureRest>" + rest + "</Measure>"
                              "<Measure tick=\"1920\">" + rest + "</Measure>"
                              "<Measure tick=\"3840\">" + rest + "</Measure></Staff>";
    ASSERT_EQ(load(doc114(body)), ScoreFileError::NoError) << qPrintable(Canzo::lastError);

    QList<const Spanner*> lines;
    for (const auto& i : score->spannerMap()) {
        lines.append(i.second);
    }
    // Lines at the same tick are put in order by type, so the result does not depend on how the
    // map orders equal ticks. The two ottavas come out by tick, which the loop below relies on.
    std::sort(lines.begin(), lines.end(), [](const Spanner* a, const Spanner* b) {
        return a->tick() != b->tick() ? a->tick() < b->tick() : int(a->type()) < int(b->type());
    });
    // Five lines in the file less the empty hairpin leave four.
    ASSERT_EQ(lines.size(), 4);
    for (const Spanner* sp : lines) {
        EXPECT_NE(sp->type(), ElementType::HAIRPIN);
        EXPECT_EQ(sp->track(), 0);
        EXPECT_EQ(sp->track2(), 0);
    }
    const Ottava* first = nullptr;
    const Ottava* second = nullptr;
    const TextLine* text = nullptr;
    const Pedal* pedal = nullptr;
    // The first ottava met goes into first and the next into second; thanks to the sorting these
    // are the one at 0 and the one at 1920.
    for (const Spanner* sp : lines) {
        if (sp->type() == ElementType::OTTAVA) {
            (first ? second : first) = static_cast<const Ottava*>(sp);
        } else if (sp->type() == ElementType::TEXT_LINE) {
            text = static_cast<const TextLine*>(sp);
        } else if (sp->type() == ElementType::PEDAL) {
            pedal = static_cast<const Pedal*>(sp);
        }
    }
    ASSERT_TRUE(first && second && text && pedal);
    // the old numbers 1 and 2 are exchanged
    EXPECT_EQ(first->ottavaType(), OttavaType::OTTAVA_15MA);
    EXPECT_EQ(second->ottavaType(), OttavaType::OTTAVA_8VB);
    EXPECT_EQ(second->tick(), Fraction(1, 1));
    // without a tick of its own the text line starts where the last line did
    EXPECT_EQ(text->tick(), Fraction(1, 1));
    // symbol 139 of a version before 1.1 is symbol 144, which names nothing
    EXPECT_EQ(text->beginText(), "<sym>noSym</sym>");
    EXPECT_EQ(text->continueText(), "<sym>keyboardPedalPed</sym>");
    EXPECT_EQ(pedal->beginText(), "<sym>keyboardPedalPed</sym>");

    // The file has four Measure elements, but the multi-measure rest is not one of the score's
    // ordinary measures. It is reached through the first measure, starts at that measure's tick
    // and stands for two. The measure after it continues at 1/1, so the rest takes no time of its
    // own.
    ASSERT_EQ(score->nmeasures(), 3);
    const Measure* m1 = score->firstMeasure();
    ASSERT_NE(m1->mmRest(), nullptr);
    EXPECT_EQ(m1->mmRest()->mmRestCount(), 2);
    EXPECT_EQ(m1->mmRest()->tick(), Fraction(0, 1));
    EXPECT_EQ(m1->nextMeasure()->tick(), Fraction(1, 1));
}

// Old lines stood from the staff's top: their vertical offsets are made
// relative to the style's positions; voltas hang at measures.
TEST_F(Read114Document, LineOffsetsAfterReading)
{
    const QByteArray body = onePart114
                            + "<Ottava><subtype>0</subtype><tick>0</tick><tick2>1920</tick2></Ottava>"
                              "<Pedal><tick>0</tick><tick2>1920</tick2></Pedal>"
                              "<Trill><tick>0</tick><tick2>1920</tick2></Trill>"
                              "<TextLine><tick>0</tick><tick2>1920</tick2></TextLine>"
                              "<Volta><tick>0</tick><tick2>1920</tick2><endings>1</endings></Volta>"
                              "<Staff id=\"1\"><Measure><Rest><durationType>measure</durationType></Rest>"
                              "</Measure></Staff>";
    ASSERT_EQ(load(doc114(body)), ScoreFileError::NoError) << qPrintable(Canzo::lastError);
    const double sp = score->spatium();
    // Style positions are in staff spaces, while an element's offset is in score units, so the
    // value is multiplied by the spatium.
    const auto styleY = [this, sp](Sid id) { return score->styleV(id).toPointF().y() * sp; };
    // One line of each type is in the document, so the type is enough as a key; a second of the
    // same type would replace the first.
    QMap<ElementType, const Spanner*> byType;
    for (const auto& i : score->spannerMap()) {
        byType[i.second->type()] = i.second;
    }
    // None of the lines in the file gives an offset. A line's place is its style position plus its
    // offset, so the negated style position brings it back to the staff's top, where the old
    // format counted from. A text line instead ends up five staff spaces lower.
    const struct {
        ElementType type;
        double y;
    } cases[] = {
        { ElementType::OTTAVA, -styleY(Sid::ottavaPosAbove) },
        { ElementType::PEDAL, -styleY(Sid::pedalPosBelow) },
        { ElementType::TRILL, -styleY(Sid::trillPosAbove) },
        { ElementType::TEXT_LINE, 5.0 * sp },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.type));
        ASSERT_TRUE(byType.contains(c.type));
        EXPECT_DOUBLE_EQ(byType[c.type]->offset().y(), c.y);
    }
    ASSERT_TRUE(byType.contains(ElementType::VOLTA));
    EXPECT_EQ(byType[ElementType::VOLTA]->anchor(), Spanner::Anchor::MEASURE);
    EXPECT_DOUBLE_EQ(byType[ElementType::VOLTA]->offset().y(), 0.0);
}

// Chord symbols of 1.14 files: text kept as HTML, numbered styles.
TEST_F(Read114Document, ChordSymbolsInOldForms)
{
    // The first symbol has nothing but text, which has to be parsed, while the second comes
    // already split into root, name and degree. The half-note chord between them moves the reading
    // position on, which is why the second belongs at 1/2.
    const QByteArray body = onePart114
                            + "<Staff id=\"1\"><Measure>"
                              "<Harmony><style>24</style><html-data><html><body><p>F#m7</p></body></html>"
                              "</html-data></Harmony>"
                              "<Chord><durationType>half</durationType><Note><pitch>60</pitch><tpc>14</tpc></Note>"
                              "</Chord>"
                              "<Harmony><root>16</root><name>m7</name><degree><degree-value>9</degree-value>"
                              "<degree-alter>0</degree-alter><degree-type>add</degree-type></degree></Harmony>"
                              "<Rest><durationType>half</durationType></Rest></Measure></Staff>";
    ASSERT_EQ(load(doc114(body)), ScoreFileError::NoError) << qPrintable(Canzo::lastError);
    const QList<Harmony*> first = annotationsAt<Harmony>(Fraction(0, 1));
    ASSERT_EQ(first.size(), 1);
    // Counted in fifths from C at 14, F is 13 and a sharp adds 7, which gives 20.
    EXPECT_EQ(first[0]->rootTpc(), 20) << "F sharp, parsed from the old text";
    EXPECT_EQ(first[0]->tid(), Tid::HARMONY_A);
    EXPECT_TRUE(first[0]->autoplace());
    const QList<Harmony*> second = annotationsAt<Harmony>(Fraction(1, 2));
    ASSERT_EQ(second.size(), 1);
    // The root 16 is D and is taken over as it stands. No bass tag is given, so the bass has to
    // stay invalid instead of becoming some default note.
    EXPECT_EQ(second[0]->rootTpc(), 16);
    EXPECT_EQ(second[0]->bassTpc(), TPC_INVALID);
    EXPECT_EQ(second[0]->numberOfDegrees(), 1);
}

// Part score definitions become part scores after reading; one naming no
// part goes.
TEST_F(Read114Document, ExcerptsBecomePartScores)
{
    const QByteArray rest = "<Measure><Rest><durationType>measure</durationType></Rest></Measure>";
    // Part numbers in these definitions count from 0, so 1 means the second part. The first
    // definition also names part 7, which does not exist and is left out without losing the rest.
    // The second names nothing but part 9 and goes altogether. The spaces around the title are
    // trimmed.
    const QByteArray body = onePart114 + onePart114
                            + "<Excerpt><title> Horns </title><part>1</part><part>7</part></Excerpt>"
                              "<Excerpt><name>None</name><part>9</part></Excerpt>"
                              "<Staff id=\"1\">" + rest + "</Staff><Staff id=\"2\">" + rest + "</Staff>";
    ASSERT_EQ(load(doc114(body)), ScoreFileError::NoError) << qPrintable(Canzo::lastError);
    ASSERT_EQ(score->excerpts().size(), 1);
    const Excerpt* ex = score->excerpts()[0];
    EXPECT_EQ(ex->title(), "Horns");
    ASSERT_EQ(ex->parts().size(), 1);
    EXPECT_EQ(ex->parts()[0], score->parts()[1]);
    Score* ps = ex->partScore();
    ASSERT_NE(ps, nullptr);
    EXPECT_EQ(ps->nstaves(), 1);
    // The part score's staff has to be linked to the staff of the main score, not merely be a copy
    // with the same measures, as edits in one are to reach the other.
    EXPECT_TRUE(ps->staff(0)->staffList().contains(score->staff(1))) << "linked to the horn staff";
    EXPECT_EQ(ps->nmeasures(), 1);
    EXPECT_TRUE(ps->styleB(Sid::createMultiMeasureRests));
    EXPECT_FALSE(ps->styleB(Sid::enableVerticalSpread));
}

// Bar lines of staves by their line count.
TEST_F(Read114Document, StaffLinesSetTheBarLineSpan)
{
    // Both ends of the span depend on the line count: five lines leave both values at 0, three
    // change the second one, and a single line changes both.
    const struct {
        int lines;
        int from, to;
    } cases[] = {
        { 1, -4, 4 },
        { 3, 0, 4 },
        { 5, 0, 0 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lines);
        TearDown();
        score.reset(new MasterScore);
        const QByteArray body = "<Part><Staff><lines>" + QByteArray::number(c.lines)
                                + "</lines></Staff><Instrument><midiProgram>0</midiProgram></Instrument></Part>";
        ASSERT_EQ(load(doc114(body)), ScoreFileError::NoError) << qPrintable(Canzo::lastError);
        // The document holds a part and no measures. The staff is made from the part's own Staff
        // tag, so its line count and bar line are settled without any music.
        ASSERT_EQ(score->nstaves(), 1);
        EXPECT_EQ(score->staff(0)->lines(Fraction(0, 1)), c.lines);
        EXPECT_EQ(score->staff(0)->barLineFrom(), c.from);
        EXPECT_EQ(score->staff(0)->barLineTo(), c.to);
    }
}

// The style section: values in old units and the adjustments after reading.
TEST_F(Read114Document, StyleSectionConverted)
{
    // The tag noSuchValue is unknown on purpose: it has to be skipped without ending the section
    // or failing the load.
    const QByteArray body = "<Style><Spatium>1.764</Spatium><systemDistance>9.5</systemDistance>"
                            "<minEmptyMeasures>0</minEmptyMeasures><measureSpacing>1.2</measureSpacing>"
                            "<frameSystemDistance>1</frameSystemDistance><useGermanNoteNames>1</useGermanNoteNames>"
                            "<showPageNumberOne>1</showPageNumberOne><noSuchValue>3</noSuchValue>"
                            "<hideEmptyStaves>1</hideEmptyStaves></Style>" + onePart114;
    ASSERT_EQ(load(doc114(body)), ScoreFileError::NoError) << qPrintable(Canzo::lastError);
    const CvStyle& st = score->style();
    // The old value is in millimetres: 1.764 / 25.4 * 360 = 25.0016, in units of 360 to the inch.
    // The tolerance allows for the rounded number in the test.
    EXPECT_NEAR(score->spatium(), 25.0016, 1e-4);
    EXPECT_DOUBLE_EQ(st.value(Sid::minSystemDistance).value<Spatium>().val(), 9.5);
    // The file says 0, which is raised to 1, the least number of empty measures accepted here.
    EXPECT_EQ(st.value(Sid::minEmptyMeasures).toInt(), 1);
    // Measure spacing is scaled by 0.95 on reading, so 1.2 becomes 1.14.
    EXPECT_DOUBLE_EQ(st.value(Sid::measureSpacing).toDouble(), 1.2 * 0.95);
    EXPECT_DOUBLE_EQ(st.value(Sid::frameSystemDistance).value<Spatium>().val(), 7.0);
    // The old switch asked for German names and the new one asks for standard names, so the 1 of
    // the file turns into false.
    EXPECT_FALSE(st.value(Sid::useStandardNoteNames).toBool());
    EXPECT_EQ(st.value(Sid::evenFooterL).toString(), "$P");
    EXPECT_EQ(st.value(Sid::oddFooterR).toString(), "$P");
    EXPECT_FALSE(st.value(Sid::dontHideStavesInFirstSystem).toBool());
    EXPECT_FALSE(st.value(Sid::enableVerticalSpread).toBool());
}

// Old clef numbers; unknown numbers and text give a treble clef.
TEST(Read114Clefs, OldClefNumbers)
{
    // Number 20 is the last one in the table and 21 the first beyond it. Numbers outside the range
    // and text that is no number must not be used as an index, and they end at the treble clef.
    const struct {
        const char* text;
        ClefType type;
    } cases[] = {
        { "0", ClefType::G }, { "1", ClefType::G8_VA }, { "4", ClefType::F }, { "13", ClefType::TAB },
        { "14", ClefType::PERC }, { "16", ClefType::G_1 }, { "19", ClefType::PERC }, { "20", ClefType::TAB2 },
        { "21", ClefType::G }, { "-1", ClefType::G }, { "bass", ClefType::G },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(oldClefType114(c.text), c.type) << c.text;
    }
}

// File ticks count in the file's division, rounded to the nearest engine tick.
TEST_F(Read114Document, FileTicksFollowTheDivision)
{
    // A file tick is multiplied by 480 and divided by the file's division: 1 * 480 / 384 = 1.25
    // gives 1, and 480 * 480 / 240 gives 960. With the division 480 a tick stays as it is.
    const struct {
        int division;
        int fileTick;
        int ticks;
    } cases[] = {
        { 384, 1, 1 },
        { 240, 480, 960 },
        { 480, 7, 7 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.division);
        TearDown();
        score.reset(new MasterScore);
        // The tick tag moves the reading position inside the measure, and the staff text that
        // follows is placed there. Finding the text at the expected tick therefore shows how the
        // number was converted.
        const QByteArray body = QByteArray("<Division>") + QByteArray::number(c.division) + "</Division>"
                                + onePart114 + "<Staff id=\"1\"><Measure><tick>" + QByteArray::number(c.fileTick)
                                + "</tick><StaffText><html-data>here</html-data></StaffText>"
                                  "<Rest><durationType>measure</durationType></Rest></Measure></Staff>";
        ASSERT_EQ(load(doc114(body)), ScoreFileError::NoError) << qPrintable(Canzo::lastError);
        const QList<StaffText*> texts = annotationsAt<StaffText>(Fraction::fromTicks(c.ticks));
        ASSERT_EQ(texts.size(), 1);
        EXPECT_EQ(texts[0]->plainText(), "here");
        // After loading, ticks are in the engine's division, and the score has to say so; keeping
        // the file's number would have them converted once more.
        EXPECT_EQ(score->fileDivision(), Canzo::division);
    }
}

TEST_F(Read114Document, DamagedFiles)
{
    const QByteArray measure = "<Measure><Rest><durationType>measure</durationType></Rest></Measure>";
    const QByteArray quarter = "<Chord><durationType>quarter</durationType><Note pitch=\"60\" tpc=\"14\"/></Chord>";
    const struct {
        const char* what;
        QByteArray body;
        ScoreFileError result;
        const char* message;
    } cases[] = {
        { "division 0", "<Division>0</Division>" + onePart114, ScoreFileError::BadFormat, "invalid division: 0" },
        { "length n/0", onePart114 + "<Staff id=\"1\"><Measure len=\"3/0\"/></Staff>", ScoreFileError::BadFormat,
          "invalid measure length: 3/0" },
        { "stretch 0", onePart114 + "<Staff id=\"1\"><Measure><stretch>0</stretch></Measure></Staff>",
          ScoreFileError::BadFormat, "invalid measure stretch: 0" },
        { "staff beyond the parts", onePart114 + "<Staff id=\"1\">" + measure + "</Staff><Staff id=\"9\">" + measure
          + "</Staff>", ScoreFileError::BadFormat, "Staff id 9 at line 2" },
        { "cut off", onePart114 + "<Staff id=\"1\"><Measure>", ScoreFileError::BadFormat, "XML read error at line" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        score.reset(new MasterScore);
        EXPECT_EQ(load(doc114(c.body)), c.result);
        EXPECT_TRUE(Canzo::lastError.contains(c.message)) << qPrintable(Canzo::lastError);
    }
    // The score is the one from the last row, the cut-off file: the measure begun before the error
    // is still in it.
    EXPECT_EQ(score->nmeasures(), 1);
}

// A second chord at a place its voice holds moves to a free voice, a rest or
// measure repeat there is dropped; the score is marked modified.
TEST_F(Read114Document, PlacesHeldTwiceAreMended)
{
    const QByteArray quarter = "<Chord><durationType>quarter</durationType><Note pitch=\"60\" tpc=\"14\"/></Chord>";
    const QByteArray measure = "<Measure><Rest><durationType>measure</durationType></Rest></Measure>";
    // The tick tag sets the position back to 0, where the first chord already stands. The second
    // chord moves to voice 2, which is element 1 of the segment, and the third goes on at 1/4 in
    // the first voice again: moving one chord does not carry the rest of the voice along.
    ASSERT_EQ(load(doc114(onePart114 + "<Staff id=\"1\"><Measure>" + quarter + "<tick>0</tick>" + quarter + quarter
                          + "</Measure></Staff>")),
              ScoreFileError::NoError) << qPrintable(Canzo::lastError);
    const Segment* s0 = score->tick2segment(Fraction(0, 1), true, SegmentType::ChordRest);
    ASSERT_NE(s0, nullptr);
    EXPECT_NE(dynamic_cast<Chord*>(s0->element(0)), nullptr);
    EXPECT_NE(dynamic_cast<Chord*>(s0->element(1)), nullptr);
    const Segment* s1 = score->tick2segment(Fraction(1, 4), true, SegmentType::ChordRest);
    ASSERT_NE(s1, nullptr);
    EXPECT_NE(dynamic_cast<Chord*>(s1->element(0)), nullptr);
    EXPECT_TRUE(score->dirty());

    // In the first document the rest goes back to 480, the start of the second quarter. In the
    // second one the measure repeat is given again at 1920, the start of its own measure. Both are
    // dropped, and the score still has to be marked modified.
    for (const QByteArray& body : { onePart114 + "<Staff id=\"1\"><Measure>" + quarter + quarter
                                    + "<tick>480</tick><Rest><durationType>quarter</durationType></Rest></Measure></Staff>",
                                    onePart114 + "<Staff id=\"1\">" + measure + "<Measure><RepeatMeasure/><tick>1920</tick>"
                                    "<RepeatMeasure/></Measure></Staff>" }) {
        TearDown();
        score.reset(new MasterScore);
        ASSERT_EQ(load(doc114(body)), ScoreFileError::NoError) << qPrintable(Canzo::lastError);
        EXPECT_TRUE(score->dirty());
    }
    // The score left from the loop is the one with the measure repeats, and the first of them must
    // survive the dropping of the second.
    const Segment* repeat = score->tick2segment(Fraction(1, 1), true, SegmentType::ChordRest);
    ASSERT_NE(repeat, nullptr);
    EXPECT_NE(repeat->element(0), nullptr);
}

// A second clef, key, time signature, breath or tremolo of a track at one
// place takes the place of the first, which is freed; a chord of another
// voice at a place is kept beside the first.
TEST_F(Read114Document, SecondElementOfAPlace)
{
    const QByteArray quarter = "<Chord><durationType>quarter</durationType><Note pitch=\"60\" tpc=\"14\"/></Chord>";
    // The two elements of a pair carry different values where possible, so the checks can tell
    // which one stayed: clef 4 then 3, key 1 then 2, tremolo 1 then 2. The two time signatures are
    // equal, and for them just the presence is checked.
    const QByteArray body = onePart114
                            + "<Staff id=\"1\"><Measure><Clef><subtype>4</subtype></Clef><Clef><subtype>3</subtype></Clef>"
                              "<KeySig><accidental>1</accidental></KeySig><KeySig><accidental>2</accidental></KeySig>"
                              "<TimeSig><subtype>260</subtype></TimeSig><TimeSig><subtype>260</subtype></TimeSig>"
                              "<Chord><durationType>quarter</durationType><Tremolo><subtype>1</subtype></Tremolo>"
                              "<Tremolo><subtype>2</subtype></Tremolo><Note pitch=\"62\" tpc=\"16\"/></Chord>"
                              "<Breath/><Breath><symbol>breathMarkTick</symbol></Breath>"
                            + quarter + quarter + quarter
                            + "<tick>0</tick><Chord><track>1</track><durationType>whole</durationType>"
                              "<Note pitch=\"48\" tpc=\"14\"/></Chord></Measure>"
                              // the two-chord tremolo kept on the second chord goes to the first
                              "<Measure><Chord><durationType>half</durationType><Tremolo><subtype>1</subtype></Tremolo>"
                              "<Note pitch=\"60\" tpc=\"14\"/></Chord><Chord><durationType>half</durationType>"
                              "<Tremolo><subtype>3</subtype></Tremolo><Note pitch=\"64\" tpc=\"18\"/></Chord>"
                              "<Rest><durationType>half</durationType></Rest></Measure></Staff>";
    ASSERT_EQ(load(doc114(body)), ScoreFileError::NoError) << qPrintable(Canzo::lastError);
    Measure* m = score->firstMeasure();
    ASSERT_NE(m, nullptr);
    // Looks up an element by absolute ticks and track in the first measure and gives null when the
    // segment is missing. The casts below pass null on, so a missing segment and an element of the
    // wrong kind end at the same assertion.
    auto at = [m](SegmentType st, int ticks, int track) {
        Segment* s = m->findSegment(st, Fraction::fromTicks(ticks));
        return s ? s->element(track) : nullptr;
    };
    const Clef* clef = dynamic_cast<Clef*>(at(SegmentType::HeaderClef, 0, 0));
    ASSERT_NE(clef, nullptr);
    EXPECT_EQ(clef->clefType(), ClefType::G8_VB);
    const KeySig* key = dynamic_cast<KeySig*>(at(SegmentType::KeySig, 0, 0));
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(key->key(), Key::D);
    EXPECT_NE(at(SegmentType::TimeSig, 0, 0), nullptr);
    const Chord* first = dynamic_cast<Chord*>(at(SegmentType::ChordRest, 0, 0));
    ASSERT_TRUE(first && first->tremolo());
    EXPECT_EQ(first->tremolo()->tremoloType(), TremoloType::R32);
    EXPECT_EQ(first->tremolo()->parent(), first);
    // The breath follows the first quarter, so it stands at tick 480, where the next chord begins.
    const Breath* breath = dynamic_cast<Breath*>(at(SegmentType::Breath, 480, 0));
    ASSERT_NE(breath, nullptr);
    EXPECT_EQ(breath->symId(), SymId::breathMarkTick);
    const Chord* below = dynamic_cast<Chord*>(at(SegmentType::ChordRest, 0, 1));
    ASSERT_NE(below, nullptr);
    EXPECT_EQ(below->notes().front()->pitch(), 48);

    // In this measure the first chord has a tremolo of its own and the second a two-chord one. The
    // latter moves to the first chord and has to replace what is there.
    Measure* m2 = m->nextMeasure();
    ASSERT_NE(m2, nullptr);
    Segment* s = m2->findSegment(SegmentType::ChordRest, m2->tick());
    const Chord* pairStart = s ? dynamic_cast<Chord*>(s->element(0)) : nullptr;
    ASSERT_TRUE(pairStart && pairStart->tremolo());
    EXPECT_TRUE(pairStart->tremolo()->twoNotes());
    EXPECT_EQ(pairStart->tremolo()->parent(), pairStart);
}

// A two-chord tremolo with no chord before it to pair with keeps its
// chord's length: what follows is not read into it.
TEST_F(Read114Document, LoneTwoChordTremolo)
{
    const QByteArray rest = "<Rest><durationType>quarter</durationType></Rest>";
    const QByteArray body = onePart114
                            + "<Staff id=\"1\"><Measure><Chord><durationType>half</durationType><Tremolo><subtype>3</subtype>"
                              "</Tremolo><Note pitch=\"60\" tpc=\"14\"/></Chord>" + rest + rest + "</Measure></Staff>";
    ASSERT_EQ(load(doc114(body)), ScoreFileError::NoError) << qPrintable(Canzo::lastError);
    std::vector<int> ticks;
    // Collects the places where the first voice holds something; segments without an element in
    // that track are passed over.
    for (Segment* s = score->firstMeasure()->first(SegmentType::ChordRest); s; s = s->next(SegmentType::ChordRest)) {
        if (s->element(0)) {
            ticks.push_back(s->tick().ticks());
        }
    }
    // The half note takes 960 ticks, so the rests belong at 960 and 1440. If the chord were halved
    // as in a pair, they would start at 480 instead.
    EXPECT_EQ(ticks, (std::vector<int> { 0, 960, 1440 }));
}

// Frames nest one level; deeper ones are skipped whole, however deep.
TEST_F(Read114Document, DeepFramesLoad)
{
    // Deep enough that a reader calling itself for each level would run out of stack; skipping has
    // to work without recursion.
    const int depth = 100000;
    QByteArray frames;
    // An opening and a closing tag have 6 + 7 = 13 characters, so 14 for each level hold the whole
    // string without growing it.
    frames.reserve(depth * 14);
    for (int i = 0; i < depth; ++i) {
        frames += "<HBox>";
    }
    for (int i = 0; i < depth; ++i) {
        frames += "</HBox>";
    }
    const QByteArray body = onePart114 + "<Staff id=\"1\"><VBox>" + frames + "</VBox></Staff>";
    ASSERT_EQ(load(doc114(body)), ScoreFileError::NoError) << qPrintable(Canzo::lastError);
    const Box* frame = dynamic_cast<Box*>(score->first());
    ASSERT_NE(frame, nullptr);
    ASSERT_EQ(frame->el().size(), 1u);
    // The outer frame keeps one inner frame, and that one is empty: the other 99999 levels were
    // skipped up to their closing tags.
    EXPECT_TRUE(static_cast<Box*>(frame->el()[0])->el().empty());
}

}  // namespace tst_read114score
