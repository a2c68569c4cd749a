// The measure file form: one "Measure" element per staff, its voices, and
// the bookkeeping of the reader (segment kinds, time-signature map, pending
// fermatas, spacers).

#include <gtest/gtest.h>

#include <QBuffer>

#include "marks/barline.h"
#include "marks/breath.h"
#include "notes/chord.h"
#include "signatures/clef.h"
#include "marks/fermata.h"
#include "signatures/keysig.h"
#include "marks/layoutbreak.h"
#include "model/measure.h"
#include "model/mstaff.h"
#include "model/segment.h"
#include "marks/spacer.h"
#include "model/staff.h"
#include "model/stafflines.h"
#include "libcanzo/testelement.h"
#include "maps/timesigmap.h"
#include "notes/tremolo.h"
#include "file/xmlreader.h"
#include "file/xmlwriter.h"

namespace tst_measureio {

using namespace Cv;

class MeasureIO : public CvTest::ElementTestBase
{
protected:
    void addStaves(int n)
    {
        for (int i = 0; i < n; ++i) {
            score->staves().append(new Staff(score.get()));
        }
    }

    Measure* appendMeasure(const Fraction& len = Fraction(4, 4), const Fraction& timesig = Fraction(4, 4))
    {
        Measure* m = new Measure(score.get());
        m->setTick(score->last() ? score->last()->endTick() : Fraction(0, 1));
        m->setTicks(len);
        m->setTimesig(timesig);
        score->addMeasure(m, nullptr);
        return m;
    }

    template<class T>
    T* addToSegment(Measure* m, SegmentType st, const Fraction& rtick, int track, T* e)
    {
        e->setTrack(track);
        m->getSegmentR(st, rtick)->add(e);
        return e;
    }

    // The measures of staff as the score file holds them, inside a "Staff" element.
    static QString writeStaff(Score* s, int staff, bool systemElements = true)
    {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        {
            XmlWriter xml(s, &buffer);
            xml.stag("Staff");
            for (Measure* m = s->firstMeasure(); m; m = m->nextMeasure()) {
                m->write(xml, staff, systemElements, false);
            }
            xml.etag();
        }
        return QString::fromUtf8(buffer.data());
    }

    // Reads the measures of one staff the way the score reader does: the
    // first staff creates them, the others complete them. Returns the error.
    static QString readStaff(Score* s, const QString& doc, int staff)
    {
        XmlReader e(doc, "test");
        e.readNextStartElement();
        Fraction tick(0, 1);
        Measure* m = staff == 0 ? nullptr : s->firstMeasure();
        int idx = 0;
        while (e.readNextStartElement()) {
            if (e.name() != "Measure") {
                e.unknown();
                continue;
            }
            if (staff == 0) {
                m = new Measure(s);
                m->setTick(tick);
                s->addMeasure(m, nullptr);
            }
            e.setCurrentMeasureIndex(idx++);
            m->read(e, staff);
            e.setLastMeasure(m);
            tick = m->endTick();
            m = m->nextMeasure();
        }
        return e.hasError() ? e.errorString() : QString();
    }

