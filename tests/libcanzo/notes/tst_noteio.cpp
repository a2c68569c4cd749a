// The note's element in score files: what is written in which order, what
// the reader repairs, play events, and ties and glissandi joined on reading.

#include <gtest/gtest.h>

#include <memory>

#include <QBuffer>
#include <QRegularExpression>

#include "notes/accidental.h"
#include "core/canzo.h"
#include "notes/chord.h"
#include "text/fingering.h"
#include "spanners/glissando.h"
#include "instruments/instrument.h"
#include "signatures/keysigevent.h"
#include "model/masterscore.h"
#include "notes/note.h"
#include "notes/notedot.h"
#include "notes/noteevent.h"
#include "libcanzo/roundtrip.h"
#include "libcanzo/scorefixture.h"
#include "style/stafftype.h"
#include "symbols/symbol.h"
#include "spanners/tie.h"
#include "undo/undo.h"
#include "file/xmlreader.h"
#include "file/xmlwriter.h"

namespace tst_noteio {

using namespace Cv;
using namespace CvTest;

// Spellings are counted in fifths: C is 14, two fifths up gives D as 16, and six fifths up gives F
// sharp as 20. Seven steps raise or lower a name by a semitone, so C sharp is 21.
constexpr int T_C = 14, T_D = 16, T_F_S = 20;

// Turns the engine's test mode off for the reader's repairs.
class RepairsOn
{
public:
    // The old mode is saved before the body overwrites it. Because the destructor puts it back,
    // the mode is also restored when a failed ASSERT leaves the test early.
    RepairsOn() : _mode(Canzo::testMode) { Canzo::testMode = false; }
    ~RepairsOn() { Canzo::testMode = _mode; }

private:
    bool _mode;
};

// Gives each test a fresh score with a part and a measure, plus helpers that put a note into it
// and read XML into that note. The tests compare either the written text, the note after reading,
// or both.
class NoteIo : public ScoreFixture
{
protected:
    // The base SetUp has to run first, because the part and the measure are added to the score it
    // provides.
    void SetUp() override
    {
        ScoreFixture::SetUp();
        part = addPart(1);
        m1 = appendMeasure();
    }

    // A note in a new quarter chord of score s at tick.
    static Note* noteAt(Score* s, const Fraction& tick, int pitch = 60, int tpc = T_C)
    {
        // The tick must lie in a measure that exists already, since the result is used without a
        // check.
        Measure* m = s->tick2measure(tick);
        Segment* seg = m->getSegment(SegmentType::ChordRest, tick);
        Chord* c = new Chord(s);
        c->setTrack(0);
        // Duration type and ticks are set one by one and have to agree: a quarter is 1/4.
        c->setDurationType(TDuration::DurationType::V_QUARTER);
        c->setTicks(Fraction(1, 4));
        seg->add(c);
        Note* n = new Note(s);
        // The same spelling is used for concert and written pitch. That is why a note from this
        // helper writes no tpc2 until a test gives it a different one.
        n->setPitch(pitch, tpc, tpc);
        c->add(n);
        return n;
    }
    Note* noteAt(const Fraction& tick, int pitch = 60, int tpc = T_C) { return noteAt(score.get(), tick, pitch, tpc); }

    // Reads doc (one Note element) into n.
    static void read(Note* n, const QString& doc, bool paste = false, const Fraction& tick = Fraction(0, 1))
    {
        // Paste mode and tick belong to the reader, not to the document, so both must be set
        // before the note is read.
        XmlReader e(doc, "test");
        e.setPasteMode(paste);
        e.setTick(tick);
        // The reader has to stand on the Note element before read() is called. A failed ASSERT
        // returns from this helper but not from the calling test.
        ASSERT_TRUE(e.readNextStartElement());
        n->read(e);
    }

    static QString noteDoc(const QString& body) { return "<Note>" + body + "</Note>"; }

    // The names of the child elements of the first element of doc, in order.
    static QStringList childTags(const QString& doc)
    {
        QStringList tags;
        XmlReader e(doc, "test");
        // A document without a root element gives an empty list, which then fails the caller's
        // comparison.
        if (!e.readNextStartElement()) {
            return tags;
        }
        while (e.readNextStartElement()) {
            tags << e.name().toString();
            // Skipping moves the reader past the whole child. Without it the next call would step
            // into the child, and an Event inside Events would be listed as if it were a child of
            // the note.
            e.skipCurrentElement();
        }
        return tags;
    }

