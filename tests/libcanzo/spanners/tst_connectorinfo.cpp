// Locations and connector pieces: how a connector is written as pieces at
// the elements it joins, and how the reader joins the pieces again.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include <QBuffer>

#include "notes/chord.h"
#include "spanners/connectorinfo.h"
#include "spanners/connectorinforeader.h"
#include "spanners/connectorinfowriter.h"
#include "model/location.h"
#include "notes/note.h"
#include "core/property.h"
#include "model/staff.h"
#include "spanners/slur.h"
#include "libcanzo/testelement.h"
#include "testutil.h"
#include "file/xmlreader.h"
#include "file/xmlwriter.h"

namespace tst_connectorinfo {

using namespace Cv;
using namespace CvTest;

// Writes locations and connector pieces to text, reads them back, and checks how pieces find their
// partners. A piece knows its own place and the places where it expects its previous and next
// neighbours; files hold those as differences. Reading collects pieces as pending,
// checkConnectors() joins the ones whose places match exactly, and reconnectBrokenConnectors()
// then pairs leftovers by distance. Elements that stand in for chords record what a completed
// chain hands them. The later tests work on the pieces directly, without any file, to pin down the
// joining rules, the distance weights and the handling of circular chains.
QString writtenBy(Score* score, const std::function<void(XmlWriter&)>& body)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        // The inner block destroys the writer before the buffer is read, so anything it hands over
        // only at its end is included in the text.
        XmlWriter xml(score, &buffer);
        body(xml);
    }
    return QString::fromUtf8(buffer.data());
}

// An absolute place whose track stands for staff and voice together, four voices to a staff: track
// 5 is staff 1, voice 1. Note and grace index stay as absolute() leaves them.
Location at(int track, const Fraction& f, int measure = 0)
{
    Location l = Location::absolute();
    l.setTrack(track);
    l.setFrac(f);
    l.setMeasure(measure);
    return l;
}

// ---------------------------------------------------------------- Location

TEST(Location, fileForm)
{
    Location zero = Location::relative();
    // Fields at their default value are left out, so a zero relative location is an empty element.
    EXPECT_EQ(writtenBy(nullptr, [&](XmlWriter& xml) { zero.write(xml); }), "<location>\n  </location>\n");

    Location l = Location::relative();
    l.setStaff(1);
    l.setVoice(-2);
    l.setMeasure(3);
    l.setFrac(Fraction(2, 8));
    // Keeps the grace index apart from the other fields: its default is unset rather than zero, so
    // a 0 is written. The fraction 2/8 set just above comes out reduced, as 1/4.
    l.setGraceIndex(0);
    l.setNote(4);
    EXPECT_EQ(writtenBy(nullptr, [&](XmlWriter& xml) { l.write(xml); }),
              "<location>\n"
              "  <staves>1</staves>\n"
              "  <voices>-2</voices>\n"
              "  <measures>3</measures>\n"
              "  <fractions>1/4</fractions>\n"
              "  <grace>0</grace>\n"
              "  <notes>4</notes>\n"
              "  </location>\n");
    // A zero fraction counts as the default whatever its denominator, so 0/8 is left out too.
    l.setFrac(Fraction(0, 8));
    EXPECT_EQ(writtenBy(nullptr, [&](XmlWriter& xml) { l.write(xml); }).count("fractions"), 0);

    // read over a relative zero; later children win and unknown ones are skipped
    XmlReader e(QString("<location><notes>1</notes><bogus><x/></bogus><fractions>3/8</fractions>"
                        "<notes>2</notes></location>"), "test");
    // Moves onto the location's start tag, which read() expects to be current.
    e.readNextStartElement();
    Location r = Location::relative();
    r.read(e);
    EXPECT_EQ(r.frac(), Fraction(3, 8));
    EXPECT_EQ(r.note(), 2);
    EXPECT_EQ(r.staff(), 0);
    EXPECT_EQ(r.graceIndex(), Location::unset);
    EXPECT_TRUE(r.isRelative());
    // The reader must stop on the location's own end tag, so that the caller can go on with the
    // next sibling.
    EXPECT_TRUE(e.isEndElement());
    EXPECT_EQ(e.name(), "location");
}

