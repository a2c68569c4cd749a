// The tuplet bookkeeping of one voice while the first pass reads notes.

#include <gtest/gtest.h>

#include "mxmltupletnest.h"
#include "mxmltupletstate.h"

namespace tst_mxmltupletstate {

using namespace Cv;
using namespace Cv::MxmlTupletFlag;

// Feeds tables of notes, one voice per case, to the tuplet readers and checks what each note makes
// them do. MxmlTupletState is driven first: it tracks a single running tuplet and answers with
// flags. The two duration helpers that work out what an unfinished tuplet lacks are checked on
// their own. MxmlTupletNest is driven last: it keeps a stack of levels and answers with counts of
// levels to close, ratios to open, and levels to exchange or divide. Both readers carry state from
// note to note, so the rows of a case have to stay in voice order and each case starts with a
// fresh object.
struct TupletNote {
    // The sounding length, with the time modification already applied: a triplet eighth is 1/8 *
    // 2/3 = 1/12.
    Fraction duration;
    Fraction timeMod;
    MxmlStartStop startStop;
    TDuration::DurationType normalType;
    // The complete set expected for the note, compared for equality, so an extra flag fails just
    // as a lacking one does.
    MxmlTupletFlags flags;
    // What the tuplet closed ahead of this note still lacks. After two notes of 1/12 a plain note
    // finds 1/6, which is 2/3 of 1/4, so 1/12 is missing.
    Fraction missingBefore;
    // What the tuplet lacks when this note itself closes it, as a stop on the second of three
    // notes does.
    Fraction missingAfter;
};

// Time modifications are factors on the written length, normal over actual: three in the time of
// two is 2/3.
const Fraction triplet(2, 3);
const Fraction plain(1, 1);
// Zero length: nothing is missing.
const Fraction none(0, 1);
// Stands for a note that names no normal type, which leaves the durations and the ratio to tell
// when the tuplet is full.
constexpr auto noType = TDuration::DurationType::V_INVALID;
constexpr auto eighthType = TDuration::DurationType::V_EIGHTH;
constexpr auto noMark = MxmlStartStop::NONE;

TEST(MxmlTupletStates, ActionsOfNoteSequences)
{
    // Without a stop mark a tuplet ends once it is full: 1/12 + 1/12 + 1/12 = 1/4 closes on the
    // third note, and with an eighth as normal type 1/6 + 1/12 = 1/4 closes on the second. A start
    // on a note without time modification opens and closes at once, without ADD_TUPLET. A start
    // while a tuplet runs gives both STOP_PREVIOUS and START_NEW; the single 1/12 before it is
    // completed to 1/8, hence 1/24.
    const struct {
        const char* name;
        std::vector<TupletNote> notes;
    } cases[] = {
        { "implicit triplet fills itself", {
            { Fraction(1, 12), triplet, noMark, noType, START_NEW | ADD_TUPLET, none, none },
            { Fraction(1, 12), triplet, noMark, noType, ADD_TUPLET, none, none },
            { Fraction(1, 12), triplet, noMark, noType, ADD_TUPLET | STOP_CURRENT, none, none } } },
        { "a plain note ends an incomplete triplet", {
            { Fraction(1, 12), triplet, MxmlStartStop::START, noType, START_NEW | ADD_TUPLET, none, none },
            { Fraction(1, 12), triplet, noMark, noType, ADD_TUPLET, none, none },
            { Fraction(1, 4), plain, noMark, noType, STOP_PREVIOUS, Fraction(1, 12), none } } },
        { "a stop on the second note", {
            { Fraction(1, 12), triplet, MxmlStartStop::START, noType, START_NEW | ADD_TUPLET, none, none },
            { Fraction(1, 12), triplet, MxmlStartStop::STOP, noType, ADD_TUPLET | STOP_CURRENT, none, Fraction(1, 12) } } },
        { "quarter and eighth fill a triplet", {
            { Fraction(1, 6), triplet, noMark, eighthType, START_NEW | ADD_TUPLET, none, none },
            { Fraction(1, 12), triplet, noMark, eighthType, ADD_TUPLET | STOP_CURRENT, none, none } } },
        { "a dotted quarter counts three eighths", {
            { Fraction(1, 4), Fraction(3, 2), noMark, eighthType, START_NEW | ADD_TUPLET, none, none },
            { Fraction(1, 4), Fraction(3, 2), noMark, eighthType, ADD_TUPLET | STOP_CURRENT, none, none } } },
        { "a start without time modification", {
            { Fraction(1, 4), plain, MxmlStartStop::START, noType, START_NEW | STOP_CURRENT, none, none } } },
        { "a new start ends the running tuplet", {
            { Fraction(1, 12), triplet, MxmlStartStop::START, noType, START_NEW | ADD_TUPLET, none, none },
            { Fraction(1, 12), triplet, MxmlStartStop::START, noType, STOP_PREVIOUS | START_NEW | ADD_TUPLET, Fraction(1, 24), none } } },
        { "plain notes", {
            { Fraction(1, 4), plain, noMark, noType, NONE, none, none } } },
    };
    for (const auto& c : cases) {
        // One state for the whole case: what a note does depends on the notes read before it.
        MxmlTupletState state;
        int i = 0;
        for (const TupletNote& n : c.notes) {
            // Set afresh for each note, so that an amount reported for one note can't pass for
            // that of the next.
            Fraction before(0, 1);
            Fraction after(0, 1);
            const MxmlTupletFlags flags = state.determineTupletAction(n.duration, n.timeMod, n.startStop, TDuration(n.normalType),
                                                                      before, after);
            EXPECT_EQ(flags, n.flags) << c.name << " note " << i;
            EXPECT_EQ(before, n.missingBefore) << c.name << " note " << i << " " << qPrintable(before.print());
            EXPECT_EQ(after, n.missingAfter) << c.name << " note " << i << " " << qPrintable(after.print());
            ++i;
        }
    }
}

TEST(MxmlTupletStates, MissingDurations)
{
    // In each row duration = fraction * full and missing = full - duration. For 3/20 that is 3/5
    // of 1/4, leaving 1/4 - 3/20 = 1/10. A length that is a full one by itself, 1/4 or 3/4, gives
    // the fraction 1/1 and nothing missing.
    const struct {
        Fraction duration;
        Fraction fraction;
        Fraction full;
        Fraction missing;
    } cases[] = {
        { Fraction(1, 6), Fraction(2, 3), Fraction(1, 4), Fraction(1, 12) },
        { Fraction(3, 20), Fraction(3, 5), Fraction(1, 4), Fraction(1, 10) },
        { Fraction(1, 4), Fraction(1, 1), Fraction(1, 4), Fraction(0, 1) },
        { Fraction(3, 4), Fraction(1, 1), Fraction(3, 4), Fraction(0, 1) },
    };
    for (const auto& c : cases) {
        Fraction f;
        Fraction u;
        determineTupletFractionAndFullDuration(c.duration, f, u);
        // Compared as text, so the printed numerator and denominator have to match, not just the
        // value.
        EXPECT_EQ(f.print(), c.fraction.print()) << qPrintable(c.duration.print());
        EXPECT_EQ(u.print(), c.full.print()) << qPrintable(c.duration.print());
        EXPECT_EQ(missingTupletDuration(c.duration), c.missing) << qPrintable(c.duration.print());
    }
}

}  // namespace tst_mxmltupletstate

