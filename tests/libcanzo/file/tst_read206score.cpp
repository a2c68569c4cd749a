// Whole documents of version 2.06: structure and repairs after reading,
// measure contents, parts with drums and channels, and damaged files.

#include <gtest/gtest.h>

#include "marks/articulation.h"
#include "marks/barline.h"
#include "frames/box.h"
#include "marks/breath.h"
#include "instruments/channel.h"
#include "notes/chord.h"
#include "signatures/clef.h"
#include "instruments/drumset.h"
#include "model/excerpt.h"
#include "instruments/instrument.h"
#include "instruments/instrumenttemplate.h"
#include "signatures/keysig.h"
#include "libcanzo/documentloadfixture.h"
#include "model/linkedelements.h"
#include "model/measure.h"
#include "notes/note.h"
#include "model/part.h"
#include "notes/rest.h"
#include "model/revision.h"
#include "model/revisions.h"
#include "model/segment.h"
#include "marks/spacer.h"
#include "model/staff.h"
#include "text/stafftext.h"
#include "text/systemtext.h"
#include "text/tempotext.h"
#include "testutil.h"
#include "signatures/timesig.h"
#include "notes/tremolo.h"
#include "notes/tuplet.h"
#include "file/xmlreader.h"

namespace tst_read206score {

using namespace Cv;

// Loads whole documents and checks the score model that results, including the changes made once
// reading is done. The input is either a sample file, read through loadFixture, or a string put
// together from doc206, onePart and a few measures. It goes through load() of the base fixture
// into score, and the tests then look up elements by segment type, tick and track with at(). Error
// texts are taken from Canzo::lastError. A test that loads several documents puts a fresh
// MasterScore in place before each further load.
QByteArray doc206(const QByteArray& body)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<cantoVia version=\"2.06\">" + body + "</cantoVia>\n";
}

// One part with the single staff 1 and an instrument that has neither an id nor a channel. Music
// added by a test must use Staff id 1; any other id lies beyond the parts and makes the load fail.
const QByteArray onePart = "<Part><Staff id=\"1\"/><Instrument><longName>Flute</longName></Instrument></Part>";

class Read206Document : public CvTest::DocumentLoadFixture
{
protected:
    // The ASSERTs end only this helper when they fail, not the test that called it. Callers
    // therefore still assert the pointers and sizes they go on to use.
    void loadFixture(const char* name)
    {
        const QByteArray data = CvTest::readData(name);
        ASSERT_FALSE(data.isEmpty()) << name;
        ASSERT_EQ(load(data), ScoreFileError::NoError) << qPrintable(Canzo::lastError);
    }

    template<typename T>
    T* at(SegmentType st, const Fraction& tick, int track) const
    {
        // A null result means that there is no such segment, that the track is empty there, or
        // that it holds an element of another type. A check against nullptr thus tests place and
        // type together.
        Segment* s = score->tick2segment(tick, true, st);
        return s ? dynamic_cast<T*>(s->element(track)) : nullptr;
    }
};

