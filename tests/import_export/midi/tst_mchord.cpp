/*
 * Checks how single MIDI notes are gathered into chords, how those chords are then cleaned up, and
 * how chord maps are searched. The hand-made cases start from tracksOf, which gives each note a
 * chord of its own in one track, so any grouping in the result comes from the MChord function
 * under test. The functions change the tracks in place, and the outcome is read back as lists of
 * pitches. The last case runs a small generated file through the whole import and inspects the
 * chords stored for it.
 */
#include <gtest/gtest.h>

#include "mchord.h"
#include "midiimportfixture.h"

using namespace Cv;
using namespace CvTest;

namespace {

using R = ReducedFraction;

// Takes a length instead of an end; tracksOf adds it to onTime to get the note's offTime.
struct NoteAt {
    R onTime;
    int pitch;
    R len;
    int voice = 0;
};

std::multimap<int, MTrack> tracksOf(std::initializer_list<NoteAt> notes)
{
    MTrack t;
    for (const NoteAt& n : notes) {
        MidiChord c;
        c.voice = n.voice;
        MidiNote note;
        note.pitch = n.pitch;
        note.offTime = n.onTime + n.len;
        c.notes.append(note);
        // Chords with equal onsets stay separate entries, which the cases with two voices at one
        // time depend on.
        t.chords.insert({ n.onTime, c });
    }
    return { { 0, t } };
}

// Pitches of the chords in order, one list per chord.
std::vector<std::vector<int>> pitches(const ChordMap& chords)
{
    std::vector<std::vector<int>> v;
    for (const auto& c : chords) {
        v.emplace_back();
        for (const MidiNote& n : c.second.notes) {
            v.back().push_back(n.pitch);
        }
    }
    return v;
}

TEST(MidiChords, NotesInTheWindowJoinTheChord)
{
    midiImportOperations.setCurrentMidiFile(QString());   // not a human performance
    const R q(1, 4);
    // The join limit lies between 1/512 and 1/128. A note that joins extends it once: 1/300 and
    // 1/200 still come in, 1/140 does not. In the two-voice row, 62 and 64 share voice 1 and are
    // 1/1024 apart, yet all three notes stay single.
    const struct {
        const char* name;
        std::multimap<int, MTrack> tracks;
        std::vector<std::vector<int>> chords;
    } rows[] = {
        { "1/512 apart", tracksOf({ { R(0, 1), 60, q }, { R(1, 512), 64, q } }), { { 60, 64 } } },
        { "1/128 apart", tracksOf({ { R(0, 1), 60, q }, { R(1, 128), 64, q } }), { { 60 }, { 64 } } },
        { "same pitch drops its chord", tracksOf({ { R(0, 1), 60, q }, { R(1, 512), 60, q } }), { { 60 } } },
        { "the window grows once", tracksOf({ { R(0, 1), 60, q }, { R(1, 300), 62, q }, { R(1, 200), 64, q },
                                              { R(1, 140), 65, q } }), { { 60, 62, 64 }, { 65 } } },
        { "predecessor of another voice", tracksOf({ { R(0, 1), 60, q }, { R(1, 1024), 62, q, 1 },
                                                     { R(1, 512), 64, q, 1 } }), { { 60 }, { 62 }, { 64 } } },
        { "the first note already ended", tracksOf({ { R(0, 1), 60, R(1, 512) }, { R(1, 512), 64, q } }),
          { { 60 }, { 64 } } },
    };
    // Each row is taken by value because the rows are const and the call rewrites the tracks; the
    // row after it does likewise.
    for (auto r : rows) {
        SCOPED_TRACE(r.name);
        MChord::collectChords(r.tracks, R(2, 1), R(1, 2));
        EXPECT_EQ(pitches(r.tracks.begin()->second.chords), r.chords);
    }
}

TEST(MidiChords, CleaningPasses)
{
    // unequal ends split, the longest notes stay in the chord
    auto tracks = tracksOf({ { R(0, 1), 60, R(1, 8) } });
    MidiChord& c = tracks.begin()->second.chords.begin()->second;
    c.notes.append(c.notes[0]);
    c.notes.append(c.notes[0]);
    c.notes[1].pitch = 64;
    c.notes[2].pitch = 67;
    c.notes[2].offTime = R(1, 4);
    // The notes now stand as 67, 64, 60. The expected 60, 64 therefore also shows that the
    // split-off chord comes out in ascending pitch.
    c.notes.swapItemsAt(0, 2);
    MChord::splitUnequalChords(tracks);
    const ChordMap& split = tracks.begin()->second.chords;
    ASSERT_EQ(split.size(), 2u);
    EXPECT_EQ(pitches(split), (std::vector<std::vector<int>> { { 67 }, { 60, 64 } }));
    // Splitting adds a second chord at the same onset instead of moving one, so both keys are
    // still 0.
    for (const auto& ch : split) {
        EXPECT_EQ(ch.first, R(0, 1));
    }

    // a held note is cut at the next one of its pitch and voice
    const struct {
        const char* name;
        std::multimap<int, MTrack> tracks;
        std::vector<std::vector<int>> chords;
        // End of the first note left after the pass. In the last row a cut at 1/256 would leave
        // less than the minimum of 1/128, so that note is removed and the value belongs to the
        // second one, 1/256 + 1/4.
        R firstOff;
    } rows[] = {
        { "cut", tracksOf({ { R(0, 1), 60, R(1, 2) }, { R(1, 4), 60, R(1, 4) } }), { { 60 }, { 60 } }, R(1, 4) },
        { "other voice", tracksOf({ { R(0, 1), 60, R(1, 2) }, { R(1, 4), 60, R(1, 4), 1 } }), { { 60 }, { 60 } },
          R(1, 2) },
        { "other pitch", tracksOf({ { R(0, 1), 60, R(1, 2) }, { R(1, 4), 62, R(1, 4) } }), { { 60 }, { 62 } },
          R(1, 2) },
        { "too short after the cut", tracksOf({ { R(0, 1), 60, R(1, 2) }, { R(1, 256), 60, R(1, 4) } }), { { 60 } },
          R(1, 256) + R(1, 4) },
    };
    for (auto r : rows) {
        SCOPED_TRACE(r.name);
        MChord::removeOverlappingNotes(r.tracks);
        const ChordMap& chords = r.tracks.begin()->second.chords;
        EXPECT_EQ(pitches(chords), r.chords);
        EXPECT_EQ(chords.begin()->second.notes[0].offTime, r.firstOff);
    }
}

TEST(MidiChords, Queries)
{
    QList<MidiNote> notes;
    for (int p : { 60, 61 }) {
        notes.append(MidiNote());
        notes.last().pitch = p;
    }
    // The mean is rounded to the nearest whole pitch, halves upwards: 60.5 gives 61. With a second
    // 60 in front it is 60.33, giving 60, and the range from 1 up to but not including 3 holds 60
    // and 61 again.
    EXPECT_EQ(MChord::chordAveragePitch(notes), 61);
    notes.prepend(notes.first());
    EXPECT_EQ(MChord::chordAveragePitch(notes), 60);
    EXPECT_EQ(MChord::chordAveragePitch(notes, 1, 3), 61);

    // Values on both sides of each change are tried: 8 against 9, 23 against 24, 79 against 80,
    // 103 against 104.
    for (int p : { 0, 8, 10, 23, 46, 63, 80, 103 }) {
        EXPECT_TRUE(MChord::isGrandStaffProgram(p)) << p;
    }
    for (int p : { 9, 14, 22, 24, 79, 104, 127 }) {
        EXPECT_FALSE(MChord::isGrandStaffProgram(p)) << p;
    }
    EXPECT_EQ(MChord::minAllowedDuration(), R(1, 128));

    const auto tracks = tracksOf({ { R(0, 1), 60, R(1, 1) }, { R(1, 2), 62, R(1, 8) }, { R(1, 1), 64, R(1, 4) },
                                   { R(1, 1), 65, R(1, 4), 1 } });
    const ChordMap& chords = tracks.begin()->second.chords;
    const R maxLen = MChord::findMaxChordLength(chords);
    EXPECT_EQ(maxLen, R(1, 1));
    // Asks for voice 0, so the chord of 65 is left out. The one at 0 starts before the range but
    // sounds until 1/1, so it is found; the one at 1/2 ends exactly at 5/8 and is not. The latest
    // chord comes first.
    const auto found = MChord::findChordsForTimeRange(0, R(5, 8), R(5, 4), chords, maxLen);
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0]->first, R(1, 1));
    EXPECT_EQ(found[1]->first, R(0, 1));
    EXPECT_EQ(MChord::findFirstChordInRange(chords, R(1, 4), R(3, 4))->first, R(1, 2));
    // The end of the range is excluded: the chords at 1/1 do not count, and the search returns
    // end().
    EXPECT_EQ(MChord::findFirstChordInRange(chords, R(5, 8), R(1, 1)), chords.end());
}