TEST(Location, relativeAndBackRestoresAllButTheGraceIndex)
{
    // Track 5 is staff 1, voice 1 and track 10 is staff 2, voice 2, which gives the differences of
    // 1 and 1 below. Likewise 7 - 2 is 5 measures, 3/8 - 1/4 is 1/8, and note 3 - 1 is 2.
    Location ref = at(5, Fraction(1, 4), 2);
    ref.setGraceIndex(1);
    ref.setNote(1);
    Location l = at(10, Fraction(3, 8), 7);
    l.setGraceIndex(2);
    l.setNote(3);

    Location rel = l;
    rel.toRelative(ref);
    EXPECT_TRUE(rel.isRelative());
    EXPECT_EQ(rel.staff(), 1);
    EXPECT_EQ(rel.voice(), 1);
    EXPECT_EQ(rel.measure(), 5);
    EXPECT_EQ(rel.frac(), Fraction(1, 8));
    EXPECT_EQ(rel.note(), 2);
    EXPECT_EQ(rel.graceIndex(), 2);   // never shifted
    rel.toRelative(ref);              // already relative: unchanged
    EXPECT_EQ(rel.measure(), 5);

    rel.toAbsolute(ref);
    EXPECT_TRUE(rel.isAbsolute());
    // The comparison holds for the whole location because the grace index kept its 2 both ways,
    // while the other fields had the reference subtracted and then added back.
    EXPECT_EQ(rel, l);

    // relative and absolute locations with equal fields are equal; fractions by value
    Location a = at(7, Fraction(2, 4));
    Location b = at(7, Fraction(1, 2));
    EXPECT_EQ(a, b);
    // Subtracting zero changes no number, only the kind of location, so the equality after it
    // shows that the kind is not compared.
    b.toRelative(Location::relative());   // b is absolute: becomes relative to a zero
    EXPECT_TRUE(b.isRelative());
    EXPECT_EQ(a, b);
    EXPECT_EQ(a.staff(), 1);
    EXPECT_EQ(a.voice(), 3);
}

class LocationOfElements : public ElementTestBase {};

TEST_F(LocationOfElements, graceAndNoteIndex)
{
    Chord chord(score.get());
    chord.setTrack(5);
    Note* first = new Note(score.get());
    Note* second = new Note(score.get());
    for (Note* n : { first, second }) {
        // The notes go straight into the chord's list, so parent and track have to be set by hand;
        // the note index is the position in that list.
        chord.notes().push_back(n);
        n->setParent(&chord);
        n->setTrack(5);
    }
    const Location l = Location::forElement(second, true);
    EXPECT_EQ(l.track(), 5);
    // The chord has no parent to take a time from, so both time and measure come out as zero.
    EXPECT_EQ(l.frac(), Fraction(0, 1));
    EXPECT_EQ(l.measure(), 0);
    EXPECT_EQ(l.note(), 1);
    EXPECT_EQ(l.graceIndex(), Location::unset);
    EXPECT_EQ(Location::note(first), 0);
    // An element that is not a note has no note index, which is reported as unset rather than 0,
    // since 0 is the first note.
    EXPECT_EQ(Location::note(&chord), Location::unset);

    // Only a grace chord has a grace index: the same note gave unset above, and now reports the 2
    // of its chord.
    chord.setNoteType(NoteType::APPOGGIATURA);
    chord.setGraceIndex(2);
    EXPECT_EQ(Location::graceIndex(&chord), 2);
    EXPECT_EQ(Location::graceIndex(second), 2);
    EXPECT_EQ(Location::getLocationProperty(Pid::NOTE_INDEX, second, first), QVariant(1));
    EXPECT_EQ(Location::getLocationProperty(Pid::DISTANCE_VOICES, second, first), QVariant(0));
    // A property that does not describe a location gives an invalid value.
    EXPECT_FALSE(Location::getLocationProperty(Pid::PITCH, second, first).isValid());

    // only unset fields are filled; grace and note index always
    Location partly = Location::absolute();
    partly.setTrack(2);
    partly.setNote(7);
    // Track 2 was already set and survives although the note is on track 5, while the note index 7
    // is replaced by the note's real 0.
    partly.fillForElement(first, true);
    EXPECT_EQ(partly.track(), 2);
    EXPECT_EQ(partly.note(), 0);
}

