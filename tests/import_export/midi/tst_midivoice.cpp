/*
 * Checks how chords that overlap within a voice are spread over several voices. The fixture holds
 * the chords, tuplets and a 4/4 signature map; add() fills the chords and describe() turns them
 * into one comparable string. The first tests take single steps of the decision: where to split a
 * chord, how many note values a group needs, which voices are open and which is nearest in pitch.
 * The later ones run the separation and the renumbering of voices as a whole.
 */
#include <gtest/gtest.h>

#include <memory>

#include <QStringList>

#include "fractiontext.h"
#include "midi/miditrack.h"
#include "midioperationsdata.h"
#include "midituplet.h"
#include "midivoice.h"
#include "mtrack.h"
#include "maps/timesigmap.h"

namespace tst_midivoice {

using namespace Cv;
using namespace Cv::MidiVoice;
using CvTest::fractionText;
using CvTest::rf;

namespace {

// offTime is a point in time, not a length: { 60, rf(1, 2) } in a chord added at 1/4 lasts a
// quarter.
struct NoteSpec
{
    int pitch;
    ReducedFraction offTime;
};

// Voice limits are set through the global midiImportOperations, so the fixture registers a file of
// its own and makes track 0 current. GoogleTest builds a new fixture object for each test, so the
// maps start empty.
class MidiVoiceSeparation : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The saver is made before the file is added and released after it is excluded, so it
        // spans both changes; TearDown() undoes the steps in reverse order.
        _saver.reset(new MidiOperations::CurrentFileSaver(midiImportOperations, "voice-test.mid"));
        midiImportOperations.addNewMidiFile("voice-test.mid");
        _savedTrack = midiImportOperations.currentTrack();
        midiImportOperations.setCurrentTrack(0);
        sigmap.add(0, Fraction(4, 4));
    }
    void TearDown() override
    {
        midiImportOperations.setCurrentTrack(_savedTrack);
        midiImportOperations.excludeMidiFile("voice-test.mid");
        _saver.reset();
    }

    MidiOperations::Opers& opers() { return midiImportOperations.data()->trackOpers; }

    static ChordMap::iterator add(ChordMap& map, const ReducedFraction& onTime, int voice,
                                  std::initializer_list<NoteSpec> notes)
    {
        MidiChord chord;
        chord.voice = voice;
        const ReducedFraction bars = onTime.reduced();   // bars of 4/4
        // A 4/4 bar is one whole note, so the integer quotient is the bar index: 3/4 gives 0, 1/1
        // gives 1. Another signature would need a different calculation.
        chord.barIndex = int(bars.numerator() / bars.denominator());
        for (const NoteSpec& n : notes) {
            MidiNote note;
            note.pitch = n.pitch;
            note.velo = 80;
            note.offTime = n.offTime;
            chord.notes << note;
        }
        // Several chords may share an onTime, and a new one goes behind those already there, so
        // the strings of describe() depend on the order of the add() calls. The returned iterator
        // stays valid while more chords are added, until the map is cleared.
        return map.insert({ onTime, chord });
    }
    ChordMap::iterator add(const ReducedFraction& onTime, int voice, std::initializer_list<NoteSpec> notes)
    {
        return add(chords, onTime, voice, notes);
    }

    // "onTime:voice:pitches" per chord, in map order.
    static QString describe(const ChordMap& map)
    {
        QStringList list;
        for (const auto& c : map) {
            QStringList pitches;
            for (const MidiNote& n : c.second.notes) {
                pitches << QString::number(n.pitch);
            }
            list << QString("%1:%2:%3").arg(fractionText(c.first)).arg(c.second.voice).arg(pitches.join(','));
        }
        return list.join(' ');
    }

    ChordMap chords;
    MidiTuplet::TupletMap tuplets;
    TimeSigMap sigmap;

private:
    std::unique_ptr<MidiOperations::CurrentFileSaver> _saver;
    int _savedTrack = -1;
};