    Part* part = nullptr;
    Measure* m1 = nullptr;
};

// ---------------------------------------------------------------------------
// writing
// ---------------------------------------------------------------------------

// Every property away from its default, written in the order of the file
// form and read back.
TEST_F(NoteIo, WriteOrderAndRoundTrip)
{
    // Pitch 61 is spelled C sharp (21) here, and the next line makes the written spelling D flat
    // (9). The two name the same key but differ as numbers, which is what gets tpc2 written.
    Note* n = noteAt(Fraction(0, 1), 61, 21);
    n->setTpc2(9);
    n->setSmall(true);
    n->setUserMirror(Canzo::DirectionH::RIGHT);
    n->setUserDotPosition(Direction::DOWN);
    n->setHeadScheme(NoteHead::Scheme::HEAD_SHAPE_NOTE_4);
    n->setHeadGroup(NoteHead::Group::HEAD_CROSS);
    n->setVeloOffset(-20);
    n->setPlay(false);
    n->setTuning(12.5);
    n->setFret(3);
    n->setString(2);
    n->setGhost(true);
    n->setHeadType(NoteHead::Type::HEAD_HALF);
    n->setVeloType(Note::ValueType::USER_VAL);
    n->setFixed(true);
    n->setFixedLine(-3);
    Accidental* a = new Accidental(score.get());
    a->setAccidentalType(AccidentalType::SHARP);
    n->add(a);
    Symbol* sym = new Symbol(score.get());
    sym->setSym(SymId::noteheadParenthesisLeft);
    n->add(sym);
    // The chord must be of type User, or the Events element would be missing from the text below.
    n->chord()->setPlayEventType(PlayEventType::User);
    // A new note already holds one event, so front() is valid. The values are pitch offset 0, on
    // time 100 and length 800.
    n->playEvents().front() = NoteEvent(0, 100, 800);

    const QString doc = writeElement(*n);
    // The accidental and the symbol were added after the properties were set, yet they come before
    // pitch. The order is the writer's own and does not depend on the order of the calls above.
    EXPECT_EQ(childTags(doc),
              QStringList({ "track", "Accidental", "Symbol", "Events", "pitch", "tpc", "tpc2", "small", "mirror",
                            "dotPosition", "headScheme", "head", "velocity", "play", "tuning", "fret", "string",
                            "ghost", "headType", "veloType", "fixed", "fixedLine" }))
        << qPrintable(doc);
    EXPECT_TRUE(doc.contains("<mirror>right</mirror>"));
    EXPECT_TRUE(doc.contains("<dotPosition>down</dotPosition>"));
    EXPECT_TRUE(doc.contains("<head>cross</head>"));
    EXPECT_TRUE(doc.contains("<headType>half</headType>"));
    EXPECT_TRUE(doc.contains("<veloType>user</veloType>"));

    // The target starts as a plain C, so a property left unread would keep its default and show up
    // as a difference in the loop.
    Note* r = noteAt(Fraction(1, 4));
    read(r, doc);
    for (Pid id : { Pid::PITCH, Pid::TPC1, Pid::TPC2, Pid::SMALL, Pid::MIRROR, Pid::DOT_POSITION, Pid::HEAD_SCHEME,
                    Pid::HEAD_GROUP, Pid::VELO_OFFSET, Pid::PLAY, Pid::TUNING, Pid::FRET, Pid::STRING, Pid::GHOST,
                    Pid::HEAD_TYPE, Pid::VELO_TYPE, Pid::FIXED, Pid::FIXED_LINE }) {
        EXPECT_EQ(r->getProperty(id), n->getProperty(id)) << propertyName(id);
    }
    ASSERT_NE(r->accidental(), nullptr);
    EXPECT_EQ(r->accidental()->accidentalType(), AccidentalType::SHARP);
    ASSERT_EQ(r->el().size(), 1u);
    EXPECT_EQ(r->el().front()->type(), ElementType::SYMBOL);
    ASSERT_EQ(r->playEvents().size(), 1u);
    EXPECT_EQ(r->playEvents().front(), NoteEvent(0, 100, 800));
    EXPECT_EQ(r->chord()->playEventType(), PlayEventType::User);
    // Writing the copy again must give the same text. Both notes are in track 0, so even the track
    // element agrees, and the different tick leaves no trace in the document.
    EXPECT_EQ(writeElement(*r), doc);
}

// What is left out at its default.
TEST_F(NoteIo, DefaultsAreNotWritten)
{
    // Track, pitch and tpc are written even for a plain note.
    Note* n = noteAt(Fraction(0, 1));
    EXPECT_EQ(childTags(writeElement(*n)), QStringList({ "track", "pitch", "tpc" }));

    // Rows come in pairs: the first sets a value equal to the default and expects no tag, the
    // second sets another one and expects the exact element. For tpc2 the default is the note's
    // own tpc, here 14, and not a fixed number.
    const struct {
        const char* tag;
        std::function<void(Note*)> set;
        const char* text;  // the written element, or null when none is written
    } rows[] = {
        { "tpc2", [](Note* x) { x->setTpc2(T_C); }, nullptr },
        { "tpc2", [](Note* x) { x->setTpc2(2); }, "<tpc2>2</tpc2>" },
        { "play", [](Note* x) { x->setPlay(true); }, nullptr },
        { "play", [](Note* x) { x->setPlay(false); }, "<play>0</play>" },
        { "mirror", [](Note* x) { x->setUserMirror(Canzo::DirectionH::AUTO); }, nullptr },
        { "mirror", [](Note* x) { x->setUserMirror(Canzo::DirectionH::LEFT); }, "<mirror>left</mirror>" },
        { "dotPosition", [](Note* x) { x->setUserDotPosition(Direction::AUTO); }, nullptr },
        { "dotPosition", [](Note* x) { x->setUserDotPosition(Direction::UP); }, "<dotPosition>up</dotPosition>" },
    };
    for (const auto& r : rows) {
        Note* x = noteAt(Fraction(1, 4));
        r.set(x);
        const QString doc = writeElement(*x);
        if (r.text) {
            EXPECT_TRUE(doc.contains(r.text)) << qPrintable(doc);
        } else {
            // The tag is searched with both brackets, so a longer tag that merely begins with the
            // same letters does not count.
            EXPECT_FALSE(doc.contains(QString("<%1>").arg(r.tag))) << qPrintable(doc);
        }
        // The chord is taken out and deleted so that the next row can put its own chord at the
        // same tick and track. remove() leaves the chord alive, hence the separate delete.
        x->chord()->segment()->remove(x->chord());
        delete x->chord();
    }
}

TEST_F(NoteIo, EventsOnlyForUserChords)
{
    // The note has an event from the start. It is the chord's play event type that keeps it out of
    // the file, until that type becomes User.
    Note* n = noteAt(Fraction(0, 1));
    EXPECT_FALSE(writeElement(*n).contains("Events"));
    n->chord()->setPlayEventType(PlayEventType::User);
    const QString doc = writeElement(*n);
    EXPECT_TRUE(doc.contains("<Events>")) << qPrintable(doc);

    // a note without a chord writes its events
    Note loose(score.get());
    // With no chord to ask, the list itself decides: one event gives the element, an empty list
    // gives none.
    EXPECT_TRUE(writeElement(loose).contains("<Events>"));
    loose.playEvents().clear();
    EXPECT_FALSE(writeElement(loose).contains("Events"));
}

// Dots go into the file only when one of them was changed.
TEST_F(NoteIo, DotsOnlyWhenChanged)
{
    // Each row changes at most the second dot and the note. In the last row neither dot is
    // touched, but their visibility no longer matches that of the note, and this counts as a
    // change.
    const struct {
        const char* what;
        std::function<void(Note*, NoteDot*)> change;
        bool written;
    } rows[] = {
        { "plain", [](Note*, NoteDot*) {}, false },
        { "moved", [](Note*, NoteDot* d) { d->setOffset(QPointF(2.0, 0.0)); }, true },
        { "hidden", [](Note* n, NoteDot* d) { d->setVisible(false); n->setVisible(false); }, true },
        { "recoloured", [](Note*, NoteDot* d) { d->setColor(Qt::red); }, true },
        { "visible on a hidden note", [](Note* n, NoteDot*) { n->setVisible(false); }, true },
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        Note n(score.get());
        NoteDot* d1 = new NoteDot(score.get());
        NoteDot* d2 = new NoteDot(score.get());
        n.add(d1);
        n.add(d2);
        r.change(&n, d2);
        const QString doc = writeElement(n);
        // One changed dot brings both into the file, so the count is 2 and not 1. The tag is
        // searched without its closing bracket, so attributes do not matter, and end tags do not
        // match.
        EXPECT_EQ(doc.count("<NoteDot"), r.written ? 2 : 0) << qPrintable(doc);
        if (r.written) {
            Note back(score.get());
            read(&back, doc);
            EXPECT_EQ(back.dots().size(), 2u);
        }
    }
}

// ---------------------------------------------------------------------------
// play events
// ---------------------------------------------------------------------------

TEST_F(NoteIo, PlayEventElements)
{
    // The arguments are pitch, on time and length, with defaults 0, 0 and 1000. A value at its
    // default is left out: (2, 0, 500) writes no ontime and (-1, 250, 1000) writes no len.
    const struct {
        NoteEvent ev;
        const char* inner;
    } rows[] = {
        { NoteEvent(), "" },
        { NoteEvent(2, 0, 500), "<pitch>2</pitch><len>500</len>" },
        { NoteEvent(-1, 250, 1000), "<pitch>-1</pitch><ontime>250</ontime>" },
    };
    for (const auto& r : rows) {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        {
            // The writer lives in a block of its own, so it is gone before the buffer's data is
            // taken and nothing can still be pending in it.
            XmlWriter xml(score.get(), &buffer);
            r.ev.write(xml);
        }
        QString doc = QString::fromUtf8(buffer.data());
        // Line breaks and indentation are dropped so that only the elements are compared. remove()
        // changes the string it is called on, so it works on a copy and doc stays intact for
        // reading.
        const QString compact = QString(doc).remove(QRegularExpression("\\s"));
        EXPECT_EQ(compact, QString("<Event>%1</Event>").arg(r.inner));

        XmlReader e(doc, "test");
        ASSERT_TRUE(e.readNextStartElement());
        NoteEvent back;
        back.read(e);
        EXPECT_EQ(back, r.ev);
    }

    // values that are not given keep the event's own
    XmlReader e(QString("<Event><len>300</len><other>1</other></Event>"), "test");
    ASSERT_TRUE(e.readNextStartElement());
    // Reading changes just the length from 900 to 300 and skips the unknown tag. A caller that
    // wants the defaults for missing values must therefore start from a fresh NoteEvent.
    NoteEvent ev(3, 100, 900);
    ev.read(e);
    EXPECT_EQ(ev, NoteEvent(3, 100, 300));
}

TEST_F(NoteIo, ReadingEventsMarksTheChordUser)
{
    Note* n = noteAt(Fraction(0, 1));
    read(n, noteDoc("<pitch>60</pitch><tpc>14</tpc><Events><Event><ontime>100</ontime></Event>"
                    "<Junk/><Event><pitch>12</pitch></Event></Events>"));
    // The event the note had from the start is replaced rather than kept, so the size is 2 and not
    // 3. The unknown element between the two events is skipped without ending the list.
    ASSERT_EQ(n->playEvents().size(), 2u);
    EXPECT_EQ(n->playEvents()[0], NoteEvent(0, 100, 1000));
    EXPECT_EQ(n->playEvents()[1], NoteEvent(12, 0, 1000));
    EXPECT_EQ(n->chord()->playEventType(), PlayEventType::User);
}

TEST_F(NoteIo, OnAndOffTimeOffsets)
{
    Note* n = noteAt(Fraction(0, 1));
    // Setting an offset is enough to mark the chord as User, so the changed event will be written.
    n->setOnTimeOffset(100);
    EXPECT_EQ(n->chord()->playEventType(), PlayEventType::User);
    n->setOffTimeOffset(800);
    // The off time is a point in time, not a length. With the note on at 100 and off at 800, the
    // stored length is 700.
    EXPECT_EQ(n->playEvents().front(), NoteEvent(0, 100, 700));

    // an empty list gets its first event instead of failing
    n->playEvents().clear();
    n->setOffTimeOffset(600);
    ASSERT_EQ(n->playEvents().size(), 1u);
    EXPECT_EQ(n->playEvents().front(), NoteEvent(0, 0, 600));
}

// ---------------------------------------------------------------------------
// repairs after reading
// ---------------------------------------------------------------------------

TEST_F(NoteIo, PitchIsLimited)
{
    // The limit to 0 to 127 works without RepairsOn. The spelling is not consulted here: 127 is
    // kept although tpc 14 is a C, whose pitches are multiples of 12.
    Note* n = noteAt(Fraction(0, 1));
    read(n, noteDoc("<pitch>140</pitch><tpc>14</tpc>"));
    EXPECT_EQ(n->pitch(), 127);
    read(n, noteDoc("<pitch>-3</pitch><tpc>14</tpc>"));
    EXPECT_EQ(n->pitch(), 0);
}

// The pitch follows the concert spelling, within its octave.
TEST_F(NoteIo, PitchRepairedToTheSpelling)
{
    // These reads need the repairs switched on. In the first one tpc 14 is a C, so 61 moves to 60;
    // the missing tpc2 becomes the same as tpc1, as the instrument does not transpose.
    RepairsOn repairs;
    Note* n = noteAt(Fraction(0, 1));
    read(n, noteDoc("<pitch>61</pitch><tpc>14</tpc>"));
    EXPECT_EQ(n->pitch(), 60);
    EXPECT_EQ(n->tpc1(), T_C);
    EXPECT_EQ(n->tpc2(), T_C);

    // a move that would leave the MIDI range goes an octave back instead
    read(n, noteDoc("<pitch>127</pitch><tpc>17</tpc>"));
    // Tpc 17 is an A. In the octave that starts at 120 it would be 129, above the limit, so the A
    // one octave lower is taken: 129 - 12 = 117.
    EXPECT_EQ(n->pitch(), 117);
    read(n, noteDoc("<pitch>1</pitch><tpc>19</tpc>"));
    // Tpc 19 is a B, and 11 is the lowest B in the range.
    EXPECT_EQ(n->pitch(), 11);
}

// Pasted data, drum staves and test mode keep what the file says.
TEST_F(NoteIo, RepairsSkipped)
{
    {
        // Repairs are on within this block, so the pitch can stay at 61 only because of paste mode
        // in the first read and the percussion staff in the second.
        RepairsOn repairs;
        Note* n = noteAt(Fraction(0, 1));
        read(n, noteDoc("<pitch>61</pitch><tpc>14</tpc>"), true);
        EXPECT_EQ(n->pitch(), 61);

        // The staff type is changed after the pasted read, so that the first result rests on paste
        // mode alone.
        StaffType perc(StaffGroup::PERCUSSION, "perc5Line", "Perc. 5 lines", 5);
        score->staff(0)->setStaffType(Fraction(0, 1), perc);
        read(n, noteDoc("<pitch>61</pitch><tpc>14</tpc>"));
        EXPECT_EQ(n->pitch(), 61);
    }
    Note* n = noteAt(Fraction(1, 4));
    read(n, noteDoc("<pitch>61</pitch><tpc>14</tpc>"));
    EXPECT_EQ(n->pitch(), 61);
}

TEST_F(NoteIo, MissingSpellingsFromKeyAndInstrument)
{
    // Pitch 66 could be F sharp (20) or G flat (8). The key of D major settles it as F sharp, and
    // without a transposing instrument the written spelling is the same.
    KeySigEvent d;
    d.setKey(Key::D);
    score->staff(0)->setKey(Fraction(0, 1), d);
    Note* n = noteAt(Fraction(0, 1));
    read(n, noteDoc("<pitch>66</pitch>"));
    EXPECT_EQ(n->tpc1(), T_F_S);
    EXPECT_EQ(n->tpc2(), T_F_S);

    // a B-flat instrument in written display: the concert spelling from the written one
    RepairsOn repairs;
    score->style().set(Sid::concertPitch, false);
    // The instrument sounds one step and two semitones below what is written, which is two fifths.
    // So tpc1 is tpc2 - 2: a written D (16) sounds as C (14), and that fits pitch 60.
    part->instrument()->setTranspose(Interval(-1, -2));
    read(n, noteDoc("<pitch>60</pitch><tpc2>16</tpc2>"));
    EXPECT_EQ(n->tpc1(), T_C);
    EXPECT_EQ(n->tpc2(), T_D);
    EXPECT_EQ(n->pitch(), 60);

    // a written spelling that does not fit the pitch moves the pitch in written display
    read(n, noteDoc("<pitch>60</pitch><tpc>14</tpc><tpc2>18</tpc2>"));
    // In written display tpc2 wins. The E (18) is kept, tpc1 becomes 18 - 2 = 16, a D, and the
    // pitch follows it from 60 to 62.
    EXPECT_EQ(n->tpc2(), 18);
    EXPECT_EQ(n->tpc1(), 16);
    EXPECT_EQ(n->pitch(), 62);

    // in concert display the written spelling is recomputed instead
    score->style().set(Sid::concertPitch, true);
    read(n, noteDoc("<pitch>60</pitch><tpc>14</tpc><tpc2>18</tpc2>"));
    // Now tpc1 wins: C (14) fits pitch 60 and stays, and the written spelling becomes 14 + 2 = 16
    // in place of the 18 in the file.
    EXPECT_EQ(n->tpc2(), T_D);
    EXPECT_EQ(n->pitch(), 60);
}

TEST_F(NoteIo, ReadsTheOtherTags)
{
    Note* n = noteAt(Fraction(0, 1));
    // The type is set away from the offset value first, so that reading it back shows as a change.
    n->setVeloType(Note::ValueType::USER_VAL);
    read(n, noteDoc("<pitch>64</pitch><tpc>18</tpc><mirror>1</mirror><line>7</line><Fingering><text>3</text>"
                    "</Fingering><Bend/><offset x=\"1\" y=\"0\"/><veloType>offset</veloType><nonsense>1</nonsense>"));
    // The mirror is accepted as a number as well as a word, and 1 stands for left.
    EXPECT_EQ(n->userMirror(), Canzo::DirectionH::LEFT);
    EXPECT_EQ(n->getProperty(Pid::LINE).toInt(), 7);
    ASSERT_EQ(n->el().size(), 2u);
    EXPECT_EQ(n->el()[0]->type(), ElementType::FINGERING);
    EXPECT_EQ(n->el()[1]->type(), ElementType::BEND);
    // The offset in the file is counted in spaces, so x = 1 becomes one spatium.
    EXPECT_NEAR(n->offset().x(), spatium(), 1e-9);
    EXPECT_EQ(n->veloType(), Note::ValueType::OFFSET_VAL);

    read(n, noteDoc("<pitch>64</pitch><tpc>18</tpc><mirror>sideways</mirror>"));
    // An unknown word resets the direction to automatic; the LEFT from the first read is not kept.
    EXPECT_EQ(n->userMirror(), Canzo::DirectionH::AUTO);

    // The flag is global, so its value is saved here and put back at the end for the tests that
    // follow.
    const bool noImages = Canzo::noImages;
    Canzo::noImages = true;
    Note* m = noteAt(Fraction(1, 4));
    read(m, noteDoc("<pitch>64</pitch><Image><path>x.png</path></Image><tpc>18</tpc>"));
    EXPECT_TRUE(m->el().empty());
    // The tpc comes after the image in the document. Reading it correctly shows that the whole
    // Image element was skipped, including its path.
    EXPECT_EQ(m->tpc1(), 18);
    Canzo::noImages = noImages;
}

// ---------------------------------------------------------------------------
// ties and glissandi joined on reading
// ---------------------------------------------------------------------------

class NoteConnectors : public NoteIo
{
protected:
    void SetUp() override
    {
        NoteIo::SetUp();
        // The second score needs a part and a measure of its own before notes can be placed in it.
        other.reset(new MasterScore);
        addPart(1, other.get());
        appendMeasure(Fraction(4, 4), Fraction(0, 1), other.get());
    }

