// Chords, rests, notes and tuplets of older files: durations in ticks,
// references by id, old accidental and head numbers, missing spellings and
// note-anchored lines whose end comes first.

#include <gtest/gtest.h>

#include "notes/accidental.h"
#include "marks/articulation.h"
#include "notes/beam.h"
#include "file/read206.h"
#include "libcanzo/chordfixture.h"
#include "text/lyrics.h"
#include "notes/rest.h"
#include "spanners/slur.h"
#include "spanners/textline.h"
#include "spanners/tie.h"
#include "notes/tuplet.h"
#include "file/xmlreader.h"

namespace tst_read206chord {

using namespace Cv;

// Reads older chords, rests, notes, lyrics and tuplets from XML fragments and checks the elements
// and the links between them. The XmlReader carries state from one element to the next: the
// current tick, and tables of beams, tuplets and spanners by id. Tests of references therefore
// keep one reader through all their calls and set its tick before reading an element whose
// position matters. Chords are placed in the fixture's measure first and then filled from the XML.
class Read206Chord : public CvTest::OneMeasureFixture
{
protected:
    // A chord at tick of the measure, read from the next element of e.
    Chord* readChord(XmlReader& e, const Fraction& tick = Fraction(0, 1))
    {
        // The tick only places the chord in the measure. The reader's own tick is not touched, so
        // a test that checks line positions must also call e.setTick.
        Chord* c = addChord(tick);
        // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value.
        EXPECT_TRUE(e.readNextStartElement());
        while (e.readNextStartElement()) {
            if (!readChordProperties206(e, c)) {
                e.unknown();
            }
        }
        return c;
    }
    Chord* readChord(const QByteArray& body)
    {
        // This reader lives for one call, so ids in the body cannot refer to anything read earlier
        // or later.
        XmlReader e(QByteArray("<Chord>") + body + "</Chord>");
        return readChord(e);
    }
};

TEST_F(Read206Chord, DurationsGraceTypesAndOrdinaryChildren)
{
    // With 480 ticks to a quarter, a ticklen of 720 is 720/1920 = 3/8, which becomes a quarter
    // with one dot. A dots tag after durationType sets the dot count but leaves ticks at the plain
    // 1/8.
    const struct {
        const char* body;
        TDuration::DurationType type;
        int dots;
        Fraction ticks;
        NoteType noteType;
    } cases[] = {
        { "<durationType>eighth</durationType><dots>1</dots>", TDuration::DurationType::V_EIGHTH, 1,
          Fraction(1, 8), NoteType::NORMAL },
        { "<ticklen>720</ticklen>", TDuration::DurationType::V_QUARTER, 1, Fraction(3, 8), NoteType::NORMAL },
        // the grace tag is consumed and the following children still read
        { "<durationType>eighth</durationType><grace8after/><tickOffset>12</tickOffset><noStem>1</noStem>",
          TDuration::DurationType::V_EIGHTH, 0, Fraction(1, 8), NoteType::GRACE8_AFTER },
        { "<acciaccatura/><durationType>16th</durationType>", TDuration::DurationType::V_16TH, 0,
          Fraction(1, 16), NoteType::ACCIACCATURA },
    };
    for (const auto& c : cases) {
        // Each case puts its chord at tick 0, so the one from the case before has to go first.
        freeChordRestAt(Fraction(0, 1));
        Chord* ch = readChord(c.body);
        EXPECT_EQ(ch->durationType().type(), c.type) << c.body;
        EXPECT_EQ(ch->durationType().dots(), c.dots) << c.body;
        EXPECT_EQ(ch->ticks(), c.ticks) << c.body;
        EXPECT_EQ(ch->noteType(), c.noteType) << c.body;
    }
    freeChordRestAt(Fraction(0, 1));
    // noStem is the last child, so it is set only if the grace tag and tickOffset before it did
    // not swallow it.
    EXPECT_TRUE(readChord("<grace8after/><tickOffset>12</tickOffset><noStem>1</noStem>")->noStem());
}

TEST_F(Read206Chord, RestOfMeasureLengthBecomesMeasureRest)
{
    // 1920 ticks are 4/4, the full measure, and a length of 0 is taken as a measure rest too. 960
    // ticks stay an ordinary rest of 1/2.
    for (int len : { 1920, 0, 960 }) {
        Rest r(score.get());
        XmlReader e(QByteArray("<Rest><ticklen>") + QByteArray::number(len) + "</ticklen></Rest>");
        ASSERT_TRUE(e.readNextStartElement());
        readRest206(&r, e);
        const bool measureRest = len != 960;
        EXPECT_EQ(r.durationType().type() == TDuration::DurationType::V_MEASURE, measureRest) << len;
        EXPECT_EQ(r.ticks(), measureRest ? Fraction(4, 4) : Fraction(1, 2)) << len;
    }
}

TEST_F(Read206Chord, ArticulationsBeamsAndTupletsByIdAndMove)
{
    XmlReader e(QByteArray("<Chord><Articulation><subtype>staccato</subtype></Articulation>"
                "<Articulation><subtype>sforzato</subtype></Articulation>"
                "<Beam>3</Beam><Tuplet>5</Tuplet><Beam>99</Beam><Tuplet>98</Tuplet><move>1</move></Chord>"));
    Beam* beam = new Beam(score.get());
    beam->setId(3);
    // Beam and Tuplet children carry nothing but an id, so both objects must be in the reader's
    // table before the chord is read. Ids 99 and 98 are left out on purpose.
    e.addBeam(beam);
    Tuplet* tuplet = new Tuplet(score.get());
    tuplet->setId(5);
    e.addTuplet(tuplet);

    Chord* ch = readChord(e);
    ASSERT_EQ(ch->articulations().size(), 2u);
    EXPECT_EQ(ch->articulations()[0]->symId(), SymId::articStaccatoAbove);
    // The old name sforzato stands for the accent symbol.
    EXPECT_EQ(ch->articulations()[1]->symId(), SymId::articAccentAbove);
    // unknown ids leave the references read before
    EXPECT_EQ(ch->beam(), beam);
    EXPECT_EQ(ch->tuplet(), tuplet);
    // Joining works both ways: the chord points to the tuplet and is also listed among its
    // elements.
    EXPECT_EQ(tuplet->elements().size(), 1u);
    EXPECT_EQ(ch->staffMove(), 1);
    delete beam;
}

TEST_F(Read206Chord, NotePitchSpellingHeadsAndAccidentals)
{
    // Out-of-range input is brought back into range: pitch 130 becomes 127, the highest MIDI
    // pitch, and head type 7 falls back to HEAD_AUTO.
    const struct {
        const char* body;
        int pitch;
        NoteHead::Group group;
        NoteHead::Type headType;
        AccidentalType acc;
    } cases[] = {
        { "<pitch>130</pitch>", 127, NoteHead::Group::HEAD_NORMAL, NoteHead::Type::HEAD_AUTO,
          AccidentalType::NONE },
        { "<pitch>61</pitch><head>4</head><headType>7</headType>"
          "<Accidental><subtype>sharp</subtype></Accidental>",
          61, NoteHead::Group::HEAD_MI, NoteHead::Type::HEAD_AUTO, AccidentalType::SHARP },
        // current names are not old names
        { "<pitch>61</pitch><Accidental><subtype>accidentalSharp</subtype></Accidental>", 61,
          NoteHead::Group::HEAD_NORMAL, NoteHead::Type::HEAD_AUTO, AccidentalType::NONE },
    };
    for (const auto& c : cases) {
        freeChordRestAt(Fraction(0, 1));
        Chord* ch = readChord(QByteArray("<Note>") + c.body + "</Note>");
        ASSERT_EQ(ch->notes().size(), 1u) << c.body;
        const Note* n = ch->notes().front();
        EXPECT_EQ(n->pitch(), c.pitch) << c.body;
        // None of these bodies gives a tpc, so the reader has to work out both spellings from the
        // pitch.
        EXPECT_TRUE(tpcIsValid(n->tpc1()) && tpcIsValid(n->tpc2())) << c.body;
        EXPECT_EQ(n->tpc1(), n->tpc2()) << c.body;
        EXPECT_EQ(n->headGroup(), c.group) << c.body;
        EXPECT_EQ(n->headType(), c.headType) << c.body;
        EXPECT_EQ(n->accidental() ? n->accidental()->accidentalType() : AccidentalType::NONE, c.acc) << c.body;
    }
    // a given spelling is kept
    freeChordRestAt(Fraction(0, 1));
    // Pitch 61 can be written as C sharp or D flat, so a tpc from the file must win over a derived
    // one.
    EXPECT_EQ(readChord("<Note><pitch>61</pitch><tpc>21</tpc></Note>")->notes().front()->tpc1(), 21);
}

TEST_F(Read206Chord, SlurStopBeforeStartEndsAtTheStop)
{
    Rest first(score.get());
    Rest second(score.get());
    // A track other than that of the first rest, so that track2 shows which rest ended the slur.
    second.setTrack(1);
    Slur* slur = new Slur(score.get());
    // The names first and second follow the score, not the file: the stop is written before the
    // start. The id may come in either an id or a number attribute.
    XmlReader e(QByteArray("<r><Rest><Slur type=\"stop\" id=\"4\"/><durationType>quarter</durationType></Rest>"
                "<Rest><Slur type=\"start\" number=\"4\"/></Rest>"
                "<Rest><Slur type=\"stop\" id=\"9\"/></Rest></r>"));
    ASSERT_TRUE(e.readNextStartElement());
    // Slur 4 is known to the reader beforehand, while 9 is not, which gives the two ways a stop
    // can be handled.
    e.addSpanner(4, slur);
    auto readAt = [&e](Rest* r, int tick) {
        // The slur takes its positions from the reader's tick, so this must be set before the rest
        // is read.
        e.setTick(Fraction::fromTicks(tick));
        ASSERT_TRUE(e.readNextStartElement());
        readRest206(r, e);
    };
    readAt(&second, 960);
    // Reading the start at 240 must not move the end already set at 960, which leaves a slur of
    // 720 ticks.
    readAt(&first, 240);
    EXPECT_EQ(slur->tick(), Fraction::fromTicks(240));
    EXPECT_EQ(slur->tick2(), Fraction::fromTicks(960));
    EXPECT_EQ(slur->startElement(), &first);
    EXPECT_EQ(slur->endElement(), &second);
    EXPECT_EQ(slur->track2(), 1);
    // durationType follows the Slur tag, so this also shows that the tag was read to its end.
    EXPECT_EQ(second.durationType().type(), TDuration::DurationType::V_QUARTER);

    // a stop of a slur not read yet is kept for it
    readAt(&second, 960);
    const SpannerValues* sv = e.spannerValues(9);
    ASSERT_TRUE(sv);
    EXPECT_EQ(sv->tick2, Fraction::fromTicks(960));
    EXPECT_EQ(sv->track2, 1);
    delete slur;
}

TEST_F(Read206Chord, NoteLineWhoseEndComesFirstReplacesItsPlaceholder)
{
    XmlReader e(QByteArray("<r><Chord><Note><pitch>60</pitch><endSpanner id=\"2\"/></Note></Chord>"
                "<Chord><Note><pitch>64</pitch><TextLine id=\"2\"><lineWidth>0.2</lineWidth></TextLine>"
                "<Tie id=\"6\"/></Note></Chord>"
                "<Chord><Note><pitch>64</pitch><endSpanner id=\"6\"/></Note></Chord></r>"));
    ASSERT_TRUE(e.readNextStartElement());
    // Must agree with the place given to the chord: 960 of 1920 ticks is 1/2.
    e.setTick(Fraction::fromTicks(960));
    Chord* endChord = readChord(e, Fraction(1, 2));
    Note* end = endChord->notes().front();
    Spanner* placeholder = e.findSpanner(2);
    ASSERT_TRUE(placeholder);
    EXPECT_EQ(placeholder->endElement(), end);

    e.setTick(Fraction::fromTicks(0));
    Chord* startChord = readChord(e);
    Note* start = startChord->notes().front();
    // The tie starting at the same note is held in tieFor and does not count here.
    ASSERT_EQ(start->spannerFor().size(), 1u);
    Spanner* line = start->spannerFor().front();
    EXPECT_EQ(line->type(), ElementType::TEXT_LINE);
    EXPECT_EQ(line->startElement(), start);
    EXPECT_EQ(line->endElement(), end);
    EXPECT_EQ(line->tick(), Fraction(0, 1));
    EXPECT_EQ(line->tick2(), Fraction::fromTicks(960));
    EXPECT_EQ(end->spannerBack().size(), 1u);
    EXPECT_EQ(end->spannerBack().front(), line);
    ASSERT_TRUE(start->tieFor());
    EXPECT_EQ(start->tieFor()->startNote(), start);

    // the tie's end takes it off the reader's table
    Chord* tied = readChord(e, Fraction(3, 4));
    // The reader's tick is still 0 here, as the tie finds its end by id.
    EXPECT_EQ(tied->notes().front()->tieBack(), start->tieFor());
    EXPECT_FALSE(e.findSpanner(6));
    // the line goes with the note it starts at
    EXPECT_EQ(line->parent(), start);
}

TEST_F(Read206Chord, LyricsAndTupletProperties)
{
    Lyrics l(score.get());
    XmlReader e(QByteArray("<Lyrics><text>la</text><endTick>1440</endTick><Number><text>1.</text></Number>"
                "<style>Lyrics Odd Lines</style></Lyrics>"));
    // endTick is an absolute position, so the length depends on the tick set here: 1440 - 480 =
    // 960. The text nested in Number must not replace the lyric's own "la".
    e.setTick(Fraction::fromTicks(480));
    ASSERT_TRUE(e.readNextStartElement());
    readLyrics206(&l, e);
    EXPECT_EQ(l.xmlText(), "la");
    EXPECT_EQ(l.ticks(), Fraction::fromTicks(960));
    EXPECT_TRUE(l.autoplace());

    Tuplet t(score.get());
    XmlReader te(QByteArray("<Tuplet><normalNotes>2</normalNotes><actualNotes>3</actualNotes><p1 x=\"1\" y=\"-2\"/>"
                 "<baseNote>eighth</baseNote><bogus/></Tuplet>"));
    ASSERT_TRUE(te.readNextStartElement());
    int unknown = 0;
    while (te.readNextStartElement()) {
        // A refused child is left unread, so the loop has to skip it itself; only bogus should be
        // counted.
        if (!readTupletProperties206(te, &t)) {
            ++unknown;
            te.skipCurrentElement();
        }
    }
    EXPECT_EQ(unknown, 1);
    // The ratio is actual to normal notes, 3/2 for a triplet, although normalNotes comes first in
    // the file.
    EXPECT_EQ(t.ratio(), Fraction(3, 2));
    // The file holds the point in spatium units, and the tuplet keeps it scaled.
    EXPECT_EQ(t.p1(), QPointF(1, -2) * score->spatium());
    EXPECT_EQ(t.baseLen().type(), TDuration::DurationType::V_EIGHTH);
}

}  // namespace tst_read206chord