using MidiChordsOfAFile = MidiImportFixture;

TEST_F(MidiChordsOfAFile, NotesBecomeChordsThatEndTogether)
{
    // 60, 64 and 67 struck together (67 four ticks late), 64 and 67 short;
    // a second 60 while the first still sounds; the short notes get a voice of their own
    const QString path = write("chords.mid", smf(480, {
        TrackBytes().noteOn(0, 0, 60).noteOn(0, 0, 64).noteOn(4, 0, 67).noteOff(236, 0, 64).noteOff(0, 0, 67)
                    .noteOn(720, 0, 60).noteOff(480, 0, 60).noteOff(480, 0, 60),
    }));
    ASSERT_EQ(import(path), ScoreFileError::NoError);
    // At 480 ticks a quarter, 64 and 67 end at tick 240, an eighth, and the second 60 starts at
    // tick 960, which is 1/2.
    const ChordMap& chords = fileData(path)->tracks.first().chords;
    std::vector<std::pair<R, std::vector<int>>> got;
    for (const auto& c : chords) {
        got.push_back({ c.first, {} });
        for (const MidiNote& n : c.second.notes) {
            got.back().second.push_back(n.pitch);
            EXPECT_EQ(n.offTime, MChord::maxNoteOffTime(c.second.notes));
        }
    }
    const std::vector<std::pair<R, std::vector<int>>> expected {
        { R(0, 1), { 60 } }, { R(0, 1), { 64, 67 } }, { R(1, 2), { 60 } },
    };
    EXPECT_EQ(got, expected);
    // the first 60 ends where the second begins
    EXPECT_EQ(chords.begin()->second.notes[0].offTime, R(1, 2));
}

}  // namespace
