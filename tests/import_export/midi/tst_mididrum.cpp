/*
 * Runs the drum steps of MIDI import on small tracks built by hand, without reading a MIDI file.
 * drumTrack makes the input, a MidiDrum function changes it in place, and describe turns the
 * outcome into a short text to compare. The steps depend on two globals, the drum set in smDrumset
 * and the per-track options in midiImportOperations, so the fixture prepares both before each
 * test.
 */
#include <gtest/gtest.h>

#include <memory>

#include <QStringList>

#include "marks/bracketitem.h"
#include "instruments/drumset.h"
#include "model/masterscore.h"
#include "midi/miditrack.h"
#include "mididrum.h"
#include "midioperationsdata.h"
#include "mtrack.h"
#include "model/staff.h"

namespace tst_mididrum {

using namespace Cv;

namespace {

class MidiDrums : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The set is global and outlives a single test, so it is loaded just when it is missing.
        if (!smDrumset) {
            initDrumset();
        }
        // Kept as a member so that the file stays current for the whole test: opers() reaches the
        // options through data(), which refers to the current file.
        _saver.reset(new MidiOperations::CurrentFileSaver(midiImportOperations, "drum-test.mid"));
        midiImportOperations.addNewMidiFile("drum-test.mid");
        drums.setDrumTrack(true);
    }
    void TearDown() override
    {
        // Undoes SetUp in reverse order: the file is taken out while it is still the current one.
        midiImportOperations.excludeMidiFile("drum-test.mid");
        _saver.reset();
    }

    MidiOperations::Opers& opers() { return midiImportOperations.data()->trackOpers; }

    // Builds one chord per inner list, a quarter apart from time 0. { { 36, 44 }, { 42 } } gives
    // 36 and 44 from 0 to 1/4 and 42 from 1/4 to 1/2. The index selects the track's options.
    MTrack drumTrack(std::initializer_list<std::initializer_list<int> > chordPitches, int index = 0)
    {
        MTrack track;
        track.mtrack = &drums;
        track.indexOfOperation = index;
        ReducedFraction onTime(0, 1);
        for (const auto& pitches : chordPitches) {
            MidiChord chord;
            for (int p : pitches) {
                MidiNote note;
                note.pitch = p;
                // An end time counted from the start of the track, not a length.
                note.offTime = onTime + ReducedFraction(1, 4);
                chord.notes << note;
            }
            track.chords.insert({ onTime, chord });
            onTime += ReducedFraction(1, 4);
        }
        return track;
    }

    // "voice:pitches" per chord.
    static QString describe(const MTrack& track)
    {
        QStringList list;
        for (const auto& c : track.chords) {
            QStringList pitches;
            for (const MidiNote& n : c.second.notes) {
                pitches << QString::number(n.pitch);
            }
            list << QString("%1:%2").arg(c.second.voice).arg(pitches.join(','));
        }
        return list.join(' ');
    }

    // The tracks hold plain pointers to these two, so they must live as long as the test uses the
    // tracks.
    MidiTrack drums;
    MidiTrack pitched;

private:
    std::unique_ptr<MidiOperations::CurrentFileSaver> _saver;
};

// Second-voice instruments of the standard set (bass drums, pedal hi-hat) go to voice 1.
TEST_F(MidiDrums, SecondVoiceInstrumentsMoveToVoiceOne)
{
    std::multimap<int, MTrack> tracks;
    tracks.insert({ 0, drumTrack({ { 36, 44 }, { 42, 36 }, { 20, 38 }, { 38 } }) });
    MTrack tune = drumTrack({ { 36 } });
    tune.mtrack = &pitched;
    tracks.insert({ 1, tune });
    MidiDrum::splitDrumVoices(tracks);
    // The first chord moves whole, since 36 and 44 both belong to the second voice. The second is
    // divided into two chords at the same time, and 20 and 38 stay in voice 0.
    EXPECT_EQ(describe(tracks.find(0)->second), QString("1:36,44 0:42 1:36 0:20,38 0:38"));
    // The same pitch 36 stays put here because the track is not a drum track.
    EXPECT_EQ(describe(tracks.find(1)->second), QString("0:36"));

    // without a loaded set nothing moves
    std::multimap<int, MTrack> again;
    again.insert({ 0, drumTrack({ { 36, 38 } }) });
    Drumset* loaded = smDrumset;
    smDrumset = nullptr;
    MidiDrum::splitDrumVoices(again);
    MidiDrum::splitDrumTracks(again);
    // Put back before the check, so that later tests find the loaded set again.
    smDrumset = loaded;
    EXPECT_EQ(describe(again.find(0)->second), QString("0:36,38"));
}