    // Writes a and b, reads them into the notes at the same places in the other score.
    std::pair<Note*, Note*> copy(Note* a, Note* b, bool paste)
    {
        // Both notes go into one document read by one reader, because the two ends of a tie or
        // glissando are found in different notes and are joined by that reader afterwards.
        const QString doc = "<Doc>" + writeElement(*a) + writeElement(*b) + "</Doc>";
        Note* ra = noteAt(other.get(), a->chord()->tick());
        Note* rb = noteAt(other.get(), b->chord()->tick());
        XmlReader e(doc, "test");
        e.setPasteMode(paste);
        EXPECT_TRUE(e.readNextStartElement());
        EXPECT_TRUE(e.readNextStartElement());
        // The written note does not say where it stands, so the reader is given the tick before
        // each of the two reads. The ends of a connector get their places from it.
        e.setTick(a->chord()->tick());
        ra->read(e);
        EXPECT_TRUE(e.readNextStartElement());
        e.setTick(b->chord()->tick());
        rb->read(e);
        other->undoStack()->beginMacro(other.get());
        // Joining comes after both notes are read, when both ends are known. It runs inside a
        // macro, since pasted spanners are recorded for undo.
        e.checkConnectors();
        // The count must be taken while the macro is still open, as current() refers to the macro
        // in progress.
        recordedInOther = other->undoStack()->current()->childCount();
        other->undoStack()->endMacro(false);
        return { ra, rb };
    }