TEST_F(Read206Document, StructureRepairedAfterReading)
{
    const QByteArray plain = CvTest::readData("score206_structure.cvcx");
    ASSERT_FALSE(plain.isEmpty());
    for (const bool inContainer : { false, true }) {
        SCOPED_TRACE(inContainer ? "compressed" : "plain");
        // A new score for each pass keeps the values of the plain load from satisfying the checks
        // on the compressed one.
        score.reset(new MasterScore);
        ASSERT_EQ(load(inContainer ? zipped(plain) : plain), ScoreFileError::NoError) << qPrintable(Canzo::lastError);

        // a wrapper around the revision is entered, not skipped
        ASSERT_NE(score->revisions()->trunk(), nullptr);
        EXPECT_EQ(score->revisions()->trunk()->id(), "r1");
        EXPECT_EQ(score->programVersion(), "2.3.2");
        EXPECT_EQ(score->programRevision(), 0x4592407);
        EXPECT_DOUBLE_EQ(score->spatium(), 36.0);
        EXPECT_EQ(score->style().value(Sid::MusicalTextFont).toString(), "CantoJazz Text");
        EXPECT_TRUE(score->created());
        EXPECT_FALSE(score->styleB(Sid::enableVerticalSpread));

        // link ids 7, 12, 40 on staves 2, 3, 1
        ASSERT_EQ(score->nstaves(), 3);
        // The old ids are replaced by numbers from 1 in ascending order: 7 becomes 1, 12 becomes 2
        // and 40 becomes 3. Read in staff order, that gives 3, 1, 2.
        const int lids[] = { 3, 1, 2 };
        for (int staff = 0; staff < 3; ++staff) {
            const Rest* r = at<Rest>(SegmentType::ChordRest, Fraction(0, 1), staff * VOICES);
            ASSERT_NE(r, nullptr) << staff;
            ASSERT_NE(r->links(), nullptr) << staff;
            EXPECT_EQ(r->links()->lid(), lids[staff]) << staff;
        }

        // a span of 2 from the first staff reaches the next two
        Segment* end = score->firstMeasure()->findSegmentR(SegmentType::EndBarLine, Fraction(1, 1));
        ASSERT_NE(end, nullptr);
        // Each staff gets the number of staves still below it, 2, 1 and 0, and its end bar line
        // must carry the same span as the staff.
        for (int staff = 0; staff < 3; ++staff) {
            EXPECT_EQ(score->staff(staff)->barLineSpan(), 2 - staff) << staff;
            const BarLine* bl = dynamic_cast<BarLine*>(end->element(staff * VOICES));
            ASSERT_NE(bl, nullptr) << staff;
            EXPECT_EQ(bl->spanStaff(), 2 - staff) << staff;
            EXPECT_EQ(bl->barLineType(), BarLineType::END) << staff;
        }
    }
}