// ---------------------------------------------------------------- pieces

// Records what the reader hands it when a chain is complete.
class Receiver : public TestElement
{
public:
    explicit Receiver(Score* s) : TestElement(s) {}

    bool readAddConnector(ConnectorInfoReader* info, bool pasteMode) override
    {
        // Copies the state at the moment of the call instead of keeping the info pointer, so the
        // tests need not rely on the info living on after the chain is joined.
        calls.push_back({ info->isStart(), info->isEnd(), info->connector(), pasteMode });
        return true;
    }

    struct Call {
        bool start;
        bool end;
        // Not deleted here. Both ends of a chain record the same object, so a test takes it over
        // from the start receiver alone.
        Element* connector;
        bool pasteMode;
    };
    std::vector<Call> calls;
};

// The base class does the writing; this only names the tag that encloses each piece.
class SpannerPieceWriter : public ConnectorInfoWriter
{
public:
    using ConnectorInfoWriter::ConnectorInfoWriter;

protected:
    const char* tagName() const override { return "Spanner"; }
};

class Connectors : public ElementTestBase
{
protected:
    void SetUp() override
    {
        ElementTestBase::SetUp();
        score->staves().append(new Staff(score.get()));
    }

    // Reads the piece under the reader at the given position, received by r.
    static void readPiece(XmlReader& e, Receiver* r, const Fraction& tick, int track = 0, int measure = 0)
    {
        ASSERT_TRUE(e.readNextStartElement());
        // Tick and measure give the piece its own place, so both must be set before it is read;
        // the differences in the file are counted from there.
        e.setTick(tick);
        e.setCurrentMeasureIndex(measure);
        // Ownership of the info passes to the reader, which keeps the piece pending until it is
        // checked.
        ConnectorInfoReader::readConnector(std::make_unique<ConnectorInfoReader>(e, r, track), e);
    }

    // Only the start piece carries the slur itself, along with the place of the next piece.
    static QString startPiece(const QString& next)
    {
        return QString("<Spanner type=\"Slur\"><Slur><lineType>1</lineType></Slur>"
                       "<next><location>%1</location></next></Spanner>").arg(next);
    }
    // Has no slur element, just the way back to the piece before; its connector is known once the
    // pieces are joined.
    static QString endPiece(const QString& prev)
    {
        return QString("<Spanner type=\"Slur\"><prev><location>%1</location></prev></Spanner>").arg(prev);
    }

    // Takes the connector handed to the start receiver.
    static std::unique_ptr<Element> take(const Receiver& r)
    {
        // To be used on the start receiver only: taking the same connector from the end receiver
        // too would delete it twice. It is null if nothing was received.
        return std::unique_ptr<Element>(r.calls.empty() ? nullptr : r.calls.front().connector);
    }
};