TEST_F(MidiDrums, OneTrackPerPitchWhenSplit)
{
    for (bool split : { true, false }) {
        SCOPED_TRACE(split ? "split" : "not split");
        // The option is stored under the index of operation, 3 for the drum track below, and not
        // under its key 1 in the map.
        opers().doStaffSplit.setValue(3, split);
        std::multimap<int, MTrack> tracks;
        MTrack before = drumTrack({ { 20 } }, 2);
        before.mtrack = &pitched;
        tracks.insert({ 0, before });
        tracks.insert({ 1, drumTrack({ { 36, 42 }, { 38 }, { 42 } }, 3) });
        MTrack after = drumTrack({ { 60 } }, 4);
        after.mtrack = &pitched;
        tracks.insert({ 2, after });
        MidiDrum::splitDrumTracks(tracks);
        QStringList list;
        for (const auto& t : tracks) {
            list << QString("%1:%2:%3").arg(t.first).arg(t.second.name, describe(t.second));
        }
        // The new tracks keep key 1, so they stay between their neighbours, highest pitch first:
        // 42, 38, 36. Each is named after its drum sound and keeps just its own chords.
        EXPECT_EQ(list.join(" | "),
                  split ? QString("0::0:20 | 1:Closed Hi-Hat:0:42 0:42 | 1:Acoustic Snare:0:38 | 1:Bass Drum 1:0:36"
                                  " | 2::0:60")
                  : QString("0::0:20 | 1::0:36,42 0:38 0:42 | 2::0:60"));
    }
}

// Staves of one drum track share a bracket; a pitched staff between them closes the group.
TEST_F(MidiDrums, BracketsOverTheStavesOfOneDrumTrack)
{
    MasterScore score;
    // Owns the staves of all rows, as the tracks hold only raw pointers. Declared after the score,
    // so the staves are destroyed before it.
    std::vector<std::unique_ptr<Staff> > staves;
    const struct {
        const char* name;
        std::vector<int> sources;   // operations index per staff; -1 for a pitched staff
        const char* brackets;       // span per staff, 0 without bracket
    } rows[] = {
        { "three staves of one track", { 5, 5, 5 }, "3 0 0" },
        { "a single drum staff", { 5 }, "0" },
        { "two tracks", { 5, 5, 6, 6, 6 }, "2 0 3 0 0" },
        { "a pitched staff between", { 5, -1, 5 }, "0 0 0" },
        { "after a pitched staff", { -1, 5, 5 }, "0 2 0" },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        QList<MTrack> tracks;
        for (int source : row.sources) {
            staves.emplace_back(new Staff(&score));
            MTrack t;
            t.mtrack = source < 0 ? &pitched : &drums;
            t.indexOfOperation = source < 0 ? 0 : source;
            t.staff = staves.back().get();
            tracks << t;
        }
        MidiDrum::setStaffBracketForDrums(tracks);
        QStringList spans;
        for (const MTrack& t : tracks) {
            // The first staff of a group carries the bracket and its span: sources 5, 5, 6, 6, 6
            // give 2 on the first staff and 3 on the third. A group of one staff gets none.
            const bool has = t.staff->bracketType(0) == BracketType::NORMAL;
            spans << QString::number(has ? t.staff->bracketSpan(0) : 0);
        }
        EXPECT_EQ(spans.join(' '), QString(row.brackets));
    }
}

}  // namespace
}  // namespace tst_mididrum