TEST_F(Read206Document, MeasureContentsConverted)
{
    loadFixture("score206_contents.cvcx");
    Staff* staff = score->staff(0);
    Measure* m1 = score->firstMeasure();
    ASSERT_NE(m1, nullptr);
    Measure* m2 = m1->nextMeasure();
    ASSERT_NE(m2, nullptr);

    // clef and C major at the start are the staff's own, not elements
    EXPECT_EQ(staff->clef(Fraction(0, 1)), ClefType::F);
    // (the layout after reading shows them in the system header, generated)
    for (Segment* s = m1->first(SegmentType::Clef | SegmentType::HeaderClef | SegmentType::KeySig); s;
         s = s->next(SegmentType::Clef | SegmentType::HeaderClef | SegmentType::KeySig)) {
        // The element list has an entry per track, and tracks without an element hold null, hence
        // the test before generated().
        for (Element* e : s->elist()) {
            EXPECT_TRUE(!e || e->generated()) << s->subTypeName();
        }
    }
    // the time signature sets the length of a measure without "len"
    EXPECT_EQ(m1->ticks(), Fraction(3, 4));
    EXPECT_EQ(m1->timesig(), Fraction(3, 4));
    EXPECT_EQ(m2->tick(), Fraction(3, 4));

    Segment* s0 = m1->findSegmentR(SegmentType::ChordRest, Fraction(0, 1));
    ASSERT_NE(s0, nullptr);
    const TempoText* tempo = nullptr;
    QList<const TextBase*> texts;
    // Annotations of all kinds share one list. The tempo is picked out first, so texts holds only
    // the other texts in file order, and the count below proves that the empty one was not kept.
    for (const Element* a : s0->annotations()) {
        if (a->type() == ElementType::TEMPO) {
            tempo = static_cast<const TempoText*>(a);
        } else if (a->isTextBase()) {
            texts.append(static_cast<const TextBase*>(a));
        }
    }
    ASSERT_NE(tempo, nullptr);
    EXPECT_EQ(tempo->xmlText(), "<sym>metNoteQuarterUp</sym> = 120");
    EXPECT_FALSE(tempo->visible());
    // old "Tempo" style: a system text; "Technique": a staff text; empty: dropped
    ASSERT_EQ(texts.size(), 2);
    EXPECT_EQ(texts[0]->type(), ElementType::SYSTEM_TEXT);
    EXPECT_EQ(texts[0]->tid(), Tid::SYSTEM);
    EXPECT_EQ(texts[1]->type(), ElementType::STAFF_TEXT);
    EXPECT_EQ(texts[1]->plainText(), "pizz.");

    const Chord* quarter = dynamic_cast<Chord*>(s0->element(0));
    ASSERT_NE(quarter, nullptr);
    ASSERT_EQ(quarter->articulations().size(), 1u);
    EXPECT_EQ(quarter->articulations()[0]->symId(), SymId::articAccentStaccatoAbove);
    // The grace notes must be numbered from 0 in the order they are played, and each keeps its own
    // note type.
    ASSERT_EQ(quarter->graceNotes().size(), 2u);
    EXPECT_EQ(quarter->graceNotes()[0]->graceIndex(), 0);
    EXPECT_EQ(quarter->graceNotes()[0]->noteType(), NoteType::ACCIACCATURA);
    EXPECT_EQ(quarter->graceNotes()[1]->graceIndex(), 1);
    EXPECT_EQ(quarter->graceNotes()[1]->noteType(), NoteType::APPOGGIATURA);
    // an out-of-range spelling is taken from the pitch
    EXPECT_EQ(quarter->notes()[0]->tpc(), Tpc::TPC_C);

    // the breath after a step back goes to the end of the chord there
    EXPECT_NE(at<Breath>(SegmentType::Breath, Fraction(1, 4), 0), nullptr);

    const Chord* first = at<Chord>(SegmentType::ChordRest, Fraction(1, 4), 0);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(first->tuplet(), nullptr);
    // The tuplet's three chords fill a single quarter, so the tuplet that starts at 1/4 ends at
    // 2/4, where the rest must stand. A wrong tuplet length would shift everything after it.
    EXPECT_EQ(first->tuplet()->ticks(), Fraction(1, 4));
    EXPECT_EQ(first->tuplet()->elements().size(), 3u);
    EXPECT_NE(at<Rest>(SegmentType::ChordRest, Fraction(2, 4), 0), nullptr);
    ASSERT_NE(m1->vspacerDown(0), nullptr);
    // The spacer's size is stored in spatium units and turned into a distance with the spatium of
    // its measure.
    EXPECT_DOUBLE_EQ(m1->vspacerDown(0)->gap(), 3.5 * m1->spatium());

    // a clef later in the score stays, in a clef segment
    const Clef* clef = at<Clef>(SegmentType::Clef, Fraction(3, 4), 0);
    ASSERT_NE(clef, nullptr);
    EXPECT_EQ(clef->clefType(), ClefType::G);
    // a bar line span past the last staff is cut there
    const BarLine* bl = at<BarLine>(SegmentType::EndBarLine, Fraction(6, 4), 0);
    ASSERT_NE(bl, nullptr);
    EXPECT_EQ(bl->spanStaff(), 0);
}

