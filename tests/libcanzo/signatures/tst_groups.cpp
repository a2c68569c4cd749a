/*
 * Checks the tables that say where beams break in a bar, the edits and XML form of such a table,
 * and the choice of beam mode for a chord. A node's pos counts 32nds from the start of the bar, 60
 * ticks each, so tick 960 is pos 16. Its action has one hex digit per note type: eighths lowest,
 * then 16ths, then 32nds. Digit 1 reads as BEGIN, 2 as BEGIN32, 3 as BEGIN64, and 0 as AUTO.
 * Groups::endings() supplies the shared tables, and endBeam() consults one after its own earlier
 * rules.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QStringList>

#include "signatures/groups.h"
#include "file/xmlreader.h"
#include "file/xmlwriter.h"

namespace tst_groups {

using Cv::Beam;
using Cv::Fraction;
using Cv::GroupNode;
using Cv::Groups;
using Cv::TDuration;
using DT = Cv::TDuration::DurationType;
using Mode = Cv::Beam::Mode;

// Nodes written as in a table: "4:0x200 8:0x110".
QString nodesText(const Groups& g)
{
    QStringList parts;
    for (const GroupNode& n : g) {
        // Hex keeps the digits of the three note types apart: the action 273 from a file shows up
        // here as 0x111.
        parts << QString("%1:0x%2").arg(n.pos).arg(n.action, 0, 16);
    }
    return parts.join(' ');
}

// Compares the tables as text, so a mismatch prints the whole node list. In 4/4, 8:0x110 lets
// eighths run on across beat two while 16ths and 32nds start a new beam there; 16:0x111 breaks all
// three at the middle of the bar.
TEST(Groups, BuiltInDefaultGroupings)
{
    struct Row { int z; int n; const char* nodes; };
    const Row rows[] = {
        { 2, 2, "4:0x200 8:0x110 12:0x200 16:0x111 20:0x200 24:0x110 28:0x200" },
        { 3, 2, "4:0x200 8:0x110 12:0x200 16:0x111 20:0x200 24:0x110 28:0x200 32:0x111 36:0x200 40:0x110 44:0x200" },
        { 4, 2, "4:0x200 8:0x110 12:0x200 16:0x111 20:0x200 24:0x110 28:0x200 32:0x111 36:0x200 40:0x110 44:0x200 "
                "48:0x111 52:0x200 56:0x110 60:0x200" },
        { 2, 4, "4:0x200 8:0x111 12:0x200" },
        { 3, 4, "4:0x200 8:0x111 12:0x200 16:0x111 20:0x200" },
        { 4, 4, "4:0x200 8:0x110 12:0x200 16:0x111 20:0x200 24:0x110 28:0x200" },
        { 5, 4, "4:0x200 8:0x110 12:0x200 16:0x110 20:0x200 24:0x111 28:0x200 32:0x110 36:0x200" },
        { 6, 4, "4:0x200 8:0x110 12:0x200 16:0x110 20:0x200 24:0x111 28:0x200 32:0x110 36:0x200 40:0x110 44:0x200" },
        { 3, 8, "4:0x200 8:0x200" },
        { 5, 8, "4:0x200 8:0x200 12:0x111 16:0x200" },
        { 6, 8, "4:0x200 8:0x200 12:0x111 16:0x200 20:0x200" },
        { 7, 8, "4:0x200 8:0x200 12:0x111 16:0x200 20:0x111 24:0x200" },
        { 9, 8, "4:0x200 8:0x200 12:0x111 16:0x200 20:0x200 24:0x111 28:0x200 32:0x200" },
        { 12, 8, "4:0x200 8:0x200 12:0x111 16:0x200 20:0x200 24:0x111 28:0x200 32:0x200 36:0x111 40:0x200 44:0x200" },
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(QString("%1/%2").arg(r.z).arg(r.n).toStdString());
        EXPECT_EQ(nodesText(Groups::endings(Fraction(r.z, r.n))).toStdString(), r.nodes);
    }
}

// A signature without a table of its own gets one node at each beat after the first, with a break
// for all three types.
TEST(Groups, EndingsBuildsMissingSignaturesOnBeats)
{
    struct Row { int z; int n; const char* nodes; };
    // A beat lasts 32 / n positions: 4/8 gives 4, so the nodes fall on 4, 8 and 12, and 3/16 gives
    // 2, so they fall on 2 and 4. With one beat or none there is no later beat to mark, and the
    // list stays empty. 4/8 and 2/4 have equal value but separate tables, so the lookup must not
    // reduce the fraction.
    const Row rows[] = {
        { 4, 8, "4:0x111 8:0x111 12:0x111" },   // not the same as 2/4
        { 2, 8, "4:0x111" },
        { 1, 4, "" },
        { 3, 16, "2:0x111 4:0x111" },
        { 5, 32, "1:0x111 2:0x111 3:0x111 4:0x111" },
        { 0, 4, "" },
        // No beat unit: every beat would fall on position 0; one node stands for them.
        { 4, 3, "0:0x111" },
        { 3, 1, "0:0x111" },
        { 1, 3, "" },
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(QString("%1/%2").arg(r.z).arg(r.n).toStdString());
        EXPECT_EQ(nodesText(Groups::endings(Fraction(r.z, r.n))).toStdString(), r.nodes);
    }
}

// Callers may hold the returned reference, as the EndBeam fixture does, so adding signatures must
// not move or change tables handed out earlier. One table from the built-in list and one made on
// request are both watched.
TEST(Groups, EndingsReferencesStayValidWhileTheCacheGrows)
{
    const Groups& g44 = Groups::endings(Fraction(4, 4));
    const Groups& g48 = Groups::endings(Fraction(4, 8));
    // A copy by value, because comparing g48 with itself would pass even if its contents had
    // changed.
    const Groups copy48 = g48;
    // These signatures aren't in the tables above, so the calls make the cache hold many more
    // entries.
    for (int z = 1; z < 200; ++z) {
        Groups::endings(Fraction(z, 64));
    }
    EXPECT_EQ(&Groups::endings(Fraction(4, 4)), &g44);
    EXPECT_EQ(&Groups::endings(Fraction(4, 8)), &g48);
    EXPECT_EQ(g48, copy48);
    EXPECT_EQ(nodesText(g44).toStdString(), "4:0x200 8:0x110 12:0x200 16:0x111 20:0x200 24:0x110 28:0x200");
}

// A lookup needs a node at exactly the given tick, and then reads the digit of the note type. Tick
// 480 is pos 8 with 0x110: the eighth digit is 0 and gives AUTO, the 16th digit is 1 and gives
// BEGIN. Quarters and 64ths have no digit, so they give AUTO even at 960, where 0x111 breaks the
// other types.
TEST(Groups, BeamModeReadsTheFieldOfTheType)
{
    const Groups& g = Groups::endings(Fraction(4, 4));
    struct Row { int tick; DT type; Mode mode; };
    const Row rows[] = {
        { 960, DT::V_EIGHTH, Mode::BEGIN },
        { 480, DT::V_EIGHTH, Mode::AUTO },
        { 480, DT::V_16TH, Mode::BEGIN },
        { 240, DT::V_32ND, Mode::BEGIN32 },
        { 240, DT::V_EIGHTH, Mode::AUTO },
        { 240, DT::V_16TH, Mode::AUTO },
        { 960, DT::V_QUARTER, Mode::AUTO },
        { 960, DT::V_64TH, Mode::AUTO },
        { 250, DT::V_32ND, Mode::AUTO },   // between nodes
        { 0, DT::V_EIGHTH, Mode::AUTO },    // before the first node
        { 1920, DT::V_EIGHTH, Mode::AUTO }, // after the last node
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.tick);
        SCOPED_TRACE(int(r.type));
        EXPECT_EQ(g.beamMode(r.tick, r.type), r.mode);
    }

    // A different code in each digit shows which digit a type reads: 0x321 gives the eighth 1, the
    // 16th 2 and the 32nd 3.
    const Groups codes { { 2, 0x321 } };
    EXPECT_EQ(codes.beamMode(120, DT::V_EIGHTH), Mode::BEGIN);
    EXPECT_EQ(codes.beamMode(120, DT::V_16TH), Mode::BEGIN32);
    EXPECT_EQ(codes.beamMode(120, DT::V_32ND), Mode::BEGIN64);
    // A code above 3 has no beam mode and falls back to AUTO.
    const Groups unknownCode { { 2, 0x004 } };
    EXPECT_EQ(unknownCode.beamMode(120, DT::V_EIGHTH), Mode::AUTO);
}

TEST(Groups, AddStopReplacesOnlyTheFieldOfTheType)
{
    // A copy, so the edits below stay out of the shared table; the last check of this test holds
    // addStop() to that.
    Groups g = Groups::endings(Fraction(4, 4));
    const size_t n = g.size();
    g.addStop(1440, DT::V_16TH, Mode::BEGIN32);
    ASSERT_EQ(g.size(), n);
    // Tick 1440 is pos 24, the sixth node. BEGIN32 is code 2 and goes in the 16th digit, so 0x110
    // becomes 0x120 and the 32nd digit keeps its 1.
    EXPECT_EQ(g[5], (GroupNode { 24, 0x120 }));
    EXPECT_EQ(g.beamMode(1440, DT::V_16TH), Mode::BEGIN32);
    EXPECT_EQ(g.beamMode(1440, DT::V_32ND), Mode::BEGIN);

    g.addStop(1440, DT::V_EIGHTH, Mode::BEGIN64);
    // The eighth digit was 0 and now takes code 3, next to the 2 written before: 0x120 becomes
    // 0x123.
    EXPECT_EQ(g[5], (GroupNode { 24, 0x123 }));

    // The endings cache itself is untouched.
    EXPECT_EQ(Groups::endings(Fraction(4, 4))[5], (GroupNode { 24, 0x110 }));
}

// Ticks arrive out of order and the nodes still end up sorted by pos. 959 / 60 is cut to 15,
// unlike in beamMode(), where a tick between two nodes matches neither.
TEST(Groups, AddStopInsertsNewNodesInOrder)
{
    Groups g;
    g.addStop(600, DT::V_EIGHTH, Mode::BEGIN);    // pos 10
    g.addStop(240, DT::V_32ND, Mode::BEGIN64);    // pos 4
    g.addStop(1800, DT::V_16TH, Mode::BEGIN32);   // pos 30
    g.addStop(959, DT::V_EIGHTH, Mode::BEGIN);    // pos 15: the tick is cut down to a 32nd
    EXPECT_EQ(nodesText(g).toStdString(), "4:0x300 10:0x1 15:0x1 30:0x20");
}

TEST(Groups, AddStopIgnoresOtherTypesAndModes)
{
    Groups g = Groups::endings(Fraction(3, 4));
    const Groups before = g;
    for (DT t : { DT::V_QUARTER, DT::V_64TH, DT::V_MEASURE, DT::V_INVALID }) {
        g.addStop(480, t, Mode::BEGIN);
    }
    // Tick 480 has a node in 3/4 (pos 8) and 360 has none (pos 6), so a mode without a code may
    // neither clear an existing digit nor insert an empty node.
    for (Mode m : { Mode::AUTO, Mode::MID, Mode::END, Mode::NONE, Mode::INVALID }) {
        g.addStop(480, DT::V_EIGHTH, m);
        g.addStop(360, DT::V_EIGHTH, m);
    }
    EXPECT_EQ(g, before);
}

// Eighths in 4/4 on the second voice unless changed; prev ends where cr starts.
struct EndBeam : ::testing::Test {
    const Groups& g44 = Groups::endings(Fraction(4, 4));
    // Made-up addresses that stand for two different tuplets. They point to no object, so they may
    // be compared but never dereferenced.
    const Cv::Tuplet* tupletA = reinterpret_cast<const Cv::Tuplet*>(0x1000);
    const Cv::Tuplet* tupletB = reinterpret_cast<const Cv::Tuplet*>(0x2000);

    // Builds a chord with no tuplet, in voice 0. That is the first voice, so the gap rule stays
    // off until a test sets another one.
    static Groups::ChordRestInfo cr(int rtick, DT type, int dots = 0)
    {
        Groups::ChordRestInfo c;
        TDuration d(type);
        d.setDots(dots);
        c.duration = d;
        c.rtick = Fraction::fromTicks(rtick);
        // tick counts from the start of the score and rtick from the start of the bar; the
        // difference of 1920 is one 4/4 bar.
        c.tick = Fraction::fromTicks(1920 + rtick);  // in the second bar
        c.voice = 0;
        return c;
    }
    // Copies c and moves it back by length, then lets it last as long, so it ends exactly where c
    // starts. A test makes a gap by shortening actualTicks afterwards. Later changes to c don't
    // reach the copy.
    static Groups::ChordRestInfo before(const Groups::ChordRestInfo& c, int length)
    {
        Groups::ChordRestInfo p = c;
        p.tick = c.tick - Fraction::fromTicks(length);
        p.rtick = c.rtick - Fraction::fromTicks(length);
        p.actualTicks = Fraction::fromTicks(length);
        return p;
    }
    Mode endBeam(const Groups::ChordRestInfo& c, const Groups::ChordRestInfo* p = nullptr) const
    {
        return Groups::endBeam(g44, Fraction(1, 1), c, p);
    }
};

// A mode other than AUTO is returned as it is. A grace chord is settled next, before the groups
// are asked, which is why its AUTO stands at a tick where they would give BEGIN.
TEST_F(EndBeam, OwnModeAndGraceChordsDecideFirst)
{
    Groups::ChordRestInfo c = cr(960, DT::V_EIGHTH);
    c.beamMode = Mode::NONE;
    EXPECT_EQ(endBeam(c), Mode::NONE);
    c.beamMode = Mode::MID;
    EXPECT_EQ(endBeam(c), Mode::MID);

    // The groups would begin a beam here, but a grace chord keeps its own AUTO.
    c.beamMode = Mode::AUTO;
    EXPECT_EQ(endBeam(c), Mode::BEGIN);
    c.grace = true;
    EXPECT_EQ(endBeam(c), Mode::AUTO);
}

TEST_F(EndBeam, GroupsDecideByTickAndType)
{
    EXPECT_EQ(endBeam(cr(960, DT::V_EIGHTH)), Mode::BEGIN);
    EXPECT_EQ(endBeam(cr(480, DT::V_16TH)), Mode::BEGIN);
    EXPECT_EQ(endBeam(cr(240, DT::V_32ND)), Mode::BEGIN32);
    EXPECT_EQ(endBeam(cr(480, DT::V_EIGHTH)), Mode::AUTO);
    // A dotted eighth is still looked up as an eighth.
    EXPECT_EQ(endBeam(cr(960, DT::V_EIGHTH, 1)), Mode::BEGIN);
}

TEST_F(EndBeam, TimeStretchScalesTheRelativeTick)
{
    // A local 2/4 against a global 4/4 doubles the position: 480 counts as 960.
    const Groups::ChordRestInfo c = cr(480, DT::V_EIGHTH);
    // The stretch multiplies rtick before the lookup: 480 * 2 = 960, pos 16, where eighths break.
    // Without it, 480 would give AUTO.
    EXPECT_EQ(Groups::endBeam(g44, Fraction(2, 1), c, nullptr), Mode::BEGIN);
    // The other direction: 1920 / 2 = 960. Unscaled, 1920 lies past the last node and would give
    // AUTO.
    EXPECT_EQ(Groups::endBeam(g44, Fraction(1, 2), cr(1920, DT::V_EIGHTH), nullptr), Mode::BEGIN);
}

// The previous chord ends 240 ticks before the bar line and c is in the second voice, so the gap
// rule would give BEGIN if the start of the bar didn't settle the matter first.
TEST_F(EndBeam, StartOfBarIsAutoEvenAfterAGap)
{
    Groups::ChordRestInfo c = cr(0, DT::V_EIGHTH);
    c.voice = 1;
    Groups::ChordRestInfo p = before(c, 480);
    p.actualTicks = Fraction::fromTicks(240);  // ends early
    EXPECT_EQ(endBeam(c, &p), Mode::AUTO);
}

TEST_F(EndBeam, GapInAVoiceOtherThanTheFirstBreaksTheBeam)
{
    Groups::ChordRestInfo c = cr(480, DT::V_EIGHTH);
    Groups::ChordRestInfo p = before(c, 480);  // starts at 0 of the bar
    // c starts at 480, so 240 ticks are left uncovered. The groups give AUTO for an eighth at 480,
    // so the BEGIN below can come from the gap alone.
    p.actualTicks = Fraction::fromTicks(240);  // ends at 240
    // p was copied earlier and stays in voice 0: it's the voice of c that decides whether the gap
    // counts.
    c.voice = 1;
    EXPECT_EQ(endBeam(c, &p), Mode::BEGIN);
    c.voice = 3;
    EXPECT_EQ(endBeam(c, &p), Mode::BEGIN);

    c.voice = 0;  // the first voice ignores gaps
    EXPECT_EQ(endBeam(c, &p), Mode::AUTO);

    c.voice = 1;
    p.actualTicks = Fraction::fromTicks(480);  // no gap
    EXPECT_EQ(endBeam(c, &p), Mode::AUTO);

    p.actualTicks = Fraction::fromTicks(240);
    p.tuplet = tupletA;  // a previous element in a tuplet is not checked for a gap
    // c joins the same tuplet so that no tuplet border lies between the two. With a border, the
    // rule for equal values would give BEGIN by itself and hide the result for the gap.
    c.tuplet = tupletA;
    EXPECT_EQ(endBeam(c, &p), Mode::AUTO);
}

TEST_F(EndBeam, EqualValuesAcrossATupletBorderBeamOneLevelFiner)
{
    // Eighth at 480: no eighth node, but the 16th field begins a beam there.
    Groups::ChordRestInfo c = cr(480, DT::V_EIGHTH);
    Groups::ChordRestInfo p = before(c, 320);
    struct Row { const Cv::Tuplet* prevTuplet; const Cv::Tuplet* crTuplet; Mode mode; };
    // A border means that the two tuplet pointers differ, whether one of them is null or both are
    // set. Equal pointers, two nulls included, leave the plain eighth lookup, which gives AUTO at
    // 480.
    const Row rows[] = {
        { nullptr, nullptr, Mode::AUTO },
        { tupletA, tupletA, Mode::AUTO },
        { tupletA, nullptr, Mode::BEGIN },
        { nullptr, tupletA, Mode::BEGIN },
        { tupletA, tupletB, Mode::BEGIN },
    };
    for (const Row& r : rows) {
        p.tuplet = r.prevTuplet;
        c.tuplet = r.crTuplet;
        EXPECT_EQ(endBeam(c, &p), r.mode);
    }

    p.tuplet = tupletA;
    c.tuplet = nullptr;
    // Values must be equal, dots included.
    Groups::ChordRestInfo dotted = p;
    dotted.duration.setDots(1);
    EXPECT_EQ(endBeam(c, &dotted), Mode::AUTO);
    Groups::ChordRestInfo quarter = p;
    quarter.duration = TDuration(DT::V_QUARTER);
    EXPECT_EQ(endBeam(c, &quarter), Mode::AUTO);

    // Quarters are looked up as 16ths too.
    Groups::ChordRestInfo cq = cr(480, DT::V_QUARTER);
    Groups::ChordRestInfo pq = before(cq, 320);
    pq.tuplet = tupletA;
    // A quarter has no digit of its own and would give AUTO; read as a 16th, pos 8 with 0x110
    // gives BEGIN.
    EXPECT_EQ(endBeam(cq, &pq), Mode::BEGIN);

    // A 16th at 240 is looked up as a 32nd: break to two beams.
    Groups::ChordRestInfo c16 = cr(240, DT::V_16TH);
    Groups::ChordRestInfo p16 = before(c16, 80);
    p16.tuplet = tupletA;
    // Pos 4 holds 0x200: its 16th digit is 0 and its 32nd digit is 2, so BEGIN32 shows that the
    // finer digit was read.
    EXPECT_EQ(endBeam(c16, &p16), Mode::BEGIN32);

    // Eighths are looked up as 16ths, not 32nds; 32nds as 64ths, which no node answers.
    const Groups only32 { { 8, 0x200 } };
    // The one node sets just the 32nd digit, so going two levels finer would show up here as
    // BEGIN32.
    EXPECT_EQ(Groups::endBeam(only32, Fraction(1, 1), c, &p), Mode::AUTO);
    const Groups only16 { { 8, 0x010 } };
    Groups::ChordRestInfo c32 = cr(480, DT::V_32ND);
    Groups::ChordRestInfo p32 = before(c32, 40);
    p32.tuplet = tupletA;
    EXPECT_EQ(Groups::endBeam(only16, Fraction(1, 1), c32, &p32), Mode::AUTO);
}

TEST_F(EndBeam, GapWinsOverTheTupletRule)
{
    Groups::ChordRestInfo c = cr(240, DT::V_16TH);
    Groups::ChordRestInfo p = before(c, 240);
    p.actualTicks = Fraction::fromTicks(120);
    c.voice = 2;
    c.tuplet = tupletA;
    // The finer lookup at pos 4 would give BEGIN32, so a plain BEGIN shows that the gap was judged
    // before the tuplet border.
    EXPECT_EQ(endBeam(c, &p), Mode::BEGIN);
}

QByteArray writeGroups(const Groups& g)
{
    QBuffer buf;
    buf.open(QIODevice::WriteOnly);
    Cv::XmlWriter xml(nullptr, &buf);
    g.write(xml);
    // Has to come before buf.data(), or text still held back by the writer could be missing from
    // the result.
    xml.flush();
    return buf.data();
}

// Reads the Groups element inside <r>...</r> into g and returns the name of
// the element that follows it.
QString readGroups(const QByteArray& data, Groups& g)
{
    Cv::XmlReader e(data);
    e.readNextStartElement();  // r
    while (e.readNextStartElement()) {
        if (e.name() == QLatin1String("Groups")) {
            g.read(e);
            // Shows where read() left the reader. If it stopped too early or ran past its end tag,
            // the name returned wouldn't be that of the next sibling.
            return e.readNextStartElement() ? e.name().toString() : QString();
        }
        e.skipCurrentElement();
    }
    return QString();
}

TEST(GroupsXml, WritesOneNodeElementPerNode)
{
    // Lines without their indentation.
    auto lines = [](const QByteArray& text) {
        QStringList l;
        for (const QString& s : QString::fromUtf8(text).split('\n', Qt::SkipEmptyParts)) {
            l << s.trimmed();
        }
        return l.join('|').toStdString();
    };
    // The file holds actions as decimal numbers: 0x200 is written as 512 and 0x111 as 273.
    const Groups g { { 4, 0x200 }, { 8, 0x111 } };
    EXPECT_EQ(lines(writeGroups(g)),
              "<Groups>|<Node pos=\"4\" action=\"512\"/>|<Node pos=\"8\" action=\"273\"/>|</Groups>");
    EXPECT_EQ(lines(writeGroups(Groups())), "<Groups>|</Groups>");
}

TEST(GroupsXml, RoundTrip)
{
    for (const Fraction& sig : { Fraction(4, 4), Fraction(7, 8), Fraction(5, 16) }) {
        SCOPED_TRACE(sig.toString().toStdString());
        Groups g = Groups::endings(sig);
        // In 4/4 and 7/8 this changes the existing node at pos 24. 5/16 has beats at 2, 4, 6 and
        // 8, so there it adds a node at the end. The next call adds pos 1 at the front of all
        // three.
        g.addStop(1440, DT::V_16TH, Mode::BEGIN32);
        g.addStop(60, DT::V_EIGHTH, Mode::BEGIN);
        Groups back;
        EXPECT_EQ(readGroups("<r>" + writeGroups(g) + "<after/></r>", back), "after");
        EXPECT_EQ(back, g);
    }
}

// Reading neither clears the list, sorts it nor merges equal positions: the node already in g
// stays first and pos 2 appears twice. A missing pos reads as 0. A Node inside a foreign element
// belongs to that element and is skipped with it.
TEST(GroupsXml, ReadAppendsNodesAsReadAndSkipsTheRest)
{
    Groups g { { 2, 0x1 } };
    const QByteArray data =
        "<r><Groups>"
        "<Node pos=\"12\" action=\"273\"><extra>1</extra></Node>"
        "<Comment>x<Node pos=\"99\" action=\"1\"/></Comment>"
        "<Node pos=\"4\" action=\"512\"/>"
        "<Node pos=\"2\" action=\"16\"/>"
        "<Node action=\"1\"/>"
        "</Groups><after/></r>";
    EXPECT_EQ(readGroups(data, g), "after");
    EXPECT_EQ(nodesText(g).toStdString(), "2:0x1 12:0x111 4:0x200 2:0x10 0:0x1");
}

}  // namespace tst_groups