TEST_F(Connectors, spannerToTheNextChordIsWrittenAsTwoPieces)
{
    Receiver c1(score.get()), c2(score.get());
    c1.setTrack(0);
    c2.setTrack(0);
    Slur connector(score.get());
    connector.setLineType(1);

    const QString doc = writtenBy(score.get(), [&](XmlWriter& xml) {
        xml.stag("Doc");
        SpannerPieceWriter start(xml, &c1, &connector, 0, Fraction(0, 1));
        SpannerPieceWriter end(xml, &c2, &connector, 0, Fraction(1, 4));
        // Both writers must exist before either writes, as each needs the other's place. These are
        // set as absolute places and written as differences: 1/4 - 0 gives 1/4 for the start, 0 -
        // 1/4 gives -1/4 for the end.
        start.setNextLocation(end.currentLocation());
        end.setPrevLocation(start.currentLocation());
        start.write();
        end.write();
        xml.etag();
    });
    EXPECT_EQ(doc,
              "<Doc>\n"
              "  <Spanner type=\"Slur\">\n"
              "    <Slur>\n"
              "      <lineType>1</lineType>\n"
              "      </Slur>\n"
              "    <next>\n"
              "      <location>\n"
              "        <fractions>1/4</fractions>\n"
              "        </location>\n"
              "      </next>\n"
              "    </Spanner>\n"
              "  <Spanner type=\"Slur\">\n"
              "    <prev>\n"
              "      <location>\n"
              "        <fractions>-1/4</fractions>\n"
              "        </location>\n"
              "      </prev>\n"
              "    </Spanner>\n"
              "  </Doc>\n");

    // read back, the pieces join and each receiver gets its piece once
    Receiver r1(score.get()), r2(score.get());
    XmlReader e(doc, "test");
    // Steps into the root element, so that readPiece() finds the pieces as its children.
    e.readNextStartElement();
    readPiece(e, &r1, Fraction(0, 1));
    readPiece(e, &r2, Fraction(1, 4));
    // Even a matching pair stays pending until checkConnectors() runs.
    EXPECT_EQ(e.pendingConnectorCount(), 2);
    e.checkConnectors();
    EXPECT_EQ(e.pendingConnectorCount(), 0);
    EXPECT_EQ(e.connectorCount(), 0);
    ASSERT_EQ(r1.calls.size(), 1u);
    ASSERT_EQ(r2.calls.size(), 1u);
    EXPECT_TRUE(r1.calls[0].start);
    EXPECT_TRUE(r2.calls[0].end);
    std::unique_ptr<Element> read = take(r1);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->type(), ElementType::SLUR);
    // The line type set before writing has come through the file, so the slur's contents were read
    // along with the joins.
    EXPECT_EQ(static_cast<Slur*>(read.get())->lineType(), 1);
    EXPECT_EQ(read->track(), 0);
    EXPECT_EQ(r2.calls[0].connector, read.get());
}

TEST_F(Connectors, piecesJoinInEitherOrderAndTheEarlierOpenPieceWins)
{
    // end pieces first: two ends at the same place, then the start
    const QString doc = "<Doc>" + endPiece("<fractions>-1/4</fractions>") + endPiece("<fractions>-1/4</fractions>")
                        + startPiece("<fractions>1/4</fractions>") + "</Doc>";
    Receiver end1(score.get()), end2(score.get()), start(score.get());
    XmlReader e(doc, "test");
    // Set before any piece is read, and expected to arrive with the call to the receiver.
    e.setPasteMode(true);
    e.readNextStartElement();
    // Both ends stand at 1/4 and look back to 0, so either would fit the start that follows; the
    // one read first is chosen.
    readPiece(e, &end1, Fraction(1, 4));
    readPiece(e, &end2, Fraction(1, 4));
    readPiece(e, &start, Fraction(0, 1));
    e.checkConnectors();

    ASSERT_EQ(start.calls.size(), 1u);
    std::unique_ptr<Element> connector = take(start);
    EXPECT_TRUE(start.calls[0].pasteMode);
    ASSERT_EQ(end1.calls.size(), 1u);
    EXPECT_EQ(end1.calls[0].connector, connector.get());
    EXPECT_TRUE(end2.calls.empty());
    EXPECT_EQ(e.connectorCount(), 1);   // the second end stays open
}

// A piece whose element is not its type's, or no line at all (a chord,
// with the pieces of its own notes), is skipped whole.
TEST_F(Connectors, pieceWithAMismatchedTagIsDropped)
{
    const char* pieces[] = {
        "<Spanner type=\"Symbol\"><Clef><x/></Clef><next><location/></next></Spanner>",
        "<Spanner type=\"Chord\"><Chord><durationType>quarter</durationType><Note><pitch>60</pitch>"
        "<Spanner type=\"Tie\"><Tie/><next><location/></next></Spanner></Note></Chord>"
        "<next><location/></next></Spanner>",
    };
    for (const char* piece : pieces) {
        SCOPED_TRACE(piece);
        const QString doc = QString("<Doc>%1<After/></Doc>").arg(piece);
        Receiver r(score.get());
        XmlReader e(doc, "test");
        e.readNextStartElement();
        readPiece(e, &r, Fraction(0, 1));
        // Zero also covers the tie nested in the chord: skipping the outer piece must not register
        // the inner one.
        EXPECT_EQ(e.pendingConnectorCount(), 0);
        // Finding the following sibling shows that the reader consumed the dropped piece exactly,
        // neither stopping inside it nor running past it.
        ASSERT_TRUE(e.readNextStartElement());
        EXPECT_EQ(e.name(), "After");
    }
}