TEST_F(Read206Document, PartsDrumsAndChannels)
{
    loadFixture("score206_parts.cvcx");
    ASSERT_EQ(score->parts().size(), 2);
    ASSERT_EQ(score->nstaves(), 2);

    const Instrument* drums = score->parts()[0]->instrument();
    const Drumset* ds = drums->drumset();
    ASSERT_NE(ds, nullptr);
    // the standard set is emptied by the first drum; one out of range is skipped whole
    QList<int> defined;
    // Walks every pitch rather than testing the three expected ones, so that a drum left over from
    // the standard set is found too.
    for (int pitch = 0; pitch < Drumset::DRUM_INSTRUMENTS; ++pitch) {
        if (ds->isValid(pitch)) {
            defined.append(pitch);
        }
    }
    EXPECT_EQ(defined, QList<int>({ 36, 38, 42 }));
    EXPECT_EQ(ds->name(38), "Snare");
    EXPECT_EQ(ds->noteHead(38), static_cast<signed char>(NoteHead::Group::HEAD_CROSS));
    // lines counted in steps of the line distance 2
    EXPECT_EQ(ds->line(36), 4);
    EXPECT_EQ(ds->line(38), 2);
    EXPECT_EQ(ds->line(42), 0);
    ASSERT_EQ(ds->drum(38).variants.size(), 2);
    // Pitch 40 belongs to a variant of drum 38 and is not a drum of its own, which is why it is
    // absent from the list above.
    EXPECT_EQ(ds->drum(38).variants[0].pitch, 40);
    EXPECT_EQ(ds->drum(38).variants[0].articulationName, "sforzato");
    EXPECT_EQ(ds->drum(38).variants[1].tremolo, int(TremoloType::R16));
    EXPECT_EQ(score->staff(0)->hideWhenEmpty(), Staff::HideMode::NEVER);
    ASSERT_EQ(drums->channel().size(), 1);
    EXPECT_EQ(drums->channel(0)->bank(), 128);

    // an instrument without a sound gets the default one
    const Instrument* voice = score->parts()[1]->instrument();
    ASSERT_EQ(voice->channel().size(), 1);
    const Channel* c = voice->channel(0);
    EXPECT_EQ(c->name(), "normal");
    EXPECT_EQ(c->bank(), 0);
    EXPECT_EQ(c->volume(), 100);
    EXPECT_EQ(c->pan(), 60);
    EXPECT_EQ(c->reverb(), 30);
    EXPECT_EQ(c->chorus(), 30);
    EXPECT_EQ(score->staff(1)->hideWhenEmpty(), Staff::HideMode::AUTO);
    EXPECT_EQ(score->staff(1)->barLineFrom(), 2);
    EXPECT_EQ(score->staff(1)->barLineTo(), -2);
    // the last staff spans nothing
    EXPECT_EQ(score->staff(1)->barLineSpan(), 0);
}

// An instrument without id takes that of the template of its name, else of
// its program; a missing program and the single-note dynamics come from
// the template of the id.
TEST_F(Read206Document, InstrumentRecognisedFromTemplates)
{
    // The two templates differ in what the parts below need. The guitar has program 24 and
    // switches single-note dynamics off, and the banjo has program 105 and says nothing about
    // dynamics, which gives true.
    XmlReader t(QByteArray("<cantovia><Instrument id=\"pluck.guitar\"><trackName>Guitar</trackName>"
                           "<singleNoteDynamics>0</singleNoteDynamics><Channel><program value=\"24\"/></Channel>"
                           "</Instrument><Instrument id=\"pluck.banjo\"><trackName>Banjo</trackName>"
                           "<Channel><program value=\"105\"/></Channel></Instrument></cantovia>"));
    ASSERT_TRUE(loadInstrumentTemplates(t));
    // Part 1 matches by name although the case differs. No template is called "Strings", so part 2
    // is matched by its program 105. Part 3 has an id, and its program -1 counts as missing, so 24
    // comes from the template with that id.
    const QByteArray body = "<Score><Part><Staff id=\"1\"/><Instrument><trackName>guitar</trackName></Instrument></Part>"
                            "<Part><Staff id=\"2\"/><Instrument><trackName>Strings</trackName>"
                            "<Channel><program value=\"105\"/></Channel></Instrument></Part>"
                            "<Part><Staff id=\"3\"/><Instrument><instrumentId>pluck.guitar</instrumentId>"
                            "<Channel><program value=\"-1\"/></Channel></Instrument></Part></Score>";
    const ScoreFileError result = load(doc206(body));
    // The templates are shared by all loads, so they are cleared before the first ASSERT. A
    // failing ASSERT leaves the test at once and would pass them on to the tests that follow.
    clearInstrumentTemplates();
    ASSERT_EQ(result, ScoreFileError::NoError) << qPrintable(Canzo::lastError);
    ASSERT_EQ(score->parts().size(), 3);
    const struct {
        const char* id;
        int program;
        bool singleNoteDynamics;
    } expected[] = { { "pluck.guitar", 24, false }, { "pluck.banjo", 105, true }, { "pluck.guitar", 24, false } };
    for (int i = 0; i < 3; ++i) {
        const Instrument* instr = score->parts()[i]->instrument();
        EXPECT_EQ(instr->instrumentId(), expected[i].id) << i;
        ASSERT_EQ(instr->channel().size(), 1) << i;
        EXPECT_EQ(instr->channel(0)->program(), expected[i].program) << i;
        EXPECT_EQ(instr->singleNoteDynamics(), expected[i].singleNoteDynamics) << i;
    }
}