// A whole chord moves only when a later chord of its voice starts before it ends;
// notes of several lengths split where fewer values result, the lower boundary on ties.
TEST_F(MidiVoiceSeparation, SplitPoints)
{
    const struct {
        const char* name;
        std::initializer_list<NoteSpec> first;
        ReducedFraction laterOnTime;
        int laterVoice;
        // -1 leaves the chord alone, 0 moves all of it, and another value is the boundary before
        // the note of that index. In the row with 5/16, boundary 2 leaves a quarter, a sixteenth
        // and a half, while boundary 1 leaves a 5/16 that no single note value can write, so 2
        // wins.
        int splitPoint;
    } rows[] = {
        { "one note, later chord of its voice inside", { { 60, rf(1, 2) } }, rf(1, 4), 0, 0 },
        { "one note, later chord of another voice inside", { { 60, rf(1, 2) } }, rf(1, 4), 1, -1 },
        { "one note, later chord at its end", { { 60, rf(1, 2) } }, rf(1, 2), 0, -1 },
        { "equal lengths, later chord inside", { { 60, rf(1, 2) }, { 64, rf(1, 2) } }, rf(3, 8), 0, 0 },
        { "three lengths, equal counts", { { 60, rf(1, 4) }, { 64, rf(1, 2) }, { 67, rf(3, 4) } }, rf(1, 1), 0, 1 },
        { "three lengths, the upper boundary fewer",
          { { 60, rf(1, 4) }, { 64, rf(5, 16) }, { 67, rf(1, 2) } }, rf(1, 1), 0, 2 },
        { "two lengths", { { 60, rf(1, 4) }, { 64, rf(1, 1) } }, rf(1, 1), 0, 1 },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        chords.clear();
        const auto chord = add(rf(0, 1), 0, row.first);
        add(row.laterOnTime, row.laterVoice, { { 72, row.laterOnTime + rf(1, 4) } });
        EXPECT_EQ(findOptimalSplitPoint(chord, chords, &sigmap, tuplets), row.splitPoint);
    }
}

TEST_F(MidiVoiceSeparation, ValuesOfAGroupCrossingBarLines)
{
    // a quarter tied over a bar line into a whole note and a quarter: three values
    add(rf(3, 4), 0, { { 60, rf(9, 4) } });
    // The braces name the notes of the group by index. Bar lines at 1/1 and 2/1 cut the span from
    // 3/4 to 9/4 into 1/4, 1/1 and 1/4.
    EXPECT_EQ(findDurationCountInGroup(rf(3, 4), chords.begin()->second.notes, 0, { 0 }, &sigmap, tuplets), 3);
    // two notes of one chain: a half, then a dotted half counting one and a half, truncated
    chords.clear();
    add(rf(0, 1), 0, { { 60, rf(1, 2) }, { 64, rf(5, 4) } });
    EXPECT_EQ(findDurationCountInGroup(rf(0, 1), chords.begin()->second.notes, 0, { 0, 1 }, &sigmap, tuplets), 3);
}

