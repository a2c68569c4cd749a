/*
 * Tests the steps that turn the chords of a bar into tuplets: detecting candidates, choosing among
 * them, sharing out chords and voices, and recording the result in a track's tuplet map. The
 * fixture's add() puts chords into one shared map and returns iterators, and candidate() builds a
 * TupletInfo from those iterators, so the functions under test change the same chords that the
 * test then inspects. Clearing the map makes earlier iterators and candidates unusable. Options
 * are set through opers() on a file entry that lives for one test. Errors and validity links are
 * tested without the fixture.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include <QStringList>

#include "fractiontext.h"
#include "midioperationsdata.h"
#include "midituplet.h"
#include "mtrack.h"
#include "maps/timesigmap.h"

namespace tst_midituplet {

using namespace Cv;
using namespace Cv::MidiTuplet;
using CvTest::fractionText;
using CvTest::rf;

namespace {

// Options of a file of their own for every test, restored afterwards.
class MidiTuplets : public ::testing::Test
{
protected:
    // The saver is created first, before the current file changes, and the track is remembered
    // before it is set to 0, the index under which the tests set their options.
    void SetUp() override
    {
        _saver.reset(new MidiOperations::CurrentFileSaver(midiImportOperations, "tuplet-test.mid"));
        midiImportOperations.addNewMidiFile("tuplet-test.mid");
        _savedTrack = midiImportOperations.currentTrack();
        midiImportOperations.setCurrentTrack(0);
    }
    void TearDown() override
    {
        // Undoes SetUp in reverse order: track, file entry, then the saver, whose destruction ends
        // the change of current file.
        midiImportOperations.setCurrentTrack(_savedTrack);
        midiImportOperations.excludeMidiFile("tuplet-test.mid");
        _saver.reset();
    }

    // Returns a reference to the options of the current file, so a value set through it takes
    // effect in the next call under test.
    MidiOperations::Opers& opers() { return midiImportOperations.data()->trackOpers; }

    // A chord of one note per pitch, sounding len, in the bar given.
    ChordMap::iterator add(const ReducedFraction& onTime, const ReducedFraction& len, int barIndex = 0,
                           std::initializer_list<int> pitches = { 60 })
    {
        MidiChord chord;
        chord.barIndex = barIndex;
        for (int p : pitches) {
            MidiNote note;
            note.pitch = p;
            note.velo = 80;
            // Off times are absolute: a chord at 1/4 with length 1/12 ends at 1/3.
            note.offTime = onTime + len;
            chord.notes << note;
        }
        // The map keeps several chords with equal on times, which the tests with two chords at 0
        // or 1/6 need. Inserting further chords leaves the iterators returned earlier valid.
        return chords.insert({ onTime, chord });
    }

    // A candidate holding the given chords, the earliest on grid point first.
    TupletInfo candidate(int number, const ReducedFraction& onTime, const ReducedFraction& len,
                         std::initializer_list<ChordMap::iterator> held, int firstChordIndex = 0)
    {
        // The id keeps its default of 0, so a test whose steps tell candidates apart by id must
        // number them itself. The two error sums are not computed from the chords either.
        TupletInfo t;
        t.tupletNumber = number;
        t.onTime = onTime;
        t.len = len;
        t.firstChordIndex = firstChordIndex;
        for (ChordMap::iterator c : held) {
            t.chords.insert({ c->first, c });
        }
        return t;
    }

    // "number@onTime+len:on times of the held chords" of every candidate.
    static QString describe(const std::vector<TupletInfo>& tuplets)
    {
        // A quarter triplet in the second beat reads "3@1/4+1/4:1/4,1/3,5/12". Candidates appear
        // in vector order, so comparing the text checks their order as well.
        QStringList list;
        for (const TupletInfo& t : tuplets) {
            QStringList held;
            for (const auto& c : t.chords) {
                held << fractionText(c.first);
            }
            list << QString("%1@%2+%3:%4").arg(t.tupletNumber).arg(fractionText(t.onTime)).arg(fractionText(t.len))
                    .arg(held.join(','));
        }
        return list.join(' ');
    }

    // Owns the chords that candidates refer to by iterator. After clear() both the chords and the
    // candidates have to be built anew.
    ChordMap chords;

private:
    std::unique_ptr<MidiOperations::CurrentFileSaver> _saver;
    int _savedTrack = -1;
};

TEST_F(MidiTuplets, TupletNumbersTriedOnADivision)
{
    opers().search2plets.setValue(0, true);
    const auto numbers = [](const ReducedFraction& div, const ReducedFraction& bar) {
        QStringList list;
        for (int n : findTupletNumbers(div, bar)) {
            list << QString::number(n);
        }
        return list.join(' ');
    };
    // A division of 3/8 is dotted and is tried with 2 and 4, while 1/8 and 1/4 are tried with the
    // odd numbers 3, 5, 7 and 9.
    EXPECT_EQ(numbers(rf(3, 8), rf(6, 8)), QString("2 4"));
    EXPECT_EQ(numbers(rf(1, 8), rf(6, 8)), QString("3 5 7 9"));
    EXPECT_EQ(numbers(rf(1, 4), rf(4, 4)), QString("3 5 7 9"));
    // Turning one search off takes just its number out: "3 5 7 9" becomes "5 7 9" here, and "2 4"
    // becomes "2" below.
    opers().search3plets.setValue(0, false);
    EXPECT_EQ(numbers(rf(1, 4), rf(4, 4)), QString("5 7 9"));
    opers().search4plets.setValue(0, false);
    EXPECT_EQ(numbers(rf(3, 8), rf(6, 8)), QString("2"));
    // the table holds no sextuplet and no octuplet
    QStringList table;
    for (const auto& limits : tupletsLimits()) {
        table << QString::number(limits.first);
    }
    EXPECT_EQ(table.join(' '), QString("2 3 4 5 7 9"));
    EXPECT_EQ(tupletLimits(7).ratio, rf(7, 8));
    EXPECT_EQ(tupletLimits(9).minChordCountHuman, 8);
}

TEST_F(MidiTuplets, VoiceLimitAndSharedFirstChords)
{
    // The limit equals the option's numeric value, but is at least 1, so the values 0 and 1 both
    // give one tuplet voice.
    const struct {
        int voiceCount;
        int limit;
        bool oneOfOne;
        bool oneOfThree;
    } rows[] = {
        { 0, 1, false, false }, { 1, 1, false, false }, { 2, 2, false, true }, { 3, 3, false, true },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.voiceCount);
        opers().maxVoiceCount.setValue(0, MidiOperations::VoiceCount(row.voiceCount));
        EXPECT_EQ(tupletVoiceLimit(), row.limit);
        // The answers fit the rule that the first number must be below both the second and the
        // limit: 1 of 3 passes at limits 2 and 3 but not at 1, while 1 of 1 and 3 of 3 fail in
        // every row.
        EXPECT_EQ(isMoreTupletVoicesAllowed(1, 1), row.oneOfOne);
        EXPECT_EQ(isMoreTupletVoicesAllowed(1, 3), row.oneOfThree);
        EXPECT_FALSE(isMoreTupletVoicesAllowed(3, 3));
    }
}

TEST_F(MidiTuplets, QueriesOnATracksTuplets)
{
    TupletMap tuplets;
    // Voice 0 has triplets over 0 to 1/4 and 1/4 to 1/2, voice 1 a quintuplet over 1/4 to 3/4. Two
    // entries share the key 1/4, so a lookup by time alone could not tell the voices apart.
    tuplets.insert({ rf(0, 1), { 0, rf(0, 1), rf(1, 4), 3, {} } });
    tuplets.insert({ rf(1, 4), { 0, rf(1, 4), rf(1, 4), 3, {} } });
    tuplets.insert({ rf(1, 4), { 1, rf(1, 4), rf(1, 2), 5, {} } });
    const auto found = [&](int voice, const ReducedFraction& on, const ReducedFraction& len, bool strict) {
        QStringList list;
        for (const auto& it : findTupletsForTimeRange(voice, on, len, tuplets, strict)) {
            list << fractionText(it->second.onTime) + "/" + QString::number(it->second.tupletNumber);
        }
        return list.join(' ');
    };
    for (bool strict : { true, false }) {
        SCOPED_TRACE(strict);
        // a zero-length query at a start, and a span ending there, find nothing there
        EXPECT_EQ(found(1, rf(1, 4), rf(0, 1), strict), QString());
        // The span from 0 to 1/4 merely touches the quintuplet's start, which does not count as
        // overlap in either mode.
        EXPECT_EQ(found(1, rf(0, 1), rf(1, 4), strict), QString());
        // latest first, only the voice asked for
        EXPECT_EQ(found(0, rf(1, 8), rf(1, 4), strict), QString("1/4/3 0/3"));
        EXPECT_EQ(found(1, rf(1, 8), rf(1, 4), strict), QString("1/4/5"));
    }
    // The two modes differ for a tuplet that ends where the span starts. The first triplet ends at
    // 1/4: the strict query leaves it out, the other one includes it.
    EXPECT_EQ(found(0, rf(1, 4), rf(1, 8), true), QString("1/4/3"));
    EXPECT_EQ(found(0, rf(1, 4), rf(1, 8), false), QString("1/4/3 0/3"));
    // The time must lie strictly inside: 3/8 is within 1/4 to 1/2, but the quintuplet's own start
    // 1/4 and the second triplet's end 1/2 find nothing.
    EXPECT_EQ(findTupletContainingTime(0, rf(3, 8), tuplets, true)->second.onTime, rf(1, 4));
    EXPECT_EQ(findTupletContainingTime(1, rf(1, 4), tuplets, true), tuplets.end());
    EXPECT_EQ(findTupletContainingTime(0, rf(1, 2), tuplets, true), tuplets.end());

    // The results are copies with on times counted from the bar start that is passed in. The
    // quintuplet at 1/4 in a bar starting at 1/4 comes back with on time 0.
    const std::vector<TupletData> inBar = findTupletsInBarForDuration(1, rf(1, 4), rf(1, 2), rf(1, 8), tuplets);
    ASSERT_EQ(inBar.size(), 1u);
    EXPECT_EQ(inBar[0].onTime, rf(0, 1));
    EXPECT_EQ(inBar[0].tupletNumber, 5);
}

TEST(MidiTupletError, RelativeDifferencesDecide)
{
    const auto result = [](double error, double share, const ReducedFraction& rests, size_t voices, size_t count) {
        TupletErrorResult r;
        r.averageError = error;
        r.chordShare = share;
        r.sumLengthOfRests = rests;
        r.voiceCount = voices;
        r.tupletCount = count;
        return r;
    };
    // Each pair is compared in both directions, which also proves that two equal results are not
    // less than one another, as an ordering requires. In the "fewer voices" row the criteria
    // compete: twice the voices weigh more than 3 tuplets instead of 4.
    const struct {
        const char* name;
        TupletErrorResult a;
        TupletErrorResult b;
        bool aBetter;
        bool bBetter;
    } rows[] = {
        { "lower error", result(0.1, 0.5, rf(1, 4), 1, 1), result(0.2, 0.5, rf(1, 4), 1, 1), true, false },
        { "higher chord share", result(0.1, 0.75, rf(1, 4), 1, 1), result(0.1, 0.5, rf(1, 4), 1, 1), true, false },
        { "fewer rests", result(0.1, 0.5, rf(1, 8), 1, 1), result(0.1, 0.5, rf(1, 4), 1, 1), true, false },
        // twice the error outweighs a third more chord share
        { "error against share", result(0.1, 0.5, rf(1, 4), 1, 1), result(0.2, 0.75, rf(1, 4), 1, 1), true, false },
        { "fewer tuplets", result(0.1, 0.5, rf(1, 4), 1, 3), result(0.1, 0.5, rf(1, 4), 1, 4), true, false },
        { "fewer voices", result(0.1, 0.5, rf(1, 4), 1, 4), result(0.1, 0.5, rf(1, 4), 2, 3), true, false },
        { "equal", result(0.1, 0.5, rf(1, 4), 1, 3), result(0.1, 0.5, rf(1, 4), 1, 3), false, false },
    };
    for (const auto& row : rows) {
        EXPECT_EQ(row.a < row.b, row.aBetter) << row.name;
        EXPECT_EQ(row.b < row.a, row.bBetter) << row.name;
    }
}

TEST(MidiValidTuplets, CloseSaveAndRestore)
{
    const auto openList = [](const ValidTuplets& v) {
        QStringList list;
        // The walk ends when next() returns an index not below size(). size() does not shrink as
        // entries close: index 5 is still reached after two of the six are closed.
        for (int i = v.first(); i < v.size(); i = v.next(i)) {
            list << QString::number(i);
        }
        return list.join(' ');
    };
    ValidTuplets v(6);
    EXPECT_EQ(openList(v), QString("0 1 2 3 4 5"));
    v.close(2);
    v.close(0);
    EXPECT_EQ(v.first(), 1);
    EXPECT_EQ(openList(v), QString("1 3 4 5"));
    // The snapshot is taken with 0 and 2 already closed, so restoring it reopens 1, 3, 4 and 5 but
    // not those two.
    const ValidTuplets::Links saved = v.save();
    v.close(1);
    v.close(5);
    v.close(4);
    EXPECT_EQ(openList(v), QString("3"));
    EXPECT_TRUE(v.isOpen(3));
    EXPECT_FALSE(v.isOpen(4));
    // Closing the last open entry must leave a list that reports itself empty and can still be
    // restored.
    v.close(3);
    EXPECT_TRUE(v.empty());
    v.restore(saved);
    EXPECT_EQ(v.first(), 1);
    EXPECT_EQ(openList(v), QString("1 3 4 5"));
    for (int i : { 1, 3, 4, 5 }) {
        EXPECT_TRUE(v.isOpen(i)) << i;
    }
    for (int i : { 0, 2 }) {
        EXPECT_FALSE(v.isOpen(i)) << i;
    }
    // and the restored list closes as before
    v.close(4);
    // Closing 4 has to join 3 to 5, which works only if the restored links are right on both sides
    // of the closed entry.
    EXPECT_EQ(openList(v), QString("1 3 5"));
}

// Three eighth triplets in the second quarter of a 4/4 bar, plain eighths after them.
TEST_F(MidiTuplets, TripletChordsAreFoundAndChosen)
{
    add(rf(0, 1), rf(1, 4));
    for (int i = 0; i < 3; ++i) {
        add(rf(1, 4) + rf(i, 12), rf(1, 12));
    }
    for (int i = 0; i < 4; ++i) {
        add(rf(1, 2) + rf(i, 8), rf(1, 8));
    }
    // The bar starts at 0 and has length 1, the plain grid is 1/16 and the bar index is 0.
    std::vector<TupletInfo> found = detectTuplets(chords.begin(), chords.end(), rf(0, 1), rf(1, 1), chords, rf(1, 16),
                                                  0);
    const auto triplet = std::find_if(found.begin(), found.end(), [](const TupletInfo& t) {
        return t.tupletNumber == 3 && t.onTime == rf(1, 4) && t.len == rf(1, 4);
    });
    ASSERT_NE(triplet, found.end()) << qPrintable(describe(found));
    EXPECT_EQ(triplet->chords.size(), 3u);
    // The chords lie exactly on the triplet grid 1/4, 1/3, 5/12, so its error is zero. On the
    // sixteenth grid 1/3 is 1/48 away from 5/16 and 5/12 is 1/48 away from 7/16, so the plain
    // error is positive.
    EXPECT_EQ(triplet->tupletSumError, rf(0, 1));
    EXPECT_GT(triplet->regularSumError, rf(0, 1));
    EXPECT_EQ(triplet->firstChordIndex, 0);
    // ids follow the order of finding
    for (size_t i = 0; i < found.size(); ++i) {
        EXPECT_EQ(found[i].id, int(i));
    }
    filterTuplets(found, rf(1, 16));
    // Whatever other candidates detection returned, the triplet alone must remain.
    EXPECT_EQ(describe(found), QString("3@1/4+1/4:1/4,1/3,5/12"));

}

// A bar with a triplet: with the tuplet search off, the bar's chords and the
// track's tuplets stay exactly as they were; on, the triplet is made.
TEST_F(MidiTuplets, SearchSwitchedOffChangesNothing)
{
    TimeSigMap sigmap;
    sigmap.add(0, Fraction(4, 4));
    // Writes the time, voice, tuplet flag and first off time of every chord, and then the tuplets,
    // into one text. Any change to these values shows up when two snapshots are compared.
    auto state = [this](const TupletMap& tuplets) {
        QStringList l;
        for (const auto& c : chords) {
            l << QString("%1 v%2 %3 %4").arg(fractionText(c.first)).arg(c.second.voice).arg(c.second.isInTuplet)
                     .arg(fractionText(c.second.notes[0].offTime));
        }
        for (const auto& t : tuplets) {
            l << QString("%1@%2").arg(t.second.tupletNumber).arg(fractionText(t.first));
        }
        return l.join(", ");
    };
    for (bool search : { false, true }) {
        SCOPED_TRACE(search ? "on" : "off");
        // Both passes start from fresh chords, so flags, voices or times set in one cannot reach
        // the other.
        chords.clear();
        add(rf(0, 1), rf(1, 4));
        for (int i = 0; i < 3; ++i) {
            add(rf(1, 4) + rf(i, 12), rf(1, 12));
        }
        for (int i = 0; i < 4; ++i) {
            add(rf(1, 2) + rf(i, 8), rf(1, 8));
        }
        opers().searchTuplets.setValue(0, search);
        TupletMap tuplets;
        const QString before = state(tuplets);
        findTuplets(chords.begin(), chords.end(), chords, rf(1, 16), tuplets, &sigmap, 0);
        if (search) {
            ASSERT_EQ(tuplets.size(), 1u) << qPrintable(state(tuplets));
            EXPECT_EQ(tuplets.begin()->second.tupletNumber, 3);
            EXPECT_EQ(tuplets.begin()->first, rf(1, 4));
        } else {
            EXPECT_EQ(state(tuplets), before);
        }
    }
}

TEST_F(MidiTuplets, AcceptanceOfCandidates)
{
    const auto c0 = add(rf(0, 1), rf(1, 12));
    const auto c1 = add(rf(1, 12), rf(1, 12));
    const auto c2 = add(rf(1, 6), rf(1, 12));
    const auto longChord = add(rf(1, 2), rf(1, 4));
    const auto s0 = add(rf(3, 4), rf(1, 64));
    const auto s1 = add(rf(3, 4) + rf(1, 12), rf(1, 64));
    const auto s2 = add(rf(3, 4) + rf(1, 6), rf(1, 64));
    // Takes the candidate by value and sets both error sums by hand, so a row can test the
    // comparison of errors apart from the real positions of its chords.
    const auto sums = [](TupletInfo t, const ReducedFraction& tupletErr, const ReducedFraction& regularErr) {
        t.tupletSumError = tupletErr;
        t.regularSumError = regularErr;
        return t;
    };
    // With equal sums a triplet is refused but a duplet accepted, so a triplet has to be strictly
    // better than the plain grid. A triplet note of a quarter is 1/12 long, so the notes of 1/64
    // are below half of it, 1/24. Three chords are enough for five notes but not for seven.
    const struct {
        const char* name;
        TupletInfo tuplet;
        bool allowed;
    } rows[] = {
        { "triplet better than the plain grid", sums(candidate(3, rf(0, 1), rf(1, 4), { c0, c1, c2 }), rf(0, 1), rf(1, 24)),
          true },
        { "triplet with equal sums", sums(candidate(3, rf(0, 1), rf(1, 4), { c0, c1, c2 }), rf(1, 48), rf(1, 48)),
          false },
        { "duplet with equal sums", sums(candidate(2, rf(0, 1), rf(1, 6), { c0, c1 }), rf(1, 48), rf(1, 48)), true },
        { "duplet worse than the plain grid", sums(candidate(2, rf(0, 1), rf(1, 6), { c0, c1 }), rf(1, 24), rf(1, 48)),
          false },
        { "one long chord through a triplet", sums(candidate(3, rf(1, 2), rf(1, 4), { longChord }), rf(0, 1), rf(1, 48)),
          false },
        { "one chord of one triplet note", sums(candidate(3, rf(0, 1), rf(1, 4), { c0 }), rf(0, 1), rf(1, 48)), true },
        { "only notes shorter than half a triplet note",
          sums(candidate(3, rf(3, 4), rf(1, 4), { s0, s1, s2 }), rf(0, 1), rf(1, 24)), false },
        { "a quintuplet of three chords", sums(candidate(5, rf(0, 1), rf(1, 4), { c0, c1, c2 }), rf(0, 1), rf(1, 24)),
          true },
        { "a septuplet of three chords", sums(candidate(7, rf(0, 1), rf(1, 4), { c0, c1, c2 }), rf(0, 1), rf(1, 24)),
          false },
    };
    for (const auto& row : rows) {
        EXPECT_EQ(isTupletAllowed(row.tuplet), row.allowed) << row.name;
    }
    // a human performance needs more chords
    opers().isHumanPerformance.setValue(true);
    // The same single-chord candidate was accepted in the table above, so the option alone makes
    // the difference.
    EXPECT_FALSE(isTupletAllowed(sums(candidate(3, rf(0, 1), rf(1, 4), { c0 }), rf(0, 1), rf(1, 48))));
}

TEST_F(MidiTuplets, WindowsReachAtMostOneChordIntoTheNextBar)
{
    const auto a = add(rf(0, 1), rf(1, 8), 0);
    const auto b = add(rf(1, 8), rf(1, 8), 0);
    const auto c = add(rf(1, 4), rf(1, 8), 1);
    const auto d = add(rf(3, 8), rf(1, 8), 1);
    // The second iterator is the end of the window and not part of it. The window from a to d
    // holds a, b and c, with one chord of the next bar, and passes; the window up to the map's end
    // adds d as a second one and fails.
    EXPECT_TRUE(isNextBarOwnershipOk(a, c, chords, 0));
    EXPECT_TRUE(isNextBarOwnershipOk(a, d, chords, 0));
    EXPECT_FALSE(isNextBarOwnershipOk(a, chords.end(), chords, 0));
    EXPECT_TRUE(isNextBarOwnershipOk(b, d, chords, 0));
    // An empty window is refused. As a is the first chord of the map, chords.begin() in the next
    // check describes the same empty window.
    EXPECT_FALSE(isNextBarOwnershipOk(a, a, chords, 0));
    EXPECT_FALSE(isNextBarOwnershipOk(a, chords.begin(), chords, 0));
}

// At a step of 1/16 a division looks for its chords from 1/32 before it,
// but not before its bar.
TEST_F(MidiTuplets, WindowsStartHalfAStepEarly)
{
    // Half a step is 1/32, or 2/64. The chord 1/64 early is inside that reach and is held at
    // 15/64, the one 3/64 early is not. In the last row the chord at 63/64 would be near enough
    // but lies before the bar start at 1.
    const struct {
        const char* name;
        ReducedFraction tupletStart;
        ReducedFraction firstChord;
        const char* held;
    } rows[] = {
        { "1/64 early in the bar", rf(1, 4), rf(1, 4) - rf(1, 64), "15/64,1/3,5/12" },
        { "3/64 early in the bar", rf(1, 4), rf(1, 4) - rf(3, 64), "1/3,5/12" },
        { "1/64 before the bar", rf(1, 1), rf(1, 1) - rf(1, 64), "13/12,7/6" },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        chords.clear();
        const int bar = row.tupletStart >= rf(1, 1) ? 1 : 0;
        const ReducedFraction barStart(bar, 1);
        // The early chord is given the bar index of the tuplet's bar even when it sounds before
        // that bar, so its time and not its index is what keeps it out. It also begins the range
        // searched, so it is offered to detection in every row.
        const auto first = add(row.firstChord, rf(1, 12), bar);
        add(row.tupletStart + rf(1, 12), rf(1, 12), bar);
        add(row.tupletStart + rf(1, 6), rf(1, 12), bar);
        const std::vector<TupletInfo> found = detectTuplets(first, chords.end(), barStart, rf(1, 1), chords,
                                                            rf(1, 16), bar);
        const auto triplet = std::find_if(found.begin(), found.end(), [&](const TupletInfo& t) {
            return t.tupletNumber == 3 && t.onTime == row.tupletStart && t.len == rf(1, 4);
        });
        ASSERT_NE(triplet, found.end()) << qPrintable(describe(found));
        QStringList held;
        for (const auto& c : triplet->chords) {
            held << fractionText(c.first);
        }
        EXPECT_EQ(held.join(','), QString(row.held));
    }
}

TEST_F(MidiTuplets, SelectionOfCandidates)
{
    // quarter triplets at 0 and 1/2; a half-note triplet over the first
    const auto a0 = add(rf(0, 1), rf(1, 12));
    const auto a1 = add(rf(1, 12), rf(1, 12));
    const auto a2 = add(rf(1, 6), rf(1, 12));
    const auto b0 = add(rf(1, 2), rf(1, 12));
    const auto b1 = add(rf(1, 2) + rf(1, 12), rf(1, 12));
    const auto b2 = add(rf(1, 2) + rf(1, 6), rf(1, 12));
    const auto late = add(rf(1, 3), rf(1, 6));
    const TupletInfo first = candidate(3, rf(0, 1), rf(1, 4), { a0, a1, a2 });
    const TupletInfo second = candidate(3, rf(1, 2), rf(1, 4), { b0, b1, b2 });
    // The half-note triplet has its grid points at 0, 1/6 and 1/3. This one holds chords at 0 and
    // 1/6, which both belong to the quarter triplet as well.
    const TupletInfo halfInside = candidate(3, rf(0, 1), rf(1, 2), { a0, a2 });
    // Shares the chord at 0 with the quarter triplet, but also holds the one at 1/3, beyond that
    // triplet's end.
    const TupletInfo halfBeyond = candidate(3, rf(0, 1), rf(1, 2), { a0, late }, 0);
    const struct {
        const char* name;
        std::vector<TupletInfo> candidates;
        const char* chosen;
    } rows[] = {
        { "a lone candidate", { first }, "3@0+1/4:0,1/12,1/6" },
        { "two separate triplets", { first, second }, "3@0+1/4:0,1/12,1/6 3@1/2+1/4:1/2,7/12,2/3" },
        { "a half-note triplet inside a quarter triplet", { halfInside, first }, "3@0+1/4:0,1/12,1/6" },
    };
    for (const auto& row : rows) {
        // The row is const and filterTuplets() changes the vector it is given, so it works on a
        // copy.
        std::vector<TupletInfo> t = row.candidates;
        filterTuplets(t, rf(1, 16));
        EXPECT_EQ(describe(t), QString(row.chosen)) << row.name;
    }
    // only redundant candidates go before the search
    std::vector<TupletInfo> t { halfBeyond, first };
    removeUselessTuplets(t);
    // Both stay because the chord at 1/3 is found in no other candidate. The order changes too:
    // the quarter triplet was passed second and comes out first.
    EXPECT_EQ(describe(t), QString("3@0+1/4:0,1/12,1/6 3@0+1/2:0,1/3"));
    t = { halfInside, first };
    removeUselessTuplets(t);
    EXPECT_EQ(describe(t), QString("3@0+1/4:0,1/12,1/6"));
}

TEST_F(MidiTuplets, AtMostSeventeenCandidatesEnterTheSearch)
{
    std::vector<TupletInfo> t;
    // Eighteen quarter triplets, one per beat, that share no chord, so nothing but their number
    // calls for a removal.
    for (int i = 0; i < 18; ++i) {
        const auto c0 = add(rf(i, 4), rf(1, 12));
        const auto c1 = add(rf(i, 4) + rf(1, 12), rf(1, 12));
        const auto c2 = add(rf(i, 4) + rf(1, 6), rf(1, 12));
        TupletInfo c = candidate(3, rf(i, 4), rf(1, 4), { c0, c1, c2 });
        c.id = i;
        // the seventh is the worst
        c.tupletSumError = rf(i == 6 ? 5 : 1, 96);
        t.push_back(c);
    }
    removeExtraTuplets(t);
    ASSERT_EQ(t.size(), 17u);
    for (const TupletInfo& c : t) {
        EXPECT_NE(c.id, 6);
    }
    // equal ones keep their order
    EXPECT_EQ(t.front().id, 0);
    EXPECT_EQ(t.back().id, 17);
    // seventeen stay as they are
    std::vector<TupletInfo> seventeen(t);
    // Swapping the ends makes a reordering visible: if the call sorted by id, 17 would no longer
    // be in front.
    std::swap(seventeen.front(), seventeen.back());
    removeExtraTuplets(seventeen);
    EXPECT_EQ(seventeen.front().id, 17);
}

// Two triplets begin with one chord: over a quarter, and over a half whose
// second chord lies in the second quarter.
TEST_F(MidiTuplets, CandidatesSharingTheirFirstChord)
{
    // Both tuplets can stay if the first chord has a note for each of them and two tuplet voices
    // are allowed. Lacking either, one candidate has to go.
    const struct {
        const char* name;
        int voiceCount;
        std::initializer_list<int> firstPitches;
        int chosen;
    } rows[] = {
        { "two notes, two tuplet voices", 2, { 60, 64 }, 2 },
        { "one note, two tuplet voices", 2, { 60 }, 1 },
        { "two notes, one tuplet voice", 1, { 60, 64 }, 1 },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        chords.clear();
        opers().maxVoiceCount.setValue(0, MidiOperations::VoiceCount(row.voiceCount));
        const auto shared = add(rf(0, 1), rf(1, 12), 0, row.firstPitches);
        const auto a1 = add(rf(1, 12), rf(1, 12), 0, { 72 });
        const auto a2 = add(rf(1, 6), rf(1, 12), 0, { 72 });
        // This chord has the same on time as a2 but is a separate chord with its own pitch, so the
        // first chord is the only one the two candidates have in common.
        const auto b1 = add(rf(1, 6), rf(1, 6), 0, { 48 });
        const auto b2 = add(rf(1, 3), rf(1, 6), 0, { 48 });
        const TupletInfo quarter = candidate(3, rf(0, 1), rf(1, 4), { shared, a1, a2 });
        const TupletInfo half = candidate(3, rf(0, 1), rf(1, 2), { shared, b1, b2 });
        // The candidates count as being in conflict exactly in the rows where one of them is later
        // dropped.
        EXPECT_EQ(areInCommons(quarter, half), row.chosen == 1);
        std::vector<TupletInfo> t { quarter, half };
        filterTuplets(t, rf(1, 16));
        EXPECT_EQ(int(t.size()), row.chosen) << qPrintable(describe(t));
    }
}

// A triplet needing a second voice beside an overlapping one needs three chords.
TEST_F(MidiTuplets, ExtraVoiceNeedsEnoughChords)
{
    opers().maxVoiceCount.setValue(0, MidiOperations::VoiceCount(3));
    const auto a0 = add(rf(0, 1), rf(1, 12));
    const auto a1 = add(rf(1, 12), rf(1, 12));
    const auto a2 = add(rf(1, 6), rf(1, 12));
    const auto b1 = add(rf(1, 6), rf(1, 6), 0, { 48 });
    const auto b2 = add(rf(1, 3), rf(1, 6), 0, { 48 });
    const TupletInfo quarter = candidate(3, rf(0, 1), rf(1, 4), { a0, a1, a2 });
    const TupletInfo twoChords = candidate(3, rf(0, 1), rf(1, 2), { b1, b2 }, 1);
    // The candidates share no chord, so the removal below comes from the two-chord candidate
    // needing a voice of its own, not from a common chord.
    EXPECT_FALSE(areInCommons(quarter, twoChords));
    std::vector<TupletInfo> t { quarter, twoChords };
    filterTuplets(t, rf(1, 16));
    EXPECT_EQ(t.size(), 1u) << qPrintable(describe(t));

    // 5/12 is not on the half-note triplet's grid of 0, 1/6 and 1/3; the chord serves to raise the
    // count from two to three.
    const auto b3 = add(rf(5, 12), rf(1, 12), 0, { 48 });
    TupletInfo threeChords = twoChords;
    threeChords.chords.insert({ b3->first, b3 });
    t = { quarter, threeChords };
    filterTuplets(t, rf(1, 16));
    EXPECT_EQ(t.size(), 2u) << qPrintable(describe(t));
}

// Pitches of a chord's notes, in their order.
QString pitches(const ChordMap::iterator& chord)
{
    QStringList list;
    for (const MidiNote& n : chord->second.notes) {
        list << QString::number(n.pitch);
    }
    return list.join(',');
}

TEST_F(MidiTuplets, ChordsOutsideJoinATupletThatFitsThemBetter)
{
    const auto first = add(rf(0, 1), rf(1, 12));
    const auto second = add(rf(1, 12), rf(1, 12));
    // at the triplet's start, its end on the triplet grid: never added, stays outside
    const auto atStart = add(rf(0, 1), rf(1, 12), 0, { 48 });
    // on the third grid point, off the sixteenth grid
    const auto third = add(rf(1, 6), rf(1, 12));
    // on the sixteenth grid
    const auto plain = add(rf(3, 16), rf(1, 16));
    std::vector<TupletInfo> t { candidate(3, rf(0, 1), rf(1, 4), { first, second }) };
    std::list<ChordMap::iterator> outside { atStart, third, plain };
    addChordsBetweenTupletNotes(t, outside, chords, rf(0, 1), rf(1, 16));
    EXPECT_EQ(describe(t), QString("3@0+1/4:0,1/12,1/6"));
    ASSERT_EQ(outside.size(), 2u);
    // Compares addresses, because the tuplet's first chord has the same on time and equal times
    // would not show which chord was left.
    EXPECT_EQ(&*outside.front(), &*atStart);
    EXPECT_EQ(&*outside.back(), &*plain);
}

// Two triplets begin with one three-note chord: the higher one takes the top note.
TEST_F(MidiTuplets, SharedFirstChordIsSplitByPitch)
{
    const auto shared = add(rf(0, 1), rf(1, 12), 0, { 60, 67, 64 });
    const auto low1 = add(rf(1, 6), rf(1, 6), 0, { 48 });
    const auto low2 = add(rf(1, 3), rf(1, 6), 0, { 48 });
    const auto high1 = add(rf(1, 12), rf(1, 12), 0, { 72 });
    const auto high2 = add(rf(1, 6), rf(1, 12), 0, { 72 });
    // The lower tuplet is deliberately put first, so that the sort by average pitch has something
    // to change.
    std::vector<TupletInfo> t { candidate(3, rf(0, 1), rf(1, 2), { shared, low1, low2 }),
                                candidate(3, rf(0, 1), rf(1, 4), { shared, high1, high2 }) };
    sortNotesByPitch(chords.begin(), chords.end());
    EXPECT_EQ(pitches(shared), QString("67,64,60"));
    sortTupletsByAveragePitch(t);
    EXPECT_EQ(describe(t), QString("3@0+1/4:0,1/12,1/6 3@0+1/2:0,1/6,1/3"));
    // Both sorts have to come first: the split gives the first tuplet the first note of the chord,
    // 67, and leaves 64 and 60 to the second.
    splitFirstTupletChords(t, chords);
    EXPECT_EQ(pitches(t[0].chords.begin()->second), QString("67"));
    EXPECT_EQ(pitches(t[1].chords.begin()->second), QString("64,60"));
    // The split made a second chord at time 0, so the two tuplets no longer refer to one chord.
    EXPECT_EQ(chords.count(rf(0, 1)), 2u);
}

TEST_F(MidiTuplets, AveragePitchRoundsHalvesUp)
{
    const auto c = add(rf(0, 1), rf(1, 12), 0, { 60, 61 });
    // The mean of 60 and 61 is 60.5 and becomes 61. Without chords the result is -1, which is not
    // a MIDI pitch.
    EXPECT_EQ(averagePitch({ { c->first, c } }), 61);
    EXPECT_EQ(averagePitch({}), -1);
}

// Long notes of a first chord that fit the plain grid leave the tuplet.
TEST_F(MidiTuplets, LongFirstNotesLeaveForThePlainGrid)
{
    // a duplet of 3/8 whose only chord lasts a quarter: the candidate goes
    {
        chords.clear();
        const auto quarter = add(rf(0, 1), rf(1, 4));
        // A duplet note here is 3/16 long. The chord ends at 1/4, exactly on the sixteenth grid
        // but 1/16 away from the nearest duplet point, so it leaves, and a candidate without
        // chords is removed.
        std::vector<TupletInfo> t { candidate(2, rf(0, 1), rf(3, 8), { quarter }) };
        std::list<ChordMap::iterator> outside;
        minimizeOffTimeError(t, chords, outside, rf(0, 1), rf(1, 16));
        EXPECT_TRUE(t.empty());
        ASSERT_EQ(outside.size(), 1u);
        EXPECT_EQ(&*outside.front(), &*quarter);
    }
    // with further chords one note of the first chord stays
    {
        chords.clear();
        const auto first = add(rf(0, 1), rf(1, 8), 0, { 64, 60 });
        const auto second = add(rf(1, 12), rf(1, 12));
        // Both first notes end at 1/8, which is on the sixteenth grid but 1/24 away from the
        // triplet points 1/12 and 1/6. Either would fit better outside, yet one must stay as the
        // tuplet's first chord.
        std::vector<TupletInfo> t { candidate(3, rf(0, 1), rf(1, 4), { first, second }) };
        std::list<ChordMap::iterator> outside;
        minimizeOffTimeError(t, chords, outside, rf(0, 1), rf(1, 16));
        ASSERT_EQ(t.size(), 1u);
        ASSERT_EQ(outside.size(), 1u);
        EXPECT_EQ(pitches(outside.front()), QString("64"));
        EXPECT_EQ(pitches(t[0].chords.begin()->second), QString("60"));
        // The chord is divided in two: the original goes outside with 64, and the candidate is
        // made to point to a new chord at the same time that holds 60.
        EXPECT_NE(&*t[0].chords.begin()->second, &*first);
        EXPECT_EQ(chords.count(rf(0, 1)), 2u);
    }
}

TEST_F(MidiTuplets, StaccatoOfDetectionIsMarked)
{
    const auto first = add(rf(0, 1), rf(1, 48), 0, { 64, 60 });
    const auto second = add(rf(1, 12), rf(1, 12));
    TupletInfo t = candidate(3, rf(0, 1), rf(1, 4), { first, second });
    // Maps an on time to the index of a note in that chord: the second note of the chord at 0, and
    // a note at 1/6, where the candidate holds no chord. The second entry must be passed over
    // without marking anything.
    t.staccatoChords = { { rf(0, 1), 1 }, { rf(1, 6), 0 } };
    std::vector<TupletInfo> tuplets { t };
    markStaccatoTupletNotes(tuplets);
    EXPECT_TRUE(tuplets[0].staccatoChords.empty());
    EXPECT_FALSE(first->second.notes[0].staccato);
    EXPECT_TRUE(first->second.notes[1].staccato);
    EXPECT_FALSE(second->second.notes[0].staccato);
    // The mark belongs to the tuplet reading of the note, so a chord that ends up outside the
    // tuplets has to lose it again.
    std::list<ChordMap::iterator> outside { first };
    cleanStaccatoOfNonTuplets(outside);
    EXPECT_FALSE(first->second.notes[1].staccato);
}

// The voices of the chords of each candidate, "v,v,..." per candidate, and the outside chords' voices.
QString voices(const std::vector<TupletInfo>& tuplets, const std::vector<ChordMap::iterator>& others)
{
    QStringList list;
    for (const TupletInfo& t : tuplets) {
        QStringList v;
        for (const auto& c : t.chords) {
            // The voice is read through the iterator from the chord itself, so the text shows what
            // the call under test wrote into the map.
            v << QString::number(c.second->second.voice);
        }
        list << QString("%1:%2").arg(t.id).arg(v.join(','));
    }
    QStringList o;
    for (const ChordMap::iterator& c : others) {
        o << QString::number(c->second.voice);
    }
    return list.join(' ') + " | " + o.join(',');
}

TEST_F(MidiTuplets, VoicesOfOverlappingTupletsAndOutsideChords)
{
    // The last row has an outside chord from 0 to 1/2 that overlaps both tuplets. As they take
    // voices 0 and 1, it gets voice 2.
    const struct {
        const char* name;
        int voiceCount;
        bool withOutside;
        const char* voices;
        size_t outsideCount;
    } rows[] = {
        { "tuplet voice limit 2", 2, false, "0:0,0,0 1:1,1,1 | ", 0 },
        // the higher id goes first, then the other overlaps its chords
        { "limit 1 keeps neither", 0, false, " | 0,0,0,0,0,0", 6 },
        { "an outside chord beside voices 0 and 1 of four", 3, true, "0:0,0,0 1:1,1,1 | 2", 1 },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        chords.clear();
        opers().maxVoiceCount.setValue(0, MidiOperations::VoiceCount(row.voiceCount));
        const auto a0 = add(rf(0, 1), rf(1, 12), 0, { 72 });
        const auto a1 = add(rf(1, 12), rf(1, 12), 0, { 72 });
        const auto a2 = add(rf(1, 6), rf(1, 12), 0, { 72 });
        const auto b0 = add(rf(0, 1), rf(1, 6), 0, { 48 });
        const auto b1 = add(rf(1, 6), rf(1, 6), 0, { 48 });
        const auto b2 = add(rf(1, 3), rf(1, 6), 0, { 48 });
        std::vector<TupletInfo> t { candidate(3, rf(0, 1), rf(1, 4), { a0, a1, a2 }),
                                    candidate(3, rf(0, 1), rf(1, 2), { b0, b1, b2 }) };
        // candidate() leaves both ids at 0. The pending tuplets are tracked by id, so the second
        // one needs its own.
        t[1].id = 1;
        std::list<ChordMap::iterator> outside;
        std::vector<ChordMap::iterator> others;
        if (row.withOutside) {
            others.push_back(add(rf(0, 1), rf(1, 2), 0, { 60 }));
            outside.push_back(others.back());
        }
        std::list<TiedTuplet> backTied;
        assignVoices(t, outside, backTied, chords, rf(1, 16), rf(0, 1), 0);
        // Adds the chords that assignVoices() moved outside, so their voices are checked too. A
        // chord that was outside from the start is not listed twice.
        for (const ChordMap::iterator& c : outside) {
            if (std::find(others.begin(), others.end(), c) == others.end()) {
                others.push_back(c);
            }
        }
        EXPECT_EQ(voices(t, others), QString(row.voices));
        EXPECT_EQ(outside.size(), row.outsideCount);
    }
}

// At tuplet voice limit 1 the placing keeps the lower id and returns the other's chords.
TEST_F(MidiTuplets, OneTupletVoiceKeepsTheLowerId)
{
    opers().maxVoiceCount.setValue(0, MidiOperations::VoiceCount(0));
    const auto a0 = add(rf(0, 1), rf(1, 12), 0, { 72 });
    const auto a1 = add(rf(1, 12), rf(1, 12), 0, { 72 });
    const auto b0 = add(rf(0, 1), rf(1, 6), 0, { 48 });
    // Lies at 1/6 but carries bar index 1, which marks it as a chord that belongs to the next bar.
    const auto b1 = add(rf(1, 6), rf(1, 6), 1, { 48 });
    std::vector<TupletInfo> t { candidate(3, rf(0, 1), rf(1, 4), { a0, a1 }),
                                candidate(3, rf(0, 1), rf(1, 2), { b0, b1 }) };
    t[1].id = 1;
    // The three calls build on one another: the first collects the ids still without a voice, the
    // second takes out those it can place, and the third removes the candidates still pending.
    // Here id 0 is placed and id 1 remains.
    std::set<int> pending = findPendingTuplets(t);
    VoiceMap voiceMap;
    setTupletVoices(t, pending, voiceMap, rf(1, 16));
    EXPECT_EQ(pending, std::set<int>({ 1 }));
    std::list<ChordMap::iterator> outside;
    std::list<TiedTuplet> backTied;
    std::set<ChordEntry*> pendingChords;
    removeUnusedTuplets(t, outside, pending, backTied, pendingChords, 0);
    EXPECT_EQ(describe(t), QString("3@0+1/4:0,1/12"));
    // the chord of the next bar is left to it
    ASSERT_EQ(outside.size(), 1u);
    EXPECT_EQ(&*outside.front(), &*b0);
    EXPECT_EQ(pendingChords.size(), 1u);
}

// A chord of the first bar rings into a triplet of the second beat.
TEST_F(MidiTuplets, NotesTiedIntoATupletFromAnEarlierChord)
{
    opers().maxVoiceCount.setValue(0, MidiOperations::VoiceCount(2));
    // to the triplet's second grid point, and one ending before the triplet
    const auto held = add(rf(0, 1), rf(1, 3), 0, { 67 });
    // The note made by add() is shortened to end at 1/8, before the triplet at 1/4. A copy ending
    // at 1/3 follows it, so index 1 is the note that rings into the triplet.
    held->second.notes[0].offTime = rf(1, 8);
    MidiNote tied = held->second.notes[0];
    tied.pitch = 64;
    tied.offTime = rf(1, 3);
    held->second.notes << tied;
    const auto t1 = add(rf(1, 3), rf(1, 12), 0, { 72 });
    const auto t2 = add(rf(5, 12), rf(1, 12), 0, { 72 });
    // The first chord index is 1 because the chords begin on the second grid point, 1/3. The first
    // point at 1/4 is empty and can be filled by the tied note.
    std::vector<TupletInfo> t { candidate(3, rf(1, 4), rf(1, 4), { t1, t2 }, 1) };
    std::list<TiedTuplet> backTied = findBackTiedTuplets(chords, t, rf(0, 1), rf(0, 1), rf(1, 16), 0);
    ASSERT_EQ(backTied.size(), 1u);
    EXPECT_EQ(backTied.front().chord, &*held);
    EXPECT_EQ(backTied.front().tiedNoteIndexes, std::vector<int>({ 1 }));
    // The voice is still unset here, as voices are given out later by assignVoices().
    EXPECT_EQ(backTied.front().voice, -1);

    // the tied note joins the tuplet, the chord stays outside
    std::list<ChordMap::iterator> outside { held };
    assignVoices(t, outside, backTied, chords, rf(1, 16), rf(0, 1), 0);
    ASSERT_EQ(t.size(), 1u);
    TupletMap tuplets;
    addTupletEvents(tuplets, t, backTied);
    ASSERT_EQ(tuplets.size(), 1u);
    // The chord begins before the triplet, so it stays unmarked as a whole, and of its notes the
    // one that reaches into the triplet alone carries the flag.
    EXPECT_FALSE(held->second.isInTuplet);
    EXPECT_FALSE(held->second.notes[0].isInTuplet);
    EXPECT_TRUE(held->second.notes[1].isInTuplet);
    EXPECT_TRUE(t1->second.isInTuplet && t2->second.isInTuplet);
    // The tied note and the tuplet have to share a voice, since the note continues into the
    // tuplet.
    EXPECT_EQ(held->second.voice, t1->second.voice);

    // a chord of the previous bar gives none for a tuplet at the bar's start
    chords.clear();
    // Clearing the map has made the iterators in t invalid, so t is filled anew before its next
    // use. This note ends at 1 + 1/12, on the second grid point of a triplet at 1, so it would fit
    // by time but comes from the previous bar.
    const auto prev = add(rf(0, 1), rf(1, 1) + rf(1, 12), 0, { 60 });
    const auto s1 = add(rf(1, 1) + rf(1, 12), rf(1, 12), 1, { 72 });
    const auto s2 = add(rf(1, 1) + rf(1, 6), rf(1, 12), 1, { 72 });
    t = { candidate(3, rf(1, 1), rf(1, 4), { s1, s2 }, 1) };
    EXPECT_TRUE(findBackTiedTuplets(chords, t, rf(0, 1), rf(1, 1), rf(1, 16), 1).empty());
    EXPECT_EQ(prev->second.barIndex, 0);
}

// A track whose triplet entry links its chords; notes ringing past the triplet stay out.
TEST_F(MidiTuplets, TupletEntriesOfATrack)
{
    MTrack track;
    ChordMap& c = track.chords;
    chords.clear();
    const auto a0 = add(rf(0, 1), rf(1, 12));
    const auto a1 = add(rf(1, 12), rf(1, 12));
    // Starts on the third grid point but ends at 5/12, past the triplet's end at 1/4. The chord
    // therefore counts as part of the tuplet while its note does not.
    const auto a2 = add(rf(1, 6), rf(1, 4));
    std::vector<TupletInfo> t { candidate(3, rf(0, 1), rf(1, 4), { a0, a1, a2 }) };
    addTupletEvents(track.tuplets, t, {});
    c = chords;
    // The candidate refers to chords in the fixture's map, but the track now has copies of its
    // own. The links have to be renewed from those copies before the track's tuplets are used.
    track.updateTupletsFromChords();
    ASSERT_EQ(track.tuplets.size(), 1u);
    const auto& last = c.find(rf(1, 6))->second;
    EXPECT_TRUE(last.isInTuplet);
    EXPECT_FALSE(last.notes[0].isInTuplet);
    EXPECT_TRUE(c.begin()->second.notes[0].isInTuplet);
    MidiTuplet::removeEmptyTuplets(track);
    EXPECT_EQ(track.tuplets.size(), 1u);

    // one chord sounding through the whole triplet gives it no content
    MTrack through;
    chords.clear();
    // Lasts exactly from the triplet's start to its end, so nothing inside the triplet is divided.
    const auto whole = add(rf(0, 1), rf(1, 4));
    t = { candidate(3, rf(0, 1), rf(1, 4), { whole }) };
    addTupletEvents(through.tuplets, t, {});
    through.chords = chords;
    through.updateTupletsFromChords();
    ASSERT_TRUE(through.chords.begin()->second.isInTuplet);
    MidiTuplet::removeEmptyTuplets(through);
    EXPECT_TRUE(through.tuplets.empty());
    // Removing the entry must also clear the flags of the chord and its note, or they would still
    // claim a tuplet that is gone.
    EXPECT_FALSE(through.chords.begin()->second.isInTuplet);
    EXPECT_FALSE(through.chords.begin()->second.notes[0].isInTuplet);
}

// A note of bar 3 ending inside a triplet of bar 4 is linked to it, one ending at its start is not.
TEST_F(MidiTuplets, LongNotesEndingInALaterTuplet)
{
    TimeSigMap sigmap;
    sigmap.add(0, Fraction(4, 4));
    TupletMap tuplets;
    TupletData triplet;
    triplet.voice = 0;
    triplet.onTime = rf(3, 1);
    triplet.len = rf(1, 4);
    triplet.tupletNumber = 3;
    tuplets.insert({ triplet.onTime, triplet });
    // Ends at 2 1/2 + 1/2 + 1/12 = 3 1/12, one triplet note into the tuplet that starts at 3.
    const auto inside = add(rf(2, 1) + rf(1, 2), rf(1, 2) + rf(1, 12), 2);
    const auto atStart = add(rf(2, 1) + rf(3, 4), rf(1, 4), 2, { 48 });
    // Ends at 3 1/12 as well, but its voice is set to 1 below while the triplet is in voice 0, so
    // the matching time must not be enough.
    const auto otherVoice = add(rf(2, 1) + rf(3, 4), rf(1, 4) + rf(1, 12), 2, { 50 });
    otherVoice->second.voice = 1;
    setAllTupletOffTimes(tuplets, chords, &sigmap);
    EXPECT_TRUE(inside->second.notes[0].isInTuplet);
    EXPECT_TRUE(inside->second.notes[0].tuplet == tuplets.begin());
    EXPECT_FALSE(atStart->second.notes[0].isInTuplet);
    EXPECT_FALSE(otherVoice->second.notes[0].isInTuplet);
    // Linking affects the note whose end lies in the tuplet. The chord itself starts a bar earlier
    // and stays a plain one.
    EXPECT_FALSE(inside->second.isInTuplet);
}

}  // namespace

}  // namespace tst_midituplet