// Crafted or damaged files end with an error or load what they can.
TEST_F(Read206Document, DamagedFiles)
{
    const QByteArray measure = "<Measure><Rest><durationType>measure</durationType></Rest></Measure>";
    const QByteArray quarter = "<Chord><durationType>quarter</durationType><Note><pitch>60</pitch><tpc>14</tpc></Note></Chord>";
    // The messages are only parts of the error text, since the place of the error may follow them.
    // Zeros in the division, the denominator and the stretch must be refused.
    const struct {
        const char* what;
        QByteArray body;
        ScoreFileError result;
        const char* message;
    } cases[] = {
        { "division 0", "<Score><Division>0</Division>" + onePart + "</Score>", ScoreFileError::BadFormat,
          "invalid division: 0" },
        { "length n/0", "<Score>" + onePart + "<Staff id=\"1\"><Measure len=\"3/0\"/></Staff></Score>",
          ScoreFileError::BadFormat, "invalid measure length: 3/0" },
        { "stretch 0", "<Score>" + onePart + "<Staff id=\"1\"><Measure><stretch>0</stretch></Measure></Staff></Score>",
          ScoreFileError::BadFormat, "invalid measure stretch: 0" },
        { "staff beyond the parts", "<Score>" + onePart + "<Staff id=\"1\">" + measure + "</Staff><Staff id=\"9\">"
          + measure + "</Staff></Score>", ScoreFileError::BadFormat, "Staff id 9 at line 2" },
        { "cut off", "<Score>" + onePart + "<Staff id=\"1\"><Measure>", ScoreFileError::BadFormat,
          "XML read error at line" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // TearDown() is called by hand to release the last load before its score is replaced, and
        // the test framework calls it once more at the end of the test.
        TearDown();
        score.reset(new MasterScore);
        EXPECT_EQ(load(doc206(c.body)), c.result);
        EXPECT_TRUE(Canzo::lastError.contains(c.message)) << qPrintable(Canzo::lastError);
    }
    // This looks at the score of the last case. Its measure was already open when the data broke
    // off, and it stays in the score even though the load reports an error.
    EXPECT_EQ(score->nmeasures(), 1);
}

// A second chord at a place its voice holds moves to a free voice, anything
// else there is dropped; the score is marked modified.
TEST_F(Read206Document, PlacesHeldTwiceAreMended)
{
    // The two chords differ in pitch and length, so the half note can be recognised wherever it
    // ends up.
    const QByteArray quarter = "<Chord><durationType>quarter</durationType><Note><pitch>60</pitch><tpc>14</tpc></Note></Chord>";
    const QByteArray half = "<Chord><durationType>half</durationType><Note><pitch>67</pitch><tpc>15</tpc></Note></Chord>";
    // The first quarter takes voice 1 at 0, and the tick element then steps back to 0. The half
    // note finds its place held and moves to the next voice, track 1. The position still advances
    // by its length, so the last quarter lands at 1/2 on track 0.
    ASSERT_EQ(load(doc206("<Score>" + onePart + "<Staff id=\"1\"><Measure>" + quarter + "<tick>0</tick>" + half
                          + quarter + "</Measure></Staff></Score>")),
              ScoreFileError::NoError) << qPrintable(Canzo::lastError);
    const Chord* moved = at<Chord>(SegmentType::ChordRest, Fraction(0, 1), 1);
    ASSERT_NE(moved, nullptr);
    EXPECT_EQ(moved->ticks(), Fraction(1, 2));
    // the reader goes on after the moved chord as the file does
    EXPECT_NE(at<Chord>(SegmentType::ChordRest, Fraction(1, 2), 0), nullptr);
    EXPECT_NE(at<Chord>(SegmentType::ChordRest, Fraction(0, 1), 0), nullptr);
    EXPECT_TRUE(score->dirty());

    TearDown();
    score.reset(new MasterScore);
    // The measure rest holds track 0 at 0 when the repeat sign arrives at the same tick. It is no
    // chord, so it is dropped instead of moved, and the rest stays.
    ASSERT_EQ(load(doc206("<Score>" + onePart + "<Staff id=\"1\"><Measure><Rest><durationType>measure</durationType>"
                          "</Rest><tick>0</tick><RepeatMeasure/></Measure></Staff></Score>")),
              ScoreFileError::NoError) << qPrintable(Canzo::lastError);
    EXPECT_NE(at<Rest>(SegmentType::ChordRest, Fraction(0, 1), 0), nullptr);
    EXPECT_TRUE(score->dirty());

    // a file read without repairs is as saved
    TearDown();
    score.reset(new MasterScore);
    ASSERT_EQ(load(doc206("<Score>" + onePart + "<Staff id=\"1\"><Measure>" + quarter + "</Measure></Staff></Score>")),
              ScoreFileError::NoError);
    EXPECT_FALSE(score->dirty());
}

// A second key, time signature, bar line or breath of a track at one place
// takes the place of the first, which is freed.
TEST_F(Read206Document, SecondElementOfAPlace)
{
    const QByteArray quarter = "<Chord><durationType>quarter</durationType><Note><pitch>60</pitch><tpc>14</tpc></Note></Chord>";
    // Each pair has nothing between its two elements that moves the position, so both fall on the
    // same tick and track. The breaths follow the first quarter, at 1/4, and the bar lines follow
    // the fourth, at 1/1.
    const QByteArray body = "<Score>" + onePart
                            + "<Staff id=\"1\"><Measure><KeySig><accidental>1</accidental></KeySig>"
                              "<KeySig><accidental>2</accidental></KeySig>"
                              "<TimeSig><sigN>4</sigN><sigD>4</sigD></TimeSig><TimeSig><sigN>4</sigN><sigD>4</sigD></TimeSig>"
                            + quarter + "<Breath/><Breath><symbol>breathMarkTick</symbol></Breath>" + quarter + quarter
                            + quarter + "<BarLine><subtype>double</subtype></BarLine><BarLine><subtype>end</subtype>"
                              "</BarLine></Measure></Staff></Score>";
    ASSERT_EQ(load(doc206(body)), ScoreFileError::NoError) << qPrintable(Canzo::lastError);
    // The second element of a pair differs from the first where possible, so the value shows which
    // one remained: two sharps give D, where the first key signature had one. The two time
    // signatures are equal, so for them only presence is checked.
    const KeySig* key = at<KeySig>(SegmentType::KeySig, Fraction(0, 1), 0);
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(key->key(), Key::D);
    EXPECT_NE(at<TimeSig>(SegmentType::TimeSig, Fraction(0, 1), 0), nullptr);
    const Breath* breath = at<Breath>(SegmentType::Breath, Fraction(1, 4), 0);
    ASSERT_NE(breath, nullptr);
    EXPECT_EQ(breath->symId(), SymId::breathMarkTick);
    const BarLine* end = at<BarLine>(SegmentType::EndBarLine, Fraction(1, 1), 0);
    ASSERT_NE(end, nullptr);
    EXPECT_EQ(end->barLineType(), BarLineType::END);
}

// Part scores hold no part scores, frames nest one level: deeper ones are
// skipped whole, however deep they go.
TEST_F(Read206Document, DeepNestingLoads)
{
    // Large enough that a reader calling itself once per level would be likely to run out of
    // stack, so deeper levels have to be passed over in a loop.
    const int depth = 100000;
    QByteArray scores;
    QByteArray frames;
    // Room for one opening and one closing tag per level: 7 + 8 = 15 bytes for a score and 6 + 7 =
    // 13 for a frame, so the strings do not grow step by step.
    scores.reserve(depth * 16);
    frames.reserve(depth * 14);
    for (int i = 0; i < depth; ++i) {
        scores += "<Score>";
        frames += "<HBox>";
    }
    for (int i = 0; i < depth; ++i) {
        scores += "</Score>";
        frames += "</HBox>";
    }
    const QByteArray body = "<Score>" + onePart + scores + "<Staff id=\"1\"><VBox>" + frames + "</VBox></Staff></Score>";
    ASSERT_EQ(load(doc206(body)), ScoreFileError::NoError) << qPrintable(Canzo::lastError);
    // Only the outermost inner score becomes an excerpt, and the 99999 within it leave no trace.
    ASSERT_EQ(score->excerpts().size(), 1);
    EXPECT_NE(score->excerpts()[0]->partScore(), nullptr);
    const MeasureBase* frame = score->first();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->type(), ElementType::VBOX);
    // The first HBox is kept as the only child of the VBox, and it must be empty because the
    // frames inside it were skipped.
    ASSERT_EQ(frame->el().size(), 1u);
    ASSERT_TRUE(frame->el().front()->isBox());
    EXPECT_TRUE(static_cast<const MeasureBase*>(frame->el().front())->el().empty());
}