// Every free voice the bar uses is offered, and one above them at most.
TEST_F(MidiVoiceSeparation, CandidateVoices)
{
    // The stored value is one less than the number of voices: 3 allows four, 1 allows two and 0
    // only one.
    opers().maxVoiceCount.setValue(0, MidiOperations::VoiceCount(3));
    const struct {
        const char* name;
        ReducedFraction voice1OnTime;
        const char* voices;
    } rows[] = {
        { "voice 1 busy: voice 2 only", rf(1, 4), "2" },
        { "voice 1 free: voice 1 only", rf(1, 2), "1" },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        chords.clear();
        const auto held = add(rf(0, 1), 0, { { 48, rf(1, 2) } });
        // Starts while held still sounds, so held has to move. Voice 1 is busy if its chord starts
        // at 1/4, and free if it starts at 1/2, just as held ends.
        add(rf(1, 4), 0, { { 60, rf(1, 2) } });
        add(row.voice1OnTime, 1, { { 72, rf(1, 1) } });
        // Voices 0 and 1 appear in the bar, so the result is 1 in both rows and voice 2 would be
        // the one above. The chords must all be in the map before this call.
        const int maxOccupied = findMaxOccupiedVoiceInBar(held, chords);
        EXPECT_EQ(maxOccupied, 1);
        const auto splits = findPossibleVoiceSplits(0, held, 0, chords, tuplets, InsertedTuplets(), maxOccupied,
                                                    rf(1, 1));
        QStringList voices;
        for (const VoiceSplit& s : splits) {
            EXPECT_EQ(s.group, MovedVoiceGroup::SECOND);
            voices << QString::number(s.voice);
        }
        EXPECT_EQ(voices.join(','), QString(row.voices));
    }

    // with two voices allowed a busy voice 1 leaves nothing
    opers().maxVoiceCount.setValue(0, MidiOperations::VoiceCount(1));
    chords.clear();
    const auto held = add(rf(0, 1), 0, { { 48, rf(1, 2) } });
    add(rf(1, 4), 0, { { 60, rf(1, 2) } });
    add(rf(1, 4), 1, { { 72, rf(1, 1) } });
    EXPECT_TRUE(findPossibleVoiceSplits(0, held, 0, chords, tuplets, InsertedTuplets(), 1, rf(1, 1)).empty());
}

// Distances to the nearest chord of the voice; over 12 semitones counts as none.
TEST_F(MidiVoiceSeparation, BestSplitByPitchDistance)
{
    const struct {
        const char* name;
        int voice1Pitch;
        int voice2Pitch;
        // The chord to place has pitch 60. 64 and 56 are both 4 away, so voice 1 wins the tie; 66
        // and 57 are 6 and 3 away, so voice 2 wins. 73 is 13 away and loses to 71 at 11.
        int voice;
    } rows[] = {
        { "equal distances: the lower voice", 64, 56, 1 },
        { "the nearer voice", 66, 57, 2 },
        { "13 semitones is as far as none", 73, 71, 2 },
        { "12 semitones is near", 72, 47, 1 },
        { "both too far: the lower voice", 80, 40, 1 },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        chords.clear();
        add(rf(0, 1), 1, { { row.voice1Pitch, rf(1, 4) } });
        add(rf(0, 1), 2, { { row.voice2Pitch, rf(1, 4) } });
        const auto chord = add(rf(1, 4), 0, { { 60, rf(1, 2) } });
        const std::vector<VoiceSplit> splits { { MovedVoiceGroup::SECOND, 1 }, { MovedVoiceGroup::SECOND, 2 } };
        EXPECT_EQ(findBestSplit(chord, chords, splits, 0).voice, row.voice);
    }
}

// A held bass under moving notes: the bass leaves, the tune stays in voice 0.
TEST_F(MidiVoiceSeparation, HeldBassGoesToItsOwnVoice)
{
    // The 72 ends at 1/4, where voice 0 goes on, but the 48 sounds until 1/1 under the next three
    // chords, so only the 48 has to leave.
    add(rf(0, 1), 0, { { 72, rf(1, 4) }, { 48, rf(1, 1) } });
    add(rf(1, 4), 0, { { 74, rf(1, 2) } });
    add(rf(1, 2), 0, { { 76, rf(3, 4) } });
    add(rf(3, 4), 0, { { 77, rf(1, 1) } });
    EXPECT_TRUE(doVoiceSeparation(chords, &sigmap, tuplets));
    EXPECT_EQ(describe(chords), QString("0:0:72 0:1:48 1/4:0:74 1/2:0:76 3/4:0:77"));
}