namespace tst_mxmltupletnest {

using namespace Cv;

// A note of a voice: duration, time modification (with the tuplets around
// it), its tuplet marks as "start N a:n" or "stop N", and what it does:
// closed before, ratios started, added, closed after, missing before and
// after; the levels exchanged before and after it, and the level given an
// enclosing tuplet before it with that tuplet's and its own new ratio.
struct NestNote {
    Fraction duration;
    // For a nested note this is the product of all the levels around it: 2/3 * 4/5 = 8/15 for five
    // in four inside a triplet.
    Fraction timeMod;
    QStringList marks;
    int closeBefore;
    // Ratios are actual over normal, the inverse of timeMod, in the order in which the levels are
    // opened. Two starts without ratios give just one entry, 15/8, since 8/15 alone doesn't tell
    // how it divides.
    QList<Fraction> open;
    bool add;
    int closeAfter;
    // When several levels close, the inner one is completed first and that counts for the outer
    // one. With 1/12 and then three notes of 1/30, the inner tuplet has 1/10 of 1/6 and lacks
    // 1/15; filled up, it brings the outer one to 1/12 + 1/6 = 1/4, which is full.
    Fraction missingBefore;
    Fraction missingAfter;
    // The value is the level that changes places with the one inside it, 0 being the outermost; -1
    // means no exchange. Rows that leave out the trailing members get these defaults, so they also
    // check that no exchange or division happens.
    int swapBefore = -1;
    // Needed when the stop of the level opened first comes first: that level proves to be the
    // inner one, and has to be moved inside before closeAfter ends it.
    int swapAfter = -1;
    // A division adds a level that doesn't appear in open. A level of 15/8 followed by a note with
    // 2/3 becomes 3/2 around 15/8 / 3/2 = 5/4; closeBefore then ends the inner part and the note
    // joins the outer one.
    int splitBefore = -1;
    Fraction splitOuter = Fraction();
    Fraction splitInner = Fraction();
};

// The parts are told apart by position, so a type needs a ratio in front of it: "start 1 3:2
// quarter" gives number 1, actual 3, normal 2 and a shown quarter.
QList<MxmlTupletMark> marksOf(const QStringList& texts)
{
    QList<MxmlTupletMark> marks;
    for (const QString& t : texts) {
        const QStringList f = t.split(' ');
        MxmlTupletMark m;
        // Any first word other than "start" is taken as a stop.
        m.type = f[0] == "start" ? MxmlStartStop::START : MxmlStartStop::STOP;
        // value() gives an empty string when the number is left out, where f[1] would be out of
        // range.
        m.number = f.value(1);
        // Without a ratio, actual and normal keep the defaults of MxmlTupletMark; this is how the
        // cases of two starts without ratios are fed.
        if (f.size() > 2) {
            m.actual = f[2].section(':', 0, 0).toInt();
            m.normal = f[2].section(':', 1, 1).toInt();
        }
        if (f.size() > 3) {
            m.shownType = TDuration(f[3]);
        }
        marks.append(m);
    }
    return marks;
}

TEST(MxmlTupletNests, ActionsOfNoteSequences)
{
    const Fraction none(0, 1);
    const Fraction e3(1, 12);          // a triplet eighth
    // 1/16 * 8/15 = 1/30, so five of them last 1/6, as long as two triplet eighths.
    const Fraction s5(1, 30);          // a 16th of five in four inside it
    const Fraction t(2, 3);
    const Fraction t5(8, 15);
    // The ratios as open lists them, inverse to the modifications: r3 belongs to t, and r3 * r5 =
    // 15/8 to t5.
    const Fraction r3(3, 2);
    const Fraction r5(5, 4);
    // A tuplet with marks may run past the point where its notes would fill a shorter one: the
    // first case adds up to 2/12 + 5/30 + 2/12 = 1/2 before "stop 1" ends it. In the cases of
    // triplets one after another, the second one has no marks and is opened and closed by its
    // durations alone.
    const struct {
        const char* name;
        QList<NestNote> notes;
    } cases[] = {
        { "five in four inside a triplet", {
            { e3, t, { "start 1" }, 0, { r3 }, true, 0, none, none },
            { e3, t, {}, 0, {}, true, 0, none, none },
            { s5, t5, { "start 2 5:4" }, 0, { r5 }, true, 0, none, none },
            { s5, t5, {}, 0, {}, true, 0, none, none },
            { s5, t5, {}, 0, {}, true, 0, none, none },
            { s5, t5, {}, 0, {}, true, 0, none, none },
            { s5, t5, { "stop 2" }, 0, {}, true, 1, none, none },
            { e3, t, {}, 0, {}, true, 0, none, none },
            { e3, t, { "stop 1" }, 0, {}, true, 1, none, none } } },
        { "two starts on a note, two stops on a note", {
            { s5, t5, { "start 1 3:2 quarter", "start 2 5:4" }, 0, { r3, r5 }, true, 0, none, none },
            { s5, t5, {}, 0, {}, true, 0, none, none },
            { s5, t5, {}, 0, {}, true, 0, none, none },
            { s5, t5, {}, 0, {}, true, 0, none, none },
            { s5, t5, { "stop 2" }, 0, {}, true, 1, none, none },
            { e3, t, {}, 0, {}, true, 0, none, none },
            { e3, t, {}, 0, {}, true, 0, none, none },
            { s5, t5, { "start 2 5:4" }, 0, { r5 }, true, 0, none, none },
            { s5, t5, {}, 0, {}, true, 0, none, none },
            { s5, t5, {}, 0, {}, true, 0, none, none },
            { s5, t5, {}, 0, {}, true, 0, none, none },
            { s5, t5, { "stop 1", "stop 2" }, 0, {}, true, 2, none, none } } },
        { "a plain note ends both, completing the inner one", {
            { e3, t, { "start 1" }, 0, { r3 }, true, 0, none, none },
            { s5, t5, { "start 2 5:4" }, 0, { r5 }, true, 0, none, none },
            { s5, t5, {}, 0, {}, true, 0, none, none },
            { s5, t5, {}, 0, {}, true, 0, none, none },
            { Fraction(1, 4), Fraction(1, 1), {}, 2, {}, false, 0, Fraction(1, 15), none } } },
        // which of two tuplets started on one note encloses the other, the
        // file shows later
        { "two starts on a note, the inner one's mark first, its stop comes first", {
            { s5, t5, { "start 1 5:4 16th", "start 2 3:2 eighth" }, 0, { r5, r3 }, true, 0, none, none },
            { s5, t5, {}, 0, {}, true, 0, none, none },
            { s5, t5, {}, 0, {}, true, 0, none, none },
            { s5, t5, {}, 0, {}, true, 0, none, none },
            { s5, t5, { "stop 1" }, 0, {}, true, 1, none, none, -1, 0 },
            { Fraction(1, 12), t, { "stop 2" }, 0, {}, true, 1, none, none } } },
        { "two starts on a note, the inner one's mark first, the next note's modification tells", {
            { s5, t5, { "start 1 5:4 16th", "start 2 3:2 eighth" }, 0, { r5, r3 }, true, 0, none, none },
            { s5, t5, {}, 0, {}, true, 0, none, none },
            { s5, t5, {}, 0, {}, true, 0, none, none },
            { s5, t5, {}, 0, {}, true, 0, none, none },
            { s5, t5, {}, 0, {}, true, 0, none, none },
            { Fraction(1, 12), t, { "stop 2" }, 1, {}, true, 1, none, none, 0 } } },
        { "two starts on a note, the outer one's mark first: nothing changes", {
            { s5, t5, { "start 1 3:2 eighth", "start 2 5:4 16th" }, 0, { r3, r5 }, true, 0, none, none },
            { s5, t5, {}, 0, {}, true, 0, none, none },
            { s5, t5, {}, 0, {}, true, 0, none, none },
            { s5, t5, {}, 0, {}, true, 0, none, none },
            { s5, t5, { "stop 2" }, 0, {}, true, 1, none, none },
            { Fraction(1, 12), t, { "stop 1" }, 0, {}, true, 1, none, none } } },
        { "two starts without ratios: one tuplet until the next note's modification divides it", {
            { s5, t5, { "start 1", "start 2" }, 0, { Fraction(15, 8) }, true, 0, none, none },
            { s5, t5, {}, 0, {}, true, 0, none, none },
            { s5, t5, {}, 0, {}, true, 0, none, none },
            { s5, t5, {}, 0, {}, true, 0, none, none },
            { s5, t5, { "stop 2" }, 0, {}, true, 0, none, none },
            { Fraction(1, 12), t, { "stop 1" }, 1, {}, true, 1, none, none, -1, -1, 0, r3, r5 } } },
        { "two starts without ratios, undivided: the stopped one ends before the next note", {
            { s5, t5, { "start 1", "start 2" }, 0, { Fraction(15, 8) }, true, 0, none, none },
            { s5, t5, {}, 0, {}, true, 0, none, none },
            { s5, t5, { "stop 1" }, 0, {}, true, 0, none, none },
            // completed to an eighth, as a tuplet stopped early is
            { s5, t5, { "start 1" }, 1, { Fraction(15, 8) }, true, 0, Fraction(1, 40), none },
            { s5, t5, {}, 0, {}, true, 0, none, none },
            { Fraction(1, 4), Fraction(1, 1), {}, 1, {}, false, 0, Fraction(7, 120), none } } },
        // as MxmlTupletState reads them
        { "triplets one after another", {
            { e3, t, { "start 1" }, 0, { r3 }, true, 0, none, none },
            { e3, t, {}, 0, {}, true, 0, none, none },
            { e3, t, { "stop 1" }, 0, {}, true, 1, none, none },
            { e3, t, {}, 0, { r3 }, true, 0, none, none },
            { e3, t, {}, 0, {}, true, 0, none, none },
            { e3, t, {}, 0, {}, true, 1, none, none } } },
        { "a plain note ends an incomplete triplet", {
            { e3, t, { "start 1" }, 0, { r3 }, true, 0, none, none },
            { e3, t, {}, 0, {}, true, 0, none, none },
            { Fraction(1, 4), Fraction(1, 1), {}, 1, {}, false, 0, e3, none } } },
    };
    for (const auto& c : cases) {
        MxmlTupletNest nest;
        int i = 0;
        for (const NestNote& n : c.notes) {
            // The normal type is left invalid for all notes here; a type comes in only through the
            // marks.
            const MxmlTupletActions a = nest.noteAction(n.duration, n.timeMod, marksOf(n.marks), TDuration());
            EXPECT_EQ(a.closeBefore, n.closeBefore) << c.name << " note " << i;
            EXPECT_EQ(a.open, n.open) << c.name << " note " << i;
            EXPECT_EQ(a.add, n.add) << c.name << " note " << i;
            EXPECT_EQ(a.closeAfter, n.closeAfter) << c.name << " note " << i;
            EXPECT_EQ(a.missingBefore, n.missingBefore) << c.name << " note " << i << " " << qPrintable(a.missingBefore.print());
            EXPECT_EQ(a.missingAfter, n.missingAfter) << c.name << " note " << i << " " << qPrintable(a.missingAfter.print());
            EXPECT_EQ(a.swapBefore, n.swapBefore) << c.name << " note " << i;
            EXPECT_EQ(a.swapAfter, n.swapAfter) << c.name << " note " << i;
            EXPECT_EQ(a.splitBefore, n.splitBefore) << c.name << " note " << i;
            // The two ratios are compared only where a division is expected; the check of
            // splitBefore above already covers the other rows.
            if (n.splitBefore >= 0) {
                EXPECT_EQ(a.splitOuter, n.splitOuter) << c.name << " note " << i;
                EXPECT_EQ(a.splitInner, n.splitInner) << c.name << " note " << i;
            }
            ++i;
        }
        // Each case ends with all its tuplets closed, so a level left over shows that opened and
        // divided levels don't balance the closed ones.
        EXPECT_EQ(nest.depth(), 0) << c.name;
    }
}

}  // namespace tst_mxmltupletnest