TEST_F(Read206Document, FramesGapsAndTimeSignatureStretch)
{
    // The order of the parts matters, as a frame's gaps depend on its neighbours: the first VBox
    // opens the score, the second follows a measure, and the TBox follows a frame.
    const QByteArray body = "<Score>" + onePart + "<Staff id=\"1\"><VBox><topGap>1</topGap><Text><text/></Text></VBox>"
                            "<Measure><TimeSig><sigN>3</sigN><sigD>4</sigD><stretchN>0</stretchN><stretchD>1</stretchD>"
                            "</TimeSig><Rest><durationType>measure</durationType></Rest></Measure>"
                            "<VBox><topGap>2</topGap></VBox><TBox><Text><text/></Text></TBox></Staff></Score>";
    ASSERT_EQ(load(doc206(body)), ScoreFileError::NoError) << qPrintable(Canzo::lastError);
    const Box* first = dynamic_cast<const Box*>(score->first());
    ASSERT_NE(first, nullptr);
    // The defaults are asked from the frame itself instead of written as numbers, so the checks
    // hold if the style's default gaps change.
    const double defaultTop = first->propertyDefault(Pid::TOP_GAP).toDouble();
    const double defaultBottom = first->propertyDefault(Pid::BOTTOM_GAP).toDouble();
    // at the start: the default gap, styled; an empty text is dropped; a
    // measure after it adds the default bottom gap
    EXPECT_DOUBLE_EQ(first->topGap(), defaultTop);
    EXPECT_EQ(first->propertyFlags(Pid::TOP_GAP), PropertyFlags::STYLED);
    EXPECT_TRUE(first->el().empty());
    EXPECT_DOUBLE_EQ(first->bottomGap(), defaultBottom);

    const Measure* m = score->firstMeasure();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->timesig(), Fraction(3, 4));
    EXPECT_EQ(m->ticks(), Fraction(3, 4));
    const TimeSig* ts = dynamic_cast<TimeSig*>(m->first(SegmentType::TimeSig)->element(0));
    ASSERT_NE(ts, nullptr);
    // The file gives the stretch as 0/1. A stretch of zero is not kept but replaced by 1/1, and
    // the measure still takes its 3/4 length from the signature.
    EXPECT_EQ(ts->stretch(), Fraction(1, 1));

    // after a measure the default gap is added to the one read; after a frame nothing
    const Box* second = dynamic_cast<const Box*>(m->next());
    ASSERT_NE(second, nullptr);
    // The value 2 in the file is in spatium units and is converted before the default is added.
    // The sum is compared with a small tolerance because its rounding may differ from the
    // reader's.
    EXPECT_NEAR(second->topGap(), 2.0 * score->spatium() + defaultTop, 1e-9);
    const Box* text = dynamic_cast<const Box*>(second->next());
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->type(), ElementType::TBOX);
    EXPECT_DOUBLE_EQ(text->topGap(), 0.0);
}

}  // namespace tst_read206score