    std::unique_ptr<MasterScore> other;
    // Stays at -1 until copy() has run, so that it cannot be mistaken for a macro with nothing
    // recorded, which gives 0.
    int recordedInOther = -1;
};

TEST_F(NoteConnectors, TieJoinsBothNotes)
{
    Note* a = noteAt(Fraction(0, 1));
    Note* b = noteAt(Fraction(1, 4));
    Tie* t = new Tie(score.get());
    t->setEndNote(b);
    a->add(t);

    const auto r = copy(a, b, false);
    ASSERT_NE(r.first->tieFor(), nullptr);
    EXPECT_EQ(r.second->tieBack(), r.first->tieFor());
    EXPECT_EQ(r.first->tieFor()->startNote(), r.first);
    EXPECT_EQ(r.first->tieFor()->parent(), r.first);
    EXPECT_EQ(r.first->tieFor()->endNote(), r.second);
    EXPECT_EQ(r.first->tieFor()->tick(), Fraction(0, 1));
    // The end tick is that of the second note, as given to the reader before that note was read.
    EXPECT_EQ(r.first->tieFor()->tick2(), Fraction(1, 4));
    // Nothing is recorded, because the notes were read as a file and not as pasted data.
    EXPECT_EQ(recordedInOther, 0);
}

TEST_F(NoteConnectors, GlissandoJoinsBothNotes)
{
    for (bool paste : { false, true }) {
        SCOPED_TRACE(paste);
        // The two rounds share both scores, so each gets its own half of the measure: 0 and 1/4
        // when reading, 2/4 and 3/4 when pasting.
        const Fraction t = paste ? Fraction(2, 4) : Fraction(0, 1);
        Note* a = noteAt(t);
        Note* b = noteAt(t + Fraction(1, 4));
        Glissando* g = new Glissando(score.get());
        g->setTrack(0);
        g->setTick(t);
        g->setTick2(t + Fraction(1, 4));
        g->setStartElement(a);
        g->setEndElement(b);
        a->add(g);

        const auto r = copy(a, b, paste);
        ASSERT_EQ(r.first->spannerFor().size(), 1u);
        Spanner* rg = r.first->spannerFor().front();
        EXPECT_EQ(rg->type(), ElementType::GLISSANDO);
        EXPECT_EQ(rg->anchor(), Spanner::Anchor::NOTE);
        EXPECT_EQ(rg->startElement(), r.first);
        EXPECT_EQ(rg->endElement(), r.second);
        // Reading fills in both sides: the start note holds the spanner in its forward list, the
        // end note holds the same object in its back list, and the end chord is marked as well.
        ASSERT_EQ(r.second->spannerBack().size(), 1u);
        EXPECT_EQ(r.second->spannerBack().front(), rg);
        EXPECT_TRUE(r.second->chord()->endsGlissando());
        // pasted spanners join the score with undo
        EXPECT_EQ(recordedInOther, paste ? 1 : 0);
    }
}

}  // namespace tst_noteio