// Tracks of one voice, drum tracks and empty tracks are left alone.
TEST_F(MidiVoiceSeparation, TracksThatAreSkipped)
{
    MidiTrack drums;
    drums.setDrumTrack(true);
    MidiTrack pitched;
    const struct {
        const char* name;
        const MidiTrack* mtrack;
        int voiceCountValue;
        bool changed;
    } rows[] = {
        { "pitched, four voices", &pitched, 3, true },
        { "pitched, one voice", &pitched, 0, false },
        { "drums", &drums, 3, false },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        std::multimap<int, MTrack> tracks;
        MTrack track;
        track.mtrack = row.mtrack;
        // Ties the track to the voice limit set for index 1 below, while track 0 is current.
        // separateVoices() has to use the limit of the track it works on and leave 0 current
        // afterwards.
        track.indexOfOperation = 1;
        add(track.chords, rf(0, 1), 0, { { 72, rf(1, 4) }, { 48, rf(1, 1) } });
        add(track.chords, rf(1, 4), 0, { { 74, rf(1, 2) } });
        const QString before = describe(track.chords);
        tracks.insert({ 1, track });
        tracks.insert({ 2, MTrack() });
        opers().maxVoiceCount.setValue(1, MidiOperations::VoiceCount(row.voiceCountValue));
        EXPECT_EQ(separateVoices(tracks, &sigmap), row.changed);
        EXPECT_EQ(describe(tracks.find(1)->second.chords) != before, row.changed);
        EXPECT_TRUE(tracks.find(2)->second.chords.empty());
        EXPECT_EQ(midiImportOperations.currentTrack(), 0);
    }
}

// The highest average pitch becomes voice 0 in every stretch of bars.
TEST_F(MidiVoiceSeparation, VoicesAreNumberedByPitch)
{
    // a note ending on the bar line closes its stretch
    add(rf(0, 1), 0, { { 48, rf(1, 1) } });
    add(rf(0, 1), 1, { { 72, rf(1, 1) } });
    add(rf(1, 1), 0, { { 80, rf(2, 1) } });
    add(rf(1, 1), 1, { { 40, rf(2, 1) } });
    // In bar 0 voice 1 has 72 over 48, so the two swap; bar 1 is in order with 80 over 40.
    // Averaged over both bars the voices would have 64 and 56 and nothing would move, so the swap
    // shows that the bars are sorted apart.
    sortVoices(chords, &sigmap);
    EXPECT_EQ(describe(chords), QString("0:1:48 0:0:72 1:0:80 1:1:40"));

    // a note into the next bar joins the stretches
    chords.clear();
    add(rf(0, 1), 0, { { 48, rf(5, 4) } });
    add(rf(0, 1), 1, { { 72, rf(1, 1) } });
    add(rf(1, 1), 0, { { 80, rf(2, 1) } });
    add(rf(1, 1), 1, { { 40, rf(2, 1) } });
    // The 48 now lasts until 5/4, so both bars count together: voice 0 averages (48 + 80) / 2 =
    // 64, voice 1 (72 + 40) / 2 = 56, and the numbers stay.
    sortVoices(chords, &sigmap);
    EXPECT_EQ(describe(chords), QString("0:0:48 0:1:72 1:0:80 1:1:40"));

    // equal averages keep their order; the tuplet of a chord follows its voice
    chords.clear();
    tuplets.clear();
    MidiTuplet::TupletData t;
    t.voice = 2;
    t.onTime = rf(0, 1);
    t.len = rf(1, 4);
    t.tupletNumber = 3;
    const auto tuplet = tuplets.insert({ t.onTime, t });
    add(rf(0, 1), 0, { { 60, rf(1, 4) } });
    add(rf(0, 1), 1, { { 60, rf(1, 4) } });
    const auto inTuplet = add(rf(0, 1), 2, { { 70, rf(1, 12) } });
    inTuplet->second.isInTuplet = true;
    inTuplet->second.tuplet = tuplet;
    // 70 is the highest, so voice 2 becomes 0 and the two voices at 60 move to 1 and 2. The chord
    // refers to its tuplet by iterator, and the voice kept in that entry has to follow from 2 to
    // 0.
    sortVoices(chords, &sigmap);
    EXPECT_EQ(describe(chords), QString("0:1:60 0:2:60 0:0:70"));
    EXPECT_EQ(tuplet->second.voice, 0);
}

}  // namespace
}  // namespace tst_midivoice