    // One measure document read for staff 0 into a new measure.
    Measure* readOne(const QString& measureXml, QString* error = nullptr)
    {
        const QString err = readStaff(score.get(), "<Staff>" + measureXml + "</Staff>", 0);
        if (error) {
            *error = err;
        }
        return score->firstMeasure();
    }
};

// ---------------------------------------------------------------------------
// round trips
// ---------------------------------------------------------------------------

// Two staves, two measures with clefs, keys, bar lines, a breath, a fermata on
// the end bar line, spacers, staff flags, repeats, stretch and a break: the
// file read back writes the same bytes.
TEST_F(MeasureIO, RoundTripIsByteIdentical)
{
    addStaves(2);
    Measure* m1 = appendMeasure();
    Measure* m2 = appendMeasure(Fraction(3, 4));
    const double sp = spatium();

    Clef* treble = addToSegment(m1, SegmentType::HeaderClef, Fraction(0, 1), 0, new Clef(score.get()));
    treble->setClefType(ClefType::G);
    Clef* bass = addToSegment(m1, SegmentType::HeaderClef, Fraction(0, 1), 4, new Clef(score.get()));
    bass->setClefType(ClefType::F);
    for (int track : { 0, 4 }) {
        KeySig* ks = addToSegment(m1, SegmentType::KeySig, Fraction(0, 1), track, new KeySig(score.get()));
        ks->setKey(Key::G);
    }
    BarLine* bl = addToSegment(m1, SegmentType::EndBarLine, Fraction(4, 4), 0, new BarLine(score.get()));
    bl->setBarLineType(BarLineType::DOUBLE);
    Fermata* fermata = new Fermata(score.get());
    fermata->setTrack(0);
    m1->getSegmentR(SegmentType::EndBarLine, Fraction(4, 4))->add(fermata);
    m1->setRepeatStart(true);
    m1->setUserStretch(1.5);
    Spacer* up = new Spacer(score.get());
    up->setSpacerType(Spacer::Type::UP);
    up->setTrack(0);
    up->setGap(2.5 * sp);
    m1->add(up);
    Spacer* fixed = new Spacer(score.get());
    fixed->setSpacerType(Spacer::Type::FIXED);
    fixed->setTrack(4);
    fixed->setGap(4 * sp);
    m1->add(fixed);
    LayoutBreak* lb = new LayoutBreak(score.get());
    lb->setLayoutBreakType(LayoutBreak::LINE);
    lb->setTrack(-1);
    m1->add(lb);

    Clef* change = addToSegment(m2, SegmentType::Clef, Fraction(1, 4), 0, new Clef(score.get()));
    change->setClefType(ClefType::C3);
    m2->findSegmentR(SegmentType::Clef, Fraction(1, 4))->setExtraLeadingSpace(1.25);
    Breath* breath = addToSegment(m2, SegmentType::Breath, Fraction(2, 4), 1, new Breath(score.get()));
    breath->setPlacement(Placement::BELOW);
    m2->setRepeatEnd(true);
    m2->setRepeatCount(3);
    m2->setIrregular(true);
    m2->setBreakMultiMeasureRest(true);
    m2->setNoOffset(2);
    m2->setMeasureNumberMode(1);
    m2->setStaffVisible(1, false);
    m2->setStaffStemless(0, true);

    const QString staff0 = writeStaff(score.get(), 0);
    const QString staff1 = writeStaff(score.get(), 1, false);

    MasterScore copy;
    for (int i = 0; i < 2; ++i) {
        copy.staves().append(new Staff(&copy));
    }
    ASSERT_EQ(readStaff(&copy, staff0, 0), QString());
    ASSERT_EQ(readStaff(&copy, staff1, 1), QString());
    EXPECT_EQ(writeStaff(&copy, 0), staff0);
    EXPECT_EQ(writeStaff(&copy, 1, false), staff1);

    // what the reader built
    Measure* c1 = copy.firstMeasure();
    ASSERT_TRUE(c1);
    Measure* c2 = c1->nextMeasure();
    ASSERT_TRUE(c2);
    EXPECT_EQ(c2->nextMeasure(), nullptr);
    Segment* end = c1->findSegmentR(SegmentType::EndBarLine, Fraction(4, 4));
    ASSERT_TRUE(end);
    ASSERT_EQ(end->annotations().size(), 1u);
    EXPECT_EQ(end->annotations()[0]->type(), ElementType::FERMATA);
    ASSERT_TRUE(c1->vspacerUp(0));
    EXPECT_EQ(c1->vspacerUp(0)->spacerType(), Spacer::Type::UP);
    EXPECT_DOUBLE_EQ(c1->vspacerUp(0)->gap(), 2.5 * copy.spatium());
    ASSERT_TRUE(c1->vspacerDown(1));
    EXPECT_EQ(c1->vspacerDown(1)->spacerType(), Spacer::Type::FIXED);
    EXPECT_EQ(c1->vspacerDown(0), nullptr);
    EXPECT_TRUE(c1->lineBreak());
    EXPECT_EQ(copy.staff(1)->keySigEvent(Fraction(0, 1)).key(), Key::G);
    EXPECT_EQ(c2->ticks(), Fraction(3, 4));
    EXPECT_EQ(c2->tick(), Fraction(4, 4));
    EXPECT_EQ(c2->repeatCount(), 3);
    EXPECT_FALSE(c2->visible(1));
    EXPECT_TRUE(c2->stemless(0));
    Segment* clefSeg = c2->findSegmentR(SegmentType::Clef, Fraction(1, 4));
    ASSERT_TRUE(clefSeg);
    EXPECT_DOUBLE_EQ(clefSeg->extraLeadingSpace(), 1.25);
    Segment* breathSeg = c2->findSegmentR(SegmentType::Breath, Fraction(2, 4));
    ASSERT_TRUE(breathSeg);
    ASSERT_TRUE(breathSeg->element(1));
    EXPECT_EQ(breathSeg->element(1)->placement(), Placement::BELOW);
}

// A pickup carries its length; read back it registers the pickup and the
// signature after it.
TEST_F(MeasureIO, PickupLengthAndTimeSigMap)
{
    addStaves(1);
    appendMeasure(Fraction(1, 4));
    appendMeasure(Fraction(3, 4), Fraction(3, 4));
    const QString doc = writeStaff(score.get(), 0);
    EXPECT_TRUE(doc.contains("<Measure len=\"1/4\">")) << qPrintable(doc);
    EXPECT_EQ(doc.count("len="), 1) << qPrintable(doc);

    MasterScore copy;
    copy.staves().append(new Staff(&copy));
    copy.sigmap()->clear();
    ASSERT_EQ(readStaff(&copy, doc, 0), QString());
    Measure* pickup = copy.firstMeasure();
    EXPECT_EQ(pickup->ticks(), Fraction(1, 4));
    const SigEvent at0 = copy.sigmap()->timesig(0);
    EXPECT_EQ(at0.timesig(), Fraction(1, 4));
    EXPECT_EQ(at0.nominal(), Fraction(4, 4));
    const SigEvent after = copy.sigmap()->timesig(480);
    EXPECT_EQ(after.timesig(), Fraction(4, 4));
    EXPECT_EQ(after.nominal(), Fraction(4, 4));
}

// A length with a numerator or denominator below 1 stops reading with the
// reader's error; a text without a slash, or a length shorter than a tick,
// keeps the time signature's length.
TEST_F(MeasureIO, InvalidLengthIsAnError)
{
    struct Case {
        const char* len;
        const char* error;   // null: no error
        Fraction length;
    };
    const Case cases[] = {
        { "3/-4", "CVCX error at line 1: invalid measure length: -3/4", Fraction(-3, 4) },
        { "0/4", "CVCX error at line 1: invalid measure length: 0/4", Fraction(0, 4) },
        { "3/0", "CVCX error at line 1: invalid measure length: 3/0", Fraction(3, 0) },
        { "3", nullptr, Fraction(4, 4) },
        { "6/8", nullptr, Fraction(6, 8) },
        // shorter than a tick: skipped, the measure keeps its time signature's
        { "1/2147483647", nullptr, Fraction(4, 4) },
        { "1/1921", nullptr, Fraction(4, 4) },
        { "1/1920", nullptr, Fraction(1, 1920) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.len);
        score.reset(new MasterScore);
        addStaves(1);
        QString error;
        Measure* m = readOne(QString("<Measure len=\"%1\"><stretch>2</stretch></Measure>").arg(c.len), &error);
        ASSERT_TRUE(m);
        EXPECT_EQ(m->ticks().numerator(), c.length.numerator());
        EXPECT_EQ(m->ticks().denominator(), c.length.denominator());
        if (c.error) {
            EXPECT_EQ(error, c.error);
            EXPECT_DOUBLE_EQ(m->userStretch(), 1.0);   // reading stopped
        } else {
            EXPECT_EQ(error, QString());
            EXPECT_DOUBLE_EQ(m->userStretch(), 2.0);
        }
    }
}

// A stretch of 0 (or a negative one, which counts as 0) would later divide by
// zero; it is refused like an invalid length.
TEST_F(MeasureIO, ZeroStretchIsAnError)
{
    struct Case {
        const char* text;
        bool error;
        double stretch;
    };
    const Case cases[] = {
        { "0", true, 1.0 },
        { "-2", true, 1.0 },
        { "abc", true, 1.0 },
        { "0.5", false, 0.5 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        score.reset(new MasterScore);
        addStaves(1);
        QString error;
        Measure* m = readOne(QString("<Measure>\n<stretch>%1</stretch><irregular>1</irregular></Measure>").arg(c.text),
                             &error);
        EXPECT_DOUBLE_EQ(m->userStretch(), c.stretch);
        if (c.error) {
            EXPECT_EQ(error, "CVCX error at line 2: invalid measure stretch: 0");
            EXPECT_FALSE(m->irregular());
        } else {
            EXPECT_EQ(error, QString());
            EXPECT_TRUE(m->irregular());
        }
    }
}

// Only the copy marked for system elements carries the measure-wide tags;
// the multi-measure rest count is in every copy.
TEST_F(MeasureIO, SystemTagsOnlyInMarkedCopy)
{
    addStaves(2);
    Measure* m = appendMeasure();
    m->setRepeatStart(true);
    m->setRepeatEnd(true);
    m->setIrregular(true);
    m->setUserStretch(2.0);
    m->setBreakMultiMeasureRest(true);
    m->setMMRestCount(3);
    LayoutBreak* lb = new LayoutBreak(score.get());
    lb->setTrack(-1);
    m->add(lb);

    const QString first = writeStaff(score.get(), 0, true);
    const QString second = writeStaff(score.get(), 1, false);
    for (const char* tag : { "<startRepeat/>", "<endRepeat>2</endRepeat>", "<irregular>1</irregular>",
                             "<stretch>2</stretch>", "<breakMultiMeasureRest>1</breakMultiMeasureRest>",
                             "<LayoutBreak" }) {
        EXPECT_TRUE(first.contains(tag)) << tag << qPrintable(first);
        EXPECT_FALSE(second.contains(tag)) << tag << qPrintable(second);
    }
    EXPECT_TRUE(first.contains("<multiMeasureRest>3</multiMeasureRest>"));
    EXPECT_TRUE(second.contains("<multiMeasureRest>3</multiMeasureRest>"));
    // defaults are not written
    m->setIrregular(false);
    m->setUserStretch(1.0);
    m->setBreakMultiMeasureRest(false);
    const QString plain = writeStaff(score.get(), 0, true);
    for (const char* tag : { "irregular", "stretch", "breakMultiMeasureRest", "noOffset", "measureNumberMode" }) {
        EXPECT_FALSE(plain.contains(tag)) << tag;
    }
}

// Spacer tags: the gap in spaces; an existing spacer keeps its kind; the old
// name gives a down spacer.
TEST_F(MeasureIO, SpacerTags)
{
    addStaves(1);
    const double sp = spatium();
    Measure* m = readOne("<Measure><vspacer>3</vspacer><vspacerUp>1.5</vspacerUp>"
                         "<vspacerFixed>5</vspacerFixed></Measure>");
    ASSERT_TRUE(m->vspacerDown(0));
    EXPECT_EQ(m->vspacerDown(0)->spacerType(), Spacer::Type::DOWN);
    EXPECT_DOUBLE_EQ(m->vspacerDown(0)->gap(), 5 * sp);
    EXPECT_EQ(m->vspacerDown(0)->track(), 0);
    EXPECT_EQ(m->vspacerDown(0)->parent(), m);
    ASSERT_TRUE(m->vspacerUp(0));
    EXPECT_EQ(m->vspacerUp(0)->spacerType(), Spacer::Type::UP);
    EXPECT_DOUBLE_EQ(m->vspacerUp(0)->gap(), 1.5 * sp);

    score.reset(new MasterScore);
    addStaves(1);
    m = readOne("<Measure><vspacerFixed>4</vspacerFixed></Measure>");
    ASSERT_TRUE(m->vspacerDown(0));
    EXPECT_EQ(m->vspacerDown(0)->spacerType(), Spacer::Type::FIXED);
    const QString doc = writeStaff(score.get(), 0);
    EXPECT_TRUE(doc.contains("<vspacerFixed>4</vspacerFixed>")) << qPrintable(doc);
    EXPECT_FALSE(doc.contains("vspacerDown"));
}

// Where a bar line of a voice goes, by its tick and kind.
TEST_F(MeasureIO, BarLineSegments)
{
    struct Case {
        const char* voice;
        SegmentType type;
        int rtick480;       // -1: no bar line kept
    };
    const Case cases[] = {
        { "<BarLine/>", SegmentType::BeginBarLine, 0 },
        { "<Clef><concertClefType>F</concertClefType></Clef><BarLine/>", SegmentType::EndBarLine, 0 },
        { "<BarLine><subtype>start-repeat</subtype></BarLine>", SegmentType::StartRepeatBarLine, 0 },
        { "<tick>960</tick><BarLine/>", SegmentType::BarLine, 960 },
        { "<tick>1920</tick><BarLine/>", SegmentType::EndBarLine, 1920 },
        { "<tick>1920</tick><BarLine><subtype>start-repeat</subtype></BarLine>", SegmentType::Invalid, -1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.voice);
        score.reset(new MasterScore);
        addStaves(1);
        Measure* m = readOne(QString("<Measure><voice>%1</voice></Measure>").arg(c.voice));
        Segment* s = m->first(SegmentType::BarLineType);
        if (c.rtick480 < 0) {
            EXPECT_EQ(s, nullptr);
            continue;
        }
        ASSERT_TRUE(s);
        EXPECT_EQ(s->segmentType(), c.type);
        EXPECT_EQ(s->rtick(), Fraction::fromTicks(c.rtick480));
        ASSERT_TRUE(s->element(0));
        EXPECT_EQ(s->element(0)->type(), ElementType::BAR_LINE);
    }
}

// A clef at the measure start heads it unless a key or time signature of
// the measure stands before it.
TEST_F(MeasureIO, ClefSegments)
{
    addStaves(2);
    Measure* m = readOne("<Measure><voice><KeySig><accidental>2</accidental></KeySig>"
                         "<Clef><concertClefType>F</concertClefType></Clef>"
                         "<tick>480</tick><Clef><concertClefType>C3</concertClefType></Clef></voice></Measure>");
    Segment* s = m->first();
    ASSERT_TRUE(s);
    EXPECT_EQ(s->segmentType(), SegmentType::KeySig);
    s = s->next();
    ASSERT_TRUE(s);
    EXPECT_EQ(s->segmentType(), SegmentType::Clef);
    EXPECT_EQ(s->rtick(), Fraction(0, 1));
    s = s->next();
    ASSERT_TRUE(s);
    EXPECT_EQ(s->segmentType(), SegmentType::Clef);
    EXPECT_EQ(s->rtick(), Fraction(1, 4));
    EXPECT_FALSE(static_cast<Clef*>(s->element(0))->generated());
    // the clefs read are the staff's
    EXPECT_EQ(score->staff(0)->clef(Fraction(0, 1)), ClefType::F);
    EXPECT_EQ(score->staff(0)->clef(Fraction(1, 4)), ClefType::C3);
    EXPECT_EQ(score->staff(1)->clef(Fraction(1, 4)), ClefType::G);

    // the first item of a voice
    score.reset(new MasterScore);
    addStaves(1);
    m = readOne("<Measure><voice><Clef><concertClefType>F</concertClefType></Clef></voice></Measure>");
    ASSERT_TRUE(m->first());
    EXPECT_EQ(m->first()->segmentType(), SegmentType::HeaderClef);
    ASSERT_TRUE(m->first()->element(0));
    EXPECT_EQ(static_cast<Clef*>(m->first()->element(0))->concertClef(), ClefType::F);
}

// The key of C at the score start is the default and is dropped; at a later
// measure it is a change; at the measure end a courtesy.
TEST_F(MeasureIO, KeySignatures)
{
    addStaves(1);
    const QString doc = "<Staff>"
                        "<Measure><voice><KeySig><accidental>0</accidental></KeySig></voice></Measure>"
                        "<Measure><voice><KeySig><accidental>0</accidental></KeySig>"
                        "<tick>3840</tick><KeySig><accidental>3</accidental></KeySig></voice></Measure>"
                        "</Staff>";
    score->staff(0)->setKey(Fraction(0, 1), [] { KeySigEvent k; k.setKey(Key::D); return k; }());
    ASSERT_EQ(readStaff(score.get(), doc, 0), QString());
    Measure* m1 = score->firstMeasure();
    Measure* m2 = m1->nextMeasure();
    EXPECT_EQ(m1->first(), nullptr);
    ASSERT_TRUE(m2->first());
    EXPECT_EQ(m2->first()->segmentType(), SegmentType::KeySig);
    EXPECT_EQ(score->staff(0)->keySigEvent(Fraction(1, 1)).key(), Key::C);
    Segment* courtesy = m2->last();
    EXPECT_EQ(courtesy->segmentType(), SegmentType::KeySigAnnounce);
    EXPECT_EQ(courtesy->rtick(), Fraction(1, 1));
}

// A fermata waits for the next chord, rest or bar line; one left at the end
// of a voice goes to the end bar line when the voice has reached the measure end.
TEST_F(MeasureIO, PendingFermata)
{
    addStaves(1);
    Measure* m = readOne("<Measure><voice><Fermata/><tick>1920</tick><BarLine/></voice>"
                         "<voice><tick>1920</tick><Fermata/></voice>"
                         "<voice><tick>960</tick><Fermata/></voice></Measure>");
    Segment* end = m->findSegmentR(SegmentType::EndBarLine, Fraction(1, 1));
    ASSERT_TRUE(end);
    ASSERT_EQ(end->annotations().size(), 2u);
    EXPECT_EQ(end->annotations()[0]->track(), 0);
    EXPECT_EQ(end->annotations()[0]->placement(), Placement::ABOVE);
    EXPECT_EQ(end->annotations()[1]->track(), 1);
    EXPECT_EQ(end->annotations()[1]->placement(), Placement::BELOW);
    Segment* cr = m->findSegmentR(SegmentType::ChordRest, Fraction(1, 2));
    ASSERT_TRUE(cr);
    ASSERT_EQ(cr->annotations().size(), 1u);
    EXPECT_EQ(cr->annotations()[0]->track(), 2);
}

// Unknown tags are skipped; a "Segment" before any segment of the voice too.
TEST_F(MeasureIO, UnknownTagsAreSkipped)
{
    addStaves(1);
    QString error;
    Measure* m = readOne("<Measure><foo><bar/></foo><voice><Segment><leadingSpace>2</leadingSpace></Segment>"
                         "<nothing/><endTuplet/><Tuplet><normalNotes>2</normalNotes><actualNotes>3</actualNotes>"
                         "</Tuplet><endTuplet/><BarLine/><Segment><leadingSpace>2</leadingSpace>"
                         "<trailingSpace>1</trailingSpace><subtype>x</subtype></Segment>"
                         "</voice><visible>0</visible></Measure>", &error);
    EXPECT_EQ(error, QString());
    ASSERT_TRUE(m->first());
    EXPECT_EQ(m->first()->segmentType(), SegmentType::BeginBarLine);
    EXPECT_DOUBLE_EQ(m->first()->extraLeadingSpace(), 2.0);
    EXPECT_EQ(m->first()->next(), nullptr);
    EXPECT_FALSE(m->visible(0));
}

// ---------------------------------------------------------------------------
// segments in the file
// ---------------------------------------------------------------------------

// A segment writes its leading space once per save pass, nothing without one.
TEST_F(MeasureIO, SegmentWritesOnce)
{
    addStaves(1);
    Measure* m = appendMeasure();
    Segment* s = m->getSegmentR(SegmentType::ChordRest, Fraction(0, 1));
    auto write = [&] {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        {
            XmlWriter xml(score.get(), &buffer);
            s->write(xml);
        }
        return QString::fromUtf8(buffer.data());
    };
    EXPECT_EQ(write(), QString());
    s->setWritten(false);
    s->setExtraLeadingSpace(1.5);
    EXPECT_EQ(write(), "<Segment>\n  <leadingSpace>1.5</leadingSpace>\n  </Segment>\n");
    EXPECT_EQ(write(), QString());
}

// ---------------------------------------------------------------------------
// children
// ---------------------------------------------------------------------------

// Segments at one tick stand in ascending type value; chord-rest segments
// may repeat, other kinds not.
TEST_F(MeasureIO, SegmentOrderAtOneTick)
{
    addStaves(1);
    Measure* m = appendMeasure();
    const Fraction t(1, 4);
    Segment* clef = new Segment(m, SegmentType::Clef, t);
    Segment* key = new Segment(m, SegmentType::KeySig, t);
    Segment* header = new Segment(m, SegmentType::HeaderClef, t);
    Segment* cr1 = new Segment(m, SegmentType::ChordRest, t);
    Segment* cr2 = new Segment(m, SegmentType::ChordRest, t);
    Segment* before = new Segment(m, SegmentType::EndBarLine, Fraction(0, 1));
    Segment* after = new Segment(m, SegmentType::BeginBarLine, Fraction(1, 2));
    for (Segment* s : { clef, key, header, cr1, after, before, cr2 }) {
        m->add(s);
    }
    std::vector<Segment*> order;
    for (Segment* s = m->first(); s; s = s->next()) {
        order.push_back(s);
    }
    EXPECT_EQ(order, (std::vector<Segment*> { before, header, key, clef, cr1, cr2, after }));

    Segment* secondKey = new Segment(m, SegmentType::KeySig, t);
    m->add(secondKey);
    EXPECT_EQ(m->segments().size(), 7);
    EXPECT_EQ(secondKey->parent(), m);
    delete secondKey;
}

// Removing a header or trailer segment lets the measure look at its flags
// again; they are only ever set.
TEST_F(MeasureIO, HeaderAndTrailerFlags)
{
    addStaves(1);
    Measure* m = appendMeasure();
    Segment* h1 = new Segment(m, SegmentType::HeaderClef, Fraction(0, 1));
    h1->setHeader(true);
    Segment* h2 = new Segment(m, SegmentType::KeySig, Fraction(0, 1));
    h2->setHeader(true);
    h2->setEnabled(false);
    Segment* cr = new Segment(m, SegmentType::ChordRest, Fraction(0, 1));
    Segment* tr = new Segment(m, SegmentType::KeySigAnnounce, Fraction(1, 1));
    tr->setTrailer(true);
    for (Segment* s : { h1, h2, cr, tr }) {
        m->add(s);
    }
    EXPECT_TRUE(m->header());
    EXPECT_TRUE(m->trailer());

    m->setHeader(false);
    m->setTrailer(false);
    m->remove(h1);
    EXPECT_FALSE(m->header());   // the other header segment is disabled
    m->remove(tr);
    EXPECT_FALSE(m->trailer());
    h2->setEnabled(true);
    m->checkHeader();
    EXPECT_TRUE(m->header());
    // the first segment never counts for the trailer
    m->remove(h2);
    m->remove(cr);
    h2->setTrailer(true);
    h2->setHeader(false);
    m->add(h2);
    m->setTrailer(false);
    m->checkTrailer();
    EXPECT_FALSE(m->trailer());
    delete h1;
    delete tr;
    delete cr;
}

TEST_F(MeasureIO, SpacerSlots)
{
    addStaves(2);
    Measure* m = appendMeasure();
    Spacer* up = new Spacer(score.get());
    up->setTrack(4);
    up->setGap(20.0);
    Spacer* fixed = new Spacer(score.get());
    fixed->setSpacerType(Spacer::Type::FIXED);
    fixed->setTrack(4);
    m->add(up);
    m->add(fixed);
    EXPECT_EQ(m->vspacerUp(1), up);
    EXPECT_EQ(m->vspacerDown(1), fixed);
    EXPECT_EQ(m->vspacerUp(0), nullptr);
    EXPECT_EQ(up->parent(), m);
    // in a measure the symbol is as tall as the gap
    EXPECT_DOUBLE_EQ(up->bbox().height(), 20.0 + 0.8 * spatium());
    m->remove(fixed);
    EXPECT_EQ(m->vspacerDown(1), nullptr);
    EXPECT_EQ(m->vspacerUp(1), up);
    delete fixed;
}

// Moving a measure keeps relative segment ticks; the trailer segments
// follow the length, tuplets keep absolute ticks and move once.
TEST_F(MeasureIO, MoveTicks)
{
    addStaves(1);
    Measure* m = appendMeasure(Fraction(3, 4));
    Segment* end = m->getSegmentR(SegmentType::EndBarLine, Fraction(1, 1));
    Segment* ts = m->getSegmentR(SegmentType::TimeSigAnnounce, Fraction(1, 1));
    Segment* clef = m->getSegmentR(SegmentType::Clef, Fraction(1, 2));
    m->moveTicks(Fraction(2, 1));
    EXPECT_EQ(m->tick(), Fraction(2, 1));
    EXPECT_EQ(end->rtick(), Fraction(3, 4));
    EXPECT_EQ(ts->rtick(), Fraction(3, 4));
    EXPECT_EQ(clef->rtick(), Fraction(1, 2));
    EXPECT_EQ(end->tick(), Fraction(11, 4));
}

// After reading, a two-chord tremolo on the first chord finds the next chord
// of its track, passing over other tracks.
TEST_F(MeasureIO, ConnectTremolo)
{
    addStaves(1);
    Measure* m = appendMeasure();
    auto chordAt = [&](const Fraction& rt, int track) {
        Chord* c = new Chord(score.get());
        c->setTrack(track);
        c->setDurationType(TDuration::DurationType::V_QUARTER);
        c->setTicks(Fraction(1, 4));
        m->getSegmentR(SegmentType::ChordRest, rt)->add(c);
        return c;
    };
    Chord* c1 = chordAt(Fraction(0, 1), 0);
    chordAt(Fraction(1, 4), 1);
    Chord* c2 = chordAt(Fraction(1, 2), 0);
    Tremolo* t = new Tremolo(score.get());
    t->setTremoloType(TremoloType::C8);
    t->setDurationType(TDuration(TDuration::DurationType::V_HALF));
    t->setParent(c1);
    c1->setTremolo(t);
    m->connectTremolo();
    EXPECT_EQ(t->chord1(), c1);
    EXPECT_EQ(t->chord2(), c2);
    EXPECT_EQ(c2->tremolo(), t);
    EXPECT_EQ(c1->durationType().type(), TDuration::DurationType::V_HALF);
}

// Reordering staves moves the per-staff records, the segment slots and the
// measure's own elements with their staves.
TEST_F(MeasureIO, SortStaves)
{
    addStaves(3);
    Measure* m = appendMeasure();
    BarLine* bl = addToSegment(m, SegmentType::EndBarLine, Fraction(1, 1), 8, new BarLine(score.get()));
    m->setStaffStemless(2, true);
    Spacer* sp = new Spacer(score.get());
    sp->setTrack(9);
    m->MeasureBase::add(sp);   // an element of the measure's own list on staff 2, voice 2
    LayoutBreak* lb = new LayoutBreak(score.get());
    lb->setTrack(-1);
    m->add(lb);
    QList<int> dst { 2, 0, 1 };
    m->sortStaves(dst);
    EXPECT_TRUE(m->stemless(0));
    EXPECT_FALSE(m->stemless(2));
    EXPECT_EQ(m->staffLines(0)->track(), 0);
    EXPECT_EQ(m->staffLines(2)->track(), 8);
    EXPECT_EQ(m->findSegmentR(SegmentType::EndBarLine, Fraction(1, 1))->element(0), bl);
    EXPECT_EQ(bl->track(), 0);
    EXPECT_EQ(sp->track(), 1);
    EXPECT_EQ(lb->track(), -1);
}

}  // namespace tst_measureio