// Pieces that never met exactly are joined by distance: the start expects
// its end on track 0 of its own measure; of two ends the nearer one wins,
// whether they differ by track or by hundreds of measures.
TEST_F(Connectors, brokenPiecesJoinTheNearestFirst)
{
    // The far end is read first, so order alone cannot make the near one win. By track the
    // distances are 300 and 100. By measure they are 4,300,000,000 and 10,000,000; cut to 32 bits
    // the first would become 5,032,704 and look nearer.
    const struct {
        const char* what;
        int farTrack, farMeasure, nearTrack, nearMeasure;
    } cases[] = {
        { "by track", 3, 0, 1, 0 },
        { "by measure", 0, 430, 0, 1 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString doc = "<Doc>" + startPiece("<fractions>1/4</fractions>")
                            + endPiece("<fractions>-1/4</fractions>") + endPiece("<fractions>-1/4</fractions>")
                            + "</Doc>";
        Receiver start(score.get()), far(score.get()), near(score.get());
        XmlReader e(doc, "test");
        e.readNextStartElement();
        readPiece(e, &start, Fraction(0, 1));
        readPiece(e, &far, Fraction(1, 4), c.farTrack, c.farMeasure);
        readPiece(e, &near, Fraction(1, 4), c.nearTrack, c.nearMeasure);
        e.checkConnectors();
        // The exact pass joins none of the three: the start looks for track 0 of measure 0, and
        // each end differs from that in track or measure.
        EXPECT_EQ(e.connectorCount(), 3);
        EXPECT_TRUE(start.calls.empty());

        e.reconnectBrokenConnectors();
        ASSERT_EQ(start.calls.size(), 1u);
        std::unique_ptr<Element> connector = take(start);
        ASSERT_EQ(near.calls.size(), 1u);
        EXPECT_EQ(near.calls[0].connector, connector.get());
        EXPECT_TRUE(far.calls.empty());
        // The far end has no partner left and stays open rather than being forced onto the
        // finished chain.
        EXPECT_EQ(e.connectorCount(), 1);
    }
}

// A writer given no connector writes nothing and says so, instead of
// stopping the program with the score unsaved.
TEST_F(Connectors, writerWithoutConnectorWritesNothing)
{
    Receiver c(score.get());
    // In place before the piece writer is constructed, because the expected message comes from the
    // constructor.
    MessageCatcher warnings(QtWarningMsg);
    const QString doc = writtenBy(score.get(), [&](XmlWriter& xml) {
        SpannerPieceWriter piece(xml, &c, nullptr, 0, Fraction(0, 1));
        piece.write();
    });
    EXPECT_EQ(doc, "");
    ASSERT_EQ(MessageCatcher::messages().size(), 1);
    EXPECT_TRUE(MessageCatcher::messages()[0].startsWith("ConnectorInfoWriter::ConnectorInfoWriter(): invalid arguments"));
}

TEST_F(Connectors, joiningRules)
{
    ConnectorInfo a(score.get(), at(0, Fraction(0, 1)));
    ConnectorInfo b(score.get(), at(0, Fraction(1, 4)));
    ConnectorInfo c(score.get(), at(0, Fraction(1, 2)));
    for (ConnectorInfo* i : { &a, &b, &c }) {
        i->setType(ElementType::SLUR);
    }
    // Describes the chain a, b, c by expected places only; nothing is joined until connect() is
    // called.
    a.setNextLocation(b.currentLocation());
    b.setPrevLocation(a.currentLocation());
    b.setNextLocation(c.currentLocation());
    c.setPrevLocation(b.currentLocation());

    EXPECT_FALSE(a.connect(nullptr));
    EXPECT_FALSE(a.connect(&a));
    EXPECT_FALSE(a.connect(&c));   // not neighbours
    EXPECT_EQ(a.connectionDistance(b), 0);
    EXPECT_EQ(b.connectionDistance(a), 0);   // a comes first: -0
    // The next piece is expected at 1/4 but c lies at 1/2. The quarter between them counts as 250
    // thousandths, times the weight of 1000 for time.
    EXPECT_EQ(a.connectionDistance(c), 1000 * 250);   // c lies a quarter further than a expects

    // Joining works from either side: b expects c next, so calling it on c makes b the previous
    // piece.
    EXPECT_TRUE(c.connect(&b));   // b joins as previous
    EXPECT_EQ(b.next(), &c);
    // The pair is not finished, since b still names a previous place with no piece joined there;
    // for the same reason c has no start yet.
    EXPECT_FALSE(b.finished());
    EXPECT_EQ(c.start(), nullptr);
    EXPECT_TRUE(a.connect(&b));   // b joins as next
    EXPECT_TRUE(c.finished());
    EXPECT_EQ(c.start(), &a);
    EXPECT_EQ(a.end(), &c);
    // The places still match, but a piece that already has its next neighbour is no longer a
    // candidate.
    EXPECT_EQ(a.connectionDistance(b), ConnectorInfo::noConnection);   // taken

    // another kind never joins
    ConnectorInfo other(score.get(), at(0, Fraction(1, 4)));
    other.setType(ElementType::TIE);
    // The places of these two fit exactly, so the differing type alone must prevent the join.
    other.setPrevLocation(a.currentLocation());
    ConnectorInfo a2(score.get(), at(0, Fraction(0, 1)));
    a2.setType(ElementType::SLUR);
    a2.setNextLocation(other.currentLocation());
    EXPECT_FALSE(a2.connect(&other));
    EXPECT_EQ(a2.connectionDistance(other), ConnectorInfo::noConnection);

    // distances weigh time and measures above tracks, notes and grace index
    ConnectorInfo s(score.get(), at(0, Fraction(0, 1)));
    s.setType(ElementType::SLUR);
    s.setNextLocation(at(0, Fraction(1, 4)));
    // One track further counts 100, a quarter note 250,000 and a whole measure 10,000,000, so
    // being wrong by a few tracks is still nearer than being wrong in time.
    const struct { Location where; qint64 distance; } cases[] = {
        { at(1, Fraction(1, 4)), 100 },
        { at(0, Fraction(1, 2)), 1000 * 250 },
        { at(0, Fraction(1, 4), 1), 1000 * 10000 },
        { at(0, Fraction(1, 4), 430), qint64(1000) * 10000 * 430 },   // past 32 bits
    };
    for (const auto& k : cases) {
        ConnectorInfo t(score.get(), k.where);
        t.setType(ElementType::SLUR);
        Location prev = k.where;
        // The piece looks back a quarter from its own place, so when it is displaced both sides
        // miss each other by the same amount. That amount is counted once: at 1/2 the distance is
        // 250,000, not twice that.
        prev.setFrac(k.where.frac() - Fraction(1, 4));
        prev.setTrack(k.where.track());
        t.setPrevLocation(prev);
        EXPECT_EQ(s.connectionDistance(t), k.distance);
        // The sign tells the order, negative when the other piece comes first, so the size has to
        // be compared without it.
        EXPECT_EQ(t.connectionDistance(s), -k.distance);
    }
}

TEST_F(Connectors, circularChainsHaveNoEnds)
{
    ConnectorInfo a(score.get(), at(0, Fraction(0, 1)));
    ConnectorInfo b(score.get(), at(0, Fraction(1, 4)));
    // forceConnect() joins without comparing places, which makes it possible to build a ring that
    // exact joining would not produce here.
    a.forceConnect(&b);
    b.forceConnect(&a);
    // In a ring there is no first or last piece; the search has to notice this and return null
    // instead of running round forever.
    EXPECT_EQ(a.findFirst(), nullptr);
    EXPECT_EQ(a.findLast(), nullptr);
    EXPECT_FALSE(a.finished());
    // Neither null nor the piece itself is accepted as a neighbour, and both calls leave the
    // existing link to b in place.
    a.forceConnect(nullptr);
    a.forceConnect(&a);
    EXPECT_EQ(a.next(), &b);
}

}  // namespace tst_connectorinfo
