/*
 * Checks how a track's chords are divided between two hands, first through the separate penalty
 * functions and then through splitIntoLeftRightHands on whole track maps. The fixture makes a
 * made-up file current in the global midiImportOperations, because the doStaffSplit option is set
 * there per track index. A case switches the option on, builds its MTracks, runs the split on the
 * multimap and compares the resulting tracks as text. In that map the source entry keeps the right
 * hand, and the left hand becomes an entry of its own.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <QStringList>

#include "fractiontext.h"
#include "lrhand.h"
#include "midi/miditrack.h"
#include "midioperationsdata.h"
#include "mtrack.h"

namespace tst_lrhand {

using namespace Cv;
using namespace Cv::LRHand;
using CvTest::rf;

namespace {

// Notes of ascending pitches, all ending at offTime.
QList<MidiNote> notesOf(std::initializer_list<int> pitches, const ReducedFraction& offTime = ReducedFraction(1, 4))
{
    // A MidiNote carries its end but no start: the onset is the key under which its chord is put
    // into a ChordMap. The notes stay in the order given, so callers have to list pitches from low
    // to high.
    QList<MidiNote> notes;
    for (int p : pitches) {
        MidiNote n;
        n.pitch = p;
        n.offTime = offTime;
        notes << n;
    }
    return notes;
}

class MidiHandSplit : public ::testing::Test
{
protected:
    // The saver is made before the file is added and released after the file is excluded, so its
    // lifetime encloses the whole registration.
    void SetUp() override
    {
        _saver.reset(new MidiOperations::CurrentFileSaver(midiImportOperations, "hands-test.mid"));
        midiImportOperations.addNewMidiFile("hands-test.mid");
        drums.setDrumTrack(true);
    }
    void TearDown() override
    {
        midiImportOperations.excludeMidiFile("hands-test.mid");
        _saver.reset();
    }

    // Looked up at each call, so it refers to the file that is current at that moment and needs
    // SetUp to have run.
    MidiOperations::Opers& opers() { return midiImportOperations.data()->trackOpers; }

    // A track of chords a quarter apart, each of the pitches given, a quarter long.
    MTrack track(std::initializer_list<std::initializer_list<int> > chords, int index)
    {
        // Chord i starts at i/4 and ends at (i+1)/4, so the third one lasts from 1/2 to 3/4. Each
        // chord ends exactly where the next begins, which keeps held notes out of these cases. The
        // index has to match the one used with doStaffSplit.
        MTrack t;
        t.mtrack = &piano;
        t.indexOfOperation = index;
        ReducedFraction onTime(0, 1);
        for (const auto& pitches : chords) {
            MidiChord chord;
            chord.notes = notesOf(pitches, onTime + rf(1, 4));
            t.chords.insert({ onTime, chord });
            onTime += rf(1, 4);
        }
        return t;
    }

    // "pitches" per chord, chords joined by ' '.
    static QString describe(const MTrack& t)
    {
        // An MTrack without chords gives an empty string, while a chord without notes would still
        // leave its separating space, so a leftover empty chord shows up in a comparison.
        QStringList list;
        for (const auto& c : t.chords) {
            QStringList pitches;
            for (const MidiNote& n : c.second.notes) {
                pitches << QString::number(n.pitch);
            }
            list << pitches.join(',');
        }
        return list.join(' ');
    }

    // MTrack stores a plain pointer to one of these, so they are members and outlive the tracks
    // built inside a test body.
    MidiTrack piano;
    MidiTrack drums;

private:
    std::unique_ptr<MidiOperations::CurrentFileSaver> _saver;
};

TEST_F(MidiHandSplit, PenaltiesOfOneChord)
{
    // The number after the notes is the split point: that many of the lowest notes go to the left
    // hand, the rest to the right. With 36, 49, 60, 75 split at 2, the left hand spans 13 (20) and
    // the right 15 (100), together 120. Split at 1, the left hand has one note and the right spans
    // 26, which costs 100. The similarity rows take two chords and a split point for each.
    const struct {
        const char* name;
        int value;
        // Lower is better and negative values are rewards: a similar octave held in one hand gives
        // -12, single notes in both hands give -24.
        int expected;
    } rows[] = {
        { "width 12 costs nothing", findPitchWidthPenalty(notesOf({ 48, 60 }), 0), 0 },
        { "width 13 costs 20", findPitchWidthPenalty(notesOf({ 48, 61 }), 0), 20 },
        { "width 14 costs 20", findPitchWidthPenalty(notesOf({ 48, 62 }), 2), 20 },
        { "width 15 costs 100", findPitchWidthPenalty(notesOf({ 48, 63 }), 2), 100 },
        { "both hands wide", findPitchWidthPenalty(notesOf({ 36, 49, 60, 75 }), 2), 120 },
        { "split apart", findPitchWidthPenalty(notesOf({ 36, 49, 60, 75 }), 1), 100 },
        { "equal lengths in both hands", findDurationPenalty(notesOf({ 48, 60 }), 1), -20 },
        { "one hand only", findDurationPenalty(notesOf({ 48, 60 }), 0), -10 },
        { "fewer notes left", findNoteCountPenalty(notesOf({ 36, 60, 64 }), 1), 5 },
        { "more notes left", findNoteCountPenalty(notesOf({ 36, 40, 64 }), 2), 0 },
        { "all left", findNoteCountPenalty(notesOf({ 36, 40 }), 2), 10 },
        { "one note all left", findNoteCountPenalty(notesOf({ 36 }), 1), 0 },
        { "all right", findNoteCountPenalty(notesOf({ 36, 40 }), 0), 0 },
        { "octaves kept whole in one hand", findSimilarityPenalty(notesOf({ 48, 60 }), notesOf({ 36, 48 }), 2, 2),
          -12 },
        { "octaves in the right hand", findSimilarityPenalty(notesOf({ 48, 60 }), notesOf({ 36, 48 }), 0, 0), -12 },
        { "two-note parts that are no octaves", findSimilarityPenalty(notesOf({ 48, 55 }), notesOf({ 36, 43 }), 0, 0),
          -5 },
        { "single notes in both hands",
          findSimilarityPenalty(notesOf({ 48, 60 }), notesOf({ 36, 50 }), 1, 1), -24 },
        { "an octave below middle C in the right hand", findHandPlacePenalty(notesOf({ 48, 72 }), 0), 50 },
        { "each hand in its range", findHandPlacePenalty(notesOf({ 48, 72 }), 1), 0 },
        { "an octave above middle C in the left hand", findHandPlacePenalty(notesOf({ 48, 72 }), 2), 50 },
        { "the octave around middle C is free", findHandPlacePenalty(notesOf({ 49, 71 }), 1)
                                                + findHandPlacePenalty(notesOf({ 49, 71 }), 0)
                                                + findHandPlacePenalty(notesOf({ 49, 71 }), 2), 0 },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.value, row.expected);
    }
    // The two numbers bound a range of notes, the end excluded. Three notes are no octave even
    // when each neighbouring pair is one.
    EXPECT_TRUE(isOctave(notesOf({ 48, 60 }), 0, 2));
    EXPECT_FALSE(isOctave(notesOf({ 48, 61 }), 0, 2));
    EXPECT_FALSE(isOctave(notesOf({ 48, 60, 72 }), 0, 3));
}

TEST_F(MidiHandSplit, NeedToSplit)
{
    ChordMap chords;
    MidiChord octave;
    octave.notes = notesOf({ 48, 60 });
    chords.insert({ rf(0, 1), octave });
    // An octave spans 12 and still fits one hand. The 13 semitones of the chord added next to the
    // same map turn the answer to true, so the order of these checks matters.
    EXPECT_FALSE(needToSplit(chords, 0, false));
    MidiChord wide;
    wide.notes = notesOf({ 48, 61 });
    chords.insert({ rf(1, 4), wide });
    EXPECT_TRUE(needToSplit(chords, 0, false));
    EXPECT_FALSE(needToSplit(chords, 0, true));
    EXPECT_FALSE(needToSplit(chords, 40, false));   // violin
}

// Left hands become tracks right behind their sources, under the same key.
TEST_F(MidiHandSplit, TracksSplitIntoHands)
{
    opers().doStaffSplit.setValue(1, true);
    opers().doStaffSplit.setValue(3, true);
    opers().doStaffSplit.setValue(4, true);
    std::multimap<int, MTrack> tracks;
    tracks.insert({ 0, track({ { 36, 60, 64 }, { 43, 62, 65 } }, 0) });           // split off
    tracks.insert({ 1, track({ { 36, 60, 64 }, { 31, 43, 62, 65 }, { 72 } }, 1) });
    // The option is on for index 3 too, so it is the drum track, not a switched-off option, that
    // keeps these three notes together.
    MTrack drumTrack = track({ { 36, 60, 64 } }, 3);
    drumTrack.mtrack = &drums;
    tracks.insert({ 1, drumTrack });
    tracks.insert({ 2, track({ { 72 }, { 74 }, { 76 } }, 4) });                   // kept in the right hand
    tracks.insert({ 3, MTrack() });
    splitIntoLeftRightHands(tracks);
    QStringList list;
    for (const auto& t : tracks) {
        list << QString("%1:%2").arg(t.first).arg(describe(t.second));
    }
    // A left-hand track shares its source's key, and at key 1 it comes after the drum track that
    // was already there. The chord of 72 alone gives the left hand nothing, so that track has two
    // chords against three in the right.
    EXPECT_EQ(list.join(" | "), QString("0:36,60,64 43,62,65 | 1:60,64 62,65 72 | 1:36,60,64 | 1:36 31,43 | 2:72 74 76"
                                        " | 3:"));
}

// Two voices played apart: a melody of eighths above middle C and bass
// notes held under it, never struck together with a melody note. The bass
// goes to the left hand, the melody stays in the right.
TEST_F(MidiHandSplit, BassUnderAMelodyGoesToTheLeftHand)
{
    opers().doStaffSplit.setValue(0, true);
    MTrack t;
    t.mtrack = &piano;
    const struct {
        int on;    // in 1/64 of a whole note
        int off;
        int pitch;
    } played[] = {
        { 0, 7, 72 }, { 1, 32, 40 }, { 8, 15, 74 }, { 16, 23, 76 }, { 24, 31, 77 },
        { 32, 39, 79 }, { 33, 64, 43 }, { 40, 47, 77 }, { 48, 55, 76 }, { 49, 63, 45 }, { 56, 63, 74 },
    };
    for (const auto& p : played) {
        // Each note is a chord of its own, so no chord can be divided: the hands have to be told
        // apart by notes that overlap in time. Bass note 40, for instance, sounds from 1/64 to
        // 32/64 while 74, 76 and 77 are struck above it.
        MidiChord c;
        c.notes = notesOf({ p.pitch }, rf(p.off, 64));
        t.chords.insert({ rf(p.on, 64), c });
    }
    std::multimap<int, MTrack> tracks;
    tracks.insert({ 0, t });
    splitIntoLeftRightHands(tracks);
    ASSERT_EQ(tracks.size(), 2u);
    EXPECT_EQ(describe(tracks.begin()->second), QString("72 74 76 77 79 77 76 74"));
    EXPECT_EQ(describe(std::next(tracks.begin())->second), QString("40 43 45"));
}

// Two hands played, each note on its own: notes of both hands struck a 64th
// apart or under a held note go each to its hand; a line that crosses middle
// C alone stays in one hand.
TEST_F(MidiHandSplit, NotesPlayedApartGoToTheirHands)
{
    struct Played {
        int on;    // in 1/64 of a whole note
        int off;
        int pitch;
    };
    // No fixed pitch limit could satisfy all rows: 57 belongs to the left hand in the first two
    // but stays in the right hand in the legato line. There the notes overlap by just 1/64, as 0
    // to 9 and 8 to 17 do, and that must not count as a second hand.
    const struct {
        const char* name;
        std::vector<Played> played;
        const char* right;
        const char* left;
    } rows[] = {
        { "struck together a 64th apart",
          { { 0, 16, 67 }, { 1, 16, 43 }, { 16, 32, 71 }, { 17, 32, 50 }, { 32, 48, 67 }, { 33, 48, 52 },
            { 48, 64, 64 }, { 49, 64, 57 }, { 64, 80, 65 }, { 65, 80, 50 } },
          "67 71 67 64 65", "43 50 52 57 50" },
        { "the left hand an octave under a held note",
          { { 0, 33, 64 }, { 1, 17, 45 }, { 16, 33, 52 }, { 32, 49, 57 }, { 33, 48, 64 }, { 48, 64, 52 },
            { 49, 64, 64 } },
          "64 64 64", "45 52 57 52" },
        { "a legato line across middle C",
          { { 0, 9, 64 }, { 8, 17, 62 }, { 16, 25, 60 }, { 24, 33, 59 }, { 32, 41, 57 }, { 40, 49, 59 },
            { 48, 57, 60 }, { 56, 64, 62 } },
          "64 62 60 59 57 59 60 62", "" },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        opers().doStaffSplit.setValue(0, true);
        MTrack t;
        t.mtrack = &piano;
        for (const Played& p : row.played) {
            MidiChord c;
            c.notes = notesOf({ p.pitch }, rf(p.off, 64));
            t.chords.insert({ rf(p.on, 64), c });
        }
        std::multimap<int, MTrack> tracks;
        tracks.insert({ 0, t });
        splitIntoLeftRightHands(tracks);
        EXPECT_EQ(describe(tracks.begin()->second), QString(row.right));
        // When nothing was split there is one track, and the empty string stands for the absent
        // left hand without stepping past the end of the map.
        EXPECT_EQ(tracks.size() > 1 ? describe(std::next(tracks.begin())->second) : QString(), QString(row.left));
    }
}

// A note starting under a held right-hand note goes whole to the left hand and leaves the right.
TEST_F(MidiHandSplit, ChordsMovedWholeLeaveTheRightHand)
{
    opers().doStaffSplit.setValue(0, true);
    MTrack t;
    t.mtrack = &piano;
    MidiChord first;
    // The two notes end at different times: 48 stops at 1/4 where the next chord starts, while 72
    // sounds on to 1/1 above it.
    first.notes = notesOf({ 48 }, rf(1, 4)) + notesOf({ 72 }, rf(1, 1));
    t.chords.insert({ rf(0, 1), first });
    MidiChord second;
    second.notes = notesOf({ 50 }, rf(1, 2));
    t.chords.insert({ rf(1, 4), second });
    std::multimap<int, MTrack> tracks;
    tracks.insert({ 0, t });
    splitIntoLeftRightHands(tracks);
    ASSERT_EQ(tracks.size(), 2u);
    // The chord of 50 has to vanish from the right hand as a map entry. Had it stayed behind
    // without notes, the text would be "72" followed by a space.
    EXPECT_EQ(describe(tracks.begin()->second), QString("72"));
    EXPECT_EQ(describe(std::next(tracks.begin())->second), QString("48 50"));
}

}  // namespace
}  // namespace tst_lrhand
