/*
 * Checks the XML that chords, rests and measure repeats write and what they become when XML is
 * read back. The writing tests run a callback on an XmlWriter over a memory buffer and compare the
 * text, in places to the exact string. The reading tests feed small documents to readProperties()
 * or read() and check the resulting duration type, length, beam mode and staff move. Part of the
 * reading depends on state outside the element: the score's file version, its time signature map,
 * its staves and the reader's tick, which a test has to set before it reads.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include <QBuffer>

#include "notes/chord.h"
#include "notes/notedot.h"
#include "notes/repeatmeasure.h"
#include "notes/rest.h"
#include "libcanzo/restfixture.h"
#include "symbols/symbol.h"
#include "maps/timesigmap.h"
#include "notes/tuplet.h"
#include "file/xmlreader.h"
#include "file/xmlwriter.h"

namespace tst_chordrestio {

using namespace Cv;

// Most rests and chords read here stand alone and are never added to a measure, so what they learn
// about their surroundings comes from the score and the reader.
class ChordRestIoTest : public CvTest::RestFixture
{
protected:
    // What f writes, with the writer at track 0 and tick 0.
    QString written(const std::function<void(XmlWriter&)>& f)
    {
        // The writer lives in an inner block and is destroyed before the buffer is read, so text
        // it hands over as late as its destruction is still in the result.
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        {
            XmlWriter xml(score.get(), &buffer);
            xml.setCurrentTrack(0);
            xml.setCurrentTick(Fraction(0, 1));
            f(xml);
        }
        return QString::fromUtf8(buffer.data());
    }

    QString props(const ChordRest* cr)
    {
        // Takes the properties alone, without the element's own tag, so the expected strings start
        // at the first property.
        return written([cr](XmlWriter& xml) { cr->writeProperties(xml); });
    }

    // Reads the children of the one element of doc into cr, the reader at tick.
    void readInto(ChordRest* cr, const QString& doc, const Fraction& tick = Fraction(0, 1))
    {
        XmlReader e(doc, "test");
        e.setTick(tick);
        // This steps into the outer element whatever its name is, which is why the documents can
        // use <x> as well as <Rest>.
        e.readNextStartElement();
        while (e.readNextStartElement()) {
            // A tag that readProperties() does not take is still open and has to be skipped here,
            // or the loop would go on inside it.
            if (!cr->readProperties(e)) {
                e.skipCurrentElement();
            }
        }
    }
};

// ---------------------------------------------------------------------------
// writing
// ---------------------------------------------------------------------------

TEST_F(ChordRestIoTest, BeamModeIsWrittenAgainstEachTypesDefault)
{
    struct Case {
        ElementType type;
        Beam::Mode mode;
        const char* tag;   // null: none written
    };
    // A rest leaves out NONE and a chord leaves out AUTO, so the same mode is written for one and
    // not for the other: AUTO gives "auto" on a rest and no tag on a chord. A measure repeat
    // writes no beam mode in either of its cases.
    const Case cases[] = {
        { ElementType::REST, Beam::Mode::NONE, nullptr },
        { ElementType::REST, Beam::Mode::AUTO, "auto" },
        { ElementType::REST, Beam::Mode::BEGIN32, "begin32" },
        { ElementType::CHORD, Beam::Mode::AUTO, nullptr },
        { ElementType::CHORD, Beam::Mode::NONE, "no" },
        { ElementType::CHORD, Beam::Mode::INVALID, "?" },
        { ElementType::REPEAT_MEASURE, Beam::Mode::AUTO, nullptr },
        { ElementType::REPEAT_MEASURE, Beam::Mode::BEGIN, nullptr },
    };
    for (const Case& c : cases) {
        std::unique_ptr<ChordRest> cr;
        switch (c.type) {
        case ElementType::REST: cr.reset(new Rest(score.get(), TDuration(DT::V_QUARTER))); break;
        case ElementType::CHORD: cr.reset(new Chord(score.get())); break;
        default: cr.reset(new RepeatMeasure(score.get())); break;
        }
        // The same track the writer is set to in written().
        cr->setTrack(0);
        cr->setBeamMode(c.mode);
        const QString out = props(cr.get());
        if (c.tag) {
            EXPECT_TRUE(out.contains(QString("<BeamMode>%1</BeamMode>").arg(c.tag))) << out.toStdString();
        } else {
            EXPECT_FALSE(out.contains("BeamMode")) << out.toStdString();
        }
    }
}

TEST_F(ChordRestIoTest, ValueTags)
{
    // a plain quarter: only its type
    Rest* q = addRest(Fraction(0, 1), DT::V_QUARTER);
    // The whole string is compared, so a tag written without need fails the test.
    EXPECT_EQ(props(q), "<durationType>quarter</durationType>\n");

    // small, dots and a staff move, each only when set
    Rest* d = addRest(Fraction(1, 4), DT::V_EIGHTH, 0, 2);
    d->setSmall(true);
    d->setStaffMove(1);
    // The order of the tags is part of the check: small, dots and staffMove come before
    // durationType.
    EXPECT_EQ(props(d), "<small>1</small>\n"
                        "<dots>2</dots>\n"
                        "<staffMove>1</staffMove>\n"
                        "<durationType>eighth</durationType>\n");

    // a measure rest always has its length
    Rest* m = addRest(Fraction(0, 1), DT::V_MEASURE, 1);
    EXPECT_TRUE(props(m).contains("<durationType>measure</durationType>\n<duration>4/4</duration>\n"));

    // a length that differs from the value, as in a tuplet
    Rest* t = addRest(Fraction(1, 2), DT::V_EIGHTH);
    // An eighth in a triplet lasts 1/8 * 2/3 = 1/12. The type alone would read back as 1/8, so the
    // duration tag has to carry the real length.
    t->setTicks(Fraction(1, 12));
    EXPECT_TRUE(props(t).contains("<duration>1/12</duration>"));

    // no type and no length: neither tag
    Rest none(score.get());
    // No duration type was given to this rest, so there is nothing to write, not even an empty
    // tag.
    none.setTrack(0);
    EXPECT_EQ(props(&none), "");
}

TEST_F(ChordRestIoTest, WriterTickAdvancesExceptForGraceChords)
{
    Rest* r = addRest(Fraction(0, 1), DT::V_HALF);
    Fraction after;
    // The tick is copied out inside the callback because the writer is gone once written()
    // returns.
    written([&](XmlWriter& xml) {
        r->writeProperties(xml);
        after = xml.currentTick();
    });
    // The writer starts at 0 and moves on by the half rest, to 1/2.
    EXPECT_EQ(after, Fraction(1, 2));

    Chord* g = addChord(Fraction(1, 2), DT::V_EIGHTH);
    g->setNoteType(NoteType::ACCIACCATURA);
    written([&](XmlWriter& xml) {
        g->writeProperties(xml);
        after = xml.currentTick();
    });
    // Each call of written() starts a new writer at 0, and the grace chord leaves it there
    // although its value is an eighth.
    EXPECT_EQ(after, Fraction(0, 1));
    // Gives the chord back the type it had when it was added to the measure.
    g->setNoteType(NoteType::NORMAL);
}

TEST_F(ChordRestIoTest, RestElement)
{
    Rest* r = addRest(Fraction(0, 1), DT::V_QUARTER, 0, 1);
    // Brings the list of dot elements in line with the one dot of the duration. The code below
    // takes the front of that list, so it must not be empty.
    r->checkDots();
    // default dots are not written
    EXPECT_EQ(written([r](XmlWriter& xml) { r->write(xml); }),
              "<Rest>\n  <dots>1</dots>\n  <durationType>quarter</durationType>\n  </Rest>\n");

    // a dot that differs writes them all
    r->dotList().front()->setVisible(false);
    // The dots tag holds just a number. A hidden dot cannot be told from it, so the dot elements
    // are written as well.
    EXPECT_TRUE(written([r](XmlWriter& xml) { r->write(xml); }).contains("<NoteDot>"));

    // a gap rest writes nothing
    r->setGap(true);
    EXPECT_EQ(written([r](XmlWriter& xml) { r->write(xml); }), "");
}

TEST_F(ChordRestIoTest, RepeatMeasureWritesItsOwnTagWithoutBeamMode)
{
    RepeatMeasure rm(score.get());
    rm.setTrack(0);
    // AUTO is a mode that a plain rest would write, so the missing tag shows that the measure
    // repeat follows its own rule.
    rm.setBeamMode(Beam::Mode::AUTO);
    rm.setDurationType(TDuration(DT::V_MEASURE));
    const QString out = written([&rm](XmlWriter& xml) { rm.write(xml); });
    EXPECT_TRUE(out.startsWith("<RepeatMeasure>\n")) << out.toStdString();
    EXPECT_TRUE(out.contains("<durationType>measure</durationType>"));
    EXPECT_FALSE(out.contains("BeamMode"));
}

// The rest gets values that differ from the defaults, since a default is not written and its loss
// on reading would go unnoticed.
TEST_F(ChordRestIoTest, RestRoundTrip)
{
    Rest* r = addRest(Fraction(0, 1), DT::V_HALF, 0, 1);
    r->setBeamMode(Beam::Mode::BEGIN);
    r->setSmall(true);
    Symbol* s = new Symbol(score.get());
    s->setSym(SymId::restQuarter);
    r->add(s);
    const QString doc = written([r](XmlWriter& xml) { r->write(xml); });

    Rest copy(score.get());
    copy.setTrack(0);
    XmlReader e(doc, "test");
    // read() expects the reader to stand on the Rest element already.
    e.readNextStartElement();
    copy.read(e);
    EXPECT_EQ(copy.durationType(), r->durationType());
    // The length is not copied but follows from the type and dot that were read: 1/2 + 1/4 = 3/4.
    EXPECT_EQ(copy.ticks(), Fraction(3, 4));
    EXPECT_EQ(copy.beamMode(), Beam::Mode::BEGIN);
    EXPECT_TRUE(copy.isSmall());
    ASSERT_EQ(copy.el().size(), 1u);
    EXPECT_EQ(copy.el().front()->type(), ElementType::SYMBOL);
    // The symbol read belongs to the copy. Pointing to the rest that was written would leave two
    // rests sharing it.
    EXPECT_EQ(copy.el().front()->parent(), &copy);
}

TEST_F(ChordRestIoTest, RestReadsDotsAndSkipsUnknownTags)
{
    Rest r(score.get());
    r.setTrack(0);
    // The dot element comes before the dots count here, and the type before both. The count must
    // neither drop the hidden dot nor change the eighth. The unknown tag stands in between to show
    // that read() skips it and goes on.
    XmlReader e(QString("<Rest><durationType>eighth</durationType><bogus>1</bogus>"
                        "<NoteDot><visible>0</visible></NoteDot><dots>1</dots></Rest>"),
                "test");
    e.readNextStartElement();
    r.read(e);
    ASSERT_EQ(r.dotList().size(), 1u);
    EXPECT_FALSE(r.dotList().front()->visible());
    EXPECT_EQ(r.durationType().dots(), 1);
    EXPECT_EQ(r.durationType().type(), DT::V_EIGHTH);
}

// ---------------------------------------------------------------------------
// reading and its repairs
// ---------------------------------------------------------------------------

TEST_F(ChordRestIoTest, BeamModeNamesAndNumbers)
{
    // Both names and numbers are accepted, "3" standing for END. An unknown name gives AUTO, which
    // is not the mode a new rest has, so the tag was read and not ignored.
    const std::pair<const char*, Beam::Mode> cases[] = {
        { "auto", Beam::Mode::AUTO }, { "begin", Beam::Mode::BEGIN }, { "mid", Beam::Mode::MID },
        { "end", Beam::Mode::END }, { "no", Beam::Mode::NONE }, { "begin32", Beam::Mode::BEGIN32 },
        { "begin64", Beam::Mode::BEGIN64 }, { "3", Beam::Mode::END }, { "nonsense", Beam::Mode::AUTO },
    };
    for (const auto& c : cases) {
        Rest r(score.get());
        readInto(&r, QString("<Rest><BeamMode>%1</BeamMode></Rest>").arg(c.first));
        EXPECT_EQ(r.beamMode(), c.second) << c.first;
    }
}

// Files up to 1.11 wrote a measure rest as a whole rest of the measure's length.
TEST_F(ChordRestIoTest, OldWholeRestBecomesMeasureRest)
{
    struct Case {
        int version;
        Fraction len;      // the length the measure reader set
        ElementType type;
        DT result;
        Fraction ticks;
    };
    // Rows one and three differ in the version alone, and rows one and six in the element type.
    // Where the rest becomes a measure rest it keeps the length set before, such as 3/4. Otherwise
    // the length becomes that of a whole, so 2/1 and 0/1 both end as 1/1.
    const Case cases[] = {
        { 111, Fraction(1, 1), ElementType::REST, DT::V_MEASURE, Fraction(1, 1) },
        { 111, Fraction(3, 4), ElementType::REST, DT::V_MEASURE, Fraction(3, 4) },
        { 112, Fraction(1, 1), ElementType::REST, DT::V_WHOLE, Fraction(1, 1) },
        { 111, Fraction(2, 1), ElementType::REST, DT::V_WHOLE, Fraction(1, 1) },   // longer than a whole
        { 111, Fraction(0, 1), ElementType::REST, DT::V_WHOLE, Fraction(1, 1) },   // no length yet
        { 111, Fraction(1, 1), ElementType::CHORD, DT::V_WHOLE, Fraction(1, 1) },
    };
    for (const Case& c : cases) {
        // The reading looks at the score's version, so it has to be set before readInto().
        score->setCvcVersion(c.version);
        std::unique_ptr<ChordRest> cr;
        if (c.type == ElementType::REST) {
            cr.reset(new Rest(score.get()));
        } else {
            cr.reset(new Chord(score.get()));
        }
        // The length must be in place before the type is read, as it decides whether the whole
        // rest stands for a measure.
        cr->setTicks(c.len);
        readInto(cr.get(), "<x><durationType>whole</durationType></x>");
        EXPECT_EQ(cr->durationType().type(), c.result) << c.version << " " << c.len.toString().toStdString();
        EXPECT_EQ(cr->ticks(), c.ticks) << c.version << " " << c.len.toString().toStdString();
    }
}

// Up to 1.14 a measure rest takes the time signature at the reader's tick.
TEST_F(ChordRestIoTest, MeasureTypeLengthByVersion)
{
    score->sigmap()->add(0, Fraction(3, 4));
    // The map counts in ticks, 480 to a quarter, so the 6/8 starts at 3 * 480 = 1440, right after
    // one 3/4 measure. The second case reads at that point, given as the fraction 3/4.
    score->sigmap()->add(1440, Fraction(6, 8));
    const std::tuple<int, Fraction, Fraction> cases[] = {
        { 114, Fraction(0, 1), Fraction(3, 4) },
        { 114, Fraction(3, 4), Fraction(6, 8) },
        { 115, Fraction(0, 1), Fraction(5, 4) },   // left as it was
    };
    for (const auto& c : cases) {
        score->setCvcVersion(std::get<0>(c));
        Rest r(score.get());
        // 5/4 is neither of the two signatures, so a length left alone can be told from one taken
        // from the map.
        r.setTicks(Fraction(5, 4));
        readInto(&r, "<Rest><durationType>measure</durationType></Rest>", std::get<1>(c));
        EXPECT_EQ(r.durationType().type(), DT::V_MEASURE);
        EXPECT_EQ(r.ticks(), std::get<2>(c)) << std::get<0>(c);
    }

    // a later duration tag carries the length
    score->setCvcVersion(302);
    // With this version the type tag does not fetch a length from the map, and 7/8 comes from the
    // duration tag after it.
    Rest r(score.get());
    readInto(&r, "<Rest><durationType>measure</durationType><duration>7/8</duration></Rest>");
    EXPECT_EQ(r.ticks(), Fraction(7, 8));
}

TEST_F(ChordRestIoTest, TicklenInAThreeFourMeasure)
{
    score->sigmap()->add(0, Fraction(3, 4));
    struct Case {
        ElementType type;
        int ticklen;
        DT result;
        int dots;
        Fraction ticks;
    };
    // A 3/4 measure is 1440 ticks. For a rest, 0 and 1440 both mean the whole measure, while a
    // chord gets the same length as a real value, a dotted half of 1/2 + 1/4. Shorter values are
    // turned into a type and dots: 720 ticks are 480 + 240, a dotted quarter of 3/8.
    const Case cases[] = {
        { ElementType::REST, 0, DT::V_MEASURE, 0, Fraction(3, 4) },
        { ElementType::REST, 1440, DT::V_MEASURE, 0, Fraction(3, 4) },
        { ElementType::REST, 480, DT::V_QUARTER, 0, Fraction(1, 4) },
        { ElementType::REST, 720, DT::V_QUARTER, 1, Fraction(3, 8) },
        { ElementType::CHORD, 0, DT::V_HALF, 1, Fraction(3, 4) },       // a chord takes the measure's length
        { ElementType::CHORD, 1440, DT::V_HALF, 1, Fraction(3, 4) },
        { ElementType::CHORD, 240, DT::V_EIGHTH, 0, Fraction(1, 8) },
    };
    for (const Case& c : cases) {
        std::unique_ptr<ChordRest> cr;
        if (c.type == ElementType::REST) {
            cr.reset(new Rest(score.get()));
        } else {
            cr.reset(new Chord(score.get()));
        }
        readInto(cr.get(), QString("<x><ticklen>%1</ticklen></x>").arg(c.ticklen));
        EXPECT_EQ(cr->durationType().type(), c.result) << c.ticklen;
        EXPECT_EQ(cr->durationType().dots(), c.dots) << c.ticklen;
        EXPECT_EQ(cr->ticks(), c.ticks) << c.ticklen;
    }
}

// A staff move that points out of the part is dropped.
TEST_F(ChordRestIoTest, StaffMoveOutOfThePartReadsAsZero)
{
    // Builds three staves, two in the first part and one in the other. Each is added to its part
    // and to the score's list, whose order gives the staff numbers 0 to 2.
    Staff* second = new Staff(score.get());
    part->insertStaff(second, 1);
    score->staves().append(second);
    // a second part below, whose staff is not reachable
    Part* other = new Part(score.get());
    Staff* third = new Staff(score.get());
    other->insertStaff(third, 0);
    score->staves().append(third);
    score->parts().append(other);

    struct Case {
        int track;
        int move;
        int result;
    };
    // A staff has four tracks, so track 4 is the first voice of staff 1. From there a move of 1
    // leads to staff 2, which exists but belongs to the other part, and the move becomes 0. A move
    // of -1 leads to staff 0 in the same part and is kept.
    const Case cases[] = {
        { 0, 1, 1 },     // first staff down to the second
        { 4, -1, -1 },   // second staff up to the first
        { 4, 1, 0 },     // last staff of the part: out
        { 0, -1, 0 },    // first staff: out
        { 0, 2, 0 },     // into the other part
    };
    for (const Case& c : cases) {
        Rest r(score.get());
        // The track has to be set before reading, because the staff the move starts from is
        // derived from it.
        r.setTrack(c.track);
        readInto(&r, QString("<Rest><staffMove>%1</staffMove></Rest>").arg(c.move));
        EXPECT_EQ(r.staffMove(), c.result) << c.track << " " << c.move;
    }
}

TEST_F(ChordRestIoTest, OtherTags)
{
    Rest r(score.get());
    r.setTrack(0);
    // The small tag holds 2 here and still counts as set. The space tags have no result checked,
    // but the tags after them must still be read.
    readInto(&r, "<Rest><small>2</small><leadingSpace>3</leadingSpace><trailingSpace>1</trailingSpace>"
                 "<dots>2</dots><pos x=\"1\" y=\"-2\"/><duration>3/16</duration></Rest>");
    EXPECT_TRUE(r.isSmall());
    EXPECT_EQ(r.durationType().dots(), 2);
    // The file gives the position in spatium units, and the rest stores it multiplied by its own
    // spatium.
    EXPECT_EQ(r.offset(), QPointF(1.0, -2.0) * r.spatium());
    EXPECT_EQ(r.ticks(), Fraction(3, 16));

    // Reads into the same rest again, so a value of 0 must clear the flag and not just leave it
    // alone.
    readInto(&r, "<Rest><small>0</small></Rest>");
    EXPECT_FALSE(r.isSmall());

    // a tag the chord-rest does not know is left to the caller
    XmlReader e(QString("<Rest><bogus/></Rest>"), "test");
    // Called twice, first to enter Rest and then to stand on the unknown tag. readProperties() is
    // asked directly, since readInto() would skip the tag and hide the result.
    e.readNextStartElement();
    e.readNextStartElement();
    EXPECT_FALSE(r.readProperties(e));
}

}  // namespace tst_chordrestio
